// What every run shares around its own integration: it builds its histories
// in scratch room and exchanges them with the state's only once every step
// is computed, so a refused run leaves the earlier results as they were.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "common/excitation.h"
#include "common/outcome.h"
#include "common/run_checks.h"

namespace sway {

using History = std::vector<double>;  // one value per step, index = step number

// Room in which a run builds its histories before they replace the state's
// own; it lives in the run's plan, so it is freed when the run ends and a
// state between runs holds its histories once.
template <std::size_t N>
struct HistoryScratch {
  std::array<History, N> histories;
  std::vector<double> wave;  // a record as read, before the run lays it on its steps
};

// Which places of each history a run clears before it steps: [first, last) is
// set to 0 and every place from last on keeps the state's value, so a short
// run leaves what a longer earlier one wrote beyond the cleared range. The
// places before first keep theirs too, unless the run writes every one of
// them (leftToRun), when copying them would only cost time.
struct Clearing {
  std::size_t first = 0, last = 0;
  bool leftToRun = false;
};

// A copy of the state's history of the given size with the clearing applied;
// places beyond a shorter history read as 0.
void ClearedCopy(const History& old, History& fresh, std::size_t size, Clearing clearing);

// A program's histories named once, in the order of its scratch room.
template <class State, std::size_t N>
using HistoryFields = std::array<History State::*, N>;

// The scratch room's place of a history; N for one that is not among the fields.
template <class State, std::size_t N>
constexpr std::size_t SlotOf(const HistoryFields<State, N>& fields, History State::*history) {
  for (std::size_t s = 0; s < N; ++s)
    if (fields[s] == history) return s;
  return N;
}

// Each history of the state as the run begins, into the scratch room.
template <class State, std::size_t N>
void StartFromCleared(const State& state, const HistoryFields<State, N>& fields, HistoryScratch<N>& scratch,
                      std::size_t size, const std::array<Clearing, N>& clearings) {
  for (std::size_t h = 0; h < N; ++h) ClearedCopy(state.*fields[h], scratch.histories[h], size, clearings[h]);
}

// Gives the memory of a history's trailing zeros back to the system, whole
// pages of it; they read as 0 still, and a later write takes a fresh page.
// Most of a history lies beyond the longest run so far and is all zeros.
void ReturnZeroTail(History& history);

template <class State, std::size_t N>
void ReturnZeroTails(State& state, const HistoryFields<State, N>& fields) {
  for (History State::*history : fields) ReturnZeroTail(state.*history);
}

// The run's histories into the state, the state's old ones into the room.
template <class State, std::size_t N>
void Exchange(State& state, const HistoryFields<State, N>& fields, HistoryScratch<N>& scratch) {
  for (std::size_t h = 0; h < N; ++h) (state.*fields[h]).swap(scratch.histories[h]);
}

// A running peak over steps 1 to StepCount - 1 (step 0 is the state the run
// starts from), raised only by a strictly larger magnitude.
inline void RaisePeak(double& peak, double value) { peak = std::max(peak, std::fabs(value)); }

// The running peaks of a run, one per history in the scratch room's order.
template <std::size_t N>
using Peaks = std::array<double, N>;

// Each peak into the state field its series names (those without one have none).
template <class State, class Series, std::size_t N>
void TakePeaks(State& state, const std::array<Series, N>& table, const Peaks<N>& peaks) {
  for (std::size_t s = 0; s < N; ++s)
    if (table[s].peak) state.*table[s].peak = peaks[s];
}

struct RunOptions {
  bool animate = false;  // chkPicture ticked: the run prepares the animation and its timer
  // Asked once the plan has passed every check and the steps are computed in
  // the scratch room, before anything is shown or kept (the stability
  // question): false stops the run with the state as it was.
  std::function<bool()> proceed = nullptr;
  // The same question told whether the response overflowed, so that it can
  // say beforehand that the run will stop; asked instead of proceed when set.
  std::function<bool(bool responseDiverges)> proceedKnowing = nullptr;
};

struct RunResult : Outcome {
  int TimerIntervalMs = 0;  // the animation timer's interval, ms (at least 1 when it can run)
  bool declined = false;    // proceed said no: a failure with nothing to tell
};

inline RunResult Failed(Outcome outcome) {
  RunResult result;
  static_cast<Outcome&>(result) = std::move(outcome);
  return result;
}

// The four stages of a program's run. Plan: every check, the step count, the
// wave and the interval, before any history is touched; it sets waveMissing
// for an earthquake run without a chosen wave. Then either the missing-wave
// commit (what the run took in before it stopped) or integrate (into the
// scratch room, with the running peaks) and commit (exchange and take; it
// cannot fail).
template <class State, class Inputs, class Plan, std::size_t N>
struct RunStages {
  Outcome (*plan)(State&, const Inputs&, ExcitationKind, const WaveSelection&, const RunOptions&, Plan&);
  void (*commitMissingWave)(State&, Plan&);
  Outcome (*integrate)(State&, Plan&, ExcitationKind, Peaks<N>&);
  RunResult (*commit)(State&, Plan&, ExcitationKind, const Peaks<N>&, const RunOptions&);
};

// A run through its stages: a failure leaves the state as it was, but for
// the missing wave's commit.
template <class State, class Inputs, class Plan, std::size_t N>
RunResult RunTransaction(const RunStages<State, Inputs, Plan, N>& stages, State& state, const Inputs& inputs,
                         ExcitationKind kind, const WaveSelection& selection, const RunOptions& options) {
  Plan plan;
  if (Outcome planned = stages.plan(state, inputs, kind, selection, options, plan); !planned)
    return Failed(std::move(planned));
  if (plan.waveMissing) {
    stages.commitMissingWave(state, plan);
    return Failed(NoWaveChosen());
  }
  // The steps go into the scratch room only, so computing them before the
  // question changes nothing a No would have to undo.
  Peaks<N> peaks{};
  Outcome integrated = stages.integrate(state, plan, kind, peaks);
  const bool declined = options.proceedKnowing ? !options.proceedKnowing(!integrated)
                        : options.proceed       ? !options.proceed()
                                                : false;
  if (declined) {
    RunResult refused = Failed(Outcome::Failure({}, {}));
    refused.declined = true;
    return refused;
  }
  if (!integrated) return Failed(std::move(integrated));
  return stages.commit(state, plan, kind, peaks, options);
}

}  // namespace sway
