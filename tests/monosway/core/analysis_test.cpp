// The one-mass run and natural period: worked cases, refusals, and the method against exact solutions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "common/records/ground_record.h"
#include "common/text/numbers.h"
#include "common/files/paths.h"
#include "common/run/run_checks.h"
#include "monosway/analysis.h"
#include "monosway/series.h"
#include "support.h"
#include "support/kept_room_checks.h"
#include "support/tolerance.h"

namespace monosway {
namespace {

using sway::testing::Near;
using testing::StartupTexts;
using testing::StartupWith;
namespace cause = sway::cause;

// Written with the same truncated digits the analysis uses, because the tests below compare
// SteadyOmega and SteadyAmplitude with EXPECT_EQ. Building it from std::numbers::pi would differ
// in the last digits and break those exact comparisons.
constexpr double kTwoPi = 6.2831853071794;

// Everything a run or the period button may change, compared field by field.
void ExpectSameState(const AnalysisState& actual, const AnalysisState& expected) {
  // Doubles are compared exactly, since a refused action must leave the old values untouched
  // rather than close to them. A NaN on both sides would still fail. The order of the rows matters
  // only for reading a failure: the message prints the row's index, so "scalar 5" is
  // NaturalPeriod.
  const double scalars[][2] = {{actual.K, expected.K},
                               {actual.M, expected.M},
                               {actual.H, expected.H},
                               {actual.Ts, expected.Ts},
                               {actual.Tl, expected.Tl},
                               {actual.NaturalPeriod, expected.NaturalPeriod},
                               {actual.SteadyPeriod, expected.SteadyPeriod},
                               {actual.SteadyOmega, expected.SteadyOmega},
                               {actual.SteadyAmplitude, expected.SteadyAmplitude},
                               {actual.C, expected.C},
                               {actual.COverM, expected.COverM},
                               {actual.KOverM, expected.KOverM},
                               {actual.StepDenominator, expected.StepDenominator},
                               {actual.CacPeak, expected.CacPeak},
                               {actual.AccPeak, expected.AccPeak},
                               {actual.VelPeak, expected.VelPeak},
                               {actual.DisPeak, expected.DisPeak}};
  for (std::size_t i = 0; i < std::size(scalars); ++i) EXPECT_EQ(scalars[i][0], scalars[i][1]) << "scalar " << i;
  EXPECT_EQ(actual.StepCount, expected.StepCount);
  EXPECT_EQ(actual.StepIndex, expected.StepIndex);
  EXPECT_EQ(actual.WavePath, expected.WavePath);
  EXPECT_EQ(actual.ComputedKind, expected.ComputedKind);
  EXPECT_TRUE(actual.Time == expected.Time);
  EXPECT_TRUE(actual.Cac == expected.Cac);
  EXPECT_TRUE(actual.Acc == expected.Acc);
  EXPECT_TRUE(actual.Vel == expected.Vel);
  EXPECT_TRUE(actual.Dis == expected.Dis);
}

// The stored response satisfies Acc + (C/M) Vel + (K/M) Dis = 0 at every
// computed step after 0 (Acc absolute where the ground moves), which holds
// only when the step divisor belongs to the time step the run stepped with.
void ExpectEquationOfMotion(const AnalysisState& s) {
  // Step 0 is left out because it holds the starting values, which need not satisfy this form of
  // the equation: a wave that starts at 10 gives Acc[0] = -10 with Vel and Dis both 0.
  for (int i = 1; i < s.StepCount; ++i) {
    const double spring = s.KOverM * s.Dis[i];
    const double damper = s.COverM * s.Vel[i];
    // The sum should cancel to 0, so a tolerance relative to the expected value would be useless;
    // the allowed error is scaled by the terms instead. Cac is part of the scale because an
    // absolute acceleration carries the rounding of the ground term added to it, even where the
    // other terms are small.
    const double scale = std::fabs(s.Acc[i]) + std::fabs(spring) + std::fabs(damper) + std::fabs(s.Cac[i]);
    ASSERT_TRUE(Near(s.Acc[i] + damper + spring, 0.0, 0.0, 1e-12 * scale)) << "step " << i;
  }
}

// Checks the half-open range [from, to), so passing a run's StepCount as from covers exactly the
// entries after its last computed step. An empty range passes, and to must not exceed the
// history's size.
bool AllZero(const std::vector<double>& history, std::size_t from, std::size_t to) {
  return std::all_of(history.begin() + from, history.begin() + to, [](double v) { return v == 0.0; });
}

// Gives each test a folder for its wave files. Tests that need no file pass {} as the selection,
// and those that need a refusal over the file build the selection by hand.
class RunTest : public testing::FolderTest {
 protected:
  // Writes the file before returning the selection that names it, so the result can go straight
  // into RunAnalysis. The first number in contents is the time step and the ground accelerations
  // follow, unless the text is in a format with its own header.
  WaveSelection Wave(const std::string& name, const std::string& contents) {
    testing::WriteAll(folder_ / name, contents);
    return {folder_.string(), name};
  }
};

// The histories have their full length before any run, which is what lets the other tests index
// past StepCount and scan up to kHistorySize.
TEST(AnalysisStateTest, StartsEmpty) {
  const AnalysisState state;
  EXPECT_EQ(state.StepCount, 0);
  EXPECT_FALSE(state.ComputedKind.has_value());
  for (const auto* history : {&state.Time, &state.Cac, &state.Acc, &state.Vel, &state.Dis}) {
    ASSERT_EQ(history->size(), kHistorySize);
    EXPECT_TRUE(AllZero(*history, 0, kHistorySize));
  }
}

TEST_F(RunTest, StartupTextsWithSteadyAcceleration) {
  AnalysisState state;
  // The start-up duration is 10 s at a typed step of 0.01 s, so StepCount is 10 / 0.01 + 2 = 1002.
  // The timer interval expected below is half the time step in milliseconds: 0.01 s gives 5.
  const RunResult result = RunAnalysis(state, StartupTexts(), ExcitationKind::SteadyAcceleration, {}, {true});
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(state.StepCount, 1002);
  EXPECT_EQ(FormatNumber(state.NaturalPeriod), "0.362832446594252");
  EXPECT_EQ(result.TimerIntervalMs, 5);
  // The start-up wave has a period of 1 s, so step 25 is the quarter period, where the sine is 1,
  // and step 50 the half period, where it crosses 0. The second check needs an absolute tolerance,
  // because the rounded 2 pi leaves a tiny remainder instead of an exact 0.
  EXPECT_TRUE(Near(state.Cac[25], 300.0, 1e-12));
  EXPECT_TRUE(Near(state.Cac[50], 0.0, 0.0, 1e-9));
  EXPECT_EQ(state.Acc[0], 0.0);
  // Exact equality holds only if each time is the step number multiplied by the time step. Adding
  // 0.01 repeatedly would gather rounding error and fail after some steps.
  for (int i = 0; i < state.StepCount; ++i) ASSERT_EQ(state.Time[i], i * 0.01) << i;
  for (const auto* history : {&state.Time, &state.Cac, &state.Acc, &state.Vel, &state.Dis})
    EXPECT_TRUE(AllZero(*history, 1002, 50001));
  ExpectEquationOfMotion(state);
  EXPECT_TRUE(Near(state.CacPeak, 300.0, 1e-12));
  EXPECT_EQ(state.StepIndex, 0);
  EXPECT_EQ(state.ComputedKind, ExcitationKind::SteadyAcceleration);
}

// The initial displacement row follows from the equation of motion at rest: Acc[0] = -(K/M) x 5 =
// -300 x 5 = -1500. Both steady waves start at sin 0 = 0, so their step 0 is all zeros.
TEST_F(RunTest, StepZeroByAction) {
  // Start-up texts: 5 cm, 30 cm/s; C/M = sqrt(300) x 0.04 1/s, so -30 C/M = -20.78... cm/s^2.
  const struct {
    ExcitationKind kind;
    double dis0, vel0, acc0;
  } cases[] = {
      {ExcitationKind::InitialDisplacement, 5.0, 0.0, -1500.0},
      {ExcitationKind::InitialVelocity, 0.0, 30.0, -20.7846096908265},
      {ExcitationKind::SteadyAcceleration, 0.0, 0.0, 0.0},
      {ExcitationKind::SteadyDisplacement, 0.0, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    AnalysisState state;
    ASSERT_TRUE(RunAnalysis(state, StartupTexts(), c.kind, {}).ok);
    EXPECT_EQ(state.Time[0], 0.0);
    EXPECT_EQ(state.Dis[0], c.dis0);
    EXPECT_EQ(state.Vel[0], c.vel0);
    EXPECT_TRUE(Near(state.Acc[0], c.acc0, 1e-13));
    ExpectEquationOfMotion(state);
    // Without ground motion the acceleration history must be zero over its whole length, not only
    // over the computed steps, and its peak must stay 0.
    if (!sway::HasGroundMotion(c.kind)) {
      EXPECT_TRUE(AllZero(state.Cac, 0, kHistorySize));
      EXPECT_EQ(state.CacPeak, 0.0);
    }
  }
}

TEST_F(RunTest, InitialDisplacementFirstStep) {
  AnalysisState state;
  ASSERT_TRUE(RunAnalysis(state, StartupTexts(), ExcitationKind::InitialDisplacement, {}).ok);
  // Step 1 evaluated independently in double precision (Python) from the same recurrence.
  EXPECT_TRUE(Near(state.Acc[1], -1467.38376230474, 1e-13));
  EXPECT_TRUE(Near(state.Vel[1], -14.8369188115237, 1e-13));
  EXPECT_TRUE(Near(state.Dis[1], 4.92554360396159, 1e-13));
  // Equality with step 1 shows that the peak is searched from step 1 on. The released mass starts
  // at 5 cm and never swings that far again: with 2% damping the opposite swing reaches only about
  // 5 x exp(-0.0628) = 4.70, below the 4.93 of step 1.
  EXPECT_EQ(state.DisPeak, state.Dis[1]) << "step 0 never enters a peak";
}

TEST_F(RunTest, SteadyDisplacementWave) {
  AnalysisState state;
  ASSERT_TRUE(RunAnalysis(state, StartupTexts(), ExcitationKind::SteadyDisplacement, {}).ok);
  EXPECT_EQ(state.SteadyOmega, kTwoPi);
  // A ground displacement of A sin(wt) has an acceleration amplitude of A w^2; the start-up texts
  // give 1 cm and 1 s, hence (2 pi)^2 = 39.478 cm/s^2. The product is compared exactly, and the
  // literal value below it guards against both sides sharing one mistake.
  EXPECT_EQ(state.SteadyAmplitude, kTwoPi * kTwoPi);
  EXPECT_TRUE(Near(state.SteadyAmplitude, 39.4784176043, 1e-10));
  EXPECT_TRUE(Near(state.Cac[25], state.SteadyAmplitude, 1e-12));
  EXPECT_EQ(state.ComputedKind, ExcitationKind::SteadyDisplacement);
}

// Both runs must use the same state, since the point is what the second leaves in place. The first
// sets SteadyOmega from a period of 2 s; the second replaces SteadyPeriod and SteadyAmplitude but
// not SteadyOmega, which would otherwise be 2 pi / 0.5.
TEST_F(RunTest, SteadyAccelerationKeepsTheDisplacementWavesOmega) {
  AnalysisState state;
  ASSERT_TRUE(RunAnalysis(state, StartupWith({{"txtOrgCycleDis", "2"}}), ExcitationKind::SteadyDisplacement, {}).ok);
  ASSERT_TRUE(RunAnalysis(state, StartupWith({{"txtOrgCycle", "0.5"}}), ExcitationKind::SteadyAcceleration, {}).ok);
  EXPECT_EQ(state.SteadyOmega, kTwoPi / 2.0);
  EXPECT_EQ(state.SteadyPeriod, 0.5);
  EXPECT_EQ(state.SteadyAmplitude, 300.0);
}

TEST_F(RunTest, WaveMovesDownOnePlace) {
  AnalysisState state;
  // The leading 0.01 is taken as the time step, so the second number in the file lands in Cac[0].
  // The three values are far fewer than the run's steps, and the ground stays at 0 after them.
  const WaveSelection wave = Wave("wave.csv", "0.01\n10\n20\n30\n");
  ASSERT_TRUE(RunAnalysis(state, StartupTexts(), ExcitationKind::EarthquakeWave, wave).ok);
  EXPECT_EQ(state.Ts, 0.01);
  EXPECT_EQ(state.Cac[0], 10.0);
  EXPECT_EQ(state.Cac[1], 20.0);
  EXPECT_EQ(state.Cac[2], 30.0);
  EXPECT_TRUE(AllZero(state.Cac, 3, kHistorySize));
  // The mass is at rest at step 0, so its acceleration there is just the ground's with the sign
  // turned.
  EXPECT_EQ(state.Acc[0], -10.0);
  EXPECT_EQ(state.WavePath, JoinPath(wave.folder, wave.name));
  EXPECT_EQ(state.ComputedKind, ExcitationKind::EarthquakeWave);
}

TEST_F(RunTest, WaveTimeStepDrivesTheStepsButNotTheirCount) {
  AnalysisState state;
  const WaveSelection wave = Wave("wave.csv", "0.02,500,-40,30\n");
  // The typed step stays at 0.01 s while the file says 0.02 s, so the two sources can be told
  // apart. Had the file's step set the count, it would be 0.1 / 0.02 + 2 = 7 instead of 12.
  const RunResult result = RunAnalysis(state, StartupWith({{"txtTl", "0.1"}}), ExcitationKind::EarthquakeWave, wave);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(state.StepCount, 12) << "0.1 / 0.01 + 2 from the typed time step";
  EXPECT_EQ(state.Ts, 0.02);
  // With K/M = 300 the last term is 300 x 0.0004 / 6 = 0.02, four times what the typed 0.01 s
  // would give. The product 0.02 x 0.02 is bracketed because exact equality depends on the order
  // of the multiplications.
  EXPECT_EQ(state.StepDenominator, 1.0 + state.COverM * 0.02 / 2.0 + state.KOverM * (0.02 * 0.02) / 6.0);
  EXPECT_EQ(result.TimerIntervalMs, 10);
  for (int i = 0; i < state.StepCount; ++i) ASSERT_EQ(state.Time[i], i * 0.02) << i;
  ExpectEquationOfMotion(state);
  EXPECT_EQ(state.Acc[0], -500.0);
  // The largest value, 500, sits at step 0 and is skipped. The peak is then the largest magnitude
  // of the rest, so -40 counts as 40 and beats 30.
  EXPECT_EQ(state.CacPeak, 40.0) << "the wave's value at step 0 is not a peak";
}

TEST_F(RunTest, LongestWaveFitsAndLeavesNothingBehind) {
  // One state serves both runs, so that the second must remove what the first stored. A fresh
  // state would pass even if nothing were ever cleared.
  AnalysisState state;
  std::string items = "0.01\n";
  for (std::size_t k = 0; k < sway::kMostRecordSamples; ++k) items += "1\n";  // the most a run takes
  ASSERT_TRUE(RunAnalysis(state, StartupTexts(), ExcitationKind::EarthquakeWave, Wave("long.csv", items)).ok);
  EXPECT_EQ(state.Cac[sway::kMostRecordSamples - 1], 1.0);
  EXPECT_TRUE(AllZero(state.Cac, sway::kMostRecordSamples, kHistorySize));

  ASSERT_TRUE(RunAnalysis(state, StartupTexts(), ExcitationKind::EarthquakeWave, Wave("short.csv", "0.01,10")).ok);
  EXPECT_EQ(state.Cac[0], 10.0);
  EXPECT_TRUE(AllZero(state.Cac, 1, kHistorySize)) << "the longer wave's values are gone";
}

// A record longer than a run takes runs only cut, at the user's choice, to its first part.
TEST_F(RunTest, LongRecordIsCutOnlyWhenChosen) {
  // The values repeat 0 to 6 so that a value tells its place in the record. With all values equal,
  // a cut that dropped the front or was off by one would go unnoticed.
  std::string items = "0.01";
  for (std::size_t k = 0; k < sway::kMostRecordSamples + 5; ++k) items += "," + std::to_string(k % 7);
  const WaveSelection whole = Wave("long.csv", items);
  AnalysisState state;
  const RunResult refused = RunAnalysis(state, StartupTexts(), ExcitationKind::EarthquakeWave, whole);
  EXPECT_FALSE(refused.ok);
  // The refusal has to tell the user how many samples the record holds, counted without the time
  // step in front.
  EXPECT_NE(refused.message.find(std::to_string(sway::kMostRecordSamples + 5)), std::string::npos) << refused.message;

  // The last argument is the user's choice to cut; everything else matches the refused selection,
  // so the flag alone turns the refusal into a run.
  const WaveSelection cut(whole.folder, whole.name, {}, true);
  const RunResult result = RunAnalysis(state, StartupTexts(), ExcitationKind::EarthquakeWave, cut);
  ASSERT_TRUE(result.ok) << result.message;
  const std::size_t last = sway::kMostRecordSamples - 1;
  EXPECT_EQ(state.Cac[last], static_cast<double>(last % 7));
  EXPECT_TRUE(AllZero(state.Cac, last + 1, kHistorySize)) << "nothing of the cut part";
}

// A record in another format runs as the dialog showed it: in cm/s^2 of the
// chosen unit and scale, at the record's own time step.
TEST_F(RunTest, RecordIsReadWithTheChosenUnitAndScale) {
  // The header carries the time step (DT) and the unit (G), so none of the numbers below it is
  // taken as the time step, unlike in the plain files of the other tests.
  const WaveSelection wave = Wave("quake.at2",
                                  "PEER NGA STRONG MOTION DATABASE RECORD\nTest Event, Test Station, 090\n"
                                  "ACCELERATION TIME SERIES IN UNITS OF G\nNPTS=    3, DT=   .0200 SEC,\n"
                                  "  .1000000E-01  -.2000000E-01   .5000000E-01\n");
  AnalysisState state;
  const RunResult result = RunAnalysis(state, StartupTexts(), ExcitationKind::EarthquakeWave,
                                       WaveSelection(wave.folder, wave.name, {0, sway::AccelerationUnit::FromFile, 2.0}));
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(state.Ts, 0.02);
  // The fourth entry checks that the ground is 0 right after the record's three samples. Each
  // value is converted to cm/s^2 and then doubled by the chosen scale, in the order the exact
  // comparison needs.
  const double inG[] = {0.01, -0.02, 0.05, 0.0};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(state.Cac[i], inG[i] * sway::kGalPerG * 2.0) << "step " << i;
  EXPECT_EQ(state.CacPeak, 0.05 * sway::kGalPerG * 2.0);
  ExpectEquationOfMotion(state);
}

TEST_F(RunTest, ShortestRuns) {
  // Duration 0 gives StepCount 2: step 1 only, and it sets every peak. Duration -Ts gives 1: no step at all.
  const struct {
    const char* duration;
    int stepCount;
  } cases[] = {{"0", 2}, {"-0.01", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.duration);
    AnalysisState state;
    ASSERT_TRUE(RunAnalysis(state, StartupWith({{"txtTl", c.duration}}), ExcitationKind::SteadyAcceleration, {}).ok);
    EXPECT_EQ(state.StepCount, c.stepCount);
    for (const auto* history : {&state.Time, &state.Cac, &state.Acc, &state.Vel, &state.Dis})
      EXPECT_TRUE(AllZero(*history, c.stepCount, kHistorySize));
    // Index of the last computed step: 1 for the two-step run and 0 for the run that holds only
    // its starting values.
    const std::size_t last = static_cast<std::size_t>(c.stepCount - 1);
    const double atLast[][2] = {{state.CacPeak, state.Cac[last]},
                                {state.AccPeak, state.Acc[last]},
                                {state.VelPeak, state.Vel[last]},
                                {state.DisPeak, state.Dis[last]}};
    // After a single step each peak must be the magnitude of that step's value. Where only step 0
    // exists the peaks stay 0, because step 0 is never searched.
    for (const auto& [peak, value] : atLast) EXPECT_EQ(peak, c.stepCount == 1 ? 0.0 : std::fabs(value));
    if (c.stepCount == 2) {
      // Keeps the comparison above from passing merely because both sides are 0.
      EXPECT_GT(state.DisPeak, 0.0) << "step 1 moved";
    }
  }
}

TEST_F(RunTest, KeptRoomLeavesTheHistoriesAsAFreshLookWould) {
  // 1500 samples are more than the 1002 steps of a start-up run, so the record reaches past the
  // computed part of the histories.
  std::string items = "0.01";
  for (int k = 1; k <= 1500; ++k) items += "\n" + std::to_string(k % 13);
  // The callback builds the texts for one run: a null key asks for the start-up texts unchanged,
  // another key replaces that one text. The selection with an empty name stands for no file
  // chosen.
  sway::testing::ExpectKeptRoomLeavesTheHistoriesAsAFreshLookWould<AnalysisState>(
      [](const char* key, const char* text) { return key ? StartupWith({{key, text}}) : StartupTexts(); },
      Wave("wave.csv", items), {folder_.string(), ""}, kHistoryFields, &AnalysisState::Dis, &ExpectSameState);
}

// Unlike the other refusals, this one comes after the state has begun to change. The new inputs
// and what is derived from them are stored, while the histories, the peaks and ComputedKind of the
// earlier run are cleared. The first run is there so that there is something to clear.
TEST_F(RunTest, MissingWaveStopsAfterClearing) {
  AnalysisState state;
  ASSERT_TRUE(RunAnalysis(state, StartupTexts(), ExcitationKind::InitialDisplacement, {}).ok);
  const RunResult result =
      RunAnalysis(state, StartupWith({{"txtK", "1200"}, {"txtTl", "5"}}), ExcitationKind::EarthquakeWave,
                  {folder_.string(), ""}, {true});
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "地震波ファイルが選択されていません。");
  EXPECT_EQ(result.title, "解析不能");
  EXPECT_EQ(result.icon, MessageIcon::Information);
  EXPECT_EQ(state.K, 1200.0);
  EXPECT_EQ(state.StepCount, 502);
  EXPECT_EQ(state.KOverM, 1200.0);
  // The stiffness rises from 300 to 1200, four times as much, and the period goes with 1 /
  // sqrt(K), so it halves.
  EXPECT_TRUE(Near(state.NaturalPeriod, 0.362832446594252 / 2.0, 1e-14));
  // The path is joined before the missing name is noticed, so it ends with the separator and no
  // name.
  EXPECT_EQ(state.WavePath, folder_.string() + "/");
  for (const auto* history : {&state.Time, &state.Cac, &state.Acc, &state.Vel, &state.Dis})
    EXPECT_TRUE(AllZero(*history, 0, 50001));
  EXPECT_EQ(state.DisPeak, 0.0);
  EXPECT_EQ(state.AccPeak, 0.0);
  EXPECT_FALSE(state.ComputedKind.has_value()) << "the cleared histories belong to no run";
}

TEST_F(RunTest, RefusalsLeaveTheEarlierResults) {
  std::string loudWave = "0.01";  // 3 s of 1e308 cm/s^2: within the stable step, the response passes the range
  for (int k = 0; k < 300; ++k) loudWave += ",1e308";
  // A row names only what differs from the start-up texts. The step limits follow from duration /
  // step + 2: 400 s gives 40002 and -0.02 s gives 0. "step 0 overflows" enters a valid number, but
  // 300 x 1e307 is beyond a double. The row with a 1 s step is far past the method's stable limit
  // of about 0.2 s for this structure. loudWave is built before the table because its row keeps a
  // pointer into that string.
  const struct {
    const char* what;
    ExcitationKind kind;
    ControlTexts changes;
    const char* wave;  // contents of the chosen wave file, if any
    // Set only in the timer row, as the interval matters only to a run that is to be animated.
    bool animate;
    const char* cause;
  } cases[] = {
      {"stiffness 0", ExcitationKind::InitialDisplacement, {{"txtK", "0"}}, nullptr, false, cause::kZeroStiffness},
      {"mass 0", ExcitationKind::InitialDisplacement, {{"txtW", "0"}}, nullptr, false, cause::kZeroMass},
      {"opposite signs", ExcitationKind::InitialDisplacement, {{"txtK", "-300"}}, nullptr, false, cause::kMixedSigns},
      {"damping 100%", ExcitationKind::InitialVelocity, {{"txtH", "100"}}, nullptr, false, cause::kFullDamping},
      {"damping -150%", ExcitationKind::InitialVelocity, {{"txtH", "-150"}}, nullptr, false, cause::kFullDamping},
      {"time step 0", ExcitationKind::InitialVelocity, {{"txtTs", "0"}}, nullptr, false, cause::kZeroTimeStep},
      {"40002 steps", ExcitationKind::InitialVelocity, {{"txtTl", "400"}}, nullptr, false, cause::kTooManySteps},
      {"0 steps", ExcitationKind::InitialVelocity, {{"txtTl", "-0.02"}}, nullptr, false, cause::kNoSteps},
      {"-98 steps", ExcitationKind::InitialVelocity, {{"txtTl", "-1"}}, nullptr, false, cause::kNoSteps},
      {"acceleration wave period 0", ExcitationKind::SteadyAcceleration, {{"txtOrgCycle", "0"}}, nullptr, false,
       cause::kZeroSteadyPeriod},
      {"displacement wave period 0", ExcitationKind::SteadyDisplacement, {{"txtOrgCycleDis", "0"}}, nullptr, false,
       cause::kZeroSteadyPeriod},
      {"stiffness beyond double", ExcitationKind::InitialDisplacement, {{"txtK", "1e999"}}, nullptr, false,
       cause::kInputTooLarge},
      {"displacement beyond double", ExcitationKind::InitialDisplacement, {{"txtFirstDis", "1e999"}}, nullptr, false,
       cause::kInputTooLarge},
      {"step 0 overflows", ExcitationKind::InitialDisplacement, {{"txtFirstDis", "1e307"}}, nullptr, false,
       cause::kInputTooLarge},
      {"amplitude beyond double", ExcitationKind::SteadyAcceleration, {{"txtCacMax", "-1e400"}}, nullptr, false,
       cause::kInputTooLarge},
      {"time step far too large", ExcitationKind::InitialDisplacement, {{"txtTs", "1"}, {"txtTl", "2000"}}, nullptr,
       false, cause::kDiverged},
      {"interval beyond the timer", ExcitationKind::InitialDisplacement, {{"txtTs", "1e7"}, {"txtTl", "0"}}, nullptr,
       true, cause::kTimerRange},
      {"wave time step overflows the divisor", ExcitationKind::EarthquakeWave, {}, "1e200,10", false,
       cause::kWaveTimeStepTooLarge},
      // Numbers that are not 0 but carry a period or a force beyond the double range: the message names
      // what is too small or too large, and a smaller time step is offered only where the method diverged.
      {"stiffness 1e-320", ExcitationKind::InitialDisplacement, {{"txtK", "1e-320"}}, nullptr, false,
       cause::kStiffnessTooSmall},
      {"mass 1e-310 kg", ExcitationKind::InitialDisplacement, {{"txtW", "1e-310"}}, nullptr, false,
       cause::kMassTooSmall},
      {"acceleration wave period 1e-320", ExcitationKind::SteadyAcceleration, {{"txtOrgCycle", "1e-320"}}, nullptr,
       false, cause::kSteadyPeriodTooSmall},
      {"displacement wave period 1e-320", ExcitationKind::SteadyDisplacement, {{"txtOrgCycleDis", "1e-320"}},
       nullptr, false, cause::kSteadyPeriodTooSmall},
      {"displacement wave of 1e150 cm at 1e-100 s", ExcitationKind::SteadyDisplacement,
       {{"txtOrgCycleDis", "1e-100"}, {"txtDisMax", "1e150"}}, nullptr, false, cause::kSteadyGroundTooLarge},
      {"wave of 1e308 values", ExcitationKind::EarthquakeWave, {}, loudWave.c_str(), false,
       cause::kWaveTooLarge},
      // w v0 = 2.6e308 cm/s^2 is the swing's peak acceleration.
      {"initial velocity 1.5e307", ExcitationKind::InitialVelocity, {{"txtFirstVel", "1.5e307"}}, nullptr, false,
       cause::kInitialVelocityTooLarge},
      {"negative damping over 300 s", ExcitationKind::InitialDisplacement, {{"txtH", "-50"}, {"txtTl", "300"}},
       nullptr, false, cause::kNegativeDamping},
  };
  // A completed run gives the refusals real results to endanger. Comparing with an empty state
  // could not show whether a refusal had cleared the histories.
  AnalysisState earlier;
  ASSERT_TRUE(RunAnalysis(earlier, StartupTexts(), ExcitationKind::SteadyAcceleration, {}).ok);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from its own copy, so one that does change the state cannot disturb the
    // cases after it.
    AnalysisState state = earlier;
    const WaveSelection wave = c.wave ? Wave("wave.csv", c.wave) : WaveSelection{};
    const RunResult result = RunAnalysis(state, StartupWith(c.changes), c.kind, wave, {c.animate});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, c.cause);
    EXPECT_EQ(result.title, "解析不能");
    EXPECT_EQ(result.icon, MessageIcon::Warning);
    ExpectSameState(state, earlier);
  }
}

