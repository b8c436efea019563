// The one-mass program's series, each described once: its history, graph,
// current-value box, signed peak boxes and column of the time-history file.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "common/display/plot_geometry.h"
#include "common/exact/exact_overlay.h"
#include "common/display/series_plot.h"
#include "monosway/analysis.h"
#include "monosway/exact_response.h"

namespace monosway {

using sway::Graph;

// The plot coordinates of one step, twips.
struct PlotPoint {
  double PlotX = 0;
  double PlotCac = 0;
  double PlotAcc = 0;
  double PlotVel = 0;
  double PlotDis = 0;
};

using Series = sway::SeriesRow<AnalysisState, PlotPoint>;

// In the display's and the file's order.
inline constexpr std::array<Series, 5> kSeries{{
    {&AnalysisState::Time, nullptr, nullptr, nullptr, Graph::None, 0, "txtTime", nullptr, nullptr, "時刻(s)", 0},
    {&AnalysisState::Cac, &AnalysisState::CacPeak, &AnalysisState::CacPeak,
     &PlotPoint::PlotCac, Graph::Cac, sway::plot::kLightBlue, "txtCac",
     "txtCacMax", "txtCacMin", "入力加速度(cm/s2)", 1, true},
    {&AnalysisState::Acc, &AnalysisState::AccPeak, &AnalysisState::AccPeak,
     &PlotPoint::PlotAcc, Graph::Acc, sway::plot::kLightBlue, "txtAcc",
     "txtAccMax", "txtAccMin", "応答加速度(cm/s2)", 2},
    {&AnalysisState::Vel, &AnalysisState::VelPeak, &AnalysisState::VelPeak,
     &PlotPoint::PlotVel, Graph::Vel, sway::plot::kLightBlue, "txtVel",
     "txtVelMax", "txtVelMin", "応答速度(cm/s)", 3},
    {&AnalysisState::Dis, &AnalysisState::DisPeak, &AnalysisState::DisPeak,
     &PlotPoint::PlotDis, Graph::Dis, sway::plot::kLightBlue, "txtDis",
     "txtDisMax", "txtDisMin", "応答変位(cm)", 4},
}};

// The histories in the table's order, as the run's scratch room holds them.
inline constexpr auto kHistoryFields = sway::HistoryFieldsOf(kSeries);

// A tick's segments (pctCac, pctAcc, pctVel, pctDis), peak boxes (each
// quantity's plus box before its minus box, txtCacMax, txtCacMin, ...,
// txtDisMin: their texts are the only store of the signed peaks shown so
// far) and value boxes (txtTime, txtCac, txtAcc, txtVel, txtDis).
inline constexpr std::size_t kSegmentCount = sway::GraphedCount(kSeries);
inline constexpr std::size_t kPeakCount = sway::PeakBoxCount(kSeries);
inline constexpr std::size_t kValueCount = kSeries.size();
using PeakTexts = std::array<std::string, kPeakCount>;
using ValueTexts = std::array<std::string, kValueCount>;

// The exact response drawn beside the computed one, on the same graphs and
// scales; its displacement's difference is the one the display reports.
inline constexpr std::array<sway::ExactRow<AnalysisState, ExactHistories>, 3> kExactSeries{{
    {&ExactHistories::Acc, &AnalysisState::Acc, &AnalysisState::AccPeak, Graph::Acc},
    {&ExactHistories::Vel, &AnalysisState::Vel, &AnalysisState::VelPeak, Graph::Vel},
    {&ExactHistories::Dis, &AnalysisState::Dis, &AnalysisState::DisPeak, Graph::Dis, true},
}};
inline constexpr std::size_t kExactCount = kExactSeries.size();
using ExactOverlay = sway::ExactOverlay<ExactHistories>;

}  // namespace monosway
