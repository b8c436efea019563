// The earlier runs kept behind the current one, and what their legends name.
#include <gtest/gtest.h>

#include <string>

#include "common/display/compared_runs.h"
#include "monosway/core/support.h"
#include "monosway/session.h"

namespace monosway {
namespace {

using sway::Language;
using sway::RunInputs;

std::string Named(const RunInputs& earlier, const RunInputs& current, Language language) {
  return sway::MessageText(sway::NameDifferences(SessionOperations::kComparedBoxes,
                                                 SessionOperations::kPeriodSymbols, earlier, current),
                           language);
}

TEST(Comparison, NamesWhatTheEarlierRunHadThatTheCurrentHasNot) {
  constexpr auto D = ExcitationKind::InitialDisplacement, V = ExcitationKind::InitialVelocity,
                 A = ExcitationKind::SteadyAcceleration, E = ExcitationKind::EarthquakeWave;
  const struct {
    ControlTexts earlier;
    ExcitationKind earlierKind;
    std::string earlierRecord;
    ControlTexts current;
    ExcitationKind currentKind;
    const char* japanese;
    const char* english;
  } cases[] = {
      {{{"txtH", "5"}}, D, "", {}, D, "h = 5 %", "h = 5 %"},
      {{{"txtH", "2.0"}}, D, "", {}, D, "同じ入力", "same inputs"},  // the same number typed otherwise
      // A change of the building names the period it had (0.444 s, rounded to the millisecond).
      {{{"txtK", "200"}}, D, "", {}, D, "K = 200 kN/cm、T = 0.444 s", "K = 200 kN/cm, T = 0.444 s"},
      {{{"txtTs", "0.02"}, {"txtTl", "20"}}, D, "", {}, D, "Δt = 0.02 s、解析時間 = 20 s",
       "Δt = 0.02 s, duration = 20 s"},
      // Another action's boxes are not compared: its name says it.
      {{{"txtFirstDis", "8"}, {"txtOrgCycle", "0.8"}}, D, "", {}, A, "初期変位", "initial displacement"},
      {{{"txtOrgCycle", "0.8"}, {"txtFirstVel", "3"}}, A, "", {}, A, "定常波周期 = 0.8 s", "wave period = 0.8 s"},
      {{{"txtH", "5"}}, V, "", {}, A, "h = 5 %、初期速度", "h = 5 %, initial velocity"},
      {{}, E, "/records/kobe.csv", {}, E, "地震波 kobe.csv", "earthquake record kobe.csv"},
      {{}, E, "/records/kobe.csv", {}, D, "地震波 kobe.csv", "earthquake record kobe.csv"},
  };
  for (const auto& c : cases) {
    const RunInputs earlier{testing::StartupWith(c.earlier), c.earlierKind, c.earlierRecord, {0.4444}};
    const RunInputs current{testing::StartupWith(c.current), c.currentKind, "/records/other.csv", {0.363}};
    EXPECT_EQ(Named(earlier, current, Language::Japanese), c.japanese);
    EXPECT_EQ(Named(earlier, current, Language::English), c.english);
  }
}

// While comparing, each run makes the one before it earlier: at most three,
// newest first, each with its graphed histories as they were and its legend
// against the run now shown; off keeps nothing.
TEST(Comparison, KeepsAtMostThreeEarlierRunsWhileOn) {
  Session session;
  session.SetComparing(true);
  const auto run = [&](const char* damping) {
    const ControlTexts texts = testing::StartupWith({{"txtH", damping}, {"txtTl", "1"}});
    ASSERT_TRUE(session.Run(texts, ExcitationKind::InitialDisplacement, false, {}));
  };
  run("1");
  EXPECT_TRUE(session.EarlierRuns().empty());
  const std::vector<double> firstDis = session.Analysis().Dis;
  run("2");
  ASSERT_EQ(session.EarlierRuns().size(), 1u);
  // Graphed in the table's order: Cac, Acc, Vel, Dis, each over the run's steps.
  const sway::EarlierRun& first = session.EarlierRuns()[0];
  ASSERT_EQ(first.graphed.size(), 4u);
  EXPECT_EQ(first.graphed[3], std::vector<double>(firstDis.begin(), firstDis.begin() + 102));
  EXPECT_EQ(first.timeStep, 0.01);
  for (const char* damping : {"3", "4", "5"}) run(damping);
  ASSERT_EQ(session.EarlierRuns().size(), sway::kMostEarlierRuns);
  std::vector<std::string> legends;
  for (const sway::Message& legend : session.EarlierLegends()) legends.push_back(sway::MessageText(legend));
  EXPECT_EQ(legends, (std::vector<std::string>{"h = 4 %", "h = 3 %", "h = 2 %"}));

  session.SetComparing(false);
  EXPECT_TRUE(session.EarlierRuns().empty());
  run("6");
  EXPECT_TRUE(session.EarlierRuns().empty());
  EXPECT_TRUE(session.EarlierLegends().empty());
}

// A run that fails keeps the earlier runs and the one shown as they were.
TEST(Comparison, AFailedRunKeepsWhatWasShown) {
  Session session;
  session.SetComparing(true);
  ASSERT_TRUE(session.Run(testing::StartupWith({{"txtTl", "1"}}), ExcitationKind::InitialDisplacement, false, {}));
  EXPECT_FALSE(session.Run(testing::StartupWith({{"txtTs", "0"}}), ExcitationKind::InitialDisplacement, false, {}));
  EXPECT_TRUE(session.EarlierRuns().empty());
  ASSERT_TRUE(session.Run(testing::StartupWith({{"txtTl", "2"}}), ExcitationKind::InitialDisplacement, false, {}));
  ASSERT_EQ(session.EarlierRuns().size(), 1u);
  EXPECT_EQ(sway::MessageText(session.EarlierLegends()[0], sway::Language::English), "duration = 1 s");
}

// An earlier run on another time step lies on the current run's time axis,
// on its scales, in the newest run's tone, and stops at the current duration:
// 0.04 s steps against 102 steps of 0.01 s (1.02 s) draw 25 segments a graph.
TEST(Comparison, EarlierRunLiesOnTheCurrentAxes) {
  Session session;
  session.SetComparing(true);
  const auto kind = ExcitationKind::InitialDisplacement;
  ASSERT_TRUE(session.Run(testing::StartupWith({{"txtTs", "0.04"}, {"txtTl", "4"}}), kind, false, {}));
  const std::vector<double> earlier = session.Analysis().Dis;
  ASSERT_TRUE(session.Run(testing::StartupWith({{"txtTs", "0.01"}, {"txtTl", "1"}}), kind, false, {}));
  const AnalysisState& current = session.Analysis();
  ASSERT_EQ(current.StepCount, 102);
  const std::vector<sway::ComparedLine> lines = sway::ComparedLines(current, kSeries, session.EarlierRuns()[0], 0);
  ASSERT_EQ(lines.size(), 4u * 25u);
  const int tone = sway::plot::ComparedTone(sway::plot::kLightBlue, 0);
  for (const sway::ComparedLine& one : lines) EXPECT_EQ(one.line.color, tone);
  // The input of a free vibration lies on the zero level.
  EXPECT_EQ(lines[0].graph, sway::Graph::Cac);
  EXPECT_EQ(lines[24].line.y2, sway::plot::kZeroLevel);
  const sway::ComparedLine& first = lines[75];
  const sway::ComparedLine& last = lines[99];
  EXPECT_EQ(last.graph, sway::Graph::Dis);
  EXPECT_EQ(first.line.x1, sway::plot::kTimeOrigin);
  EXPECT_EQ(first.line.y1, sway::plot::ValueY(earlier[0], current.DisPeak));
  EXPECT_DOUBLE_EQ(last.line.x2, 500.0 + 6500.0 * 1.0 / 1.02);
  EXPECT_EQ(last.line.y2, sway::plot::ValueY(earlier[25], current.DisPeak));
}

}  // namespace
}  // namespace monosway
