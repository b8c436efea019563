// The one-mass program's series, each described once: its history, graph,
// current-value box, signed peak boxes and column of the time-history file.
#pragma once

#include <array>
#include <cstddef>

#include "common/plot_geometry.h"
#include "monosway/analysis.h"

namespace monosway {

// The graphs of the display window, top to bottom.
enum class Graph { Cac, Acc, Vel, Dis, None };

// The plot coordinates of one step, twips.
struct PlotPoint {
  double PlotX = 0;
  double PlotCac = 0;
  double PlotAcc = 0;
  double PlotVel = 0;
  double PlotDis = 0;
};

struct Series {
  sway::History AnalysisState::*history;
  double AnalysisState::*peak;  // its peak magnitude after a run, also its graph's scale; nullptr for the time
  double PlotPoint::*plot;      // its place in a tick's plot point
  Graph graph;
  int colour;              // palette number of its segment
  const char* valueBox;    // current value
  const char* plusBox;     // largest value so far; nullptr for the time
  const char* minusBox;    // smallest value so far
  const char* heading;     // its column's heading in the time-history file
  std::size_t column;      // its column there
  bool input = false;      // the ground motion: shown as a displacement for the steady displacement wave
};

// In the display's and the file's order.
inline constexpr std::array<Series, 5> kSeries{{
    {&AnalysisState::Time, nullptr, nullptr, Graph::None, 0, "txtTime", nullptr, nullptr, "時刻(s)", 0},
    {&AnalysisState::Cac, &AnalysisState::CacPeak, &PlotPoint::PlotCac, Graph::Cac, sway::plot::kLightBlue, "txtCac",
     "txtCacMax", "txtCacMin", "入力加速度(cm/s2)", 1, true},
    {&AnalysisState::Acc, &AnalysisState::AccPeak, &PlotPoint::PlotAcc, Graph::Acc, sway::plot::kLightBlue, "txtAcc",
     "txtAccMax", "txtAccMin", "応答加速度(cm/s2)", 2},
    {&AnalysisState::Vel, &AnalysisState::VelPeak, &PlotPoint::PlotVel, Graph::Vel, sway::plot::kLightBlue, "txtVel",
     "txtVelMax", "txtVelMin", "応答速度(cm/s)", 3},
    {&AnalysisState::Dis, &AnalysisState::DisPeak, &PlotPoint::PlotDis, Graph::Dis, sway::plot::kLightBlue, "txtDis",
     "txtDisMax", "txtDisMin", "応答変位(cm)", 4},
}};

// The histories in the table's order, as the run's scratch room holds them.
inline constexpr sway::HistoryFields<AnalysisState, kSeries.size()> kHistoryFields = [] {
  sway::HistoryFields<AnalysisState, kSeries.size()> fields{};
  for (std::size_t s = 0; s < kSeries.size(); ++s) fields[s] = kSeries[s].history;
  return fields;
}();

}  // namespace monosway
