/*
 * Checks how ComputeTick turns a computed state into one frame of the display: texts, graph
 * segments and the figure of the mass on its column. A tick that draws shows step StepIndex, draws
 * from it to the next step and moves StepIndex on in the state it was given. The running peaks are
 * passed in as texts and come back in the frame, so a caller hands them from one tick to the next
 * until frame.last is set. In the expected coordinates y grows downwards, with the zero level at
 * 1027.5 and a series' peak 900 above it.
 */
#include "monosway/display.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/text/numbers.h"
#include "support/tolerance.h"

namespace monosway {
namespace {

using sway::testing::Near;

// Slots in PeakTexts, each maximum followed by its minimum. The next line holds slots in
// TickFrame::values, so the two sets must not be mixed.
constexpr std::size_t kCacMax = 0, kCacMin = 1, kDisMax = 6, kDisMin = 7;
constexpr std::size_t kTime = 0, kCac = 1, kDis = 4;

PeakTexts ZeroPeaks() { return {"0", "0", "0", "0", "0", "0", "0", "0"}; }

// A computed state of stepCount steps at 0.01 s, every history 0.
AnalysisState Computed(int stepCount) {
  AnalysisState state;
  state.Ts = 0.01;
  // The count is narrowed to 16 bits, so stepCount must not exceed 32767.
  state.StepCount = static_cast<std::int16_t>(stepCount);
  return state;
}

TEST(MonoDisplay, FirstTickShowsStepZeroAndDrawsToStepOne) {
  AnalysisState state = Computed(5);
  // Half the peak below zero and the full peak above it: 1027.5 + 2 / 4 * 900 = 1477.5 and 1027.5
  // - 900 = 127.5.
  state.Acc[0] = -2.0;
  state.Acc[1] = 4.0;
  state.AccPeak = 4.0;
  const TickFrame frame = ComputeTick(state, ExcitationKind::SteadyAcceleration, ZeroPeaks());
  ASSERT_TRUE(frame.drawn);
  EXPECT_EQ(frame.values[kTime], "0");
  EXPECT_EQ(state.StepIndex, 1);
  EXPECT_FALSE(frame.last);
  const sway::plot::Line& acc = frame.segments[static_cast<std::size_t>(Graph::Acc)];
  EXPECT_DOUBLE_EQ(acc.x1, 500.0);
  // The width of 6500 is divided by the step count 5, not by the 4 segments between the steps, so
  // one step is 1300 wide and the line ends at 1800.
  EXPECT_DOUBLE_EQ(acc.x2, 500.0 + 6500.0 / 5.0);
  EXPECT_DOUBLE_EQ(acc.y1, 1027.5 + 450.0);  // -S/2 lies 450 below the zero level
  EXPECT_DOUBLE_EQ(acc.y2, 127.5);           // +S
  EXPECT_EQ(acc.color, sway::plot::kLightBlue);
}

// The overlay switched on at step 2 of a display: its segments lie at the
// exact values on the computed series' scales, and its tracker also takes the
// steps shown before, up to the one drawn to.
TEST(MonoDisplay, OverlayDrawsTheExactResponseAndTakesEveryStepShown) {
  AnalysisState state = Computed(5);
  state.DisPeak = 2.0;
  state.Dis[1] = 1.0;  // cm; the exact displacement is 0 there
  ExactOverlay overlay;
  for (std::vector<double>* exact : {&overlay.histories.Acc, &overlay.histories.Vel, &overlay.histories.Dis})
    exact->assign(state.Dis.size(), 0.0);
  // The segment ends at step 3: 0.5 on a scale of 2 is 225, so y2 is 802.5. The computed value
  // there is 0, a difference of 25 % that stays below the one at step 1.
  overlay.histories.Dis[3] = 0.5;
  overlay.tracker = sway::DifferenceTracker(2.0);
  // Steps 0 and 1 have gone by without the overlay. The tick must still feed them to the tracker,
  // or the difference at step 1 would be missing from the accuracy text.
  state.StepIndex = 2;

  const TickFrame frame = ComputeTick(state, ExcitationKind::SteadyAcceleration, ZeroPeaks(), &overlay);
  ASSERT_TRUE(frame.exactShown);
  const sway::plot::Line& dis = frame.exact[2];
  EXPECT_DOUBLE_EQ(dis.x1, sway::plot::StepX(2, 5));
  EXPECT_DOUBLE_EQ(dis.x2, sway::plot::StepX(3, 5));
  EXPECT_DOUBLE_EQ(dis.y1, 1027.5);
  EXPECT_DOUBLE_EQ(dis.y2, 1027.5 - 0.5 / 2.0 * 900.0);
  EXPECT_EQ(dis.color, sway::plot::kLightGrey);
  EXPECT_EQ(overlay.takenThrough, 3);
  // |1 - 0| cm at step 1 is the largest difference: 50 % of the exact peak 2 cm.
  EXPECT_NE(frame.accuracy.find("最大 50.0 %"), std::string::npos) << frame.accuracy;
  EXPECT_FALSE(ComputeTick(state, ExcitationKind::SteadyAcceleration, ZeroPeaks()).exactShown);
}

// Two steps are exactly one tick; one step ends the display without drawing.
TEST(MonoDisplay, TheShortestDisplays) {
  for (const int steps : {2, 1}) {
    SCOPED_TRACE(steps);
    AnalysisState state = Computed(steps);
    // With two steps the tick draws from 0 to 1, the last index, so it is the last tick too. With
    // one step there is nothing to draw to, and the index and the peaks stay as they were.
    const bool one = steps == 2;
    EXPECT_EQ(NothingToShow(state), !one);
    const TickFrame frame = ComputeTick(state, ExcitationKind::SteadyAcceleration, ZeroPeaks());
    EXPECT_EQ(frame.drawn, one);
    EXPECT_TRUE(frame.last);
    EXPECT_EQ(state.StepIndex, one ? 1 : 0);
    if (!one) {
      EXPECT_EQ(frame.peaks, ZeroPeaks());
    }
  }
}

TEST(MonoDisplay, FreeVibrationFromFiveCentimetres) {
  AnalysisState state = Computed(10);
  state.Dis[0] = 5.0;
  state.Dis[1] = 4.93;
  // This scale is smaller than the start value. The peak text must still read 5, because it
  // follows the values shown and not DisPeak.
  state.DisPeak = 4.93;
  const TickFrame frame = ComputeTick(state, ExcitationKind::InitialDisplacement, ZeroPeaks());
  EXPECT_EQ(frame.values[kDis], "5");
  EXPECT_EQ(frame.peaks[kDisMax], "5");
  EXPECT_EQ(frame.peaks[kDisMin], "0");
  EXPECT_EQ(frame.peaks[kCacMax], "0");
  EXPECT_EQ(frame.peaks[kCacMin], "0");
  // No input: the input series lies on the zero level, and a zero scale does too.
  const sway::plot::Line& cac = frame.segments[static_cast<std::size_t>(Graph::Cac)];
  EXPECT_DOUBLE_EQ(cac.y1, 1027.5);
  EXPECT_DOUBLE_EQ(cac.y2, 1027.5);
  EXPECT_DOUBLE_EQ(frame.segments[static_cast<std::size_t>(Graph::Vel)].y2, 1027.5);
}

TEST(MonoDisplay, PeaksAreSignedAndEqualValuesKeepTheText) {
  AnalysisState state = Computed(10);
  state.Dis[0] = 5.0;
  state.Dis[1] = -2.5;
  PeakTexts peaks = ZeroPeaks();
  // The same number as Dis[0] in another spelling: peaks are compared as numbers, and an equal
  // value does not replace the text.
  peaks[kDisMax] = "5.0";
  TickFrame frame = ComputeTick(state, ExcitationKind::InitialDisplacement, peaks);
  EXPECT_EQ(frame.peaks[kDisMax], "5.0");
  // Step 1 with its -2.5 has been drawn to but not shown yet, so the minimum changes at the second
  // tick.
  EXPECT_EQ(frame.peaks[kDisMin], "0");
  frame = ComputeTick(state, ExcitationKind::InitialDisplacement, frame.peaks);
  EXPECT_EQ(frame.peaks[kDisMax], "5.0");
  EXPECT_EQ(frame.peaks[kDisMin], "-2.5");
}

class MonoFigure : public ::testing::TestWithParam<std::pair<ExcitationKind, double>> {};

TEST_P(MonoFigure, OneCentimetreMovesTheMassByTheKindsFactor) {
  const auto [kind, twips] = GetParam();
  AnalysisState state = Computed(10);
  // With 1 cm, FigDis equals the factor itself. The column's foot stays at (1745, 3120), while its
  // top moves with the mass and meets its lower edge at 1200 + 300 = 1500.
  state.Dis[0] = 1.0;
  const TickFrame frame = ComputeTick(state, kind, ZeroPeaks());
  EXPECT_DOUBLE_EQ(frame.FigDis, twips);
  EXPECT_DOUBLE_EQ(frame.mass.cx, 1745.0 + twips);
  EXPECT_DOUBLE_EQ(frame.mass.cy, 1200.0);
  EXPECT_DOUBLE_EQ(frame.mass.radius, 300.0);
  EXPECT_EQ(frame.mass.color, sway::plot::kForeground);
  EXPECT_DOUBLE_EQ(frame.column.x1, 1745.0);
  EXPECT_DOUBLE_EQ(frame.column.y1, 3120.0);
  EXPECT_DOUBLE_EQ(frame.column.x2, 1745.0 + twips);
  EXPECT_DOUBLE_EQ(frame.column.y2, 1500.0);
  EXPECT_EQ(frame.column.color, sway::plot::kForeground);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MonoFigure,
                         ::testing::Values(std::pair{ExcitationKind::InitialDisplacement, 100.0},
                                           std::pair{ExcitationKind::InitialVelocity, 400.0},
                                           std::pair{ExcitationKind::SteadyAcceleration, 300.0},
                                           std::pair{ExcitationKind::SteadyDisplacement, 300.0},
                                           std::pair{ExcitationKind::EarthquakeWave, 50.0}));

TEST(MonoDisplay, SteadyDisplacementShowsTheGroundDisplacement) {
  constexpr int kSteps = 101;  // one period of 1 s at 0.01 s
  constexpr double kOmega = 6.2831853071794;
  constexpr double kAmplitudeCm = 1.0;
  AnalysisState state = Computed(kSteps);
  // The shown displacement is the ground acceleration divided by the square of this value: at the
  // crest about 39.48 / 39.48 = 1 cm.
  state.SteadyOmega = kOmega;
  for (int k = 0; k < kSteps; ++k)
    state.Cac[static_cast<std::size_t>(k)] = kAmplitudeCm * kOmega * kOmega * std::sin(kOmega * 0.01 * k);
  state.CacPeak = kAmplitudeCm * kOmega * kOmega;
  state.StepIndex = 25;  // the crest at a quarter period
  TickFrame frame = ComputeTick(state, ExcitationKind::SteadyDisplacement, ZeroPeaks());
  EXPECT_TRUE(frame.captions.set);
  EXPECT_EQ(frame.captions.lblCac, "入力変位");
  EXPECT_EQ(frame.captions.lblCac1, "入力変位(cm)");
  EXPECT_TRUE(Near(sway::ParseNumber(frame.values[kCac]), kAmplitudeCm, 1e-9));
  // The graph still plots the ground acceleration on its own scale.
  EXPECT_TRUE(Near(frame.segments[static_cast<std::size_t>(Graph::Cac)].y1, 127.5, 1e-9));

  // The tick above moved the index on to 26. The replay starts over so that it passes both the
  // crest at step 25 and the trough at step 75.
  state.StepIndex = 0;
  PeakTexts peaks = ZeroPeaks();
  do {
    frame = ComputeTick(state, ExcitationKind::SteadyDisplacement, peaks);
    peaks = frame.peaks;
  } while (!frame.last);
  EXPECT_TRUE(Near(sway::ParseNumber(peaks[kCacMax]), kAmplitudeCm, 1e-9));
  EXPECT_TRUE(Near(sway::ParseNumber(peaks[kCacMin]), -kAmplitudeCm, 1e-9));
}

TEST(MonoDisplay, OtherKindsKeepTheInputCaptions) {
  AnalysisState state = Computed(3);
  EXPECT_FALSE(ComputeTick(state, ExcitationKind::SteadyAcceleration, ZeroPeaks()).captions.set);
}

TEST(MonoDisplay, StartUpRunPlaysStepZeroToTheStepBeforeTheLast) {
  AnalysisState state;
  const ControlTexts texts = StartupTexts();
  ASSERT_TRUE(RunAnalysis(state, texts, ExcitationKind::SteadyAcceleration, {}, {true}));
  // The indices run from 0 to 1001. The last one is drawn to but never shown, which gives 1001
  // ticks for steps 0 to 1000.
  ASSERT_EQ(state.StepCount, 1002);
  PeakTexts peaks = ZeroPeaks();
  int ticks = 0;
  TickFrame frame;
  do {
    frame = ComputeTick(state, ExcitationKind::SteadyAcceleration, peaks);
    peaks = frame.peaks;
    if (ticks == 0) {
      EXPECT_EQ(frame.values[kTime], "0");
    }
    ++ticks;
  } while (!frame.last);
  EXPECT_EQ(ticks, 1001);
  EXPECT_EQ(frame.step, 1000);
  EXPECT_EQ(frame.values[kTime], "10");
  EXPECT_EQ(state.StepIndex, 1001);
  EXPECT_EQ(peaks[kCacMax], "300");  // the crest at step 25
  EXPECT_EQ(peaks[kCacMin], "-300");
}

}  // namespace
}  // namespace monosway
