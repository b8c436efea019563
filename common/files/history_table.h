// The time-history file of either program: one row per saved step, one column per series.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "common/run/excitation.h"
#include "common/files/csv_line.h"
#include "common/run/run_shell.h"

namespace sway {

// The saved steps, 0 to StepCount - 2: the last computed step is the one the
// display ends on, and is left out of the file as it is out of the graphs.
constexpr std::size_t SavedStepCount(int stepCount) { return stepCount > 1 ? static_cast<std::size_t>(stepCount - 1) : 0; }

// The heading and the rows of a program's series table (fields history,
// heading, column and input). After a steady displacement run (the state's
// ComputedKind) the input column is the ground displacement as the display
// shows it (ShownInput with the state's SteadyOmega, cm). A step beyond a
// history throws std::out_of_range, which the save reports.
template <class State, class Series, std::size_t N>
std::string HistoryTableBytes(const State& state, int stepCount, const std::array<Series, N>& table) {
  const bool displacementInput = state.ComputedKind == ExcitationKind::SteadyDisplacement;
  std::array<const Series*, N> columns{};
  for (const Series& series : table) columns.at(series.column) = &series;
  const std::size_t rows = SavedStepCount(stepCount);

  std::string bytes;
  bytes.reserve(64 + rows * 16 * N);
  std::vector<CsvItem> fields;
  for (const Series* series : columns)
    fields.emplace_back(std::string(series->input && displacementInput ? "入力変位(cm)" : series->heading));
  WriteCsvLine(bytes, fields);
  for (std::size_t i = 0; i < rows; ++i) {
    fields.clear();
    for (const Series* series : columns) {
      const double value = (state.*series->history).at(i);
      fields.emplace_back(series->input && displacementInput
                              ? ShownInput(ExcitationKind::SteadyDisplacement, value, state.SteadyOmega)
                              : value);
    }
    WriteCsvLine(bytes, fields);
  }
  return bytes;
}

}  // namespace sway
