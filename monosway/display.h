// One animation tick of the one-mass display, computed without a window.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "common/display/plot_geometry.h"
#include "common/display/tick_frame.h"
#include "monosway/analysis.h"
#include "monosway/series.h"

namespace monosway {

// The building figure in pctFig, twips: the column's foot on the ground
// line, its top at the bottom of the mass, the mass circle above it.
inline constexpr double kFigureFootX = 1745.0;
inline constexpr double kFigureGroundY = 3120.0;
inline constexpr double kFigureColumnTopY = 1500.0;
inline constexpr double kFigureMassY = 1200.0;
inline constexpr double kFigureRadius = 300.0;

// Captions the steady displacement wave gives the input graph and box.
struct InputCaptions {
  bool set = false;
  ExcitationKind kind = ExcitationKind::SteadyAcceleration;  // whose captions, to render them again
  std::string lblCac;   // the input displacement's name
  std::string lblCac1;  // its caption with the unit
};

// The input's captions of an external action, rendered in the current language.
InputCaptions CaptionsFor(ExcitationKind kind);

// What one tick draws and shows: the graphs and boxes, the building and the input's captions.
struct TickFrame : sway::TickSeries<PlotPoint, kSegmentCount, kValueCount, kPeakCount, kExactCount> {
  double FigDis = 0;             // offset of the mass from rest, twips
  sway::plot::Line column{};     // foreground (black)
  sway::plot::Circle mass{};     // foreground (black)
  InputCaptions captions;
};

// Twips the mass moves per cm: 100 after an initial displacement, 400 after
// an initial velocity, 300 in the steady waves, 50 with an earthquake wave.
double FigureFactor(ExcitationKind kind);

// A run with StepCount 1 or less has no segment to draw: the display ends at once.
inline bool NothingToShow(const AnalysisState& state) { return state.StepCount <= 1; }

// Shows step StepIndex: the plot coordinates of StepIndex and StepIndex + 1,
// the segments, the building, the value texts, the signed running peaks
// from the boxes' current texts; then advances StepIndex and says whether it
// now is the last step (StepCount - 1). A StepIndex without a following
// computed step draws nothing, changes nothing and ends the display.
// With an overlay the tick also draws the exact response from StepIndex to
// StepIndex + 1 and reports the largest displacement difference up to there.
TickFrame ComputeTick(AnalysisState& state, ExcitationKind kind, const PeakTexts& currentPeaks,
                      ExactOverlay* overlay = nullptr);

// The overlay of the run the state holds: its exact histories and a tracker that has taken nothing yet.
using sway::MakeExactOverlay;  // MakeExactOverlay(state)

}  // namespace monosway
