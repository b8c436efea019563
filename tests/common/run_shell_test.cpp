// The run's shared shell: the clearing a run starts from, the exchange and the peaks.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/run/input_table.h"
#include "common/run/run_shell.h"

namespace sway {
namespace {

TEST(PlaceRun, CopiesTheRunsPlacesClearsTheRangeAndKeepsTheRest) {
  struct Case {
    Clearing clearing;
    History kept;
    std::size_t zeroFrom;  // as the room knew it before
    History expected;
    std::size_t expectedZeroFrom;
  } const cases[] = {
      {{2, 2, 4}, {1, 2, 3, 4, 5}, 5, {7, 8, 0, 0, 5}, 5},
      {{0, 0, 5}, {1, 2, 3, 4, 5}, 5, {0, 0, 0, 0, 0}, 0},
      {{2, 2, 2}, {1, 2, 3, 4, 5}, 5, {7, 8, 3, 4, 5}, 5},  // nothing cleared: the later places kept
      {{0, 1, 9}, {1, 2, 3, 4, 5}, 5, {1, 0, 0, 0, 0}, 1},  // a range past the end stops there
      {{2, 3, 5}, {1, 2, 3, 4, 5}, 5, {7, 8, 3, 0, 0}, 3},  // places between the run's and the clearing kept
      {{1, 1, 4}, {1, 2, 3, 0, 0}, 3, {7, 0, 0, 0, 0}, 1},  // a shorter run after a longer one
      {{2, 2, 4}, {1, 0, 0, 0, 0}, 1, {7, 8, 0, 0, 0}, 2},  // a longer run after a shorter one
      {{1, 1, 3}, {1, 2, 0, 0, 5}, 5, {7, 0, 0, 0, 5}, 5},  // a value beyond the clearing is not +0
      {{1, 1, 4}, {1, 2, 0, -0.0, 0}, kZeroTailUnknown, {7, 0, 0, 0, 0}, 1},  // unknown: found by the bits
  };
  // The run's places alone (copied in) and in a room of the state's size
  // holding an earlier state's values beyond them (swapped in).
  for (const bool swapped : {false, true}) {
    for (const Case& c : cases) {
      History kept = c.kept;
      History room{7, 8};
      std::size_t sameFrom = 0;
      if (swapped) {
        room = History{9, 9, 9, 9, 9};
        sameFrom = 5;  // nothing of the room is known to be the state's
        std::size_t zeroFrom = c.zeroFrom;
        ReadyRoomHistory(room, kept, 2, zeroFrom, sameFrom);
        room[0] = 7, room[1] = 8;
      }
      std::size_t zeroFrom = c.zeroFrom;
      PlaceRun(kept, room, c.clearing, zeroFrom, sameFrom);
      const auto at = ::testing::Message() << (swapped ? "swapped " : "copied ") << c.clearing.written << " "
                                           << c.clearing.first << ".." << c.clearing.last;
      EXPECT_EQ(kept, c.expected) << at;
      EXPECT_FALSE(std::signbit(kept[3])) << at;
      EXPECT_EQ(zeroFrom, c.expectedZeroFrom) << at;
      if (!swapped) continue;
      // The room, now the state before the run, matches the new state from sameFrom on.
      ASSERT_EQ(room.size(), kept.size()) << at;
      for (std::size_t i = sameFrom; i < kept.size(); ++i) EXPECT_EQ(room[i], kept[i]) << at << " place " << i;
    }
  }
}

struct TwoHistories {
  History a, b;
  RunRoom<2> Room;
};

TEST(PlaceRuns, SwapsTheRoomsHistoriesWithTheStatesAndKeepsTheRoomInStepForTheNextRun) {
  TwoHistories state{{1, 1, 1, 1}, {2, 2, 2, 2}, {}};
  const HistoryFields<TwoHistories, 2> fields{&TwoHistories::a, &TwoHistories::b};
  // Runs of 3, 1 and 2 places; a's places after the run kept, b cleared to its end.
  const std::array<std::size_t, 3> runs{3, 1, 2};
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::size_t n = runs[r];
    ReadyRoom(state, fields, state.Room, {n, n});
    for (std::size_t i = 0; i < n; ++i) {
      state.Room.histories[0][i] = 10.0 * static_cast<double>(r + 1) + static_cast<double>(i);
      state.Room.histories[1][i] = -1.0;
    }
    const double* room = state.Room.histories[0].data();
    const double* kept = state.a.data();
    PlaceRuns(state, fields, state.Room, {Clearing{n, n, n}, Clearing{n, n, 4}});
    EXPECT_EQ(state.a.data(), room) << "swapped in, not copied";
    EXPECT_EQ(state.Room.histories[0].data(), kept);
  }
  EXPECT_EQ(state.a, (History{30, 31, 12, 1}));
  EXPECT_EQ(state.b, (History{-1, -1, 0, 0}));
  EXPECT_EQ(state.Room.zeroFrom[1], 2u);
}

TEST(RunRoom, ACopyCarriesTheKnowledgeAndTakesTheStatesHistoriesAfresh) {
  TwoHistories state{{1, 2, 0, 0}, {3, 0, 0, 0}, {}};
  const HistoryFields<TwoHistories, 2> fields{&TwoHistories::a, &TwoHistories::b};
  ReadyRoom(state, fields, state.Room, {1, 1});
  EXPECT_EQ(state.Room.histories[0], state.a) << "a room without the state's histories copies them";
  state.Room.zeroFrom = {2, 1};

  TwoHistories copy = state;
  EXPECT_TRUE(copy.Room.histories[0].empty()) << "a copy carries the knowledge, not the memory";
  EXPECT_EQ(copy.Room.zeroFrom[0], 2u);
  EXPECT_TRUE(copy.Room == state.Room);
  TwoHistories other{{5, 5, 5, 5}, {5, 5, 5, 5}, {}};
  ReadyRoom(other, fields, other.Room, {1, 1});
  other = state;
  EXPECT_TRUE(other.Room.histories[0].empty()) << "a room kept for other histories is not taken for these";

  state.Room.Release();
  EXPECT_EQ(state.Room.histories[0].capacity(), 0u);
  EXPECT_EQ(state.Room.zeroFrom[0], 2u) << "the histories it describes stay";
}

// Pages of a history in memory, from the place given to the end.
std::size_t ResidentPagesFrom(const History& history, std::size_t place) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto from = reinterpret_cast<std::uintptr_t>(history.data() + place) / page * page;
  const auto to = reinterpret_cast<std::uintptr_t>(history.data() + history.size());
  std::vector<unsigned char> resident((to - from + page - 1) / page);
  if (mincore(reinterpret_cast<void*>(from), to - from, resident.data()) != 0) return resident.size();
  std::size_t count = 0;
  for (const unsigned char flags : resident) count += flags & 1;
  return count;
}

