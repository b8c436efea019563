// The one-mass save: exact bytes, the input column of the run saved, and failed saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/text/numbers.h"
#include "common/files/csv_line.h"
#include "monosway/analysis.h"
#include "monosway/exact_response.h"
#include "support.h"
#include "support/save_checks.h"

namespace monosway {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;
using testing::StartupTexts;
using testing::StartupWith;
using testing::WriteAll;

// Endings that a save adds to the chosen base path, so one base gives a set of files side by side.
// The tests append them in the same way to find the files again.
constexpr const char* kParameters = "(建物パラメータ).csv";
constexpr const char* kHistory = "(時刻暦応答).csv";
constexpr const char* kExact = "(厳密解).csv";

// Looks in the folder named by SWAY_FIXTURES, or in the working directory when the variable is not
// set and getenv returns null.
fs::path Fixture(const char* name) {
  const char* folder = std::getenv("SWAY_FIXTURES");
  return fs::path(folder ? folder : ".") / "fixtures" / name;
}

// The fields of one line of a result file, split at its commas (no quoted commas occur).
std::vector<std::string> Line(const std::string& file, std::size_t index) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < index; ++i) start = file.find("\r\n", start) + 2;
  const std::string line = file.substr(start, file.find("\r\n", start) - start);
  std::vector<std::string> fields;
  for (std::size_t from = 0;;) {
    // After the last comma find returns npos, and npos - from is a length beyond the end, which
    // substr cuts to the rest of the line. Two commas in a row give an empty field, so the columns
    // keep their positions.
    const std::size_t comma = line.find(',', from);
    fields.push_back(line.substr(from, comma - from));
    if (comma == std::string::npos) return fields;
    from = comma + 1;
  }
}

class SaveTest : public testing::FolderTest {
 protected:
  std::string Base(const char* name) const { return (folder_ / name).string(); }
  std::string Read(const char* name, const char* suffix) const { return ReadAll(folder_ / (std::string(name) + suffix)); }
  // Counts files and folders directly in the test folder; a default-constructed iterator marks the
  // end. A count of 0 shows that a failed save left nothing at all behind.
  std::size_t Entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }
};

TEST_F(SaveTest, SmallRunBytes) {
  // Fixtures: the start-up texts with a duration of 0.03 s and an initial displacement of
  // 5 cm; their numbers are the step formulas evaluated independently in double precision
  // (Python, printed to 15 significant digits) and the files encoded in CP932.
  AnalysisState state;
  const ControlTexts texts = StartupWith({{"txtTl", "0.03"}});
  ASSERT_TRUE(RunAnalysis(state, texts, ExcitationKind::InitialDisplacement, {}).ok);
  // 0.03 s at 0.01 s gives 3 + 2 steps. Checking this first separates a wrong run length from a
  // wrong file format.
  ASSERT_EQ(state.StepCount, 5);
  const Outcome saved = WriteResultFiles(state, texts, Base("small"));
  ASSERT_TRUE(saved.ok) << saved.message;
  EXPECT_EQ(Read("small", kParameters), ReadAll(Fixture("small_run_parameters.csv")));
  EXPECT_EQ(Read("small", kHistory), ReadAll(Fixture("small_run_history.csv")));
}

TEST_F(SaveTest, ParametersAreReadAtSaveTime) {
  AnalysisState state;
  ASSERT_TRUE(RunAnalysis(state, StartupTexts(), ExcitationKind::SteadyAcceleration, {}).ok);
  // The first three rows follow these texts: the number is read up to the unit, a leading blank is
  // skipped, and 5 % becomes 0.05. The period still belongs to the run, 2 pi / sqrt(300) = 0.3628
  // s; 250 kN/cm with 50000 kg would give about 0.281 s.
  const ControlTexts retyped = StartupWith({{"txtK", "250kN"}, {"txtW", " 50000"}, {"txtH", "5"}});
  ASSERT_TRUE(WriteResultFiles(state, retyped, Base("retyped")).ok);
  EXPECT_EQ(Read("retyped", kParameters),
            sway::EncodeCp932("\"剛性(kN/cm)\",250\r\n\"質量(kg)\",50000\r\n\"減衰定数\",0.05\r\n"
                              "\"建物固有周期(s)\",0.362832446594252\r\n"));
}

TEST_F(SaveTest, BeforeAnyRunOnlyTheHeading) {
  const AnalysisState state;
  ASSERT_TRUE(WriteResultFiles(state, StartupTexts(), Base("empty")).ok);
  EXPECT_EQ(Read("empty", kHistory),
            sway::EncodeCp932("\"時刻(s)\",\"入力加速度(cm/s2)\",\"応答加速度(cm/s2)\",\"応答速度(cm/s)\",\"応答変位(cm)\"\r\n"));
  EXPECT_EQ(Line(Read("empty", kParameters), 3)[1], "0");
}

