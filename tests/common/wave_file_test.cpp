// Reading wave files: accepted layouts, refused contents, nothing past the destination.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/records/wave_file.h"

namespace {

class WaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep the folders of test processes running side by side apart.
    folder_ = std::filesystem::temp_directory_path() /
              ("wave_file_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The stream is a temporary, so the file is flushed and closed before the path is returned and
  // the reader sees all the bytes. A second call with the same name replaces the contents.
  std::string Write(const std::string& name, const std::string& bytes) {
    const auto path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  std::filesystem::path folder_;
};

TEST_F(WaveFileTest, LayoutsThatReadAsTheSameFourNumbers) {
  const std::string layouts[] = {
      "0.01\n10\n20\n30",          // one per line
      "0.01,10,20,30",             // one line, commas
      "0.01\n10\n20\n30\n",        // a line break after the last number
      "0.01\r\n10\r\n20\r\n30\r\n",  // CRLF
      "0.01\r10\r20\r30\r",        // CR
      "\xEF\xBB\xBF" "0.01,10\n20,30",  // byte-order mark, mixed separators
      "\n 0.01 ,\t10\n\n  20\t\n30\n\n",  // blanks, tabs and blank lines
      "0.01,\r\n10,20, \r\n30,",  // a spreadsheet's comma ending each line
  };
  // The time step in front counts as one of the four numbers. The destination has eight places, so
  // the 0 expected in the fifth shows that nothing is stored past the count.
  for (const std::string& layout : layouts) {
    std::array<double, 8> values{};
    const auto result = sway::ReadWaveFile(Write("wave.txt", layout), values);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(result.count, 4u);
    EXPECT_EQ(values[0], 0.01);
    EXPECT_EQ(values[1], 10.0);
    EXPECT_EQ(values[2], 20.0);
    EXPECT_EQ(values[3], 30.0);
    EXPECT_EQ(values[4], 0.0);
  }
}

TEST_F(WaveFileTest, RefusedContentsLeaveTheDestinationUntouched) {
  using namespace std::string_literals;  // items with NULs
  struct Case {
    std::string bytes;
    sway::WaveReadStatus status;
    const char* messagePart;
  };
  // The digits after a NUL are spelled \x30 and \x31, because "\0" followed by a plain 0 or 1
  // would be read as one longer octal escape. The s suffix keeps the length; a plain C string
  // would end at its first NUL.
  const Case cases[] = {
      {"0.01\n10\nabc\n30\n", sway::WaveReadStatus::NotANumber, "3行目の項目「abc」"},
      {"0.01\n10,,20\n", sway::WaveReadStatus::NotANumber, "2行目"},
      {"0.01\n1 0\n", sway::WaveReadStatus::NotANumber, "「1 0」"},
      {"0.01\n1e999\n", sway::WaveReadStatus::NotANumber, "1e999"},
      {"", sway::WaveReadStatus::Empty, "数値がありません"},
      {"\n \r\n\t\n", sway::WaveReadStatus::Empty, "数値がありません"},
      {"1,2,3,4,5", sway::WaveReadStatus::TooMany, "4個まで"},
      {"0\0.\0\x30\0\x31\0\n\0\x31\0"s, sway::WaveReadStatus::Utf16, "UTF-8とShift_JIS（CP932）"},
      {"\xFE\xFF\0\x30\0.\0\x30\0\x31"s, sway::WaveReadStatus::Utf16, "UTF-16で保存されています"},
  };
  for (const Case& c : cases) {
    // Four places make "1,2,3,4,5" one number too long. The sevens would be lost if values were
    // stored as they are read: 0.01 and 10 stand before the "abc" that is refused.
    std::array<double, 4> values{7, 7, 7, 7};
    const std::string path = Write("bad.txt", c.bytes);
    const auto result = sway::ReadWaveFile(path, values);
    EXPECT_EQ(result.status, c.status) << c.bytes;
    EXPECT_NE(result.message.find(c.messagePart), std::string::npos) << result.message;
    // The path is searched for apart from the cause, so a message that drops either one fails.
    EXPECT_NE(result.message.find(path), std::string::npos) << "the message names the file: " << result.message;
    EXPECT_EQ(values, (std::array<double, 4>{7, 7, 7, 7})) << c.bytes;
  }
}

TEST_F(WaveFileTest, MissingFileAndFolderHaveTheirOwnMessages) {
  std::array<double, 4> values{};
  const auto missing = sway::ReadWaveFile((folder_ / "none.txt").string(), values);
  EXPECT_EQ(missing.status, sway::WaveReadStatus::Missing);
  EXPECT_NE(missing.message.find("見つかりません"), std::string::npos);
  const auto folder = sway::ReadWaveFile(folder_.string(), values);
  EXPECT_EQ(folder.status, sway::WaveReadStatus::IsFolder);
  const auto pipe = folder_ / "pipe.txt";
  // Opening a pipe for reading waits for a writer, and none exists here, so a reader that opened
  // it in the ordinary way would hang the test.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(sway::ReadWaveFile(pipe.string(), values).status, sway::WaveReadStatus::Unreadable)
      << "a pipe is refused instead of blocking the reader";
}

// The boundary beside the TooMany case: a file with exactly as many numbers as places must pass,
// so the limit may be tested only when a further number turns up.
TEST_F(WaveFileTest, ExactlyFullDestinationIsAccepted) {
  std::array<double, 3> values{};
  const auto result = sway::ReadWaveFile(Write("full.txt", "1\n2\n3\n"), values);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.count, 3u);
  EXPECT_EQ(values[2], 3.0);
}

}  // namespace
