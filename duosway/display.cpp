#include "duosway/display.h"

#include <cmath>

#include "common/text/numbers.h"
#include "common/display/series_plot.h"
#include "common/messages/message.h"

namespace duosway {
namespace {

namespace plot = sway::plot;

constexpr double kFreeVibrationFactor = 150.0;  // twips per cm: 10 pixels per cm at 96 dpi
constexpr double kGroundMotionFactor = 30.0;    // twips per cm when the ground moves too
constexpr double kSmallestInputScale = 0.01;    // cm/s^2, stands in for a zero steady amplitude
constexpr double kOneLineHeightTwips = 255.0;

PlotPoint PointAt(const AnalysisState& state, ExcitationKind kind, int step) {
  return sway::PlotPointAt<PlotPoint>(state, kSeries, sway::HasGroundMotion(kind), step);
}

InputCaptions CaptionsFor(ExcitationKind kind) {
  InputCaptions captions;
  if (kind == ExcitationKind::SteadyAcceleration) {
    captions.set = true;
    captions.lblCac = sway::MessageText(sway::MessageKey::InputAccelerationCaption);
  } else if (kind == ExcitationKind::SteadyDisplacement) {
    captions.set = true;
    captions.lblCac = sway::MessageText(sway::MessageKey::InputDisplacementCaption);
    captions.lblCacHeightTwips = kOneLineHeightTwips;
    captions.lblDisplayCac = sway::MessageText(sway::MessageKey::InputDisplacementName);
  }
  return captions;
}

bool HasFollowingStep(const AnalysisState& state, int step) {
  if (step < 0 || step + 1 >= state.StepCount) return false;
  return sway::HistoriesHold(state, kSeries, static_cast<std::size_t>(step) + 1);
}

}  // namespace

double FigureFactor(ExcitationKind kind) {
  return sway::HasGroundMotion(kind) ? kGroundMotionFactor : kFreeVibrationFactor;
}

bool NothingToShow(const AnalysisState& state) { return state.StepCount <= 2; }

ExactOverlay MakeExactOverlay(const AnalysisState& state) {
  return sway::OverlayOf(state, ExactResponse(state), &DisplacementTracker, PeriodErrors(state));
}

TickFrame ComputeTick(AnalysisState& state, ExcitationKind kind, const PeakTexts& currentPeaks,
                      ExactOverlay* overlay) {
  TickFrame frame;
  if (!sway::BeginTick(frame, state, currentPeaks, HasFollowingStep(state, state.StepIndex))) return frame;
  const int i = frame.step;

  if (sway::IsSteadyWave(kind) && state.CacPeak == 0.0) state.CacPeak = kSmallestInputScale;
  frame.captions = CaptionsFor(kind);

  frame.points = {PointAt(state, kind, i), PointAt(state, kind, i + 1)};
  const auto at = static_cast<std::size_t>(i);
  const double factor = FigureFactor(kind);
  frame.FigDis1 = state.Dis1[at] * factor;
  frame.FigDis2 = state.Dis2[at] * factor;

  frame.segments = sway::SegmentsBetween<kSegmentCount>(frame.points[0], frame.points[1], kSeries);
  if (overlay) {
    frame.exactShown = true;
    frame.exact = sway::ExactSegmentsAt(state, *overlay, kExactSeries, i);
    frame.accuracy = sway::AccuracyText(overlay->tracker, overlay->periodErrors);
  }

  const double x1 = kFigureFootX + frame.FigDis1;
  const double x2 = kFigureFootX + frame.FigDis2;
  frame.columns = {plot::Line{kFigureFootX, kFigureGroundY, x1, kFigureMass1Y + kFigureRadius, plot::kLightBlue},
                   plot::Line{x1, kFigureMass1Y - kFigureRadius, x2, kFigureMass2Y + kFigureRadius, plot::kLightRed}};
  frame.masses = {plot::Circle{x1, kFigureMass1Y, kFigureRadius, plot::kLightBlue},
                  plot::Circle{x2, kFigureMass2Y, kFigureRadius, plot::kLightRed}};

  std::array<double, kValueCount> values{};
  for (std::size_t v = 0; v < kValueCount; ++v) {
    const Series& series = kSeries[v];
    values[v] = series.input ? sway::ShownInputAt(state, kind, i) : (state.*series.history)[at];
    frame.values[v] = sway::FormatNumber(values[v]);
  }

  // Peak boxes follow the value boxes from txtCac on; equal values leave the text alone.
  for (std::size_t p = 0; p < kPeakCount; ++p) {
    const double magnitude = std::fabs(values[p + 1]);
    if (magnitude > sway::ParseNumber(frame.peaks[p])) frame.peaks[p] = sway::FormatNumber(magnitude);
  }

  sway::EndTick(frame, state);
  return frame;
}

}  // namespace duosway
