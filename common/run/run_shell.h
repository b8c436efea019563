// What every run shares around its own integration: it builds its histories
// in its room and places them into the state's only once every step is
// computed, so a refused run leaves the earlier results as they were.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "common/run/excitation.h"
#include "common/messages/outcome.h"
#include "common/run/run_checks.h"

namespace sway {

using History = std::vector<double>;  // one value per step, index = step number

// Which places of a history a run leaves as what: [0, written) as the run
// computed them, [first, last) set to +0 (first >= written), every other
// place as it was, so a short run leaves what a longer earlier one wrote
// beyond its clearing.
struct Clearing {
  std::size_t written = 0;
  std::size_t first = 0, last = 0;
};

inline constexpr std::size_t kZeroTailUnknown = static_cast<std::size_t>(-1);

// Room in which a run builds its histories: the state's histories as they
// were before the last run, the run's places written over them. A committed
// run swaps each with the state's, so a refused run leaves the state's as
// they were and an accepted one copies nothing but what the two runs before
// did not share. It stays with the state between runs. Only the room's
// knowledge of the state's histories belongs to the state: a copy carries
// it beside the histories it describes, and any two rooms compare equal. The
// knowledge counts on runs being the only writers of the state's histories.
template <std::size_t N>
struct RunRoom {
  std::array<History, N> histories;  // each of the state's size once a run has readied it
  // From zeroFrom[h] on, the state's history h holds +0 at every place.
  std::array<std::size_t, N> zeroFrom = FilledWith(kZeroTailUnknown);
  // From sameFrom[h] on, the room's history h holds the state's values, bit for bit.
  std::array<std::size_t, N> sameFrom{};

  RunRoom() = default;
  RunRoom(const RunRoom& other) : zeroFrom(other.zeroFrom) {}
  RunRoom& operator=(const RunRoom& other) {
    zeroFrom = other.zeroFrom;
    Release();  // what the room held was an earlier state's
    return *this;
  }
  RunRoom(RunRoom&&) = default;
  RunRoom& operator=(RunRoom&&) = default;
  bool operator==(const RunRoom&) const { return true; }

  // The state's histories are all +0, as a new state's are.
  void KnowAllZero() { zeroFrom.fill(0); }
  // Gives the room's memory back; the knowledge stays, as the histories do.
  void Release() { histories = {}; }

