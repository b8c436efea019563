// The stability question before a run, the method's period error and the
// difference readout of the display.
#include "common/exact/method_accuracy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

#include "common/exact/exact_solutions.h"
#include "support/tolerance.h"

namespace sway {
namespace {

using sway::testing::Near;

// A negative step (a run backwards in time) is judged by its size.
TEST(CheckStability, WarnsOnlyAboveTheLimit) {
  struct Case {
    double timeStep, period;
    bool warns;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The ratio of step to period decides: 0.0552 / 0.1 = 0.552 warns although the step is small. A
  // ratio exactly at the limit passes. A zero or NaN period gives no warning, as there is no
  // usable ratio.
  const Case cases[] = {{0.55, 1.0, false}, {kStabilityLimit, 1.0, false},
                        {0.552, 1.0, true}, {0.0552, 0.1, true},
                        {5.0, 1.0, true},   {0.0, 1.0, false},
                        {-0.6, 1.0, true}, {0.6, 0.0, false},
                        {0.6, nan, false}};
  for (const Case& c : cases)
    EXPECT_EQ(CheckStability(c.timeStep, c.period, "固有周期").has_value(), c.warns)
        << "dt " << c.timeStep << " T " << c.period;
}

TEST(CheckStability, NamesTheRatioTheLimitAndTheDivergence) {
  const std::optional<StabilityWarning> warning = CheckStability(0.15, 0.25, "二次固有周期");
  ASSERT_TRUE(warning);
  EXPECT_TRUE(Near(warning->ratio, 0.6, 1e-15));
  // The space after 0.6 and after 0.5513 is part of the search, so extra digits in either number
  // would fail.
  for (const char* part : {"Δt/T = 0.6 ", "安定限界 0.5513 ", "解が発散します", "二次固有周期 T = 0.25 s",
                           "Δt = 0.15 s", "実行しますか？"})
    EXPECT_NE(warning->message.find(part), std::string::npos) << part << " in " << warning->message;
  EXPECT_FALSE(warning->title.empty());
}

// For small steps the lengthening is W^2 / 24 (W = w dt); at the limit the
// computed motion turns every step, T' = 2 dt; beyond it there is no period.
TEST(MethodPeriodError, FromSmallStepsToTheLimit) {
  // With a period of 1 s, W is about 0.00628, so the expected lengthening is about 1.64e-6.
  const double w = 2.0 * std::numbers::pi * 0.001;
  EXPECT_TRUE(Near(*MethodPeriodError(0.001, 1.0), w * w / 24.0, 1e-4));
  // The step is the limit times the period, so T'/T - 1 = 2 * 0.5513 - 1, about 0.1026.
  EXPECT_TRUE(Near(*MethodPeriodError(0.02 * kStabilityLimit, 0.02), 2.0 * kStabilityLimit - 1.0, 1e-9));
  EXPECT_FALSE(MethodPeriodError(0.56, 1.0));
  EXPECT_FALSE(MethodPeriodError(0.01, 0.0));
}

// The differences are 0.1, 0.2 and 0.05, so the largest must survive a smaller one after it.
// Before the first pair the result is 0, not empty.
TEST(DifferenceTracker, KeepsTheLargestDifferenceAgainstTheExactPeak) {
  DifferenceTracker tracker(4.0);
  EXPECT_EQ(tracker.Percent(), 0.0);
  tracker.Take(1.0, 1.1);
  tracker.Take(-2.0, -1.8);
  tracker.Take(3.0, 3.05);
  EXPECT_TRUE(Near(*tracker.Percent(), 5.0, 1e-12));  // 0.2 of 4 cm

  // Without an exact peak there is nothing to divide by, so no percentage is given.
  EXPECT_FALSE(DifferenceTracker(0.0).Percent());
  DifferenceTracker overflowed(4.0);
  overflowed.Take(std::numeric_limits<double>::infinity(), 1.0);
  // An ordinary pair after the infinite one must not bring the percentage back.
  overflowed.Take(1.0, 1.0);
  EXPECT_FALSE(overflowed.Percent());
}

TEST(AccuracyText, OneModeTwoModesAndTheUnknown) {
  DifferenceTracker tracker(4.0);
  tracker.Take(1.0, 1.2);
  const std::optional<double> one[] = {0.000164};
  EXPECT_EQ(AccuracyText(tracker, one), "変位の厳密解との差 最大 5.00 %　周期誤差 +0.0164 %");
  // The number of entries selects the wording, and an empty entry reads as diverged. The default
  // tracker has no percentage and shows the dash.
  const std::optional<double> two[] = {0.016, std::nullopt};
  EXPECT_EQ(AccuracyText(DifferenceTracker(), two), "変位の厳密解との差 最大 －　周期誤差 1次 +1.60 %　2次 発散");
}

TEST(FormatPercent, ThreeDigitsAtMostFourDecimals) {
  // Trailing zeros fill up three digits, as in 1.60, but four decimals are the most, so 0.00001
  // shows as 0.0000. Very large values take an exponent.
  const std::pair<double, const char*> cases[] = {{0.0164, "0.0164"}, {1.6, "1.60"},     {20.14, "20.1"},
                                                  {123.4, "123"},     {0.0, "0.00"},     {0.00001, "0.0000"},
                                                  {-0.25, "-0.250"},  {2.5e7, "2.5e+07"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatPercent(value), text) << value;
}

}  // namespace
}  // namespace sway
