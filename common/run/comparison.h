// Earlier runs kept beside the current one, and what a legend says differs.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/messages/message.h"
#include "common/run/control_texts.h"
#include "common/run/excitation.h"

namespace sway {

// At most this many earlier runs are drawn behind the current one.
inline constexpr std::size_t kMostEarlierRuns = 3;

// One typed input a legend may name: its box, its symbol (or, without one,
// its word from the catalog), its unit, and the action it belongs to (none:
// every run reads it). A box of the building also changes the natural period.
struct ComparedBox {
  const char* control;
  const char* symbol;  // nullptr: the word names it
  MessageKey word;
  const char* unit;
  std::optional<ExcitationKind> action;
  bool building = false;
};

// What a run was given, as a legend compares it.
struct RunInputs {
  ControlTexts texts;
  ExcitationKind kind = ExcitationKind::InitialDisplacement;
  std::string record;            // the earthquake record's file path
  std::vector<double> periods;   // the natural periods the run computed, s
};

// An earlier run as the display draws it: its inputs and its graphed
// histories as they were shown (the table's graphed series in order, each
// step's value), on its own time step.
struct EarlierRun {
  RunInputs inputs;
  double timeStep = 0;
  std::vector<std::vector<double>> graphed;
};

// What the earlier run had that the current one has not, in the boxes'
// order: each differing input "symbol = value unit" (its value as the earlier
// run read it), the natural periods after a change of the building (rounded
// to the millisecond, periodSymbols naming them), the external action when it
// differs (an earthquake record by its file name, also when only the file
// differs); "同じ入力" when nothing does. The parts are joined by the
// catalog's separator, so the legend is said again in another language.
Message NameDifferences(std::span<const ComparedBox> boxes, std::span<const char* const> periodSymbols,
                        const RunInputs& earlier, const RunInputs& current);

// The runs kept newest first, the one just made earlier put in front and the
// oldest beyond the bound let go.
void KeepEarlierRun(std::vector<EarlierRun>& runs, EarlierRun run);

}  // namespace sway
