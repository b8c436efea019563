#include "duosway/display.h"

#include <cmath>

#include "common/numbers.h"

namespace duosway {
namespace {

namespace plot = sway::plot;

constexpr double kFreeVibrationFactor = 150.0;  // twips per cm: 10 pixels per cm at 96 dpi
constexpr double kGroundMotionFactor = 30.0;    // twips per cm when the ground moves too
constexpr double kSmallestInputScale = 0.01;    // cm/s^2, stands in for a zero steady amplitude
constexpr double kOneLineHeightTwips = 255.0;

PlotPoint PointAt(const AnalysisState& state, ExcitationKind kind, int step) {
  const auto k = static_cast<std::size_t>(step);
  PlotPoint point;
  point.PlotX = plot::StepX(step, state.StepCount);
  point.PlotCac = sway::HasGroundMotion(kind) ? plot::ValueY(state.Cac[k], state.CacPeak) : plot::kZeroLevel;
  point.PlotAcc1 = plot::ValueY(state.Acc1[k], state.AccPeak);
  point.PlotAcc2 = plot::ValueY(state.Acc2[k], state.AccPeak);
  point.PlotVel1 = plot::ValueY(state.Vel1[k], state.VelPeak);
  point.PlotVel2 = plot::ValueY(state.Vel2[k], state.VelPeak);
  point.PlotDis1 = plot::ValueY(state.Dis1[k], state.DisPeak);
  point.PlotDis2 = plot::ValueY(state.Dis2[k], state.DisPeak);
  return point;
}

InputCaptions CaptionsFor(ExcitationKind kind) {
  InputCaptions captions;
  if (kind == ExcitationKind::SteadyAcceleration) {
    captions.set = true;
    captions.lblCac = "入力加速度(cm/s2)";
  } else if (kind == ExcitationKind::SteadyDisplacement) {
    captions.set = true;
    captions.lblCac = "入力変位(cm)";
    captions.lblCacHeightTwips = kOneLineHeightTwips;
    captions.lblDisplayCac = "入力変位";
  }
  return captions;
}

bool HasFollowingStep(const AnalysisState& state, int step) {
  if (step < 0 || step + 1 >= state.StepCount) return false;
  const auto next = static_cast<std::size_t>(step) + 1;
  for (const auto* history : {&state.Time, &state.Cac, &state.Acc1, &state.Vel1, &state.Dis1, &state.Acc2,
                              &state.Vel2, &state.Dis2}) {
    if (history->size() <= next) return false;
  }
  return true;
}

}  // namespace

double FigureFactor(ExcitationKind kind) {
  return sway::HasGroundMotion(kind) ? kGroundMotionFactor : kFreeVibrationFactor;
}

double InputValue(const AnalysisState& state, ExcitationKind kind, int step) {
  return sway::ShownInput(kind, state.Cac.at(static_cast<std::size_t>(step)), state.SteadyOmega);
}

bool NothingToShow(const AnalysisState& state) { return state.StepCount <= 2; }

TickFrame ComputeTick(AnalysisState& state, ExcitationKind kind, const PeakTexts& currentPeaks) {
  TickFrame frame;
  frame.peaks = currentPeaks;
  const int i = state.StepIndex;
  frame.step = i;
  if (!HasFollowingStep(state, i)) {
    frame.last = true;
    return frame;
  }
  frame.drawn = true;

  if (sway::IsSteadyWave(kind) && state.CacPeak == 0.0) state.CacPeak = kSmallestInputScale;
  frame.captions = CaptionsFor(kind);

  frame.points = {PointAt(state, kind, i), PointAt(state, kind, i + 1)};
  const auto at = static_cast<std::size_t>(i);
  const double factor = FigureFactor(kind);
  frame.FigDis1 = state.Dis1[at] * factor;
  frame.FigDis2 = state.Dis2[at] * factor;

  const PlotPoint& from = frame.points[0];
  const PlotPoint& to = frame.points[1];
  auto segment = [&](double PlotPoint::*y, int color) {
    return plot::Line{from.PlotX, from.*y, to.PlotX, to.*y, color};
  };
  frame.segments = {segment(&PlotPoint::PlotCac, plot::kLightBlue),  segment(&PlotPoint::PlotAcc1, plot::kLightBlue),
                    segment(&PlotPoint::PlotAcc2, plot::kLightRed),  segment(&PlotPoint::PlotVel1, plot::kLightBlue),
                    segment(&PlotPoint::PlotVel2, plot::kLightRed),  segment(&PlotPoint::PlotDis1, plot::kLightBlue),
                    segment(&PlotPoint::PlotDis2, plot::kLightRed)};

  const double x1 = kFigureFootX + frame.FigDis1;
  const double x2 = kFigureFootX + frame.FigDis2;
  frame.columns = {plot::Line{kFigureFootX, kFigureGroundY, x1, kFigureMass1Y + kFigureRadius, plot::kLightBlue},
                   plot::Line{x1, kFigureMass1Y - kFigureRadius, x2, kFigureMass2Y + kFigureRadius, plot::kLightRed}};
  frame.masses = {plot::Circle{x1, kFigureMass1Y, kFigureRadius, plot::kLightBlue},
                  plot::Circle{x2, kFigureMass2Y, kFigureRadius, plot::kLightRed}};

  const double input = InputValue(state, kind, i);
  const std::array<double, kValueCount> values{state.Time[at], input,          state.Acc1[at], state.Acc2[at],
                                               state.Vel1[at], state.Vel2[at], state.Dis1[at], state.Dis2[at]};
  for (std::size_t v = 0; v < kValueCount; ++v) frame.values[v] = sway::FormatNumber(values[v]);

  // Peak boxes follow the value boxes from txtCac on; equal values leave the text alone.
  for (std::size_t p = 0; p < kPeakCount; ++p) {
    const double magnitude = std::fabs(values[p + 1]);
    if (magnitude > sway::ParseNumber(frame.peaks[p])) frame.peaks[p] = sway::FormatNumber(magnitude);
  }

  state.StepIndex = i + 1;
  frame.last = state.StepIndex >= state.StepCount - 1;
  return frame;
}

}  // namespace duosway
