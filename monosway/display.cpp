#include "monosway/display.h"

#include "common/text/numbers.h"
#include "common/display/series_plot.h"
#include "common/messages/message.h"

namespace monosway {
namespace {

namespace plot = sway::plot;

PlotPoint PointAt(const AnalysisState& state, ExcitationKind kind, int step) {
  return sway::PlotPointAt<PlotPoint>(state, kSeries, sway::HasGroundMotion(kind), step);
}

InputCaptions CaptionsFor(ExcitationKind kind) {
  InputCaptions captions;
  if (kind == ExcitationKind::SteadyDisplacement) {
    captions.set = true;
    captions.lblCac = sway::MessageText(sway::MessageKey::InputDisplacementName);
    captions.lblCac1 = sway::MessageText(sway::MessageKey::InputDisplacementCaption);
  }
  return captions;
}

bool HasFollowingStep(const AnalysisState& state, int step) {
  if (!sway::HistoriesHold(state, kSeries, kHistoryLast)) return false;
  return step >= 0 && step + 1 < state.StepCount && step + 1 <= kHistoryLast;
}

}  // namespace

double FigureFactor(ExcitationKind kind) {
  switch (kind) {
    case ExcitationKind::InitialDisplacement: return 100.0;
    case ExcitationKind::InitialVelocity: return 400.0;
    case ExcitationKind::SteadyAcceleration:
    case ExcitationKind::SteadyDisplacement: return 300.0;
    case ExcitationKind::EarthquakeWave: return 50.0;
  }
  return 0.0;
}

bool NothingToShow(const AnalysisState& state) { return state.StepCount <= 1; }

ExactOverlay MakeExactOverlay(const AnalysisState& state) {
  return sway::OverlayOf(state, ExactResponse(state), &DisplacementTracker, PeriodErrors(state));
}

TickFrame ComputeTick(AnalysisState& state, ExcitationKind kind, const PeakTexts& currentPeaks,
                      ExactOverlay* overlay) {
  TickFrame frame;
  if (!sway::BeginTick(frame, state, currentPeaks, HasFollowingStep(state, state.StepIndex))) return frame;
  const int i = frame.step;
  frame.captions = CaptionsFor(kind);

  frame.points = {PointAt(state, kind, i), PointAt(state, kind, i + 1)};
  const auto at = static_cast<std::size_t>(i);
  frame.FigDis = state.Dis[at] * FigureFactor(kind);

  frame.segments = sway::SegmentsBetween<kSegmentCount>(frame.points[0], frame.points[1], kSeries);
  if (overlay) {
    frame.exactShown = true;
    frame.exact = sway::ExactSegmentsAt(state, *overlay, kExactSeries, i);
    frame.accuracy = sway::AccuracyText(overlay->tracker, overlay->periodErrors);
  }

  const double x = kFigureFootX + frame.FigDis;
  frame.column = plot::Line{kFigureFootX, kFigureGroundY, x, kFigureColumnTopY};
  frame.mass = plot::Circle{x, kFigureMassY, kFigureRadius};

  std::array<double, kValueCount> values{};
  for (std::size_t v = 0; v < kValueCount; ++v) {
    const Series& series = kSeries[v];
    // The time shown is StepIndex x Ts, so an earthquake wave's own time step counts.
    if (series.history == &AnalysisState::Time) {
      values[v] = static_cast<double>(i) * state.Ts;
    } else {
      values[v] = series.input ? sway::ShownInputAt(state, kind, i) : (state.*series.history)[at];
    }
    frame.values[v] = sway::FormatNumber(values[v]);
  }

  // Signed peaks from txtCac on, plus box then minus box; equal values leave the text alone.
  for (std::size_t q = 0; q < kPeakCount / 2; ++q) {
    const double value = values[q + 1];
    std::string& plus = frame.peaks[2 * q];
    std::string& minus = frame.peaks[2 * q + 1];
    if (value > sway::ParseNumber(plus)) plus = sway::FormatNumber(value);
    if (value < sway::ParseNumber(minus)) minus = sway::FormatNumber(value);
  }

  sway::EndTick(frame, state);
  return frame;
}

}  // namespace monosway
