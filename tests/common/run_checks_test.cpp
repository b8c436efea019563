// Step count and animation interval, and what they refuse.
#include <gtest/gtest.h>

#include <limits>

#include "common/run/run_checks.h"

// The cases follow duration / timeStep + 2, rounded with ties to even: 10 / 0.01 + 2 = 1002.
// 327.65 gives 32767, the largest count accepted, while 327.66 gives 32768 and is refused, as is a
// count of 0 or less.
TEST(ComputeStepCount, RoundsOrRefuses) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double duration, timeStep;
    int expected;           // 0: refused
    const char* cause;
  } cases[] = {
      {10, 0.01, 1002, nullptr},
      {0, 0.01, 2, nullptr},
      {0.005, 0.01, 2, nullptr},          // 2.5 ties to the even 2
      {0.015, 0.01, 4, nullptr},          // 3.5 ties to 4
      {327.65, 0.01, 32767, nullptr},
      {10, 0, 0, sway::cause::kZeroTimeStep},
      {327.66, 0.01, 0, sway::cause::kTooManySteps},
      {-10, 0.01, 0, sway::cause::kNoSteps},
      {-0.02, 0.01, 0, sway::cause::kNoSteps},  // exactly 0 steps
      {-0.015, 0.01, 0, sway::cause::kNoSteps},  // 0.5 ties to 0
      {inf, 0.01, 0, sway::cause::kInputTooLarge},
  };
  for (const auto& c : cases) {
    const auto result = sway::ComputeStepCount(c.duration, c.timeStep);
    if (c.cause == nullptr) {
      EXPECT_TRUE(result.outcome.ok) << c.duration << " / " << c.timeStep;
      EXPECT_EQ(result.stepCount, c.expected) << c.duration << " / " << c.timeStep;
    } else {
      EXPECT_FALSE(result.outcome.ok) << c.duration << " / " << c.timeStep;
      EXPECT_EQ(result.outcome.message, c.cause);
      EXPECT_EQ(result.outcome.title, "解析不能");
      EXPECT_EQ(result.outcome.icon, sway::MessageIcon::Warning);
    }
  }
}

// The cases follow timeStep * perSecond, rounded with ties to even and then raised to at least 1:
// 0.01 * 2500 = 25, while 0.0002 * 2500 = 0.5 ties to 0 and becomes 1. The product 1e6 * 2500 =
// 2.5e9 is beyond a 32-bit int and is refused instead of clamped.
TEST(ComputeTimerInterval, ClampsBelowOneAndRefusesBeyondRange) {
  const struct {
    double timeStep, perSecond;
    int expected;  // 0: refused
  } cases[] = {
      {0.01, 2500, 25}, {0.01, 500, 5}, {0.0001, 500, 1}, {0.0002, 2500, 1},
      {0.0, 2500, 1},   {1e6, 2500, 0}, {0.0030, 500, 2},  // 1.5 ties to 2
  };
  // A time step of 0 is accepted here and gives 1, though the step count refuses it.
  for (const auto& c : cases) {
    const auto result = sway::ComputeTimerInterval(c.timeStep, c.perSecond);
    EXPECT_EQ(result.outcome.ok, c.expected != 0) << c.timeStep;
    if (c.expected != 0) {
      EXPECT_EQ(result.milliseconds, c.expected) << c.timeStep;
    }
  }
}
