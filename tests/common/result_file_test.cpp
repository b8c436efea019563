// Atomic replacement of result files: a failed save keeps the earlier file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/result_file.h"

namespace {

namespace fs = std::filesystem;

// A path that cannot be opened reads as an empty string, so a lost file shows up as a mismatch
// with the expected bytes rather than as an error of its own.
std::string ReadAll(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

class ResultFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name make the folder unique, so test processes running side by side do
    // not count or delete one another's files.
    folder_ = fs::temp_directory_path() / ("result_file_test_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // One test takes the owner's write permission from the folder; without giving it back, the
    // entries inside could not be deleted.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }
  // Counts whatever lies directly in the folder, so a temporary file forgotten beside the target
  // raises the 1 expected below to 2.
  size_t EntriesInFolder() const { return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), {})); }

  fs::path folder_;
};

TEST_F(ResultFileTest, CreatesAndReplaces) {
  const fs::path path = folder_ / "test(時刻暦応答).csv";
  ASSERT_TRUE(sway::WriteFileAtomically(path.string(), "first\r\n").ok());
  EXPECT_EQ(ReadAll(path), "first\r\n");
  ASSERT_TRUE(sway::WriteFileAtomically(path.string(), "second\r\n").ok());
  EXPECT_EQ(ReadAll(path), "second\r\n");
  EXPECT_EQ(EntriesInFolder(), 1u) << "no temporary file is left behind";
}

TEST_F(ResultFileTest, ReadOnlyFileIsAccessDeniedAndKept) {
  const fs::path path = folder_ / "kept.csv";
  std::ofstream(path, std::ios::binary) << "good";
  // Renaming over a file asks for write permission on the folder, not on the file, so a writer
  // that just renamed would replace this one. The file's own mode has to count.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto result = sway::WriteFileAtomically(path.string(), "new");
  EXPECT_EQ(result.status, sway::FileWriteStatus::AccessDenied);
  EXPECT_EQ(ReadAll(path), "good");
  EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(ResultFileTest, FolderWithoutWritePermissionIsAccessDenied) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write any folder";
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(sway::WriteFileAtomically((folder_ / "x.csv").string(), "x").status, sway::FileWriteStatus::AccessDenied);
}

TEST_F(ResultFileTest, OtherFailuresNameTheirCause) {
  const fs::path folderNamedLikeTheFile = folder_ / "taken.csv";
  fs::create_directories(folderNamedLikeTheFile);
  const struct {
    fs::path path;
    const char* cause;
  } cases[] = {
      {folder_ / "gone" / "x.csv", "フォルダが見つかりません"},
      {folderNamedLikeTheFile, "同じ名前のフォルダ"},
      {folder_ / std::string(300, 'a'), "長すぎます"},
  };
  // The 300-byte name is past the 255 that common Linux file systems take for one name, so it
  // fails whatever the folder allows.
  for (const auto& c : cases) {
    const auto result = sway::WriteFileAtomically(c.path.string(), "x");
    EXPECT_EQ(result.status, sway::FileWriteStatus::Failed) << c.path;
    EXPECT_NE(result.cause.find(c.cause), std::string::npos) << result.cause;
  }
  EXPECT_TRUE(fs::is_directory(folderNamedLikeTheFile));
}

TEST_F(ResultFileTest, SpecialFileIsNeverReplaced) {
  const fs::path pipe = folder_ / "pipe.csv";
  // A rename would put a regular file in the pipe's place, and opening a pipe for writing with no
  // reader would block the test.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const auto result = sway::WriteFileAtomically(pipe.string(), "x");
  EXPECT_EQ(result.status, sway::FileWriteStatus::Failed);
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(EntriesInFolder(), 1u);
}

}  // namespace
