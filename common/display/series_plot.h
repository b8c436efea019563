// A tick's plot coordinates and segments, walked from a program's series table.
#pragma once

#include <array>
#include <cstddef>

#include "common/run/excitation.h"
#include "common/display/plot_geometry.h"
#include "common/run/run_shell.h"

namespace sway {

// The graphs of a display window, top to bottom; None for a series no graph draws (the time).
enum class Graph { Cac, Acc, Vel, Dis, None };

// One series of a program, described once: the run, the display, the peaks
// and the save all walk the program's table of them.
template <class State, class Point>
struct SeriesRow {
  History State::*history;
  double State::*peak;   // its running peak after a run; nullptr for the time
  double State::*scale;  // the value its graph's full height stands for
  double Point::*plot;   // its place in a tick's plot point; nullptr for the time
  Graph graph;
  int colour;            // palette number of its segment
  const char* valueBox;  // current value
  const char* peakBox;   // running peak: the largest magnitude, or the largest value where minusBox is set
  const char* minusBox;  // the smallest value so far, for signed peaks; nullptr otherwise
  const char* heading;   // its column's heading in the time-history file
  std::size_t column;    // its column there
  bool input = false;    // the ground motion: shown as a displacement for the steady displacement wave
};

// The histories of a table in its order, as a run's room holds them.
template <class State, class Point, std::size_t N>
constexpr HistoryFields<State, N> HistoryFieldsOf(const std::array<SeriesRow<State, Point>, N>& table) {
  HistoryFields<State, N> fields{};
  for (std::size_t s = 0; s < N; ++s) fields[s] = table[s].history;
  return fields;
}

// Where a series' value lies on a graph of the given scale, twips. A free
// vibration has no input: its series lies on the zero level.
template <class Series>
double SeriesY(const Series& series, bool groundMoves, double value, double scale) {
  return series.input && !groundMoves ? plot::kZeroLevel : plot::ValueY(value, scale);
}

// Where each graphed series of the table (fields history, scale, plot,
// input) lies at a step, twips.
template <class Point, class State, class Series, std::size_t N>
Point PlotPointAt(const State& state, const std::array<Series, N>& table, bool groundMoves, int step) {
  const auto k = static_cast<std::size_t>(step);
  Point point;
  point.PlotX = plot::StepX(step, state.StepCount);
  for (const Series& series : table) {
    if (!series.plot) continue;
    point.*series.plot = SeriesY(series, groundMoves, (state.*series.history)[k], state.*series.scale);
  }
  return point;
}

// The segment of each graphed series from one step's point to the next's, in the table's order.
template <std::size_t M, class Point, class Series, std::size_t N>
std::array<plot::Line, M> SegmentsBetween(const Point& from, const Point& to, const std::array<Series, N>& table) {
  std::array<plot::Line, M> segments{};
  std::size_t segment = 0;
  for (const Series& series : table)
    if (series.plot) segments.at(segment++) = {from.PlotX, from.*series.plot, to.PlotX, to.*series.plot, series.colour};
  return segments;
}

// True when every history of the table holds the place after step.
template <class State, class Series, std::size_t N>
bool HistoriesHold(const State& state, const std::array<Series, N>& table, std::size_t place) {
  for (const Series& series : table)
    if ((state.*series.history).size() <= place) return false;
  return true;
}

// The input a tick shows at a step: the ground displacement Cac / w^2 (cm)
// for the steady displacement wave, the ground acceleration otherwise.
template <class State>
double ShownInputAt(const State& state, ExcitationKind kind, int step) {
  return ShownInput(kind, state.Cac.at(static_cast<std::size_t>(step)), state.SteadyOmega);
}

// The boxes a tick fills and the segments it draws, counted from a table.
template <class Row, std::size_t N>
constexpr std::size_t GraphedCount(const std::array<Row, N>& table) {
  std::size_t count = 0;
  for (const Row& series : table) count += series.plot ? 1 : 0;
  return count;
}
template <class Row, std::size_t N>
constexpr std::size_t PeakBoxCount(const std::array<Row, N>& table) {
  std::size_t count = 0;
  for (const Row& series : table) count += (series.peakBox ? 1 : 0) + (series.minusBox ? 1 : 0);
  return count;
}

// The start of a tick at StepIndex: the peaks as the boxes hold them, and
// false (the display ends, nothing drawn or changed) without a following step.
template <class Frame, class State, class PeakTexts>
bool BeginTick(Frame& frame, const State& state, const PeakTexts& currentPeaks, bool hasFollowingStep) {
  frame.peaks = currentPeaks;
  frame.step = state.StepIndex;
  frame.drawn = hasFollowingStep;
  frame.last = !hasFollowingStep;
  return hasFollowingStep;
}

// The end of a drawn tick: StepIndex moves on, and the display ends on the last step (StepCount - 1).
template <class Frame, class State>
void EndTick(Frame& frame, State& state) {
  state.StepIndex = frame.step + 1;
  frame.last = state.StepIndex >= state.StepCount - 1;
}

}  // namespace sway
