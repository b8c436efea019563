// The run's shared shell: the clearing a run starts from, the exchange and the peaks.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/run/input_table.h"
#include "common/run/run_shell.h"

namespace sway {
namespace {

TEST(PlaceRun, CopiesTheRunsPlacesClearsTheRangeAndKeepsTheRest) {
  const History run{7, 8};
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
  for (const Case& c : cases) {
    History kept = c.kept;
    std::size_t zeroFrom = c.zeroFrom;
    PlaceRun(kept, run, c.clearing, zeroFrom);
    const auto at = ::testing::Message() << c.clearing.written << " " << c.clearing.first << ".." << c.clearing.last;
    EXPECT_EQ(kept, c.expected) << at;
    EXPECT_FALSE(std::signbit(kept[3])) << at;
    EXPECT_EQ(zeroFrom, c.expectedZeroFrom) << at;
  }
}

struct TwoHistories {
  History a, b;
  RunRoom<2> Room;
};

TEST(PlaceRuns, PutsTheRoomsHistoriesIntoTheStateAndLeavesTheRoomForTheNextRun) {
  TwoHistories state{{1, 1, 1}, {2, 2, 2}, {}};
  const HistoryFields<TwoHistories, 2> fields{&TwoHistories::a, &TwoHistories::b};
  SizeRoom(state.Room, {2, 1});
  state.Room.histories[0] = {5, 6};
  state.Room.histories[1] = {9};
  const double* room = state.Room.histories[0].data();
  PlaceRuns(state, fields, state.Room, {Clearing{2, 2, 2}, Clearing{1, 1, 3}});
  EXPECT_EQ(state.a, (History{5, 6, 1}));
  EXPECT_EQ(state.b, (History{9, 0, 0}));
  EXPECT_EQ(state.Room.zeroFrom[1], 1u);
  SizeRoom(state.Room, {2, 1});
  EXPECT_EQ(state.Room.histories[0].data(), room) << "the next run of the same steps reuses the room";
}

TEST(RunRoom, KeepsItsMemoryForTheLastRunsAndGivesBackWhatFarExceedsThem) {
  constexpr std::size_t kLong = 30000, kShort = 1000;
  RunRoom<1> room;
  SizeRoom(room, {kLong});
  EXPECT_EQ(room.histories[0].size(), kLong);
  for (int run = 0; run < 3; ++run) {
    SizeRoom(room, {kShort});
    EXPECT_EQ(room.histories[0].size(), kShort);
    EXPECT_GE(room.histories[0].capacity(), kLong) << "a long run among the last ones: kept for the next";
  }
  SizeRoom(room, {kShort});
  EXPECT_LT(room.histories[0].capacity(), kLong) << "only short runs lately: cut down";
  EXPECT_EQ(room.histories[0].size(), kShort);

  room.zeroFrom = {7};
  const RunRoom<1> copy = room;
  EXPECT_TRUE(copy.histories[0].empty()) << "a copy carries the knowledge, not the memory";
  EXPECT_EQ(copy.zeroFrom[0], 7u);
  EXPECT_TRUE(copy == room);
  room.Release();
  EXPECT_EQ(room.histories[0].capacity(), 0u);
  EXPECT_EQ(room.zeroFrom[0], 7u) << "the histories it describes stay";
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