TEST_F(RunTest, UnreadableWavesLeaveTheEarlierResults) {
  // A directory with a wave file's name: the path exists, yet it can't be read as a file, and the
  // message must differ from the one for an absent file.
  std::filesystem::create_directories(folder_ / "folder.csv");
  std::string tooMany = "0.01";
  for (std::size_t k = 0; k <= sway::kMostRecordSamples; ++k) tooMany += ",1";  // one more than a run takes
  // These selections do name a file, so a failure to read it must come before anything is cleared,
  // in contrast to the empty name in MissingWaveStopsAfterClearing. A null contents leaves the
  // path as it is: absent, or the directory made above.
  const struct {
    const char* name;
    const char* contents;  // nullptr: no such file
    std::string words;     // part of the reader's message
  } cases[] = {
      {"absent.csv", nullptr, "見つかりません"},
      {"folder.csv", nullptr, "フォルダです"},
      {"letters.csv", "0.01\n10\nabc\n", "数値ではありません"},
      {"empty.csv", "", "数値がありません"},
      {"zero-step.csv", "0,10,20", "0以下"},
      {"negative-step.csv", "-0.01,10,20", "0以下"},
      {"long.csv", tooMany.c_str(), "超えています"},
  };
  AnalysisState earlier;
  ASSERT_TRUE(RunAnalysis(earlier, StartupTexts(), ExcitationKind::InitialVelocity, {}).ok);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.contents) testing::WriteAll(folder_ / c.name, c.contents);
    AnalysisState state = earlier;
    const RunResult result =
        RunAnalysis(state, StartupTexts(), ExcitationKind::EarthquakeWave, {folder_.string(), c.name}, {true});
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find(c.words), std::string::npos) << result.message;
    // The message must name the file as well as the reason.
    EXPECT_NE(result.message.find(c.name), std::string::npos) << result.message;
    EXPECT_EQ(result.title, "解析不能");
    EXPECT_EQ(result.icon, MessageIcon::Warning);
    ExpectSameState(state, earlier);
  }
}