TEST(ReturnZeroTail, GivesBackThePagesOfTheTrailingZerosAndChangesNoValue) {
  constexpr std::size_t kSize = 50001;
  struct Case {
    const char* name;
    std::size_t lastWritten;  // places after it hold +0
    double last;
  } const cases[] = {
      {"a short run", 1000, 2.5},
      {"a negative zero keeps its sign and its page", 30000, -0.0},  // moved to a page's first place below
      {"nothing written", 0, 0.0},
      {"written to the end", kSize - 1, 1e-300},
  };
  for (const Case& c : cases) {
    History history(kSize, 0.0);
    std::size_t lastWritten = c.lastWritten;
    if (std::signbit(c.last))
      while (reinterpret_cast<std::uintptr_t>(history.data() + lastWritten) % sysconf(_SC_PAGESIZE) != 0) ++lastWritten;
    for (std::size_t k = 1; k < lastWritten; ++k) history[k] = static_cast<double>(k) * 0.001;
    history[lastWritten] = c.last;
    const History before = history;
    ReturnZeroTail(history);
    // Before anything reads the released places again (a read maps them anew): at most the page
    // after the last written place's and the one the vector's end shares with what follows stay.
    const std::size_t placesPerPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) / sizeof(double);
    const std::size_t keptFrom = std::min(lastWritten + placesPerPage, kSize - 1);
    EXPECT_LE(ResidentPagesFrom(history, keptFrom), 1u) << c.name;
    ASSERT_EQ(history.size(), kSize) << c.name;
    for (std::size_t k = 0; k < kSize; ++k)
      ASSERT_EQ(std::bit_cast<std::uint64_t>(history[k]), std::bit_cast<std::uint64_t>(before[k])) << c.name << " " << k;
  }
}

TEST(Peaks, RiseOnlyWithALargerMagnitudeAndGoWhereTheSeriesSays) {
  double peak = 0.0;
  for (double value : {3.0, -4.0, 2.0, 4.0}) RaisePeak(peak, value);
  EXPECT_EQ(peak, 4.0);

  struct State {
    double a = -1, b = -1;
  } state;
  struct Row {
    double State::*peak;
  };
  const std::array<Row, 3> table{{{nullptr}, {&State::a}, {&State::b}}};
  TakePeaks(state, table, Peaks<3>{9.0, 2.0, 5.0});
  EXPECT_EQ(state.a, 2.0);
  EXPECT_EQ(state.b, 5.0);
}

struct Typed {
  double k = 0, m = 0;
};
constexpr InputBox<Typed> kBoxes[] = {{"txtK", "300", &Typed::k}, {"txtM", "1e5", &Typed::m}};

TEST(InputTable, ReadsEachBoxIntoItsNumberAndAMissingBoxAsZero) {
  const Typed startup = ReadInputs<Typed>(kBoxes, StartupTexts<Typed>(kBoxes));
  EXPECT_EQ(startup.k, 300.0);
  EXPECT_EQ(startup.m, 100000.0);
  const Typed typed = ReadInputs<Typed>(kBoxes, {{"txtK", " 12.5kN"}});
  EXPECT_EQ(typed.k, 12.5);
  EXPECT_EQ(typed.m, 0.0);
  EXPECT_STREQ(BoxFor<Typed>(kBoxes, &Typed::m).name, "txtM");
}

}  // namespace
}  // namespace sway
