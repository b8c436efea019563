/*
 * Runs a two-story building from typed control texts to response histories and holds the results
 * against closed forms, force balance, energy and a table of refused inputs. A test overrides a
 * few start-up texts, sends them through a full run or the natural-period button's computation,
 * and reads the state that the call changed. That state lives on between calls, so tests that use
 * one state twice check what the second call overwrites, clears or keeps. Most refusals are judged
 * by copying the state first and comparing the whole of it afterwards; a run with no wave chosen
 * is the exception, because it stops partway with some fields already changed.
 */
#include "duosway/analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/records/ground_record.h"
#include "common/files/paths.h"
#include "common/run/run_checks.h"
#include "duosway/core/fixtures.h"
#include "duosway/series.h"
#include "support/kept_room_checks.h"
#include "support/tolerance.h"

namespace duosway {
namespace {

using sway::testing::Near;
using testing::ScratchFolder;
using testing::StartupTexts;
namespace cause = sway::cause;

// Twice 3.1415926535897, the shortened pi also used for the expected ground acceleration below.
// SteadyOmega is compared with it for exact equality, so writing more digits here would break
// those checks.
constexpr double kTwoPi = 6.2831853071794;

// Puts the kind of excitation ahead of the texts so that a test can leave out what it does not
// vary: by default the start-up texts, no wave file and no animation.
RunResult Analyse(AnalysisState& state, ExcitationKind kind, const ControlTexts& texts = StartupTexts(),
              const WaveSelection& wave = {}, bool animate = false) {
  return RunAnalysis(state, texts, kind, wave, RunOptions{animate});
}

TEST(AnalysisState, StartsEmpty) {
  const AnalysisState state;
  EXPECT_EQ(state.StepCount, 0);
  EXPECT_FALSE(state.ComputedKind.has_value());
  // The histories have a fixed size, well above the 32767 steps a run may have, so later tests can
  // look at places beyond the last step and expect 0 there.
  for (const std::vector<double>* history : {&state.Time, &state.Cac, &state.Acc1, &state.Vel1, &state.Dis1,
                                             &state.Acc2, &state.Vel2, &state.Dis2}) {
    ASSERT_EQ(history->size(), 50001u);
    EXPECT_TRUE(std::all_of(history->begin(), history->end(), [](double v) { return v == 0.0; }));
  }
}

// Closed forms: w^2 of the start-up building (K 300/200 kN/cm, 1 kN*s^2/cm
// each) are 100 and 600; of the uniform one (K 100/100) 100 (3 -+ sqrt 5) / 2.
struct ModesCase {
  const char* name;
  ControlTexts texts;
  double omegaSquared1, omegaSquared2;  // undamped, 1/s^2
  // Ratios, not the percentages typed in the boxes: "10" in txtH2 is 0.1 here.
  double h1, h2;
};

TEST(NaturalPeriods, MatchTheClosedFormFromButtonAndRun) {
  // With K 100/100 and unit masses the frequency equation is x^2 - 300 x + 10000 = 0, whose roots
  // are (300 -+ 100 sqrt 5) / 2, about 38.2 and 261.8.
  const double root5 = std::sqrt(5.0);
  const ModesCase cases[] = {
      {"start-up", StartupTexts(), 100.0, 600.0, 0.02, 0.02},
      {"second damping 10 %", StartupTexts({{"txtH2", "10"}}), 100.0, 600.0, 0.02, 0.1},
      {"no damping", StartupTexts({{"txtH1", "0"}, {"txtH2", "0"}}), 100.0, 600.0, 0.0, 0.0},
      {"uniform golden pair", StartupTexts({{"txtK1", "100"}, {"txtK2", "100"}}), 100.0 * (3.0 - root5) / 2.0,
       100.0 * (3.0 + root5) / 2.0, 0.02, 0.02},
  };
  for (const ModesCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The button and a full run each start from an empty state and must reach the same modes, so a
    // change to one path alone is caught.
    AnalysisState pressed, run;
    ASSERT_TRUE(ComputeNaturalPeriods(pressed, c.texts));
    ASSERT_TRUE(Analyse(run, ExcitationKind::SteadyAcceleration, c.texts));
    for (const AnalysisState* s : {&pressed, &run}) {
      // Damping lowers each frequency by sqrt(1 - h^2): for the start-up first mode 0.9998 * 10 =
      // 9.998 rad/s, a period of about 0.628 s.
      const double omega1 = std::sqrt(1.0 - c.h1 * c.h1) * std::sqrt(c.omegaSquared1);
      const double omega2 = std::sqrt(1.0 - c.h2 * c.h2) * std::sqrt(c.omegaSquared2);
      EXPECT_TRUE(Near(s->DampedOmega1, omega1, 1e-13));
      EXPECT_TRUE(Near(s->DampedOmega2, omega2, 1e-13));
      EXPECT_TRUE(Near(s->NaturalPeriod1, kTwoPi / omega1, 1e-13));
      EXPECT_TRUE(Near(s->NaturalPeriod2, kTwoPi / omega2, 1e-13));
    }
  }
}

TEST(NaturalPeriods, StartUpValuesAndRayleighDamping) {
  AnalysisState state;
  ASSERT_TRUE(Analyse(state, ExcitationKind::SteadyAcceleration));
  // Coefficients of the frequency equation in x = w^2: M1 M2 = 1, -((K1 + K2) M2 + K2 M1) = -(500
  // + 200) and K1 K2 = 60000, which factors into (x - 100)(x - 600).
  EXPECT_EQ(state.QuadA, 1.0);
  EXPECT_EQ(state.QuadB, -700.0);
  EXPECT_EQ(state.QuadC, 60000.0);
  EXPECT_TRUE(Near(state.NaturalPeriod1, 0.63, 0, 0.005));
  EXPECT_TRUE(Near(state.NaturalPeriod2, 0.26, 0, 0.005));
  // With equal ratios h, a0 = 2 h w1 w2 / (w1 + w2) and a1 = 2 h / (w1 + w2). The damped 9.998 and
  // 24.490 rad/s give 0.04 * 244.9 / 34.49 = 0.284 and 0.04 / 34.49 = 0.00116.
  EXPECT_TRUE(Near(state.RayleighA0, 0.284, 0, 0.001));
  EXPECT_TRUE(Near(state.RayleighA1, 1.16e-3, 0, 0.01e-3));
  // The matrix is a0 M + a1 K: 0.284 + 0.00116 * 500 = 0.864 for the first story, -0.00116 * 200 =
  // -0.232 for the coupling and 0.284 + 0.232 = 0.516 for the second story.
  EXPECT_TRUE(Near(state.DampingMatrix.m11, 0.864, 0, 0.001));
  EXPECT_TRUE(Near(state.DampingMatrix.m12, -0.232, 0, 0.001));
  EXPECT_EQ(state.DampingMatrix.m21, state.DampingMatrix.m12);
  EXPECT_TRUE(Near(state.DampingMatrix.m22, 0.516, 0, 0.001));
  // The coefficients give each mode its own ratio at its damped frequency.
  for (const auto& [omega, h] : {std::pair{state.DampedOmega1, 0.02}, std::pair{state.DampedOmega2, 0.02}})
    EXPECT_TRUE(Near(state.RayleighA0 / (2.0 * omega) + state.RayleighA1 * omega / 2.0, h, 1e-12));
}

TEST(NaturalPeriods, ButtonChangesOnlyTheStructureAndModes) {
  AnalysisState state;
  ASSERT_TRUE(Analyse(state, ExcitationKind::InitialDisplacement));
  const AnalysisState before = state;

  // The time step and duration are changed along with the structure to show that the button does
  // not take them over; Ts and the step count must stay those of the earlier run.
  ASSERT_TRUE(ComputeNaturalPeriods(state, StartupTexts({{"txtK1", "100"}, {"txtK2", "100"}, {"txtM2", "50000"},
                                                         {"txtH1", "5"}, {"txtTs", "0.5"}, {"txtTl", "1"}})));
  EXPECT_EQ(state.K1, 100.0);
  // The box is in kg and the state in kN*s^2/cm, where 1 equals 100000 kg, so 50000 becomes 0.5.
  EXPECT_EQ(state.M2, 0.5);
  EXPECT_EQ(state.H1, 0.05);
  EXPECT_NE(state.NaturalPeriod1, before.NaturalPeriod1);
  // Starts from the old state and takes over just the fields the button may set, so the comparison
  // of whole states fails on a change to anything else. A new field written by the button has to
  // be added to this list.
  AnalysisState expected = before;
  expected.K1 = state.K1, expected.K2 = state.K2, expected.M1 = state.M1, expected.M2 = state.M2;
  expected.H1 = state.H1, expected.H2 = state.H2;
  expected.QuadA = state.QuadA, expected.QuadB = state.QuadB, expected.QuadC = state.QuadC;
  expected.DampedOmega1 = state.DampedOmega1, expected.DampedOmega2 = state.DampedOmega2;
  expected.NaturalPeriod1 = state.NaturalPeriod1, expected.NaturalPeriod2 = state.NaturalPeriod2;
  EXPECT_TRUE(state == expected);
}

TEST(Run, StartUpSteadyAccelerationWithAnimation) {
  AnalysisState state;
  const RunResult result = Analyse(state, ExcitationKind::SteadyAcceleration, StartupTexts(), {}, true);
  ASSERT_TRUE(result) << result.message;
  // 10 s at 0.01 s gives 10 / 0.01 + 2 = 1002 steps, and the timer interval is 0.01 * 2500 = 25
  // ms.
  EXPECT_EQ(state.StepCount, 1002);
  EXPECT_EQ(result.TimerIntervalMs, 25);
  // An animated run leaves the index at the first step for the drawing to advance; without
  // animation it ends at StepCount, as the next test shows.
  EXPECT_EQ(state.StepIndex, 1);
  EXPECT_EQ(state.ComputedKind, ExcitationKind::SteadyAcceleration);
  EXPECT_EQ(state.Acc1[0], 0.0);
  EXPECT_EQ(state.Acc2[0], 0.0);
  EXPECT_TRUE(Near(state.Cac[1], 300.0 * std::sin(0.01 * 3.1415926535897), 1e-14));  // about 9.42 cm/s^2
  EXPECT_EQ(state.Cac[50], 300.0);                                                  // crest at 0.5 s
  EXPECT_TRUE(Near(state.Cac[100], 0.0, 0, 1e-9));
  // Small against the ground's 9.42 because after one step the springs and dampers have hardly
  // begun to pull the story along.
  EXPECT_TRUE(Near(state.Acc1[1], 7.599e-2, 0, 0.001e-2));  // absolute
  EXPECT_EQ(state.CacPeak, 300.0);
  // The graph scales are the larger of the two stories' peaks and are set by an animated run.
  EXPECT_EQ(state.AccPeak, std::max(state.Acc1Peak, state.Acc2Peak));
  EXPECT_EQ(state.VelPeak, std::max(state.Vel1Peak, state.Vel2Peak));
  EXPECT_EQ(state.DisPeak, std::max(state.Dis1Peak, state.Dis2Peak));
  // Exact equality asks for each time to be the product of index and step; adding 0.01 again and
  // again would gather rounding errors.
  for (int i = 0; i < state.StepCount; ++i) ASSERT_EQ(state.Time[i], 0.01 * i) << "step " << i;
}

TEST(Run, WithoutAnimationEndsAtTheLastStepAndKeepsTheGraphScales) {
  AnalysisState state;
  // Values no run would produce, so that any write to the scales shows.
  state.AccPeak = 1.0, state.VelPeak = 2.0, state.DisPeak = 3.0;
  const RunResult result = Analyse(state, ExcitationKind::SteadyAcceleration);
  ASSERT_TRUE(result);
  EXPECT_EQ(result.TimerIntervalMs, 0);
  EXPECT_EQ(state.StepIndex, 1002);
  EXPECT_EQ(state.AccPeak, 1.0);
  EXPECT_EQ(state.VelPeak, 2.0);
  EXPECT_EQ(state.DisPeak, 3.0);
}

// The start-up building's first mode is (1, 2): started in that shape, the
// two stories keep the ratio 1 : 2 at every step.
struct FreeCase {
  ExcitationKind kind;
  double acc1, acc2;  // expected step-0 accelerations, cm/s^2
  double tolerance;
};

TEST(Run, FreeVibrationInTheFirstModeKeepsItsShape) {
  const FreeCase cases[] = {
      {ExcitationKind::InitialDisplacement, -500.0, -1000.0, 0.0},
      {ExcitationKind::InitialVelocity, -12.0, -24.0, 0.01},
  };
  // The displacement start has no velocity, so its accelerations are -K u exactly: story 1 gets
  // -(500 * 5 - 200 * 10) = -500 and story 2 gets -(-200 * 5 + 200 * 10) = -1000. The velocity
  // start has damping forces alone, which depend on rounded coefficients, hence its tolerance.
  for (const FreeCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    AnalysisState state;
    ASSERT_TRUE(Analyse(state, c.kind));
    EXPECT_TRUE(Near(state.Acc1[0], c.acc1, 0, c.tolerance));
    EXPECT_TRUE(Near(state.Acc2[0], c.acc2, 0, 2 * c.tolerance));
    EXPECT_EQ(state.CacPeak, 0.0);
    // Rayleigh damping is a sum of multiples of M and K, so it does not couple the modes, and a
    // motion started in one mode stays in it. Damping that mixed the modes would break the ratio
    // within a few steps.
    for (int i = 0; i < state.StepCount; ++i) {
      ASSERT_EQ(state.Cac[i], 0.0);
      ASSERT_TRUE(Near(state.Acc2[i], 2.0 * state.Acc1[i], 1e-9, 1e-9)) << "step " << i;
      ASSERT_TRUE(Near(state.Vel2[i], 2.0 * state.Vel1[i], 1e-9, 1e-9)) << "step " << i;
      ASSERT_TRUE(Near(state.Dis2[i], 2.0 * state.Dis1[i], 1e-9, 1e-9)) << "step " << i;
    }
  }
}

TEST(Run, InitialDisplacementFirstStepAndPeaks) {
  AnalysisState state;
  ASSERT_TRUE(Analyse(state, ExcitationKind::InitialDisplacement));
  EXPECT_EQ(state.Dis1[0], 5.0);
  EXPECT_EQ(state.Dis2[0], 10.0);
  EXPECT_EQ(state.Vel1[0], 0.0);
  // Hand check of the first step: the displacement falls by about 500 * 0.01^2 / 2 = 0.025 cm to
  // 4.975, and the velocity is the mean acceleration times the step, -(500 + 495.5) / 2 * 0.01 =
  // -4.98 cm/s.
  EXPECT_TRUE(Near(state.Acc1[1], -495.5, 0, 0.1));
  EXPECT_TRUE(Near(state.Vel1[1], -4.98, 0, 0.005));
  EXPECT_TRUE(Near(state.Dis1[1], 4.975, 0, 0.001));
  // Step 0 (5 cm) does not count: the peak is the first computed step's.
  EXPECT_EQ(state.Dis1Peak, state.Dis1[1]);
  EXPECT_EQ(state.Dis2Peak, state.Dis2[1]);
}

TEST(Run, SteadyDisplacementSetsOmegaThatAnAccelerationRunKeeps) {
  AnalysisState state;
  ASSERT_TRUE(Analyse(state, ExcitationKind::SteadyDisplacement));
  EXPECT_EQ(state.SteadyPeriod, 1.0);
  EXPECT_EQ(state.SteadyOmega, kTwoPi);
  // A displacement wave of amplitude 1 cm is an acceleration wave of amplitude w^2 * 1 cm. Its
  // period is 1 s, so the crest falls a quarter period in, on step 25.
  EXPECT_EQ(state.SteadyAmplitude, kTwoPi * kTwoPi);  // about 39.5 cm/s^2
  EXPECT_TRUE(Near(state.Cac[25], kTwoPi * kTwoPi, 1e-12));

  ASSERT_TRUE(Analyse(state, ExcitationKind::SteadyAcceleration));
  // The acceleration run replaces period and amplitude but leaves the angular frequency of the
  // displacement run, so afterwards SteadyOmega is not 2 pi / SteadyPeriod. Code that reads it has
  // to know which kind of run set it.
  EXPECT_EQ(state.SteadyOmega, kTwoPi);
  EXPECT_EQ(state.SteadyPeriod, 2.0);
  EXPECT_EQ(state.SteadyAmplitude, 300.0);
}

// Each step ends in balance: M a + C v + K u = 0 with a the absolute
// acceleration (the relative one plus the ground's), in kN.
TEST(Run, EveryStepBalancesTheStoryForces) {
  ScratchFolder folder;
  // The first number is the file's time step and the nine others are samples of alternating sign,
  // a rough input for the balance; the rest of the 2 s run has no ground motion.
  folder.Write("wave.csv", "0.01,10,-20,30,-40,50,-60,70,-80,90");
  for (const ExcitationKind kind :
       {ExcitationKind::InitialDisplacement, ExcitationKind::InitialVelocity, ExcitationKind::SteadyAcceleration,
        ExcitationKind::SteadyDisplacement, ExcitationKind::EarthquakeWave}) {
    SCOPED_TRACE(static_cast<int>(kind));
    AnalysisState s;
    ASSERT_TRUE(Analyse(s, kind, StartupTexts({{"txtTl", "2"}}), {folder.path(), "wave.csv"}));
    const Matrix2 &m = s.MassMatrix, &c = s.DampingMatrix, &k = s.StiffnessMatrix;
    for (int i = 1; i < s.StepCount; ++i) {
      // Springs and dampers act on motion relative to the ground, and the off-diagonal terms carry
      // the force between the stories. The masses are lumped, so each story's inertia needs just
      // its diagonal term.
      const double spring1 = c.m11 * s.Vel1[i] + c.m12 * s.Vel2[i] + k.m11 * s.Dis1[i] + k.m12 * s.Dis2[i];
      const double spring2 = c.m21 * s.Vel1[i] + c.m22 * s.Vel2[i] + k.m21 * s.Dis1[i] + k.m22 * s.Dis2[i];
      ASSERT_TRUE(Near(m.m11 * s.Acc1[i], -spring1, 1e-9, 1e-9)) << "step " << i;
      ASSERT_TRUE(Near(m.m22 * s.Acc2[i], -spring2, 1e-9, 1e-9)) << "step " << i;
    }
  }
}

TEST(Run, StepCountFromShortDurations) {
  struct Case {
    const char* duration;
    int stepCount;
  };
  // The extremes of the count: a duration of 0 gives 0 + 2 = 2 steps, and -0.01 gives -1 + 2 = 1,
  // which leaves step 0 alone with nothing computed after it.
  for (const Case& c : {Case{"0", 2}, Case{"-0.01", 1}}) {
    SCOPED_TRACE(c.duration);
    AnalysisState state;
    ASSERT_TRUE(Analyse(state, ExcitationKind::InitialDisplacement, StartupTexts({{"txtTl", c.duration}})));
    EXPECT_EQ(state.StepCount, c.stepCount);
    EXPECT_EQ(state.StepIndex, c.stepCount);
    EXPECT_EQ(state.Dis1[c.stepCount], 0.0);  // nothing beyond the last step
    // Peaks are taken from step 1 on, so the single-step run reports 0 although it starts at 5 cm.
    EXPECT_EQ(state.Dis1Peak, c.stepCount == 2 ? state.Dis1[1] : 0.0);
    EXPECT_EQ(state.Time[1], c.stepCount == 2 ? 0.01 : 0.0);
  }
}

TEST(Run, ShorterSecondRunKeepsTheFirstRunsLaterTimes) {
  AnalysisState state;
  ASSERT_TRUE(Analyse(state, ExcitationKind::SteadyAcceleration));
  // 5 s at 0.02 s gives 250 + 2 = 252 steps, places 0 to 251. Time is the one history not cleared
  // beyond them, so place 600 still holds the first run's 6 s.
  ASSERT_TRUE(Analyse(state, ExcitationKind::SteadyAcceleration, StartupTexts({{"txtTl", "5"}, {"txtTs", "0.02"}})));
  EXPECT_EQ(state.StepCount, 252);
  EXPECT_EQ(state.Time[251], 0.02 * 251);
  EXPECT_EQ(state.Time[600], 0.01 * 600);  // as the first run wrote it
  // Looks at places 252 to 49999; the last of the 50001 places is left out.
  for (const std::vector<double>* h : {&state.Cac, &state.Acc1, &state.Vel1, &state.Dis1, &state.Acc2,
                                       &state.Vel2, &state.Dis2})
    EXPECT_TRUE(std::all_of(h->begin() + 252, h->end() - 1, [](double v) { return v == 0.0; }));
}

TEST(Run, KeptRoomLeavesTheHistoriesAsAFreshLookWould) {
  ScratchFolder folder;
  std::string wave = "0.01";
  // 1500 samples cycling through 0 to 12, so neighbouring places differ and a value left from
  // another run or shifted by a step does not pass unnoticed.
  for (int k = 1; k <= 1500; ++k) wave += "\n" + std::to_string(k % 13);
  folder.Write("wave.csv", wave);
  // The first lambda builds the texts of a run, a null key meaning the start-up texts unchanged;
  // the second wave selection names a folder but no file. The state returned is the last one,
  // whose times are checked below.
  const AnalysisState last = sway::testing::ExpectKeptRoomLeavesTheHistoriesAsAFreshLookWould<AnalysisState>(
      [](const char* key, const char* text) { return key ? StartupTexts({{key, text}}) : StartupTexts(); },
      {folder.path(), "wave.csv"}, {"/data", ""}, kHistoryFields, &AnalysisState::Dis1,
      [](const AnalysisState& state, const AnalysisState& before) { EXPECT_TRUE(state == before); });
  EXPECT_EQ(last.Time[2500], 25.0);  // as the 30 s run wrote it
}

TEST(Run, EarthquakeWaveStartsAtRestWithTheKthValueOnStepK) {
  ScratchFolder folder;
  folder.Write("wave.csv", "0.01\n10\n20\n30\n");
  AnalysisState state;
  const RunResult result = Analyse(state, ExcitationKind::EarthquakeWave, StartupTexts({{"txtTs", "0.02"}}),
                               {folder.path(), "wave.csv"});
  ASSERT_TRUE(result) << result.message;
  EXPECT_EQ(state.Ts, 0.02);  // the typed step, not the file's
  EXPECT_EQ(state.WavePath, JoinPath(folder.path(), "wave.csv"));
  EXPECT_EQ(state.ComputedKind, ExcitationKind::EarthquakeWave);
  // Step 0 is the building at rest, so the three samples lie on steps 1 to 3 and the ground is
  // still from step 4 on. The file's 0.01 s is not used for spacing: the samples follow one
  // another at the typed 0.02 s.
  const double cac[] = {0, 10, 20, 30, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(state.Cac[i], cac[i]) << "step " << i;
  EXPECT_EQ(state.Acc1[0], 0.0);
  EXPECT_EQ(state.Acc2[0], 0.0);
  EXPECT_EQ(state.CacPeak, 30.0);
}

TEST(Run, WaveThatCannotBeReadChangesNothing) {
  ScratchFolder folder;
  folder.Write("text.csv", "0.01\n10\nabc\n");
  folder.Write("empty.csv", "");
  // A time step of 0 in the file is refused even though runs use the typed step.
  folder.Write("zero-step.csv", "0\n10\n20\n");
  std::string many = "0.01";
  // The bound is inclusive, so the loop writes one sample over the limit after the leading time
  // step.
  for (std::size_t i = 0; i <= sway::kMostRecordSamples; ++i) many += "\n1";  // one more than a run takes
  folder.Write("many.csv", many);
  std::filesystem::create_directory(folder.path() + "/folder.csv");

  AnalysisState state;
  ASSERT_TRUE(Analyse(state, ExcitationKind::SteadyAcceleration));
  // One copy serves all the names: since a refusal must leave the state equal to it, no run in
  // between is needed.
  const AnalysisState before = state;
  for (const char* name : {"missing.csv", "folder.csv", "text.csv", "empty.csv", "zero-step.csv", "many.csv"}) {
    SCOPED_TRACE(name);
    const RunResult result = Analyse(state, ExcitationKind::EarthquakeWave, StartupTexts(), {folder.path(), name});
    EXPECT_FALSE(result);
    EXPECT_EQ(result.title, "解析不能");
    EXPECT_EQ(result.icon, MessageIcon::Warning);
    EXPECT_NE(result.message.find(name), std::string::npos) << result.message;
    EXPECT_TRUE(state == before);
  }
}

// A record in another format runs as the dialog showed it: in cm/s^2 of the
// chosen unit and scale, the k-th acceleration on step k, at the typed step.
TEST(Run, RecordIsReadWithTheChosenUnitAndScale) {
  ScratchFolder folder;
  folder.Write("quake.at2",
               "PEER NGA STRONG MOTION DATABASE RECORD\nTest Event, Test Station, 090\n"
               "ACCELERATION TIME SERIES IN UNITS OF G\nNPTS=    3, DT=   .0200 SEC,\n"
               "  .1000000E-01  -.2000000E-01   .5000000E-01\n");
  AnalysisState state;
  const RunResult result = Analyse(state, ExcitationKind::EarthquakeWave, StartupTexts(),
                                   WaveSelection(folder.path(), "quake.at2", {0, sway::AccelerationUnit::FromFile, 2.0}));
  ASSERT_TRUE(result) << result.message;
  // The typed step, not the .0200 s in the record's header.
  EXPECT_EQ(state.Ts, 0.01);
  // Rest on step 0, the record's three values in g, then 0 behind its end. The scale of 2 is
  // applied after the conversion to cm/s^2, so the peak of 0.05 g counts double.
  const double inG[] = {0.0, 0.01, -0.02, 0.05, 0.0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(state.Cac[i], inG[i] * sway::kGalPerG * 2.0) << "step " << i;
  EXPECT_EQ(state.CacPeak, 0.05 * sway::kGalPerG * 2.0);
}

// A record longer than a run takes is refused, or cut to its first part at the user's choice.
TEST(Run, LongRecordIsCutOnlyWhenChosen) {
  ScratchFolder folder;
  std::string items = "0.01";
  // Five samples over the limit, with values cycling through 0 to 6 so that the sample on a given
  // step can be told from its neighbours.
  for (std::size_t i = 1; i <= sway::kMostRecordSamples + 5; ++i) items += "\n" + std::to_string(i % 7);
  folder.Write("long.csv", items);
  AnalysisState state;
  // 327.65 / 0.01 + 2 = 32767 steps.
  const ControlTexts texts = StartupTexts({{"txtTl", "327.65"}});  // the most steps a run makes
  const RunResult refused = Analyse(state, ExcitationKind::EarthquakeWave, texts, {folder.path(), "long.csv"});
  EXPECT_FALSE(refused);
  // The message must give the record's real length, not the limit, so the user sees how much would
  // be cut.
  EXPECT_NE(refused.message.find(std::to_string(sway::kMostRecordSamples + 5)), std::string::npos) << refused.message;

  const RunResult cut =
      Analyse(state, ExcitationKind::EarthquakeWave, texts, WaveSelection(folder.path(), "long.csv", {}, true));
  ASSERT_TRUE(cut) << cut.message;
  const std::size_t last = sway::kMostRecordSamples;
  EXPECT_EQ(state.Cac[last], static_cast<double>(last % 7));
  EXPECT_EQ(state.Cac[last + 1], 0.0) << "nothing of the cut part";
}

TEST(Run, MissingWaveStopsAfterTheModesWithTheHistoriesCleared) {
  AnalysisState state;
  // Animated, so that the graph scales and the step index hold values of their own, which the
  // stopped run must then leave alone.
  ASSERT_TRUE(Analyse(state, ExcitationKind::InitialDisplacement, StartupTexts(), {}, true));
  const AnalysisState before = state;

  const RunResult result =
      Analyse(state, ExcitationKind::EarthquakeWave, StartupTexts({{"txtK1", "100"}, {"txtTl", "5"}}), {"/data", ""});
  EXPECT_FALSE(result);
  EXPECT_EQ(result.message, "地震波ファイルが選択されていません。");
  EXPECT_EQ(result.title, "解析不能");
  // An unchosen file is a reminder to the user, shown with the information icon; the faults tested
  // elsewhere use the warning icon.
  EXPECT_EQ(result.icon, MessageIcon::Information);

  EXPECT_EQ(state.K1, 100.0);
  // 5 / 0.01 + 2 = 502: structure, modes, damping and step count already belong to the new texts
  // when the run stops, while its histories were not computed.
  EXPECT_EQ(state.StepCount, 502);
  EXPECT_NE(state.NaturalPeriod1, before.NaturalPeriod1);
  EXPECT_NE(state.DampingMatrix.m11, before.DampingMatrix.m11);
  EXPECT_EQ(state.WavePath, JoinPath("/data", ""));
  // Clearing starts at step 1, so the start values of the previous run survive in place 0.
  EXPECT_EQ(state.Dis1[0], 5.0);  // step 0 of the previous run
  EXPECT_EQ(state.Acc1[0], -500.0);
  EXPECT_TRUE(std::all_of(state.Dis1.begin() + 1, state.Dis1.end(), [](double v) { return v == 0.0; }));
  EXPECT_TRUE(std::all_of(state.Acc2.begin() + 1, state.Acc2.end(), [](double v) { return v == 0.0; }));
  EXPECT_EQ(state.Time, before.Time);
  EXPECT_EQ(state.Dis1Peak, 0.0);
  EXPECT_EQ(state.Acc2Peak, 0.0);
  EXPECT_EQ(state.DisPeak, before.DisPeak);
  EXPECT_EQ(state.StepIndex, before.StepIndex);
  EXPECT_FALSE(state.ComputedKind.has_value()) << "the cleared histories hold no run's input";
}

// Every input the computation cannot carry through: refused, the earlier
// results kept. The equal-frequency pair was found by searching H2 near
// sqrt(1 - 0.99995 * 100 / 600) for a damped w2 equal to the damped w1.
TEST(Run, RefusesEveryArithmeticFaultKeepingTheEarlierResults) {
  struct Case {
    const char* name;
    ExcitationKind kind;
    ControlTexts texts;
    bool animate;
    const char* cause;
    // Asks for a further check. False does not claim that the button accepts the texts, just that
    // the case does not test it.
    bool structural = false;  // the natural-period button refuses it too
    const char* wave = nullptr;  // contents of the chosen wave file, if any
  };
  const ExcitationKind steady = ExcitationKind::SteadyAcceleration;
  std::string loudWave = "0.01";  // 3 s of 1e308 cm/s^2: within the stable step, the response passes the range
  for (int k = 0; k < 300; ++k) loudWave += "\n1e308";
  // Numbers behind some rows: the equal pair has 100 (1 - 0.01^2) and 600 (1 - 0.91288^2), both
  // about 99.99; 1000 s at 0.01 s makes 100002 steps, over 32767; at 0.5 s the second mode has w
  // Ts of about 12, far beyond the 3.46 up to which the linear acceleration method is stable; 1e9
  // s in steps of 1e9 s makes just 3 steps, so the count passes and the timer interval is what
  // fails.
  const Case cases[] = {
      {"mass 0", steady, StartupTexts({{"txtM1", "0"}}), false, cause::kZeroMass, true},
      {"stiffness 0", steady, StartupTexts({{"txtK2", "0"}}), false, cause::kZeroStiffness, true},
      {"damping 100 %", steady, StartupTexts({{"txtH1", "100"}}), false, cause::kFullDamping, true},
      {"damping -150 %", steady, StartupTexts({{"txtH2", "-150"}}), false, cause::kFullDamping, true},
      {"equal damped frequencies", steady, StartupTexts({{"txtH1", "1"}, {"txtH2", "91.28800578389256"}}), false,
       cause::kEqualModes},
      {"mixed signs", steady, StartupTexts({{"txtM1", "-100000"}}), false, cause::kMixedSigns, true},
      {"time step 0", steady, StartupTexts({{"txtTs", "0"}}), false, cause::kZeroTimeStep},
      {"beyond 16 bits", steady, StartupTexts({{"txtTl", "1000"}}), false, cause::kTooManySteps},
      {"no steps", steady, StartupTexts({{"txtTl", "-10"}}), false, cause::kNoSteps},
      {"steady period 0", steady, StartupTexts({{"txtOrgCycle", "0"}}), false, cause::kZeroSteadyPeriod},
      {"displacement wave period 0", ExcitationKind::SteadyDisplacement, StartupTexts({{"txtOrgCyCleDis", "0"}}),
       false, cause::kZeroSteadyPeriod},
      {"stiffness beyond range", steady, StartupTexts({{"txtK1", "1e999"}}), false, cause::kInputTooLarge, true},
      {"displacement beyond range", ExcitationKind::InitialDisplacement, StartupTexts({{"txtLng1", "-1e400"}}),
       false, cause::kInputTooLarge},
      {"sine argument beyond range", steady, StartupTexts({{"txtOrgCycle", "1e-307"}}), false,
       cause::kSteadyPeriodTooSmall},
      {"response overflows", steady, StartupTexts({{"txtTs", "0.5"}, {"txtTl", "1000"}}), false, cause::kDiverged},
      {"timer interval beyond range", steady, StartupTexts({{"txtTs", "1e9"}, {"txtTl", "1e9"}}), true,
       cause::kTimerRange},
      // Numbers that are not 0 but carry a period or a force beyond the double range: the message names
      // what is too small or too large, and a smaller time step is offered only where the method diverged.
      {"first story stiffness 1e-320", steady, StartupTexts({{"txtK1", "1e-320"}}), false, cause::kStiffnessTooSmall,
       true},
      {"second story stiffness 1e-320", steady, StartupTexts({{"txtK2", "1e-320"}}), false,
       cause::kStiffnessTooSmall, true},
      {"masses of 1e-200 kg", steady, StartupTexts({{"txtM1", "1e-200"}, {"txtM2", "1e-200"}}), false,
       cause::kMassTooSmall, true},
      {"steady period 1e-320", steady, StartupTexts({{"txtOrgCycle", "1e-320"}}), false,
       cause::kSteadyPeriodTooSmall},
      {"displacement wave period 1e-320", ExcitationKind::SteadyDisplacement,
       StartupTexts({{"txtOrgCyCleDis", "1e-320"}}), false, cause::kSteadyPeriodTooSmall},
      {"displacement wave of 1e150 cm at 1e-100 s", ExcitationKind::SteadyDisplacement,
       StartupTexts({{"txtOrgCyCleDis", "1e-100"}, {"txtDisMax", "1e150"}}), false, cause::kSteadyGroundTooLarge},
      {"wave of 1e308 values", ExcitationKind::EarthquakeWave, StartupTexts(), false, cause::kWaveTooLarge, false,
       loudWave.c_str()},
      {"negative damping over 300 s", ExcitationKind::InitialDisplacement,
       StartupTexts({{"txtH1", "-50"}, {"txtH2", "-50"}, {"txtTl", "300"}}), false, cause::kNegativeDamping},
  };
  ScratchFolder folder;
  // One state goes through all the cases, so each refusal has to leave it exactly as the first run
  // did, whatever was tried before.
  AnalysisState state;
  ASSERT_TRUE(Analyse(state, ExcitationKind::InitialDisplacement));
  const AnalysisState before = state;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WaveSelection wave = c.wave ? WaveSelection{folder.path(), "wave.csv"} : WaveSelection{};
    // Rewritten for the case at hand; cases without a wave pass an empty selection.
    if (c.wave) folder.Write("wave.csv", c.wave);
    const RunResult result = Analyse(state, c.kind, c.texts, wave, c.animate);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.message, c.cause);
    EXPECT_EQ(result.title, "解析不能");
    EXPECT_EQ(result.icon, MessageIcon::Warning);
    EXPECT_TRUE(state == before);
    // The same texts through the button must give the same message, and here too the state stays
    // untouched.
    if (c.structural) {
      const Outcome pressed = ComputeNaturalPeriods(state, c.texts);
      EXPECT_FALSE(pressed);
      EXPECT_EQ(pressed.message, c.cause);
      EXPECT_TRUE(state == before);
    }
  }
}

// An undamped uniform building started in its first mode (1, golden ratio)
// swings with the method's period: the linear acceleration method
// (beta = 1/6) lengthens T by (w Ts)^2 / 24 to leading order.
TEST(Physics, FirstModePeriodHasTheMethodsElongation) {
  AnalysisState state;
  // For equal stiffnesses and masses the first mode shape is 1 : 1.618. Started in it without
  // damping, the building swings at one frequency, so its zero crossings measure a single period.
  const ControlTexts texts = StartupTexts({{"txtK1", "100"}, {"txtK2", "100"}, {"txtH1", "0"}, {"txtH2", "0"},
                                           {"txtLng1", "1"}, {"txtLng2", "1.618033988749895"}, {"txtTl", "300"}});
  ASSERT_TRUE(Analyse(state, ExcitationKind::InitialDisplacement, texts));
  const double omega = 10.0 * std::sqrt((3.0 - std::sqrt(5.0)) / 2.0);  // rad/s
  const double ts = 0.01;
  const double period = 2.0 * std::numbers::pi / omega;
  // With w = 6.18 rad/s the period is 1.0166 s and (w Ts)^2 / 24 = 0.0618^2 / 24, which makes the
  // elongation about 0.00016 s, far less than one step.
  const double elongation = period * omega * ts * omega * ts / 24.0;  // s

  std::vector<double> crossings;  // downward zero crossings of story 1, by linear interpolation
  for (int i = 1; i < state.StepCount; ++i) {
    const double a = state.Dis1[i - 1], b = state.Dis1[i];
    // a / (a - b) is the part of the step before the line from a to b meets zero: a = 0.03 and b =
    // -0.01 give 0.75. A value of exactly 0 counts as the end of one crossing and cannot start
    // another.
    if (a > 0.0 && b <= 0.0) crossings.push_back(state.Time[i - 1] + ts * a / (a - b));
  }
  // About 295 crossings are expected in 300 s; the check also keeps the division below from
  // running on an empty or single-entry list.
  ASSERT_GT(crossings.size(), 250u);
  // n crossings span n - 1 periods. Averaging over nearly 300 of them shrinks the interpolation
  // error enough to test the tiny elongation to 1 %.
  const double measured = (crossings.back() - crossings.front()) / static_cast<double>(crossings.size() - 1);
  EXPECT_TRUE(Near(measured, period + elongation, 0, 0.01 * elongation));

  // One measured period after the start the building is back at rest in its start shape.
  const int back = static_cast<int>(std::lround(measured / ts));
  // The nearest step is 102, at 1.02 s, some 0.003 s off the full period; the cosine there is
  // about 0.0002 short of 1, inside the tolerance.
  EXPECT_TRUE(Near(state.Dis1[back], 1.0, 0, 1e-3));
  for (int i = 0; i < state.StepCount; ++i)
    ASSERT_TRUE(Near(state.Dis2[i], 1.618033988749895 * state.Dis1[i], 0, 1e-10)) << "step " << i;
}

// Undamped, started off any mode: the energy 1/2 v'Mv + 1/2 u'Ku (kN*cm)
// only swings within each period; it neither grows nor drains away.
TEST(Physics, EnergyOfAnUndampedBuildingDoesNotGrow) {
  AnalysisState state;
  // With story 2 starting at 0 and story 1 at 5 cm the shape is a mix of both modes, so energy
  // errors in either one can show.
  ASSERT_TRUE(Analyse(state, ExcitationKind::InitialDisplacement,
                  StartupTexts({{"txtH1", "0"}, {"txtH2", "0"}, {"txtLng2", "0"}, {"txtTl", "300"}})));
  const auto energy = [&](int i) {
    // The upper spring feels the difference between the stories, not the upper story's own
    // displacement.
    const double drift = state.Dis2[i] - state.Dis1[i];
    return 0.5 * (state.M1 * state.Vel1[i] * state.Vel1[i] + state.M2 * state.Vel2[i] * state.Vel2[i]) +
           0.5 * (state.K1 * state.Dis1[i] * state.Dis1[i] + state.K2 * drift * drift);
  };
  const double start = energy(0);  // 1/2 (300 + 200) 5^2
  ASSERT_EQ(start, 6250.0);
  double lastMax = 0.0;
  for (int i = 1; i < state.StepCount; ++i) {
    // The margin covers rounding alone; a method that fed energy into the motion would pass it
    // within the 30002 steps.
    ASSERT_LE(energy(i), start * (1.0 + 1e-9)) << "step " << i;
    // The energy dips within each period, so a single late step says little. The largest value of
    // the last 1000 steps, 10 s and many periods, must come back to the start, which rules out a
    // slow loss.
    if (i >= state.StepCount - 1000) lastMax = std::max(lastMax, energy(i));
  }
  EXPECT_TRUE(Near(lastMax, start, 1e-5));
}

}  // namespace
}  // namespace duosway
