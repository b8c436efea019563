/*
 * Turns the current step of a run into a frame of coordinates and texts, without touching a
 * widget. ComputeTick opens the frame with BeginTick, fills in the captions, graphs, building and
 * values, and closes it with EndTick. The step index lives in the state passed in, so successive
 * calls walk through the run.
 */
#include "monosway/display.h"

#include "common/display/series_plot.h"
#include "common/messages/message.h"

namespace monosway {
namespace {

namespace plot = sway::plot;

// A segment joins step to step + 1, so both must be computed and stored: with StepCount 3, steps 0
// and 1 can pass and step 2 is refused.
bool HasFollowingStep(const AnalysisState& state, int step) {
  if (!sway::HistoriesHold(state, kSeries, kHistoryLast)) return false;
  return step >= 0 && step + 1 < state.StepCount && step + 1 <= kHistoryLast;
}

}  // namespace

InputCaptions CaptionsFor(ExcitationKind kind) {
  InputCaptions captions;
  captions.kind = kind;
  if (kind == ExcitationKind::SteadyDisplacement) {
    captions.set = true;
    captions.lblCac = sway::MessageText(sway::MessageKey::InputDisplacementName);
    captions.lblCac1 = sway::MessageText(sway::MessageKey::InputDisplacementCaption);
  }
  return captions;
}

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

TickFrame ComputeTick(AnalysisState& state, ExcitationKind kind, const PeakTexts& currentPeaks,
                      ExactOverlay* overlay) {
  TickFrame frame;
  // Returning here keeps the unchecked index i below within the histories.
  if (!sway::BeginTick(frame, state, currentPeaks, HasFollowingStep(state, state.StepIndex))) return frame;
  const int i = frame.step;
  frame.captions = CaptionsFor(kind);

  // A displacement of 2 cm after an initial displacement gives 2 x 100 = 200 twips, which puts the
  // mass at x = 1745 + 200 = 1945.
  frame.FigDis = state.Dis[static_cast<std::size_t>(i)] * FigureFactor(kind);
  sway::PlotTick(frame, state, kind, kSeries, kExactSeries, overlay);

  const double x = kFigureFootX + frame.FigDis;
  frame.column = plot::Line{kFigureFootX, kFigureGroundY, x, kFigureColumnTopY};
  frame.mass = plot::Circle{x, kFigureMassY, kFigureRadius};

  // Signed peaks from txtCac on, plus box then minus box.
  std::array<double, kValueCount> values{};
  for (std::size_t v = 0; v < kValueCount; ++v) {
    // The time shown is StepIndex x Ts, so an earthquake wave's own time step counts.
    const bool time = kSeries[v].history == &AnalysisState::Time;
    values[v] = time ? static_cast<double>(i) * state.Ts : sway::ShownValueAt(state, kSeries[v], kind, i);
  }
  sway::ShowValues(frame, kSeries, values);

  sway::EndTick(frame, state);
  return frame;
}

}  // namespace monosway