TEST_F(SaveTest, InputColumnDescribesTheRunSaved) {
  struct RunStep {
    ExcitationKind kind;
    ControlTexts changes;
  };
  const RunStep displacement{ExcitationKind::SteadyDisplacement, {}};
  const RunStep displacementOf2s{ExcitationKind::SteadyDisplacement, {{"txtOrgCycleDis", "2"}}};
  const RunStep acceleration{ExcitationKind::SteadyAcceleration, {}};
  // A stiffness of 0 makes the run fail before it touches the stored results, so the earlier
  // displacement wave is still what gets saved.
  const RunStep refused{ExcitationKind::SteadyAcceleration, {{"txtK", "0"}}};
  const RunStep missingWave{ExcitationKind::EarthquakeWave, {}};
  const double twoPi = 6.2831853071794;
  const struct {
    const char* what;
    std::vector<RunStep> runs;
    ControlTexts atSave;  // boxes retyped after the runs
    double omega;         // 0: the column is the ground acceleration itself
  } cases[] = {
      {"displacement wave", {displacement}, {}, twoPi},
      {"its own omega after the period box changed", {displacement}, {{"txtOrgCycleDis", "2"}}, twoPi},
      {"a 2 s displacement wave", {displacementOf2s}, {{"txtOrgCycleDis", "1"}}, twoPi / 2.0},
      {"acceleration wave after a displacement wave", {displacement, acceleration}, {}, 0.0},
      {"a refused run keeps the displacement wave", {displacement, refused}, {}, twoPi},
      {"the missing-wave stop clears the displacement wave", {displacement, missingWave}, {}, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AnalysisState state;
    // The runs share one state, so each case tests what a later run leaves of an earlier one.
    // Their results are not checked, since some of these runs are meant to fail.
    for (const RunStep& run : c.runs) RunAnalysis(state, StartupWith(run.changes), run.kind, {});
    ASSERT_TRUE(WriteResultFiles(state, StartupWith(c.atSave), Base("case")).ok);
    const std::string file = Read("case", kHistory);
    const std::string heading = c.omega != 0.0 ? "\"入力変位(cm)\"" : "\"入力加速度(cm/s2)\"";
    EXPECT_EQ(Line(file, 0)[1], sway::EncodeCp932(heading));
    const double input = c.omega != 0.0 ? state.Cac[25] / (c.omega * c.omega) : state.Cac[25];
    EXPECT_EQ(Line(file, 26)[1], FormatNumber(input));
  }
}

TEST_F(SaveTest, DisplacementColumnIsTheGroundDisplacement) {
  AnalysisState state;
  ASSERT_TRUE(RunAnalysis(state, StartupTexts(), ExcitationKind::SteadyDisplacement, {}).ok);
  ASSERT_TRUE(WriteResultFiles(state, StartupTexts(), Base("crest")).ok);
  // Compared with a fixed text rather than with a value worked out from Cac, so an error shared by
  // the run and the save would show here.
  EXPECT_EQ(Line(Read("crest", kHistory), 26)[1], "1") << "the 1 cm crest at 0.25 s";
}

// w = 2 pi / 1e200 squares to 0: the ground does not move measurably, and the
// file says 0 as the display does (Cac / w^2 would be 0 / 0).
TEST_F(SaveTest, VanishingOmegaSavesItsInputDisplacementAsZero) {
  AnalysisState state;
  ASSERT_TRUE(RunAnalysis(state, StartupWith({{"txtOrgCycleDis", "1e200"}}), ExcitationKind::SteadyDisplacement, {}).ok);
  ASSERT_TRUE(WriteResultFiles(state, StartupTexts(), Base("still")).ok);
  const std::string file = Read("still", kHistory);
  // These lines are steps 0, 25 and 1000: the first, one on the way and the last one written.
  for (std::size_t line : {1u, 26u, 1001u}) EXPECT_EQ(Line(file, line)[1], "0") << "line " << line;
}

TEST_F(SaveTest, TwoSavesInARowAreIdentical) {
  AnalysisState state;
  ASSERT_TRUE(RunAnalysis(state, StartupTexts(), ExcitationKind::SteadyAcceleration, {}).ok);
  ASSERT_TRUE(WriteResultFiles(state, StartupTexts(), Base("first")).ok);
  ASSERT_TRUE(WriteResultFiles(state, StartupTexts(), Base("second")).ok);
  EXPECT_EQ(Read("first", kParameters), Read("second", kParameters));
  EXPECT_EQ(Read("first", kHistory), Read("second", kHistory));
  const std::string history = Read("second", kHistory);
  EXPECT_EQ(std::count(history.begin(), history.end(), '\n'), 1002) << "a heading and steps 0 to 1000";
  // The run also computes step 1001, but the file ends with step 1000 at 10 s.
  EXPECT_EQ(Line(history, 1001)[0], "10");
}

TEST_F(SaveTest, ReadOnlyFileIsReportedAndKept) {
  AnalysisState state;
  ASSERT_TRUE(RunAnalysis(state, StartupTexts(), ExcitationKind::SteadyAcceleration, {}).ok);
  const fs::path history = folder_ / (std::string("held") + kHistory);
  // The content has to go in while the file can still be written. It also serves as the mark that
  // shows later that the refused save did not replace it.
  WriteAll(history, "held by another program");
  fs::permissions(history, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const Outcome saved = WriteResultFiles(state, StartupTexts(), Base("held"));
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.message, "ファイル「" + history.string() + "」を保存できませんでした。（読み取り専用のファイルです）");
  EXPECT_EQ(saved.title, "データの保存");
  EXPECT_EQ(saved.icon, MessageIcon::Warning);
  EXPECT_EQ(ReadAll(history), "held by another program");
  // Nothing stood in the way of the parameter file itself. Its absence shows that the two files
  // are saved together or not at all.
  EXPECT_FALSE(fs::exists(folder_ / (std::string("held") + kParameters))) << "a refused save leaves no half of itself";
}

TEST_F(SaveTest, FolderInTheWayNamesTheFile) {
  AnalysisState state;
  ASSERT_TRUE(RunAnalysis(state, StartupTexts(), ExcitationKind::SteadyAcceleration, {}).ok);
  ASSERT_TRUE(WriteResultFiles(state, StartupTexts(), Base("good")).ok);
  const std::string goodParameters = Read("good", kParameters);
  // A folder takes the place of the history file, so that name cannot be written, while the
  // parameter file from the good save is still there.
  fs::remove(folder_ / (std::string("good") + kHistory));
  fs::create_directory(folder_ / (std::string("good") + kHistory));
  const Outcome saved = WriteResultFiles(state, StartupTexts(), Base("good"));
  EXPECT_FALSE(saved.ok);
  EXPECT_NE(saved.message.find(Base("good") + kHistory), std::string::npos) << saved.message;
  EXPECT_NE(saved.message.find("同じ名前のフォルダがあります"), std::string::npos) << saved.message;
  EXPECT_EQ(saved.title, "データの保存");
  EXPECT_EQ(saved.icon, MessageIcon::Warning);
  // Both saves have the same state and texts, so equal bytes show that the failed one neither
  // removed the earlier file nor cut it short.
  EXPECT_EQ(Read("good", kParameters), goodParameters);
  EXPECT_TRUE(fs::is_directory(folder_ / (std::string("good") + kHistory)));
}

TEST_F(SaveTest, ExactFileIsSavedWithThePairOrNothingIs) {
  AnalysisState state;
  ASSERT_TRUE(RunAnalysis(state, StartupWith({{"txtTl", "0.03"}}), ExcitationKind::SteadyAcceleration, {}).ok);
  sway::testing::ExpectExactFileSavedWithThePairOrNothing(
      ExactResponse(state), ExactHistories{},
      [&](const std::string& base, const ExactHistories& exact) {
        // The exact file travels in the list of extra files, so it belongs to the same save as the
        // pair and shares its success or failure.
        return WriteResultFiles(state, StartupTexts(), base, {ExactResponseFile(state, exact, base)});
      },
      [&](const std::string& base) {
        // Here the same three files are written by two separate calls, the pair first.
        ASSERT_TRUE(WriteResultFiles(state, StartupTexts(), base).ok);
        ASSERT_TRUE(WriteExactResponseFile(state, ExactResponse(state), base).ok);
      });
}

TEST_F(SaveTest, NoDestinationWritesNothing) {
  const AnalysisState state;
  // An empty base and one that ends in a separator both lack a file name. Each is answered with an
  // information message rather than a warning, and no run is needed to get it.
  for (const std::string& base : {std::string(), folder_.string() + "/"}) {
    SCOPED_TRACE(base);
    const Outcome saved = WriteResultFiles(state, StartupTexts(), base);
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.message, "保存先が選択されていません");
    EXPECT_EQ(saved.title, "データの保存");
    EXPECT_EQ(saved.icon, MessageIcon::Information);
  }
  EXPECT_EQ(Entries(), 0u);
}

TEST_F(SaveTest, UnwritableNumberWritesNeitherFile) {
  const struct {
    const char* what;
    // The run uses valid texts and succeeds; the bad one appears only at the save. 1e999 is beyond
    // the largest double, about 1.8e308, so the stiffness has no finite value to write.
    ControlTexts run, atSave;
    const char* namedFile;
  } cases[] = {
      {"stiffness beyond double", {}, {{"txtK", "1e999"}}, kParameters},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AnalysisState state;
    ASSERT_TRUE(RunAnalysis(state, StartupWith(c.run), ExcitationKind::SteadyDisplacement, {}).ok);
    const Outcome saved = WriteResultFiles(state, StartupWith(c.atSave), Base("bad"));
    EXPECT_FALSE(saved.ok);
    // The message must name the file that holds the bad number, although the history file is held
    // back as well.
    EXPECT_NE(saved.message.find(Base("bad") + c.namedFile), std::string::npos) << saved.message;
    EXPECT_EQ(saved.title, "データの保存");
    EXPECT_EQ(Entries(), 0u);
  }
}

}  // namespace
}  // namespace monosway
