// What a tick draws and shows whatever the building, and the steps both programs' ticks take alike.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <tuple>

#include "common/display/plot_geometry.h"
#include "common/display/series_plot.h"
#include "common/exact/exact_overlay.h"
#include "common/messages/message.h"
#include "common/run/excitation.h"
#include "common/text/numbers.h"

namespace sway {

// The graphs' and boxes' part of one tick; a program's TickFrame adds its building and captions.
template <class Point, std::size_t Segments, std::size_t Values, std::size_t Peaks, std::size_t Exact>
struct TickSeries {
  bool drawn = false;  // false when StepIndex had no following computed step
  int step = 0;        // i, the step shown
  std::array<Point, 2> points{};  // steps i and i + 1
  std::array<plot::Line, Segments> segments{};
  std::array<std::string, Values> values;
  std::array<std::string, Peaks> peaks;  // the boxes' texts after this tick
  bool last = false;  // the display ends after this tick
  // With the overlay: the exact segments, in the exact table's order, and the status line.
  bool exactShown = false;
  std::array<plot::Line, Exact> exact{};
  std::string accuracy;
  Message accuracyMessage;  // the status line's cause, to render it again in another language
};

// The graphs of the tick at frame.step: the plot points of that step and the
// next, the segments between them and, with an overlay, the exact segments and
// the largest displacement difference up to the next step.
template <class Frame, class State, class Table, class ExactTable, class Overlay>
void PlotTick(Frame& frame, const State& state, ExcitationKind kind, const Table& table, const ExactTable& exactTable,
              Overlay* overlay) {
  using Point = typename decltype(frame.points)::value_type;
  constexpr std::size_t kSegments = std::tuple_size_v<decltype(frame.segments)>;
  const int i = frame.step;
  const bool groundMoves = HasGroundMotion(kind);
  frame.points = {PlotPointAt<Point>(state, table, groundMoves, i), PlotPointAt<Point>(state, table, groundMoves, i + 1)};
  frame.segments = SegmentsBetween<kSegments>(frame.points[0], frame.points[1], table);
  if (!overlay) return;
  frame.exactShown = true;
  frame.exact = ExactSegmentsAt(state, *overlay, exactTable, i);
  frame.accuracyMessage = AccuracyMessage(overlay->tracker, overlay->periodErrors);
  frame.accuracy = MessageText(frame.accuracyMessage);
}

// The value a series shows at a step: the input as the tick shows it, else its history's value.
template <class State, class Series>
double ShownValueAt(const State& state, const Series& series, ExcitationKind kind, int step) {
  return series.input ? ShownInputAt(state, kind, step) : (state.*series.history)[static_cast<std::size_t>(step)];
}

// The value boxes' texts of the tick's values, in the table's order, and the
// peak boxes moved on by them: a peak box holds the largest magnitude, or with
// a minus box beside it the largest value and the minus box the smallest.
// Equal values leave a text alone.
template <class Frame, class Series, std::size_t N>
void ShowValues(Frame& frame, const std::array<Series, N>& table, const std::array<double, N>& values) {
  std::size_t p = 0;
  for (std::size_t v = 0; v < N; ++v) {
    frame.values[v] = FormatNumber(values[v]);
    if (!table[v].peakBox) continue;
    if (!table[v].minusBox) {
      const double magnitude = std::fabs(values[v]);
      if (magnitude > ParseNumber(frame.peaks[p])) frame.peaks[p] = FormatNumber(magnitude);
      ++p;
      continue;
    }
    std::string& plus = frame.peaks[p++];
    std::string& minus = frame.peaks[p++];
    if (values[v] > ParseNumber(plus)) plus = FormatNumber(values[v]);
    if (values[v] < ParseNumber(minus)) minus = FormatNumber(values[v]);
  }
}

}  // namespace sway
