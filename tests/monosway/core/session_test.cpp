#include "monosway/session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/records/ground_record.h"
#include "monosway/core/support.h"
#include "support/scratch_folder.h"

namespace monosway {
namespace {

// The one-mass run steps by the record's own time step: handed over as data
// it runs as the seam's run of the file, the file gone meanwhile.
TEST(Session, RunsTheChosenRecordAsTheSeamRunsItsFile) {
  sway::testing::ScratchFolder folder;
  const std::string path = folder.Write("wave.txt", "0.02\n0,50,100,50,0,-50,-100,-50,0\n");
  const ControlTexts texts = testing::StartupWith({{"txtTs", "0.01"}, {"txtTl", "0.18"}});
  AnalysisState bySeam;
  ASSERT_TRUE(RunAnalysis(bySeam, texts, ExcitationKind::EarthquakeWave, WaveSelection{folder.path(), "wave.txt"}));

  Session session;
  sway::RecordBoxTexts boxes;
  ASSERT_TRUE(session.ChooseRecord(sway::ReadGroundRecord(path), {}, false, boxes));
  EXPECT_EQ(boxes.timeStep, "0.02");
  EXPECT_EQ(boxes.duration, "0.18");
  std::filesystem::remove(path);
  ASSERT_TRUE(session.Run(texts, ExcitationKind::EarthquakeWave, false, {}));
  const AnalysisState& run = session.Analysis();
  EXPECT_EQ(run.StepCount, bySeam.StepCount);
  EXPECT_EQ(run.WavePath, bySeam.WavePath);
  for (const auto field : {&AnalysisState::Cac, &AnalysisState::Acc, &AnalysisState::Vel, &AnalysisState::Dis})
    EXPECT_EQ(run.*field, bySeam.*field);
  EXPECT_EQ(session.Analysis().Ts, 0.02);
  // The spectrum takes the run's steps but its two of rest: 0.18 / 0.01 + 2 - 2.
  EXPECT_EQ(session.Spectrum().ground.size(), 18u);
}

}  // namespace
}  // namespace monosway