 private:
  static constexpr std::array<std::size_t, N> FilledWith(std::size_t value) {
    std::array<std::size_t, N> values{};
    values.fill(value);
    return values;
  }
};

// Readies a room's history for a run that writes its places [0, span): a
// room without the state's history (a new, copied or idle state) takes a
// copy of its places before the +0 tail, which it neither reads nor holds in
// memory (a page read is a page kept). zeroFrom as in PlaceRun.
void ReadyRoomHistory(History& room, const History& kept, std::size_t span, std::size_t& zeroFrom,
                      std::size_t& sameFrom);

// The run's places into the state's history and the clearing after them.
// With a room of the state's size the two are swapped, the room first made
// the state's beyond the run's places; otherwise the run's places are copied
// in. zeroFrom is where the state's +0 tail starts (kZeroTailUnknown when not
// known: it is then found first); sameFrom as the room keeps it.
void PlaceRun(History& kept, History& room, Clearing clearing, std::size_t& zeroFrom, std::size_t& sameFrom);

// A program's histories named once, in the order of its room.
template <class State, std::size_t N>
using HistoryFields = std::array<History State::*, N>;

// The room's place of a history; N for one that is not among the fields.
template <class State, std::size_t N>
constexpr std::size_t SlotOf(const HistoryFields<State, N>& fields, History State::*history) {
  for (std::size_t s = 0; s < N; ++s)
    if (fields[s] == history) return s;
  return N;
}

// Readies the room for a run that writes places [0, spans[h]) of each history.
template <class State, std::size_t N>
void ReadyRoom(const State& state, const HistoryFields<State, N>& fields, RunRoom<N>& room,
               const std::array<std::size_t, N>& spans) {
  for (std::size_t h = 0; h < N; ++h)
    ReadyRoomHistory(room.histories[h], state.*fields[h], spans[h], room.zeroFrom[h], room.sameFrom[h]);
}

// The run's histories into the state's, each with its clearing.
template <class State, std::size_t N>
void PlaceRuns(State& state, const HistoryFields<State, N>& fields, RunRoom<N>& room,
               const std::array<Clearing, N>& clearings) {
  for (std::size_t h = 0; h < N; ++h)
    PlaceRun(state.*fields[h], room.histories[h], clearings[h], room.zeroFrom[h], room.sameFrom[h]);
}

// Gives the memory of a history's trailing zeros back to the system, whole
// pages of it; they read as 0 still, and a later write takes a fresh page.
// Most of a history lies beyond the longest run so far and is all zeros.
void ReturnZeroTail(History& history);

template <class State, std::size_t N>
void ReturnZeroTails(State& state, const HistoryFields<State, N>& fields) {
  for (History State::*history : fields) ReturnZeroTail(state.*history);
}

// What a program idle between runs can give back: its room and the pages of
// its histories' zero tails.
template <class State, std::size_t N>
void ReturnIdleMemory(State& state, const HistoryFields<State, N>& fields) {
  state.Room.Release();
  ReturnZeroTails(state, fields);
}

// A running peak over steps 1 to StepCount - 1 (step 0 is the state the run
// starts from), raised only by a strictly larger magnitude.
inline void RaisePeak(double& peak, double value) { peak = std::max(peak, std::fabs(value)); }

// The running peaks of a run, one per history in the room's order.
template <std::size_t N>
using Peaks = std::array<double, N>;

// Each peak into the state field its series names (those without one have none).
template <class State, class Series, std::size_t N>
void TakePeaks(State& state, const std::array<Series, N>& table, const Peaks<N>& peaks) {
  for (std::size_t s = 0; s < N; ++s)
    if (table[s].peak) state.*table[s].peak = peaks[s];
}

// The one place a run's record is read from its file: the wave dialog's
// folder and name, read with its component, unit and scale and held to what a
// run holds as its cut-to-fit box says. Only an earthquake run with a chosen
// name reads; read keeps the record the ground points to.
RunGround ReadRunGround(ExcitationKind kind, const WaveSelection& selection, GroundRecord& read);

// The ground's samples for the plan: the record's refusal, or its samples.
Outcome TakeRunGround(const RunGround& ground, std::span<const double>& samples);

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
// room, with the running peaks) and commit (place and take; it cannot fail).
template <class State, class Inputs, class Plan, std::size_t N>
struct RunStages {
  Outcome (*plan)(State&, const Inputs&, ExcitationKind, const RunGround&, const RunOptions&, Plan&);
  void (*commitMissingWave)(State&, Plan&);
  Outcome (*integrate)(State&, Plan&, ExcitationKind, Peaks<N>&);
  RunResult (*commit)(State&, Plan&, ExcitationKind, const Peaks<N>&, const RunOptions&);
};

// A run through its stages: a failure leaves the state as it was, but for
// the missing wave's commit.
template <class State, class Inputs, class Plan, std::size_t N>
RunResult RunTransaction(const RunStages<State, Inputs, Plan, N>& stages, State& state, const Inputs& inputs,
                         ExcitationKind kind, const RunGround& ground, const RunOptions& options) {
  Plan plan;
  if (Outcome planned = stages.plan(state, inputs, kind, ground, options, plan); !planned)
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

// A run on the wave dialog's choice: its file read here, the one place a run
// reads, then the program's run on the record (its RunOnGround, found beside
// its state).
template <class State, class Inputs>
RunResult RunAnalysis(State& state, const Inputs& inputs, ExcitationKind kind, const WaveSelection& selection,
                      const RunOptions& options = {}) {
  GroundRecord read;
  return RunOnGround(state, inputs, kind, ReadRunGround(kind, selection, read), options);
}

}  // namespace sway