TEST(NaturalPeriodTest, PeriodsAndRefusals) {
  // Periods: 2 pi sqrt(1 / 300) / sqrt(1 - h^2) with 6.2831853071794 for 2 pi, printed to 15 digits.
  const struct {
    ControlTexts changes;
    const char* period;  // FormatNumber of the period, or nullptr when refused
    const char* cause;
  } cases[] = {
      {{}, "0.362832446594252", nullptr},
      {{{"txtH", "0"}}, "0.362759872846833", nullptr},
      {{{"txtH", "-2"}}, "0.362832446594252", nullptr},
      {{{"txtH", "50"}}, "0.418879020478627", nullptr},
      {{{"txtW", "0"}}, "0", nullptr},
      {{{"txtK", "0"}}, nullptr, cause::kZeroStiffness},
      {{{"txtK", "-300"}}, nullptr, cause::kMixedSigns},
      {{{"txtH", "100"}}, nullptr, cause::kFullDamping},
      {{{"txtH", "-100"}}, nullptr, cause::kFullDamping},
      {{{"txtW", "1e999"}}, nullptr, cause::kInputTooLarge},
      {{{"txtK", "1e-320"}}, nullptr, cause::kStiffnessTooSmall},
  };
  // The earlier run uses a stiffness of 1200, so a successful case has to replace both K and the
  // period; with the start-up stiffness an update that never happened could pass.
  AnalysisState earlier;
  ASSERT_TRUE(RunAnalysis(earlier, StartupWith({{"txtK", "1200"}}), ExcitationKind::InitialDisplacement, {}).ok);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.period ? c.period : c.cause);
    const ControlTexts texts = StartupWith(c.changes);
    AnalysisState state = earlier;
    const Outcome outcome = ComputeNaturalPeriod(state, texts);
    // On success only the four fields set below may differ from the earlier run. Everything else,
    // such as KOverM, the histories and ComputedKind, still describes that run. On a refusal
    // nothing may differ.
    AnalysisState expected = earlier;
    if (c.period) {
      ASSERT_TRUE(outcome.ok) << outcome.message;
      EXPECT_EQ(FormatNumber(state.NaturalPeriod), c.period);
      expected.K = ParseNumber(texts.at("txtK"));
      // The mass and damping texts are in other units than the state: 100000 becomes a mass of 1,
      // and 2 percent becomes 0.02.
      expected.M = ParseNumber(texts.at("txtW")) / 100000.0;
      expected.H = ParseNumber(texts.at("txtH")) / 100.0;
      // Taken from the state itself, since its value was already checked to 15 digits above.
      expected.NaturalPeriod = state.NaturalPeriod;
    } else {
      EXPECT_FALSE(outcome.ok);
      EXPECT_EQ(outcome.message, c.cause);
      EXPECT_EQ(outcome.title, "解析不能");
    }
    ExpectSameState(state, expected);
  }
}

