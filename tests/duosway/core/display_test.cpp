// One animation tick of the two-mass display: geometry, texts, peaks and the end.
#include "duosway/display.h"

#include <gtest/gtest.h>

#include "duosway/core/fixtures.h"

namespace duosway {
namespace {

// The tests fill an AnalysisState by hand, pass it to ComputeTick and compare the returned
// TickFrame with twips worked out on paper. A tick joins step StepIndex to the step after it with
// line segments and takes its value texts from the earlier of the two. It also changes the state
// it is given, moving StepIndex on and in one case raising CacPeak, so a state cannot be reused as
// if untouched. Peak texts travel outside the state: the caller hands in the previous ones and
// carries the frame's new ones to the next tick, as the run at the end does.
const PeakTexts kZeroPeaks{"0", "0", "0", "0", "0", "0", "0"};

// A state with StepCount steps whose scales are all 1.
AnalysisState Prepared(int stepCount, int stepIndex) {
  AnalysisState state;
  // StepCount is filled through a 16-bit cast, so step counts passed here must stay within 32767.
  state.StepCount = static_cast<std::int16_t>(stepCount);
  state.StepIndex = stepIndex;
  // The peaks are the divisors of the plot scale, so with 1 a value of 1 lies a full 900 twips
  // from its zero line.
  state.CacPeak = state.AccPeak = state.VelPeak = state.DisPeak = 1.0;
  return state;
}

TEST(DisplayTick, StepOfAQuarterLiesOnTheFirstTimeTick) {
  AnalysisState state = Prepared(1000, 250);
  const TickFrame frame = ComputeTick(state, ExcitationKind::SteadyAcceleration, kZeroPeaks);
  ASSERT_TRUE(frame.drawn);
  // 1000 steps give 6.5 twips per step, so step 250 lies 1625 twips right of an axis start at 500,
  // and step 251 at 2131.5.
  EXPECT_EQ(frame.points[0].PlotX, 2125.0);
  EXPECT_EQ(frame.points[1].PlotX, 2131.5);
  for (const auto& segment : frame.segments) {
    EXPECT_EQ(segment.x1, 2125.0);
    EXPECT_EQ(segment.x2, 2131.5);
  }
  EXPECT_EQ(state.StepIndex, 251);
  EXPECT_FALSE(frame.last);
}

TEST(DisplayTick, ScaleMapsOntoTheScaleTicks) {
  AnalysisState state = Prepared(1000, 10);
  state.AccPeak = 40.0;
  state.Acc1[10] = 40.0;   // +S
  state.Acc2[10] = -20.0;  // -S/2
  state.Acc1[11] = -40.0;  // -S
  const TickFrame frame = ComputeTick(state, ExcitationKind::EarthquakeWave, kZeroPeaks);
  // Zero lies at 1027.5 and y grows downwards: 1027.5 - 900 * 40 / 40 = 127.5, while -20 gives
  // 1027.5 + 450 = 1477.5. These halves are exact in a double, which is why plain equality works.
  EXPECT_EQ(frame.points[0].PlotAcc1, 127.5);
  EXPECT_EQ(frame.points[0].PlotAcc2, 1477.5);
  EXPECT_EQ(frame.points[1].PlotAcc1, 1927.5);
  EXPECT_EQ(frame.segments[1].color, sway::plot::kLightBlue);
  EXPECT_EQ(frame.segments[2].color, sway::plot::kLightRed);
  EXPECT_EQ(frame.segments[1].y1, 127.5);
  EXPECT_EQ(frame.segments[2].y1, 1477.5);
}

// The pair holds the kind and the twips by which the figure moves per centimetre of displacement.
class FigureFactorTest : public ::testing::TestWithParam<std::pair<ExcitationKind, double>> {};

TEST_P(FigureFactorTest, OneCentimetreMovesTheMassByTheKindsFactor) {
  const auto [kind, twipsPerCm] = GetParam();
  AnalysisState state = Prepared(100, 5);
  state.Dis1[5] = 1.0;
  state.Dis2[5] = -2.0;
  const TickFrame frame = ComputeTick(state, kind, kZeroPeaks);
  // Both masses are measured from the rest line at 1747.5, not from each other. At 150 twips per
  // cm they stand at 1897.5 and 1447.5.
  const double x1 = 1747.5 + twipsPerCm;
  const double x2 = 1747.5 - 2 * twipsPerCm;
  EXPECT_EQ(frame.FigDis1, twipsPerCm);
  EXPECT_EQ(frame.columns[0].x1, 1747.5);
  EXPECT_EQ(frame.columns[0].y1, 3240.0);
  EXPECT_EQ(frame.columns[0].x2, x1);
  // Heights stack upwards from the base at 3240: a column of 1000, then a mass of radius 200
  // centred at 2040. Its top at 1840 is where the second column starts, ending at 840 below the
  // mass centred at 640.
  EXPECT_EQ(frame.columns[0].y2, 2240.0);
  EXPECT_EQ(frame.masses[0].cx, x1);
  EXPECT_EQ(frame.masses[0].cy, 2040.0);
  EXPECT_EQ(frame.masses[0].radius, 200.0);
  EXPECT_EQ(frame.columns[1].x1, x1);
  EXPECT_EQ(frame.columns[1].y1, 1840.0);
  EXPECT_EQ(frame.columns[1].x2, x2);
  EXPECT_EQ(frame.columns[1].y2, 840.0);
  EXPECT_EQ(frame.masses[1].cx, x2);
  EXPECT_EQ(frame.masses[1].cy, 640.0);
  EXPECT_EQ(frame.columns[1].color, sway::plot::kLightRed);
  EXPECT_EQ(frame.masses[1].color, sway::plot::kLightRed);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FigureFactorTest,
                         ::testing::Values(std::pair{ExcitationKind::InitialDisplacement, 150.0},
                                           std::pair{ExcitationKind::InitialVelocity, 150.0},
                                           std::pair{ExcitationKind::SteadyAcceleration, 30.0},
                                           std::pair{ExcitationKind::SteadyDisplacement, 30.0},
                                           std::pair{ExcitationKind::EarthquakeWave, 30.0}));

TEST(DisplayTick, ZeroSteadyAmplitudeBecomesTheSmallestScale) {
  for (const ExcitationKind kind : {ExcitationKind::SteadyAcceleration, ExcitationKind::SteadyDisplacement}) {
    AnalysisState state = Prepared(100, 1);
    state.CacPeak = 0.0;
    // The steady displacement kind divides Cac by the square of SteadyOmega, so a non-zero value
    // keeps the zero input at zero.
    state.SteadyOmega = 6.2831853071794;
    const TickFrame frame = ComputeTick(state, kind, kZeroPeaks);
    // The replacement is written back to the state, not just used for this frame. It keeps 0 / 0
    // out of the plot, so the zero input lies on the zero line at 1027.5.
    EXPECT_EQ(state.CacPeak, 0.01);
    EXPECT_EQ(frame.points[0].PlotCac, 1027.5);
    EXPECT_EQ(frame.points[1].PlotCac, 1027.5);
  }
  // The wave kind leaves a zero peak as it is; only the two steady kinds replace it.
  AnalysisState wave = Prepared(100, 1);
  wave.CacPeak = 0.0;
  ComputeTick(wave, ExcitationKind::EarthquakeWave, kZeroPeaks);
  EXPECT_EQ(wave.CacPeak, 0.0);
}

TEST(DisplayTick, FreeVibrationHasNoInputSeries) {
  AnalysisState state = Prepared(100, 1);
  state.Cac[1] = 5.0;  // never shown without ground motion
  const TickFrame frame = ComputeTick(state, ExcitationKind::InitialVelocity, kZeroPeaks);
  // With CacPeak 1, a plotted 5 would lie 4500 twips off the zero line, so staying at 1027.5 shows
  // that Cac was ignored.
  EXPECT_EQ(frame.segments[0].y1, 1027.5);
  EXPECT_EQ(frame.segments[0].y2, 1027.5);
  EXPECT_FALSE(frame.captions.set);
}

TEST(DisplayTick, CaptionsFollowTheSteadyKinds) {
  AnalysisState acceleration = Prepared(100, 1);
  const TickFrame a = ComputeTick(acceleration, ExcitationKind::SteadyAcceleration, kZeroPeaks);
  EXPECT_TRUE(a.captions.set);
  EXPECT_EQ(a.captions.lblCac, "入力加速度(cm/s2)");
  EXPECT_EQ(a.captions.lblCacHeightTwips, 0.0);
  EXPECT_EQ(a.captions.lblDisplayCac, "");

  AnalysisState displacement = Prepared(100, 1);
  const TickFrame d = ComputeTick(displacement, ExcitationKind::SteadyDisplacement, kZeroPeaks);
  EXPECT_EQ(d.captions.lblCac, "入力変位(cm)");
  EXPECT_EQ(d.captions.lblCacHeightTwips, 255.0);
  EXPECT_EQ(d.captions.lblDisplayCac, "入力変位");
}

TEST(DisplayTick, SteadyDisplacementShowsTheGroundDisplacement) {
  AnalysisState state = Prepared(100, 3);
  state.SteadyOmega = 2.0;
  state.Cac[3] = -12.0;  // cm/s^2, so -3 cm
  const TickFrame frame = ComputeTick(state, ExcitationKind::SteadyDisplacement, kZeroPeaks);
  // The ground displacement is Cac / SteadyOmega^2 = -12 / 4 = -3. The peak box follows this
  // converted value and shows its size, 3 rather than 12.
  EXPECT_EQ(frame.values[1], "-3");
  EXPECT_EQ(frame.peaks[0], "3");
}

TEST(DisplayTick, PeakBoxesRiseOnlyWhenExceeded) {
  AnalysisState state = Prepared(100, 4);
  state.Cac[4] = -7.5;  // above "7": rises to the absolute value
  state.Acc1[4] = 5.0;  // equal to "5.00": the text stays as it is
  state.Acc2[4] = 1.0;  // below "2": stays
  state.Vel1[4] = 0.25;
  state.Dis2[4] = -0.5;
  // Peaks are ordered input, Acc1, Acc2, Vel1, Vel2, Dis1, Dis2, one place ahead of the value
  // texts, which begin with the time. The unreadable "abc" does not block an update: 0.5 replaces
  // it.
  const PeakTexts before{"7", "5.00", "2", "0", "0", "0", "abc"};
  const TickFrame frame = ComputeTick(state, ExcitationKind::EarthquakeWave, before);
  const PeakTexts expected{"7.5", "5.00", "2", "0.25", "0", "0", "0.5"};
  EXPECT_EQ(frame.peaks, expected);
}

TEST(DisplayTick, ValueBoxesShowStepI) {
  AnalysisState state = Prepared(100, 2);
  state.Time[2] = 0.02;
  state.Cac[2] = 1;
  state.Acc1[2] = 2;
  state.Acc2[2] = 3;
  state.Vel1[2] = 4;
  state.Vel2[2] = 5;
  state.Dis1[2] = 6;
  state.Dis2[2] = -7.25;
  const TickFrame frame = ComputeTick(state, ExcitationKind::EarthquakeWave, kZeroPeaks);
  const ValueTexts expected{"0.02", "1", "2", "3", "4", "5", "6", "-7.25"};
  EXPECT_EQ(frame.values, expected);
}

TEST(DisplayTick, NoFollowingStepDrawsNothingAndEnds) {
  struct Row {
    int stepCount;
    int stepIndex;
  };
  // The rows put the index on the last step, past the end and before the first step. In each case
  // the tick reports the end and leaves StepIndex where it was.
  for (const Row row : {Row{2, 1}, Row{1, 1}, Row{100, 99}, Row{100, -1}}) {
    AnalysisState state = Prepared(row.stepCount, row.stepIndex);
    const TickFrame frame = ComputeTick(state, ExcitationKind::SteadyAcceleration, kZeroPeaks);
    EXPECT_FALSE(frame.drawn) << row.stepCount << " " << row.stepIndex;
    EXPECT_TRUE(frame.last);
    EXPECT_EQ(state.StepIndex, row.stepIndex);
    EXPECT_EQ(state.CacPeak, 1.0);
  }
}

TEST(DisplayTick, NothingToShowUpToTwoSteps) {
  for (int stepCount : {0, 1, 2, 3}) {
    AnalysisState state = Prepared(stepCount, 1);
    // The animation starts at step 1 and a tick also needs step 2, so three steps are the fewest
    // that show anything.
    EXPECT_EQ(NothingToShow(state), stepCount <= 2) << stepCount;
  }
}

TEST(DisplayTick, ThreeStepsMakeOneTick) {
  AnalysisState state = Prepared(3, 1);
  const TickFrame frame = ComputeTick(state, ExcitationKind::SteadyAcceleration, kZeroPeaks);
  EXPECT_TRUE(frame.drawn);
  // The end is reported by the tick that draws the final segment, here from step 1 to 2, not by an
  // empty tick after it.
  EXPECT_TRUE(frame.last);
  EXPECT_EQ(state.StepIndex, 2);
}

TEST(DisplayTick, StartupRunShowsTimesFromFirstToLastTick) {
  AnalysisState state;
  const RunResult run = RunAnalysis(state, testing::StartupTexts(), ExcitationKind::SteadyAcceleration, {},
                                    RunOptions{.animate = true});
  ASSERT_TRUE(run.ok) << run.message;
  ASSERT_EQ(state.StepCount, 1002);
  EXPECT_EQ(run.TimerIntervalMs, 25);

  PeakTexts peaks = kZeroPeaks;
  std::vector<std::string> times;
  bool last = false;
  while (!last) {
    const TickFrame frame = ComputeTick(state, ExcitationKind::SteadyAcceleration, peaks);
    // An undrawn tick also reports the end, so without this check the loop could stop early
    // without saying why.
    ASSERT_TRUE(frame.drawn);
    peaks = frame.peaks;
    times.push_back(frame.values[0]);
    last = frame.last;
  }
  // Ticks start at steps 1 to 1000 of the 1002. Step 0 is never shown, and step 1001 serves only
  // as the end of the last segment, so the last time shown is 10 s.
  ASSERT_EQ(times.size(), 1000u);
  EXPECT_EQ(times.front(), "0.01");
  EXPECT_EQ(times.back(), "10");
  EXPECT_EQ(state.StepIndex, 1001);
  EXPECT_EQ(peaks[0], "300");  // the sine's crest at 0.5 s
}

}  // namespace
}  // namespace duosway
