// The exact response drawn beside a display's computed series, and the difference the display reports.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "common/exact/method_accuracy.h"
#include "common/display/plot_geometry.h"
#include "common/display/series_plot.h"

namespace sway {

// The exact curves are drawn in light grey, lighter than every computed one.
inline constexpr int kExactColour = plot::kLightGrey;

// One exact history drawn on the graph of a computed series, at that series'
// scale; `tracked` feeds its difference from the computed history (the
// displacements) to the display's tracker.
template <class State, class Exact>
struct ExactRow {
  std::vector<double> Exact::*exact;
  History State::*computed;
  double State::*scale;
  Graph graph;
  bool tracked = false;
};

// What a display keeps while the overlay is on: the exact histories of the
// run it shows and the largest difference met up to the step last drawn.
template <class Exact>
struct ExactOverlay {
  Exact histories;
  DifferenceTracker tracker;
  std::vector<std::optional<double>> periodErrors;  // each mode's, fixed for the run
  int takenThrough = -1;  // the last step the tracker has taken
};

// The overlay of the run a program's state holds: its exact histories, a
// tracker that measures the differences against their peak and has taken
// nothing yet, and the method's period errors; each the program's own
// (ExactResponse, DisplacementTracker, PeriodErrors), found beside its state.
template <class State>
auto MakeExactOverlay(const State& state) {
  ExactOverlay<decltype(ExactResponse(state))> overlay;
  overlay.histories = ExactResponse(state);
  overlay.tracker = DisplacementTracker(state, overlay.histories);
  overlay.periodErrors = PeriodErrors(state);
  return overlay;
}

// The segments of the exact histories from step to step + 1, in the table's
// order, and the tracked differences of the steps up to step + 1 not taken yet
// (the overlay may be switched on halfway through a display).
template <class State, class Exact, std::size_t N>
std::array<plot::Line, N> ExactSegmentsAt(const State& state, ExactOverlay<Exact>& overlay,
                                          const std::array<ExactRow<State, Exact>, N>& table, int step) {
  const auto from = static_cast<std::size_t>(step);
  for (int k = overlay.takenThrough + 1; k <= step + 1; ++k)
    for (const auto& row : table)
      if (row.tracked) {
        const auto at = static_cast<std::size_t>(k);
        overlay.tracker.Take((state.*row.computed).at(at), (overlay.histories.*row.exact).at(at));
      }
  overlay.takenThrough = std::max(overlay.takenThrough, step + 1);

  const double x1 = plot::StepX(step, state.StepCount);
  const double x2 = plot::StepX(step + 1, state.StepCount);
  std::array<plot::Line, N> segments{};
  for (std::size_t s = 0; s < N; ++s) {
    const std::vector<double>& exact = overlay.histories.*table[s].exact;
    const double scale = state.*table[s].scale;
    segments[s] = {x1, plot::ValueY(exact.at(from), scale), x2, plot::ValueY(exact.at(from + 1), scale),
                      kExactColour};
  }
  return segments;
}

}  // namespace sway