// The exact solutions below use the full-precision pi; the method's own
// error at a hundredth of the period is far inside the tolerances.
constexpr double kExactPi = std::numbers::pi;

// Undamped natural period of the start-up structure, K 300 kN/cm and 1 kN*s^2/cm: 2 pi sqrt(1/300) s.
const double kUndampedPeriod = 2.0 * kExactPi / std::sqrt(300.0);

// Times at which Dis crosses zero upwards, interpolated between steps.
std::vector<double> UpwardCrossings(const AnalysisState& s) {
  std::vector<double> times;
  for (int i = 1; i < s.StepCount; ++i) {
    // A step that lands exactly on 0 counts once: it ends one crossing, and the next pair no
    // longer starts below 0. The same test keeps the divisor from being 0. Going from -1 to 3, the
    // crossing lies 1/4 of a step after the earlier time.
    if (s.Dis[i - 1] < 0.0 && s.Dis[i] >= 0.0)
      times.push_back(s.Time[i - 1] + s.Ts * s.Dis[i - 1] / (s.Dis[i - 1] - s.Dis[i]));
  }
  return times;
}

TEST(MethodTest, UndampedFreeVibrationKeepsAmplitudeAndPeriod) {
  AnalysisState state;
  const ControlTexts texts = StartupWith({{"txtH", "0"},
                                          {"txtTs", FormatNumber(kUndampedPeriod / 100.0)},
                                          {"txtTl", FormatNumber(10.0 * kUndampedPeriod)}});
  ASSERT_TRUE(RunAnalysis(state, texts, ExcitationKind::InitialDisplacement, {}).ok);
  // Step 0 is not in the peak, so this shows that the swing really comes back to its 5 cm in a
  // later cycle.
  EXPECT_TRUE(Near(state.DisPeak, 5.0, 1e-3));
  const std::vector<double> crossings = UpwardCrossings(state);
  // Released at its crest, the mass first crosses upwards after 3/4 of a period and then once per
  // period, so ten periods hold about ten crossings. The average below divides by the number of
  // intervals, one fewer than the crossings.
  ASSERT_GE(crossings.size(), 9u);
  const double period = (crossings.back() - crossings.front()) / static_cast<double>(crossings.size() - 1);
  EXPECT_TRUE(Near(period, kUndampedPeriod, 1e-3));
}

