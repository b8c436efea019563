// A check shared by both programs' run tests: the room a run keeps for the next.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/run/excitation.h"

namespace sway::testing {

// The room a run keeps for the next knows where the histories are already
// 0: through runs of every length, a refusal and a stop for a missing wave,
// each run leaves the histories as a state that forgot it, and looks, does.
// with(key, text) gives the start-up texts with one box retyped (key null:
// as they start); longWave runs on beyond a 5 s run's steps; missingWave
// names no file; fields are the program's histories, dis one of them;
// expectSame(state, before) checks that a refusal left the state as it was.
// Gives the state the last run left.
template <typename State, typename With, typename Fields, typename ExpectSame>
State ExpectKeptRoomLeavesTheHistoriesAsAFreshLookWould(With with, const WaveSelection& longWave,
                                                        const WaveSelection& missingWave, const Fields& fields,
                                                        History State::*dis, ExpectSame expectSame) {
  const ExcitationKind steady = ExcitationKind::SteadyAcceleration, wave = ExcitationKind::EarthquakeWave;
  struct Turn {
    ExcitationKind kind;
    const char* key;
    const char* text;
    WaveSelection wave;
    bool ok;
  } const turns[] = {
      {steady, "txtTl", "30", {}, true},
      {steady, nullptr, nullptr, {}, true},
      {steady, "txtTs", "0", {}, false},
      {wave, "txtTl", "5", longWave, true},
      {ExcitationKind::InitialDisplacement, "txtTl", "3", {}, true},
      {wave, "txtTl", "20", missingWave, false},
      {steady, "txtTl", "20", {}, true},
  };
  State state;
  for (const Turn& turn : turns) {
    const auto texts = with(turn.key, turn.text);
    SCOPED_TRACE(texts.at("txtTl"));
    State looked = state;
    looked.Room = {};  // where the zeros start is found by looking
    const State before = state;
    EXPECT_EQ(RunAnalysis(state, texts, turn.kind, turn.wave).ok, turn.ok);
    EXPECT_EQ(RunAnalysis(looked, texts, turn.kind, turn.wave).ok, turn.ok);
    for (History State::*history : fields) EXPECT_TRUE(state.*history == looked.*history);
    if (turn.kind != wave && !turn.ok) expectSame(state, before);
  }
  EXPECT_TRUE(std::all_of((state.*dis).begin() + 2002, (state.*dis).end(), [](double v) { return v == 0.0; }));
  return state;
}

}  // namespace sway::testing
