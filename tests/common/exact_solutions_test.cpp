// The exact solutions against closed forms, so that what the programs draw
// and the report calls "exact" can be trusted.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "common/exact/exact_solutions.h"
#include "support/tolerance.h"

namespace sway {
namespace {

using sway::testing::Near;
constexpr double kPi = std::numbers::pi;

struct OscillatorCase {
  double zeta, timeStep;
};
constexpr OscillatorCase kOscillators[] = {{0.0, 0.01}, {0.05, 0.01}, {0.3, 0.37}};

// From rest under a constant load p and a ramp s t (per unit mass), with
// sigma = zeta w and wd = w sqrt(1 - zeta^2):
//   p / w^2 (1 - e^(-sigma t) (cos wd t + sigma / wd sin wd t))
//   s / w^2 (t - 2 zeta / w + e^(-sigma t) (2 zeta / w cos wd t - (1 - 2 zeta^2) / wd sin wd t))
TEST(ExactStepper, MatchesTheResponseToAConstantAndARisingLoad) {
  const double w = 2.0 * kPi;
  const double p = 3.0, s = 7.0;
  for (const OscillatorCase& c : kOscillators) {
    SCOPED_TRACE(::testing::Message() << "zeta " << c.zeta << " dt " << c.timeStep);
    const ExactStepper stepper({w, c.zeta}, c.timeStep);
    const double sigma = c.zeta * w, wd = w * std::sqrt(1.0 - c.zeta * c.zeta);
    Motion constant, ramp;
    for (int i = 1; i <= 400; ++i) {
      const double t = i * c.timeStep;
      constant = stepper.Step(constant, p, p);
      ramp = stepper.Step(ramp, s * (t - c.timeStep), s * t);
      const double e = std::exp(-sigma * t), cs = std::cos(wd * t), sn = std::sin(wd * t);
      const double constantExact = p / (w * w) * (1.0 - e * (cs + sigma / wd * sn));
      const double rampExact =
          s / (w * w) * (t - 2.0 * c.zeta / w + e * (2.0 * c.zeta / w * cs - (1.0 - 2.0 * c.zeta * c.zeta) / wd * sn));
      ASSERT_TRUE(Near(constant.displacement, constantExact, 0.0, 1e-12 * p / (w * w))) << "step " << i;
      ASSERT_TRUE(Near(ramp.displacement, rampExact, 0.0, 1e-12 * s * t / (w * w))) << "step " << i;
    }
  }
}

TEST(TwoStory, UniformBuildingHasTheGoldenRatioFrequencies) {
  const TwoStory uniform{100.0, 100.0, 1.0, 1.0};
  const std::array<Mode, 2> modes = TwoStoryModes(uniform);
  EXPECT_TRUE(Near(modes[0].omegaSquared, 100.0 * (3.0 - std::sqrt(5.0)) / 2.0, 1e-14));
  EXPECT_TRUE(Near(modes[1].omegaSquared, 100.0 * (3.0 + std::sqrt(5.0)) / 2.0, 1e-14));
  EXPECT_TRUE(Near(modes[0].shape[1], std::numbers::phi, 1e-14));  // the top moves phi times the first floor
  EXPECT_TRUE(Near(modes[1].shape[1], 1.0 - std::numbers::phi, 1e-14));
}

// A ground acceleration held long enough with damping leaves the building
// at the static deflection u = -K^-1 M 1 ag, the absolute accelerations at ag.
TEST(TwoStory, HeldGroundAccelerationSettlesAtTheStaticDeflection) {
  const TwoStory buildings[] = {{300.0, 200.0, 1.0, 1.0}, {50.0, 1000.0, 1.5, 0.8}};
  for (const TwoStory& b : buildings) {
    const std::array<double, 2> w2 = TwoStoryOmegaSquared(b);
    const double w1 = std::sqrt(w2[0]), w2n = std::sqrt(w2[1]);
    // Rayleigh damping of 5 % in both modes.
    const double a0 = 0.05 * 2.0 * w1 * w2n / (w1 + w2n), a1 = 0.05 * 2.0 / (w1 + w2n);
    const Matrix22 c = {{{a0 * b.m1 + a1 * (b.k1 + b.k2), -a1 * b.k2}, {-a1 * b.k2, a0 * b.m2 + a1 * b.k2}}};
    const std::array<double, 2> ratios = ModalDampingRatios(b, c);
    EXPECT_TRUE(Near(ratios[0], 0.05, 1e-13));
    EXPECT_TRUE(Near(ratios[1], 0.05, 1e-13));

    const double ag = 100.0;
    std::vector<double> ground(30001, ag);
    ground[0] = 0.0;
    const TwoStoryHistory h = TwoStoryGroundResponse(b, c, ground, 0.01);
    const double story1 = -(b.m1 + b.m2) * ag / b.k1, story2 = -b.m2 * ag / b.k2;
    EXPECT_TRUE(Near(h.dis1.back(), story1, 1e-9));
    EXPECT_TRUE(Near(h.dis2.back(), story1 + story2, 1e-9));
    EXPECT_TRUE(Near(h.absAcc1.back(), ag, 1e-9));
    EXPECT_TRUE(Near(h.absAcc2.back(), ag, 1e-9));
  }
}

TEST(MethodPeriod, SmallStepsElongateByTheLeadingTermAndTheLimitDoublesTheStep) {
  for (const double r : {1e-3, 1e-2}) {
    const double w = 2.0 * kPi * r;
    EXPECT_TRUE(Near(MethodPeriodRatio(r) - 1.0, w * w / 24.0, 0.05)) << r;  // leading term of the series
  }
  EXPECT_TRUE(Near(MethodPeriodRatio(kStabilityLimit), 2.0 * kStabilityLimit, 1e-7));  // w' dt = pi
  EXPECT_EQ(MethodGrowthPerStep(0.5), 1.0);
  EXPECT_GT(MethodGrowthPerStep(0.56), 1.1);
}

}  // namespace
}  // namespace sway
