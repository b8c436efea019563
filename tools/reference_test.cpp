// The report's readings of a history against a closed form, so they can be trusted.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "support/tolerance.h"
#include "tools/history_measures.h"

namespace verification {
namespace {

using sway::testing::Near;
constexpr double kPi = std::numbers::pi;

// Samples of x0 e^(-sigma t) (cos wd t + sigma / wd sin wd t): crests at k Td
// of height x0 e^(-k delta), period Td, decay e^(-sigma dt) per step.
TEST(HistoryMeasures, ReadPeriodDecayAndCrestsOfASampledFreeVibration) {
  const double x0 = 5.0, w = 2.0 * kPi, zeta = 0.05, dt = 0.01;
  const double sigma = zeta * w, wd = w * std::sqrt(1.0 - zeta * zeta), td = 2.0 * kPi / wd;
  std::vector<double> x(2001);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = static_cast<double>(i) * dt;
    x[i] = x0 * std::exp(-sigma * t) * (std::cos(wd * t) + sigma / wd * std::sin(wd * t));
  }
  const RecurrenceFit fit = FitRecurrence(x);
  EXPECT_TRUE(Near(fit.periodInSteps * dt, td, 1e-12));
  EXPECT_TRUE(Near(fit.decayPerStep, std::exp(-sigma * dt), 1e-12));

  const std::vector<Crest> crests = Crests(x, dt);
  ASSERT_GE(crests.size(), 10u);
  for (std::size_t k = 0; k < 10; ++k) {
    const double kk = static_cast<double>(k + 1);
    EXPECT_TRUE(Near(crests[k].time, kk * td, 0.0, 2e-3 * dt)) << k;  // the envelope tilts the parabola
    EXPECT_TRUE(Near(crests[k].value, x0 * std::exp(-sigma * kk * td), 2e-5)) << k;
  }
  EXPECT_EQ(PeakMagnitude(x, 1, x.size()), x[1]);
  EXPECT_EQ(PeakMagnitude(x, 40, 60), -x[50]);  // the first trough, near Td / 2
}

}  // namespace
}  // namespace verification
