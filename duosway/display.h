// One animation tick of the two-mass display, computed without a window.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "common/display/plot_geometry.h"
#include "common/display/tick_frame.h"
#include "duosway/analysis.h"
#include "duosway/series.h"

namespace duosway {

// The building figure in pctFig, twips: the lower column's foot on the
// ground line, each column between the masses' rims, masses of radius 200.
inline constexpr double kFigureFootX = 1747.5;
inline constexpr double kFigureGroundY = 3240.0;
inline constexpr double kFigureRadius = 200.0;
inline constexpr double kFigureMass1Y = 2040.0;
inline constexpr double kFigureMass2Y = 640.0;

// Captions the steady waves give the input graph and box.
struct InputCaptions {
  bool set = false;
  ExcitationKind kind = ExcitationKind::SteadyAcceleration;  // whose captions, to render them again
  std::string lblCac;
  double lblCacHeightTwips = 0;  // 0 keeps the label's height
  std::string lblDisplayCac;     // empty keeps the caption
};

// The input's captions of an external action, rendered in the current language.
InputCaptions CaptionsFor(ExcitationKind kind);

// What one tick draws and shows: the graphs and boxes, the building and the input's captions.
struct TickFrame : sway::TickSeries<PlotPoint, kSegmentCount, kValueCount, kPeakCount, kExactCount> {
  double FigDis1 = 0, FigDis2 = 0;              // offsets of the masses from rest, twips
  std::array<sway::plot::Line, 2> columns{};    // lower, upper
  std::array<sway::plot::Circle, 2> masses{};   // mass 1, mass 2
  InputCaptions captions;
};

// Twips a mass moves per cm: 150 for the free vibrations, 30 with ground motion.
double FigureFactor(ExcitationKind kind);

// A run with StepCount 2 or less has no segment to draw: the display ends at once.
inline bool NothingToShow(const AnalysisState& state) { return state.StepCount <= 2; }

// Shows step StepIndex: the steady waves' 0 -> 0.01 input scale, the plot
// coordinates of StepIndex and StepIndex + 1, the segments, the building,
// the value texts, the running peaks from the boxes' current texts; then
// advances StepIndex and says whether it now is the last step (StepCount - 1).
// A StepIndex without a following computed step draws nothing, changes
// nothing and ends the display.
// With an overlay the tick also draws the exact response from StepIndex to
// StepIndex + 1 and reports the largest displacement difference up to there.
TickFrame ComputeTick(AnalysisState& state, ExcitationKind kind, const PeakTexts& currentPeaks,
                      ExactOverlay* overlay = nullptr);

// The overlay of the run the state holds: its exact histories and a tracker that has taken nothing yet.
using sway::MakeExactOverlay;  // MakeExactOverlay(state)

}  // namespace duosway