TEST(MethodTest, DampedFreeVibrationDecaysPerCycle) {
  const double h = 0.05;
  const double dampedPeriod = kUndampedPeriod / std::sqrt(1.0 - h * h);
  AnalysisState state;
  const ControlTexts texts = StartupWith({{"txtH", "5"},
                                          {"txtTs", FormatNumber(dampedPeriod / 100.0)},
                                          {"txtTl", FormatNumber(6.0 * dampedPeriod)}});
  ASSERT_TRUE(RunAnalysis(state, texts, ExcitationKind::InitialDisplacement, {}).ok);
  std::vector<double> crests;  // Dis at its local maxima
  // The upper bound keeps the right neighbour inside the computed steps; the zeros behind them
  // could pass for a descent and create a false crest. The uneven comparisons count a crest shared
  // by two equal steps once. The release at step 0 is not among the crests.
  for (int i = 1; i + 1 < state.StepCount; ++i)
    if (state.Dis[i] > state.Dis[i - 1] && state.Dis[i] >= state.Dis[i + 1]) crests.push_back(state.Dis[i]);
  ASSERT_GE(crests.size(), 4u);
  // The ratio of successive crests of a damped free vibration, here exp(-0.3146), about 0.730:
  // each crest is 27% lower than the one before.
  const double expected = std::exp(-2.0 * kExactPi * h / std::sqrt(1.0 - h * h));
  for (std::size_t k = 1; k < crests.size(); ++k)
    EXPECT_TRUE(Near(crests[k] / crests[k - 1], expected, 1e-2)) << "cycle " << k;
}

