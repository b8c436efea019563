#include "duosway/session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/records/ground_record.h"
#include "common/run/run_checks.h"
#include "duosway/core/fixtures.h"

namespace duosway {
namespace {

using testing::ScratchFolder;
using testing::StartupTexts;

const std::string kWave = "0.01\n0,50,100,50,0,-50,-100,-50,0\n";

Outcome Choose(Session& session, const std::string& path, sway::RecordBoxTexts& texts) {
  return session.ChooseRecord(sway::ReadGroundRecord(path), {}, false, texts);
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The record handed over as data runs as the seam's run of the same file,
// even once the file is gone: nothing is read again.
TEST(Session, RunsTheChosenRecordAsTheSeamRunsItsFile) {
  ScratchFolder folder;
  const std::string path = folder.Write("wave.csv", kWave);
  const ControlTexts texts = StartupTexts({{"txtTs", "0.01"}, {"txtTl", "0.09"}});
  AnalysisState bySeam;
  ASSERT_TRUE(RunAnalysis(bySeam, texts, ExcitationKind::EarthquakeWave, WaveSelection{folder.path(), "wave.csv"}));

  Session session;
  sway::RecordBoxTexts boxes;
  ASSERT_TRUE(Choose(session, path, boxes));
  std::filesystem::remove(path);
  ASSERT_TRUE(session.Run(texts, ExcitationKind::EarthquakeWave, false, {}));
  EXPECT_TRUE(session.Analysis() == bySeam);
  EXPECT_EQ(session.Analysis().WavePath, bySeam.WavePath);
}

// With no record chosen the run stops as the seam's does without a file name,
// and a No to the stability question leaves the state as it was.
TEST(Session, RefusesAsTheSeamAndAsksTheQuestion) {
  const ControlTexts texts = StartupTexts();
  AnalysisState bySeam;
  const RunResult seam = RunAnalysis(bySeam, texts, ExcitationKind::EarthquakeWave, WaveSelection{"/data", ""});
  Session session;
  const RunResult run = session.Run(texts, ExcitationKind::EarthquakeWave, false, {});
  ASSERT_FALSE(run);
  EXPECT_EQ(run.message, seam.message);
  EXPECT_EQ(run.message, sway::cause::kNoWaveChosen);

  const AnalysisState before = session.Analysis();
  int asked = 0;
  const RunResult declined = session.Run(texts, ExcitationKind::SteadyAcceleration, false,
                                         [&](const auto&) { return ++asked, false; });
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(declined.declined);
  EXPECT_TRUE(session.Analysis() == before);
}

// Choosing a record answers the boxes' texts the wave dialog writes: its time
// step and the step times its count.
TEST(Session, ChoosingARecordAnswersTheBoxTexts) {
  ScratchFolder folder;
  Session session;
  sway::RecordBoxTexts boxes;
  ASSERT_TRUE(Choose(session, folder.Write("wave.csv", kWave), boxes));
  EXPECT_EQ(boxes.timeStep, "0.01");
  EXPECT_EQ(boxes.duration, "0.09");
  ASSERT_TRUE(session.Chosen());
  EXPECT_EQ(session.Chosen()->record.accelerations.size(), 9u);
}

// Two files, three with the overlay on, all replaced or none; no destination
// keeps today's message.
TEST(Session, SavesTwoOrThreeFilesAllOrNone) {
  ScratchFolder folder;
  Session session;
  ASSERT_TRUE(session.Run(StartupTexts(), ExcitationKind::SteadyAcceleration, false, {}));
  const Outcome none = session.Save(StartupTexts());
  EXPECT_EQ(none.message, "保存先が選択されていません。");

  for (const bool exact : {false, true}) {
    const std::string base = folder.path() + (exact ? "/with" : "/without");
    session.SetExact(exact);
    session.SetDestination(base);
    const std::vector<sway::ComposedFile> files = session.Files(StartupTexts());
    ASSERT_EQ(files.size(), exact ? 3u : 2u);
    ASSERT_TRUE(session.Save(StartupTexts()));
    EXPECT_TRUE(session.Destination().empty());
    for (const sway::ComposedFile& file : files) EXPECT_EQ(Bytes(file.path), file.compose()) << file.path;
  }

  // A folder in the third file's place: nothing of the save is written.
  const std::string base = folder.path() + "/blocked";
  std::filesystem::create_directory(base + sway::kExactSuffix);
  session.SetDestination(base);
  EXPECT_FALSE(session.Save(StartupTexts()));
  EXPECT_FALSE(std::filesystem::exists(base + sway::kParameterSuffix));
  EXPECT_FALSE(std::filesystem::exists(base + sway::kHistorySuffix));
  EXPECT_EQ(session.Destination(), base);
}

// The spectrum shows the run's ground until another record is chosen, then that record.
TEST(Session, SpectrumFollowsTheLastChoice) {
  ScratchFolder folder;
  Session session;
  sway::RecordBoxTexts boxes;
  EXPECT_FALSE(session.Spectrum().ofRun);
  EXPECT_EQ(session.Spectrum().chosen, nullptr);

  ASSERT_TRUE(Choose(session, folder.Write("first.csv", kWave), boxes));
  EXPECT_EQ(session.Spectrum().chosen, &*session.Chosen());
  const ControlTexts texts = StartupTexts({{"txtTs", "0.01"}, {"txtTl", "0.09"}});
  ASSERT_TRUE(session.Run(texts, ExcitationKind::EarthquakeWave, false, {}));
  const sway::SpectrumSource run = session.Spectrum();
  ASSERT_TRUE(run.ofRun);
  EXPECT_EQ(run.ground, session.Chosen()->record.accelerations);
  EXPECT_EQ(run.floorPeaks, (std::vector<double>{session.Analysis().Dis1Peak, session.Analysis().Dis2Peak}));

  ASSERT_TRUE(Choose(session, folder.Write("second.csv", "0.02\n1,2,3\n"), boxes));
  const sway::SpectrumSource chosen = session.Spectrum();
  EXPECT_FALSE(chosen.ofRun);
  ASSERT_NE(chosen.chosen, nullptr);
  EXPECT_EQ(chosen.chosen->record.accelerations, (std::vector<double>{1, 2, 3}));
  EXPECT_TRUE(chosen.floorPeaks.empty());
}

// The same file read the same way is the same choice: choosing it again after
// the run keeps the run's ground; another reading of it is another choice.
TEST(Session, SpectrumKeepsTheRunWhileTheSameFileIsChosenTheSameWay) {
  ScratchFolder folder;
  const std::string path = folder.Write("wave.csv", kWave);
  Session session;
  sway::RecordBoxTexts boxes;
  ASSERT_TRUE(Choose(session, path, boxes));
  ASSERT_TRUE(session.Run(StartupTexts({{"txtTs", "0.01"}, {"txtTl", "0.09"}}), ExcitationKind::EarthquakeWave,
                          false, {}));
  ASSERT_TRUE(Choose(session, path, boxes));
  EXPECT_TRUE(session.Spectrum().ofRun);

  sway::RecordOptions doubled;
  doubled.scale = 2;
  ASSERT_TRUE(session.ChooseRecord(sway::ReadGroundRecord(path, doubled), doubled, false, boxes));
  EXPECT_FALSE(session.Spectrum().ofRun);
}

// A held choice is judged by the run, at the moment the seam reads its file:
// a file that cannot be read stops the run with the seam's message, after
// the checks before it; no file named stops it as no file chosen.
TEST(Session, AHeldChoiceIsRefusedWhereTheSeamRefusesItsFile) {
  ScratchFolder folder;
  const std::string missing = folder.path() + "/missing.csv";
  for (const ControlTexts& texts : {StartupTexts({{"txtTs", "0.01"}}), StartupTexts({{"txtTs", "0"}})}) {
    AnalysisState bySeam;
    const RunResult seam =
        RunAnalysis(bySeam, texts, ExcitationKind::EarthquakeWave, WaveSelection{folder.path(), "missing.csv"});
    Session session;
    session.HoldChoice(sway::ChosenRecord{sway::ReadGroundRecord(missing), {}, false});
    const RunResult run = session.Run(texts, ExcitationKind::EarthquakeWave, false, {});
    ASSERT_FALSE(run);
    EXPECT_EQ(run.message, seam.message);
  }
  Session session;
  session.HoldChoice(std::nullopt);
  EXPECT_EQ(session.Run(StartupTexts(), ExcitationKind::EarthquakeWave, false, {}).message,
            sway::cause::kNoWaveChosen);
}

// While comparing, the earlier run's legend names the two-mass inputs it had:
// a story's stiffness with both periods it gave, a story's initial displacement.
TEST(Session, EarlierRunsLegendNamesTheStoryThatDiffered) {
  const struct {
    ControlTexts earlier;
    ExcitationKind kind;
    const char* japanese;  // {1} and {2}: the earlier run's periods to the millisecond
    const char* english;
  } cases[] = {
      {testing::StartupTexts({{"txtK1", "400"}}), ExcitationKind::SteadyAcceleration,
       "K1 = 400 kN/cm、T1 = {1} s、T2 = {2} s", "K1 = 400 kN/cm, T1 = {1} s, T2 = {2} s"},
      {testing::StartupTexts({{"txtLng2", "12"}}), ExcitationKind::InitialDisplacement, "x2(0) = 12 cm",
       "x2(0) = 12 cm"},
  };
  for (const auto& c : cases) {
    Session session;
    session.SetComparing(true);
    ASSERT_TRUE(session.Run(c.earlier, c.kind, false, {}));
    const auto rounded = [](double period) { return sway::FormatNumber(std::round(period * 1000.0) / 1000.0); };
    const std::string t1 = rounded(session.Analysis().NaturalPeriod1), t2 = rounded(session.Analysis().NaturalPeriod2);
    ASSERT_TRUE(session.Run(testing::StartupTexts(), c.kind, false, {}));
    ASSERT_EQ(session.EarlierLegends().size(), 1u);
    const auto said = [&](std::string text) {
      for (const auto& [mark, value] : {std::pair{"{1}", t1}, std::pair{"{2}", t2}})
        if (const auto at = text.find(mark); at != std::string::npos) text.replace(at, 3, value);
      return text;
    };
    EXPECT_EQ(sway::MessageText(session.EarlierLegends()[0], sway::Language::Japanese), said(c.japanese));
    EXPECT_EQ(sway::MessageText(session.EarlierLegends()[0], sway::Language::English), said(c.english));
  }
}

}  // namespace
}  // namespace duosway
