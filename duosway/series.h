// The two-mass program's series, each described once: its history, graph,
// colour, current-value box, peak box and column of the time-history file.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "common/display/plot_geometry.h"
#include "common/exact/exact_overlay.h"
#include "common/display/series_plot.h"
#include "duosway/analysis.h"
#include "duosway/exact_response.h"

namespace duosway {

using sway::Graph;

// The plot coordinates of one step, twips.
struct PlotPoint {
  double PlotX = 0;
  double PlotCac = 0;
  double PlotAcc1 = 0, PlotAcc2 = 0;
  double PlotVel1 = 0, PlotVel2 = 0;
  double PlotDis1 = 0, PlotDis2 = 0;
};

using Series = sway::SeriesRow<AnalysisState, PlotPoint>;

// In the display's order: values, segments and peak boxes walk it top down.
inline constexpr std::array<Series, 8> kSeries{{
    {&AnalysisState::Time, nullptr, nullptr, nullptr, Graph::None, 0, "txtTime", nullptr, nullptr, "時刻(s)", 0},
    {&AnalysisState::Cac, &AnalysisState::CacPeak, &AnalysisState::CacPeak, &PlotPoint::PlotCac, Graph::Cac,
     sway::plot::kLightBlue, "txtCac", "txtCacMax", nullptr, "入力加速度(cm/s2)", 1, true},
    {&AnalysisState::Acc1, &AnalysisState::Acc1Peak, &AnalysisState::AccPeak, &PlotPoint::PlotAcc1, Graph::Acc,
     sway::plot::kLightBlue, "txtAcc1", "txtAccMax1", nullptr, "応答加速度(下層)(cm/s2)", 2},
    {&AnalysisState::Acc2, &AnalysisState::Acc2Peak, &AnalysisState::AccPeak, &PlotPoint::PlotAcc2, Graph::Acc,
     sway::plot::kLightRed, "txtAcc2", "txtAccMax2", nullptr, "応答加速度(上層)(cm/s2)", 5},
    {&AnalysisState::Vel1, &AnalysisState::Vel1Peak, &AnalysisState::VelPeak, &PlotPoint::PlotVel1, Graph::Vel,
     sway::plot::kLightBlue, "txtVel1", "txtVelMax1", nullptr, "応答速度(下層)(cm/s)", 3},
    {&AnalysisState::Vel2, &AnalysisState::Vel2Peak, &AnalysisState::VelPeak, &PlotPoint::PlotVel2, Graph::Vel,
     sway::plot::kLightRed, "txtVel2", "txtVelMax2", nullptr, "応答速度(上層)(cm/s)", 6},
    {&AnalysisState::Dis1, &AnalysisState::Dis1Peak, &AnalysisState::DisPeak, &PlotPoint::PlotDis1, Graph::Dis,
     sway::plot::kLightBlue, "txtDis1", "txtDisMax1", nullptr, "応答変位(下層)(cm)", 4},
    {&AnalysisState::Dis2, &AnalysisState::Dis2Peak, &AnalysisState::DisPeak, &PlotPoint::PlotDis2, Graph::Dis,
     sway::plot::kLightRed, "txtDis2", "txtDisMax2", nullptr, "応答変位(上層)(cm)", 7},
}};

// The histories in the table's order, as the run's scratch room holds them.
inline constexpr auto kHistoryFields = sway::HistoryFieldsOf(kSeries);

// A tick's segments, peak boxes and value boxes, all in the table's order:
// seven segments; peak boxes txtCacMax, txtAccMax1, txtAccMax2, txtVelMax1,
// txtVelMax2, txtDisMax1, txtDisMax2, whose texts are the only store of the
// peaks shown so far; value boxes txtTime, txtCac, txtAcc1, ..., txtDis2.
inline constexpr std::size_t kSegmentCount = sway::GraphedCount(kSeries);
inline constexpr std::size_t kPeakCount = sway::PeakBoxCount(kSeries);
inline constexpr std::size_t kValueCount = kSeries.size();
using PeakTexts = std::array<std::string, kPeakCount>;
using ValueTexts = std::array<std::string, kValueCount>;

// The exact response drawn beside the computed one, on the same graphs and
// scales, both floors; their displacements' differences are the ones the display reports.
inline constexpr std::array<sway::ExactRow<AnalysisState, ExactHistories>, 6> kExactSeries{{
    {&ExactHistories::Acc1, &AnalysisState::Acc1, &AnalysisState::AccPeak, Graph::Acc},
    {&ExactHistories::Acc2, &AnalysisState::Acc2, &AnalysisState::AccPeak, Graph::Acc},
    {&ExactHistories::Vel1, &AnalysisState::Vel1, &AnalysisState::VelPeak, Graph::Vel},
    {&ExactHistories::Vel2, &AnalysisState::Vel2, &AnalysisState::VelPeak, Graph::Vel},
    {&ExactHistories::Dis1, &AnalysisState::Dis1, &AnalysisState::DisPeak, Graph::Dis, true},
    {&ExactHistories::Dis2, &AnalysisState::Dis2, &AnalysisState::DisPeak, Graph::Dis, true},
}};
inline constexpr std::size_t kExactCount = kExactSeries.size();
using ExactOverlay = sway::ExactOverlay<ExactHistories>;

}  // namespace duosway
