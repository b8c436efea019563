#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/text/numbers.h"
#include "common/files/csv_line.h"
#include "duosway/analysis.h"
#include "duosway/exact_response.h"
#include "duosway/core/fixtures.h"
#include "support/save_checks.h"
#include "support/tolerance.h"

namespace duosway {
namespace {

using sway::testing::Near;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::StartupTexts;

const std::string kParameters = "(建物パラメータ).csv";
const std::string kHistory = "(時刻暦応答).csv";
const std::string kExact = "(厳密解).csv";

// A fixture file written in UTF-8 with LF line ends, as the bytes of a
// result file: each line in CP932 and ended by CR LF.
std::string ExpectedBytes(const std::string& fixture) {
  const char* folder = std::getenv("SWAY_FIXTURES");
  std::istringstream lines(ReadBytes(std::string(folder ? folder : ".") + "/" + fixture));
  std::string bytes, line;
  while (std::getline(lines, line)) bytes += sway::EncodeCp932(line) + "\r\n";
  return bytes;
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  return lines;
}

std::vector<std::string> Items(const std::string& line) {
  std::vector<std::string> items;
  std::istringstream stream(line);
  for (std::string item; std::getline(stream, item, ',');) items.push_back(item);
  return items;
}

// Expected files: the start-up texts, an initial displacement of 5 and 10 cm
// for 0.02 s (steps 0 to 2 written); the numbers are the step formulas
// evaluated independently in double precision and printed to 15 digits.
TEST(Save, SmallRunWritesTheExpectedBytes) {
  AnalysisState state;
  ASSERT_TRUE(RunAnalysis(state, StartupTexts({{"txtTl", "0.02"}}), ExcitationKind::InitialDisplacement, {}));
  ASSERT_EQ(state.StepCount, 4);
  ScratchFolder folder;
  const Outcome saved = WriteResultFiles(state, StartupTexts(), folder.path() + "/test");
  ASSERT_TRUE(saved) << saved.message;

  const std::string parameters = ReadBytes(folder.path() + "/test" + kParameters);
  EXPECT_EQ(parameters, ExpectedBytes("expected_parameters.csv"));
  EXPECT_EQ(ReadBytes(folder.path() + "/test" + kHistory), ExpectedBytes("expected_time_history.csv"));
  // The heading line byte for byte: quoted CP932 texts, CR LF, no byte-order mark.
  EXPECT_EQ(parameters.substr(0, 23),
            "\x22\x20\x22\x2c\x22\x88\xea\x91\x77\x96\xda\x22\x2c\x22\x93\xf1\x91\x77\x96\xda\x22\x0d\x0a");
}

TEST(Save, SecondSaveOfTheSameRunWritesTheSameBytes) {
  AnalysisState state;
  ASSERT_TRUE(RunAnalysis(state, StartupTexts(), ExcitationKind::SteadyAcceleration, {}));
  const AnalysisState before = state;
  ScratchFolder folder;
  ASSERT_TRUE(WriteResultFiles(state, StartupTexts(), folder.path() + "/first"));
  ASSERT_TRUE(WriteResultFiles(state, StartupTexts(), folder.path() + "/second"));
  EXPECT_TRUE(state == before);
  for (const std::string& name : {kParameters, kHistory})
    EXPECT_EQ(ReadBytes(folder.path() + "/second" + name), ReadBytes(folder.path() + "/first" + name));
  // Heading and one line for each time from 0 to 10 s; the extra step beyond 10 s is not written.
  const std::vector<std::string> lines = Lines(ReadBytes(folder.path() + "/first" + kHistory));
  ASSERT_EQ(lines.size(), 1002u);
  EXPECT_EQ(Items(lines.back()).front(), "10");
}

TEST(Save, ParameterFileTakesTheBoxesAtSavingTime) {
  AnalysisState state;  // no run yet: periods 0, no time-history lines
  ScratchFolder folder;
  ASSERT_TRUE(WriteResultFiles(state, StartupTexts({{"txtK1", "350"}, {"txtM2", "1.5e5"}, {"txtH2", "5"}}),
                               folder.path() + "/test"));
  const std::vector<std::string> lines = Lines(ReadBytes(folder.path() + "/test" + kParameters));
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[1], sway::EncodeCp932("\"剛性(kN/cm)\",350,200"));
  EXPECT_EQ(lines[2], sway::EncodeCp932("\"質量(kg)\",100000,150000"));
  EXPECT_EQ(lines[5], sway::EncodeCp932("\"2次モード減衰定数\",0.05"));
  EXPECT_EQ(lines[8], sway::EncodeCp932("\"二次固有周期(s)\",0"));
  EXPECT_EQ(Lines(ReadBytes(folder.path() + "/test" + kHistory)).size(), 1u);
}

// The input column belongs to the run that filled the histories: the ground
// displacement (Cac / w^2, 1 cm at the crest of the 1 s wave at 0.25 s)
// only after a steady-displacement run.
TEST(Save, InputColumnDescribesTheRunItHolds) {
  struct Case {
    ExcitationKind first, second;
    bool displacement;
  };
  const Case cases[] = {
      {ExcitationKind::SteadyAcceleration, ExcitationKind::SteadyDisplacement, true},
      {ExcitationKind::SteadyDisplacement, ExcitationKind::SteadyAcceleration, false},
      {ExcitationKind::SteadyDisplacement, ExcitationKind::InitialVelocity, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.second));
    AnalysisState state;
    ASSERT_TRUE(RunAnalysis(state, StartupTexts(), c.first, {}));
    ASSERT_TRUE(RunAnalysis(state, StartupTexts(), c.second, {}));
    ScratchFolder folder;
    ASSERT_TRUE(WriteResultFiles(state, StartupTexts(), folder.path() + "/test"));
    const std::vector<std::string> lines = Lines(ReadBytes(folder.path() + "/test" + kHistory));
    ASSERT_EQ(lines.size(), 1002u);
    EXPECT_EQ(Items(lines[0])[1], sway::EncodeCp932(c.displacement ? "\"入力変位(cm)\"" : "\"入力加速度(cm/s2)\""));
    const double input = ParseNumber(Items(lines[1 + 25])[1]);  // step 25
    if (c.displacement)
      EXPECT_TRUE(Near(input, 1.0, 1e-12));
    else
      EXPECT_EQ(input, ParseNumber(FormatNumber(state.Cac[25])));
  }
}

