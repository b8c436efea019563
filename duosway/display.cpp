/*
 * Turns one step of a computed run into drawing data. ComputeTick opens the frame with the shared
 * tick helpers, fills captions, graphs, building figure and value boxes from the state's
 * histories, then closes it. The state is not read-only here: the shared step counter moves on and
 * a zero input peak is replaced, so a tick depends on the ones before it.
 */
#include "duosway/display.h"

#include "common/display/series_plot.h"
#include "common/messages/message.h"

namespace duosway {
namespace {

namespace plot = sway::plot;

constexpr double kFreeVibrationFactor = 150.0;  // twips per cm: 10 pixels per cm at 96 dpi
constexpr double kGroundMotionFactor = 30.0;    // twips per cm when the ground moves too
constexpr double kSmallestInputScale = 0.01;    // cm/s^2, stands in for a zero steady amplitude
constexpr double kOneLineHeightTwips = 255.0;

// The test for a negative step must come before the cast to an unsigned index. A tick draws from
// step to step + 1, so with StepCount 1002 the last drawable step is 1000, not 1001.
bool HasFollowingStep(const AnalysisState& state, int step) {
  if (step < 0 || step + 1 >= state.StepCount) return false;
  return sway::HistoriesHold(state, kSeries, static_cast<std::size_t>(step) + 1);
}

}  // namespace

InputCaptions CaptionsFor(ExcitationKind kind) {
  InputCaptions captions;
  captions.kind = kind;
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

double FigureFactor(ExcitationKind kind) {
  return sway::HasGroundMotion(kind) ? kGroundMotionFactor : kFreeVibrationFactor;
}

TickFrame ComputeTick(AnalysisState& state, ExcitationKind kind, const PeakTexts& currentPeaks,
                      ExactOverlay* overlay) {
  TickFrame frame;
  if (!sway::BeginTick(frame, state, currentPeaks, HasFollowingStep(state, state.StepIndex))) return frame;
  const int i = frame.step;

  // The replacement is written to the state before PlotTick is given it, and it stays there for
  // the following ticks.
  if (sway::IsSteadyWave(kind) && state.CacPeak == 0.0) state.CacPeak = kSmallestInputScale;
  frame.captions = CaptionsFor(kind);

  const double factor = FigureFactor(kind);
  frame.FigDis1 = state.Dis1[static_cast<std::size_t>(i)] * factor;
  frame.FigDis2 = state.Dis2[static_cast<std::size_t>(i)] * factor;
  sway::PlotTick(frame, state, kind, kSeries, kExactSeries, overlay);

  // Here y grows downward. In free vibration 5 cm is 750 twips, so x1 = 1747.5 + 750 = 2497.5, and
  // the lower column runs from y 3240 up to the rim at 2240.
  const double x1 = kFigureFootX + frame.FigDis1;
  const double x2 = kFigureFootX + frame.FigDis2;
  frame.columns = {plot::Line{kFigureFootX, kFigureGroundY, x1, kFigureMass1Y + kFigureRadius, plot::kLightBlue},
                   plot::Line{x1, kFigureMass1Y - kFigureRadius, x2, kFigureMass2Y + kFigureRadius, plot::kLightRed}};
  frame.masses = {plot::Circle{x1, kFigureMass1Y, kFigureRadius, plot::kLightBlue},
                  plot::Circle{x2, kFigureMass2Y, kFigureRadius, plot::kLightRed}};

  // Peak boxes follow the value boxes from txtCac on.
  std::array<double, kValueCount> values{};
  for (std::size_t v = 0; v < kValueCount; ++v) values[v] = sway::ShownValueAt(state, kSeries[v], kind, i);
  sway::ShowValues(frame, kSeries, values);

  sway::EndTick(frame, state);
  return frame;
}

}  // namespace duosway
