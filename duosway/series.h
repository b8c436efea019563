// The two-mass program's series, each described once: its history, graph,
// colour, current-value box, peak box and column of the time-history file.
#pragma once

#include <array>
#include <cstddef>

#include "common/plot_geometry.h"
#include "duosway/analysis.h"

namespace duosway {

// The graphs of the display window, top to bottom.
enum class Graph { Cac, Acc, Vel, Dis, None };

// The plot coordinates of one step, twips.
struct PlotPoint {
  double PlotX = 0;
  double PlotCac = 0;
  double PlotAcc1 = 0, PlotAcc2 = 0;
  double PlotVel1 = 0, PlotVel2 = 0;
  double PlotDis1 = 0, PlotDis2 = 0;
};

struct Series {
  sway::History AnalysisState::*history;
  double AnalysisState::*peak;   // its running peak after a run; nullptr for the time
  double AnalysisState::*scale;  // the value its graph's full height stands for
  double PlotPoint::*plot;       // its place in a tick's plot point
  Graph graph;
  int colour;             // palette number of its segment: blue the lower story, red the upper
  const char* valueBox;   // current value
  const char* peakBox;    // running peak; nullptr for the time
  const char* heading;    // its column's heading in the time-history file
  std::size_t column;     // its column there
  bool input = false;     // the ground motion: shown as a displacement for the steady displacement wave
};

// In the display's order: values, segments and peak boxes walk it top down.
inline constexpr std::array<Series, 8> kSeries{{
    {&AnalysisState::Time, nullptr, nullptr, nullptr, Graph::None, 0, "txtTime", nullptr, "時刻(s)", 0},
    {&AnalysisState::Cac, &AnalysisState::CacPeak, &AnalysisState::CacPeak, &PlotPoint::PlotCac, Graph::Cac,
     sway::plot::kLightBlue, "txtCac", "txtCacMax", "入力加速度(cm/s2)", 1, true},
    {&AnalysisState::Acc1, &AnalysisState::Acc1Peak, &AnalysisState::AccPeak, &PlotPoint::PlotAcc1, Graph::Acc,
     sway::plot::kLightBlue, "txtAcc1", "txtAccMax1", "応答加速度(下層)(cm/s2)", 2},
    {&AnalysisState::Acc2, &AnalysisState::Acc2Peak, &AnalysisState::AccPeak, &PlotPoint::PlotAcc2, Graph::Acc,
     sway::plot::kLightRed, "txtAcc2", "txtAccMax2", "応答加速度(上層)(cm/s2)", 5},
    {&AnalysisState::Vel1, &AnalysisState::Vel1Peak, &AnalysisState::VelPeak, &PlotPoint::PlotVel1, Graph::Vel,
     sway::plot::kLightBlue, "txtVel1", "txtVelMax1", "応答速度(下層)(cm/s)", 3},
    {&AnalysisState::Vel2, &AnalysisState::Vel2Peak, &AnalysisState::VelPeak, &PlotPoint::PlotVel2, Graph::Vel,
     sway::plot::kLightRed, "txtVel2", "txtVelMax2", "応答速度(上層)(cm/s)", 6},
    {&AnalysisState::Dis1, &AnalysisState::Dis1Peak, &AnalysisState::DisPeak, &PlotPoint::PlotDis1, Graph::Dis,
     sway::plot::kLightBlue, "txtDis1", "txtDisMax1", "応答変位(下層)(cm)", 4},
    {&AnalysisState::Dis2, &AnalysisState::Dis2Peak, &AnalysisState::DisPeak, &PlotPoint::PlotDis2, Graph::Dis,
     sway::plot::kLightRed, "txtDis2", "txtDisMax2", "応答変位(上層)(cm)", 7},
}};

// The histories in the table's order, as the run's scratch room holds them.
inline constexpr sway::HistoryFields<AnalysisState, kSeries.size()> kHistoryFields = [] {
  sway::HistoryFields<AnalysisState, kSeries.size()> fields{};
  for (std::size_t s = 0; s < kSeries.size(); ++s) fields[s] = kSeries[s].history;
  return fields;
}();

}  // namespace duosway