// w = 2 pi / 1e200 squares to 0: the ground does not move measurably, and the
// file says 0 as the display does (Cac / w^2 would be 0 / 0).
TEST(Save, VanishingOmegaSavesTheInputDisplacementAsZero) {
  AnalysisState state;
  ASSERT_TRUE(RunAnalysis(state, StartupTexts({{"txtOrgCyCleDis", "1e200"}}), ExcitationKind::SteadyDisplacement, {}));
  ScratchFolder folder;
  ASSERT_TRUE(WriteResultFiles(state, StartupTexts(), folder.path() + "/test"));
  const std::vector<std::string> lines = Lines(ReadBytes(folder.path() + "/test" + kHistory));
  ASSERT_EQ(lines.size(), 1002u);
  for (std::size_t n = 1; n < lines.size(); ++n) ASSERT_EQ(Items(lines[n])[1], "0") << "line " << n;
}

TEST(Save, ReadOnlyFileIsNamedAndKept) {
  AnalysisState state;
  ASSERT_TRUE(RunAnalysis(state, StartupTexts(), ExcitationKind::SteadyAcceleration, {}));
  ScratchFolder folder;
  const std::string held = folder.Write("test" + kParameters, "held by another program");
  ASSERT_EQ(::chmod(held.c_str(), 0444), 0);

  const Outcome saved = WriteResultFiles(state, StartupTexts(), folder.path() + "/test");
  EXPECT_FALSE(saved);
  EXPECT_EQ(saved.message, "ファイル「" + held + "」を保存できませんでした。（読み取り専用のファイルです）");
  EXPECT_EQ(saved.title, "データの保存");
  EXPECT_EQ(saved.icon, MessageIcon::Warning);
  EXPECT_EQ(ReadBytes(held), "held by another program");
  EXPECT_FALSE(std::filesystem::exists(folder.path() + "/test" + kHistory));
}

// A folder in the way of one file: the message names that file, and nothing
// of the save is left: no new file beside it, an earlier file stays whole.
TEST(Save, FailureNamesTheFileAndKeepsEarlierFiles) {
  AnalysisState state;
  ASSERT_TRUE(RunAnalysis(state, StartupTexts({{"txtTl", "0.02"}}), ExcitationKind::InitialDisplacement, {}));
  for (const std::string& blocked : {kHistory, kParameters}) {
    SCOPED_TRACE(blocked);
    ScratchFolder folder;
    const std::string base = folder.path() + "/test";
    std::filesystem::create_directory(base + blocked);
    if (blocked == kParameters) folder.Write("test" + kHistory, "earlier save");

    const Outcome saved = WriteResultFiles(state, StartupTexts(), base);
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.message, "ファイル「" + base + blocked + "」を保存できませんでした。（同じ名前のフォルダがあります）");
    EXPECT_EQ(saved.title, "データの保存");
    EXPECT_EQ(saved.icon, MessageIcon::Warning);
    if (blocked == kHistory)
      EXPECT_FALSE(std::filesystem::exists(base + kParameters));
    else
      EXPECT_EQ(ReadBytes(base + kHistory), "earlier save");
  }
}

TEST(Save, ExactFileIsSavedWithThePairOrNothingIs) {
  AnalysisState state;
  ASSERT_TRUE(RunAnalysis(state, StartupTexts({{"txtTl", "0.02"}}), ExcitationKind::InitialDisplacement, {}));
  sway::testing::ExpectExactFileSavedWithThePairOrNothing(
      ExactResponse(state), ExactHistories{},
      [&](const std::string& base, const ExactHistories& exact) {
        return WriteResultFiles(state, StartupTexts(), base, {ExactResponseFile(state, exact, base)});
      },
      [&](const std::string& base) {
        ASSERT_TRUE(WriteResultFiles(state, StartupTexts(), base));
        ASSERT_TRUE(WriteExactResponseFile(state, ExactResponse(state), base));
      });
}

TEST(Save, RefusesWithoutWritingAnything) {
  struct Case {
    const char* name;
    std::string base;  // below the scratch folder
    ControlTexts texts;
    std::string message, title;
  };
  AnalysisState state;
  ASSERT_TRUE(RunAnalysis(state, StartupTexts(), ExcitationKind::SteadyAcceleration, {}));
  ScratchFolder folder;
  const Case cases[] = {
      {"no destination", "", StartupTexts(), "保存先が選択されていません。", "保存先未選択"},
      {"folder without a name", folder.path() + "/", StartupTexts(), "保存先が選択されていません。",
       "保存先未選択"},
      {"number beyond range", folder.path() + "/test", StartupTexts({{"txtK1", "1e999"}}),
       "ファイル「" + folder.path() + "/test" + kParameters + "」を保存できませんでした。（大きすぎて書き出せない数値があります）",
       "データの保存"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome saved = WriteResultFiles(state, c.texts, c.base);
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.message, c.message);
    EXPECT_EQ(saved.title, c.title);
    EXPECT_EQ(saved.icon, MessageIcon::Warning);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  }
}

}  // namespace
}  // namespace duosway