TEST(MethodTest, SteadyStateMatchesTheDynamicAmplification) {
  // Ground acceleration 300 sin(2 pi t) cm/s^2 on the start-up structure (h = 0.02):
  // relative displacement amplitude (300 / wn^2) / sqrt((1 - b^2)^2 + (2 h b)^2), b = 2 pi / wn.
  AnalysisState state;
  ASSERT_TRUE(RunAnalysis(state, StartupWith({{"txtTs", "0.0025"}, {"txtTl", "60"}}),
                          ExcitationKind::SteadyAcceleration, {})
                  .ok);
  const double wnSquared = 300.0;
  const double b = 2.0 * kExactPi / std::sqrt(wnSquared);
  // With b = 0.3628 the root is about 0.8685, so the amplitude is about 1.151 cm against a static
  // 1 cm.
  const double expected = (300.0 / wnSquared) / std::sqrt(std::pow(1.0 - b * b, 2) + std::pow(2.0 * 0.02 * b, 2));
  double amplitude = 0.0;  // over the last 5 s, long after the free vibration has died out
  // 2000 steps of 0.0025 s are the last 5 s, five full periods of the ground. By then the free
  // vibration has shrunk by about exp(-0.02 x 17.32 x 55), below 1e-8, so the largest magnitude
  // found is the steady amplitude.
  for (int i = state.StepCount - 2000; i < state.StepCount; ++i) amplitude = std::max(amplitude, std::fabs(state.Dis[i]));
  EXPECT_TRUE(Near(amplitude, expected, 1e-2));
}

}  // namespace
}  // namespace monosway
