// The earlier runs' curves as the current run's graphs draw them, behind it.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "common/display/plot_geometry.h"
#include "common/display/series_plot.h"
#include "common/run/comparison.h"

namespace sway {

struct ComparedLine {
  Graph graph;
  plot::Line line;
};

// The earlier run's graphed series on the current run's axes: its time on
// the current time axis (what lies beyond the current duration is not
// drawn), its values on the current run's scales, in the lighter tone of each
// series' colour for its place among the earlier runs (0: the newest).
template <class State, class Series, std::size_t N>
std::vector<ComparedLine> ComparedLines(const State& current, const std::array<Series, N>& table,
                                        const EarlierRun& earlier, int rank) {
  std::vector<ComparedLine> lines;
  const double span = current.Ts * static_cast<double>(current.StepCount);
  if (!(span > 0) || !(earlier.timeStep > 0)) return lines;
  const bool groundMoves = HasGroundMotion(earlier.inputs.kind);
  std::size_t g = 0;
  for (const Series& series : table) {
    if (!series.plot) continue;
    if (g >= earlier.graphed.size()) break;
    const std::vector<double>& values = earlier.graphed[g++];
    const double scale = current.*series.scale;
    const int tone = plot::ComparedTone(series.colour, rank);
    const auto at = [&](std::size_t k) {
      const double x = plot::kTimeOrigin + plot::kTimeSpan * (earlier.timeStep * static_cast<double>(k)) / span;
      return std::array<double, 2>{x, SeriesY(series, groundMoves, values[k], scale)};
    };
    for (std::size_t k = 0; k + 1 < values.size(); ++k) {
      if (earlier.timeStep * static_cast<double>(k + 1) > span) break;
      const auto from = at(k), to = at(k + 1);
      lines.push_back({series.graph, {from[0], from[1], to[0], to[1], tone}});
    }
  }
  return lines;
}

}  // namespace sway
