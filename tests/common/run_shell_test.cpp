// The run's shared shell: the clearing a run starts from, the exchange and the peaks.
#include <gtest/gtest.h>

#include <vector>

#include "common/input_table.h"
#include "common/run_shell.h"

namespace sway {
namespace {

TEST(ClearedCopy, ZeroesTheRangeAndKeepsTheRestOfTheOldHistory) {
  const History old{1, 2, 3, 4, 5};
  struct Case {
    Clearing clearing;
    std::size_t size;
    History expected;
  } const cases[] = {
      {{1, 4}, 5, {1, 0, 0, 0, 5}},
      {{0, 5}, 5, {0, 0, 0, 0, 0}},
      {{5, 5}, 5, {1, 2, 3, 4, 5}},        // nothing cleared: a full copy
      {{2, 3}, 7, {1, 2, 0, 4, 5, 0, 0}},  // beyond a shorter history reads as 0
      {{1, 9}, 3, {1, 0, 0}},              // a range past the end stops there
      {{2, 4, true}, 5, {9, 9, 0, 0, 5}},  // places the run writes itself are left as they were
  };
  for (const Case& c : cases) {
    History fresh{9, 9, 9, 9, 9, 9, 9, 9, 9};  // room left by an earlier run
    ClearedCopy(old, fresh, c.size, c.clearing);
    EXPECT_EQ(fresh, c.expected) << c.clearing.first << ".." << c.clearing.last;
  }
}

struct TwoHistories {
  History a, b;
};

TEST(Exchange, HandsTheRunsHistoriesToTheStateAndTheOldOnesToTheRoom) {
  TwoHistories state{{1, 1}, {2, 2}};
  const HistoryFields<TwoHistories, 2> fields{&TwoHistories::a, &TwoHistories::b};
  HistoryScratch<2> scratch;
  StartFromCleared(state, fields, scratch, 3, {Clearing{0, 1}, Clearing{1, 3}});
  EXPECT_EQ(scratch.histories[0], (History{0, 1, 0}));
  EXPECT_EQ(scratch.histories[1], (History{2, 0, 0}));
  scratch.histories[0][2] = 7;
  Exchange(state, fields, scratch);
  EXPECT_EQ(state.a, (History{0, 1, 7}));
  EXPECT_EQ(state.b, (History{2, 0, 0}));
  EXPECT_EQ(scratch.histories[0], (History{1, 1}));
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
