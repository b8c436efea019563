// The closed forms behind the exact curves: free vibration at any damping,
// the response to a sine at and near resonance, against textbook formulas.
#include "common/exact/exact_histories.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/oscillator_closed_forms.h"
#include "support/tolerance.h"

namespace sway {
namespace {

using sway::testing::Near;
constexpr double kOmega = 2.0 * std::numbers::pi;  // rad/s, T = 1 s

// Negative, none, light, critical and heavy damping: one step as long as t is
// the closed form, and 200 steps of 0.01 s arrive at the same place.
TEST(FreeMotion, MatchesTheTextbookAtAnyDamping) {
  const double zetas[] = {-0.05, 0.0, 0.05, 1.0, 2.0};
  const Motion start{3.0, -7.0};
  for (double zeta : zetas) {
    SCOPED_TRACE(::testing::Message() << "zeta " << zeta);
    const Oscillator oscillator{kOmega, zeta};
    const ExactStepper stepper(oscillator, 0.01);
    Motion stepped = start;
    for (int i = 1; i <= 200; ++i) {
      const double t = 0.01 * i;
      stepped = stepper.Step(stepped, 0.0, 0.0);
      const testing::State expected = testing::FreeVibration(kOmega, zeta, start.displacement, start.velocity, t);
      const Motion closed = FreeMotionAt(oscillator, start, t);
      ASSERT_TRUE(Near(closed.displacement, expected.x, 1e-12, 1e-13)) << "t " << t;
      ASSERT_TRUE(Near(closed.velocity, expected.v, 1e-12, 1e-12)) << "t " << t;
      ASSERT_TRUE(Near(stepped.displacement, expected.x, 1e-11, 1e-12)) << "t " << t;
    }
  }
}

// Just either side of critical damping the motion is the critical one to the
// order of the offset: nothing divides by the vanishing wd.
TEST(FreeMotion, IsContinuousThroughCriticalDamping) {
  const Motion start{3.0, -7.0};
  for (double zeta : {1.0 - 1e-9, 1.0 + 1e-9}) {
    for (double t : {0.01, 0.3, 2.0}) {
      const testing::State critical = testing::FreeVibration(kOmega, 1.0, 3.0, -7.0, t);
      const Motion motion = FreeMotionAt({kOmega, zeta}, start, t);
      EXPECT_TRUE(Near(motion.displacement, critical.x, 1e-7, 1e-9)) << "zeta " << zeta << " t " << t;
      EXPECT_TRUE(Near(motion.velocity, critical.v, 1e-7, 1e-9)) << "zeta " << zeta << " t " << t;
    }
  }
}

// From rest under sin(W t), W = r w, over 20 natural periods.
TEST(SineMotion, MatchesTheTextbookOffAndAtResonance) {
  struct Case {
    double zeta, r;
  };
  const Case cases[] = {{0.0, 0.5}, {0.0, 2.0}, {0.0, 1.0}, {0.05, 1.0}, {0.05, 0.7}, {1.0, 1.3}, {2.0, 0.4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "zeta " << c.zeta << " r " << c.r);
    const double forcing = c.r * kOmega;
    for (int i = 0; i <= 2000; ++i) {
      const double t = 0.01 * i;
      const testing::State expected = testing::SineFromRest(kOmega, c.zeta, forcing, t);
      const Motion motion = SineMotionFromRest({kOmega, c.zeta}, forcing, t);
      // Scaled by the static deflection 1 / w^2 and its rate 1 / w.
      ASSERT_TRUE(Near(motion.displacement, expected.x, 1e-10, 1e-13 / (kOmega * kOmega))) << "t " << t;
      ASSERT_TRUE(Near(motion.velocity, expected.v, 1e-10, 1e-13 / kOmega)) << "t " << t;
    }
  }
}

// Forcing within 1e-13 of the natural frequency, undamped: the growing
// resonance t cos(w t) / (2 w), where the textbook's 1 / (w^2 - W^2) form
// loses most of its digits to cancellation.
TEST(SineMotion, KeepsItsDigitsNextToResonance) {
  for (double offset : {1e-13, -1e-13}) {
    const double forcing = kOmega * (1.0 + offset);
    for (double t : {0.37, 5.0, 50.0}) {
      const testing::State resonance = testing::SineFromRest(kOmega, 0.0, kOmega, t);
      const Motion motion = SineMotionFromRest({kOmega, 0.0}, forcing, t);
      const double scale = t / (2.0 * kOmega * kOmega);  // the envelope, cm per unit load
      EXPECT_TRUE(Near(motion.displacement, resonance.x, 0.0, 1e-10 * scale)) << "t " << t;
      EXPECT_TRUE(Near(motion.velocity, resonance.v, 0.0, 1e-10 * scale * kOmega)) << "t " << t;
    }
  }
}

// The ground of a run: the steady sine with the programs' pi and half period,
// an earthquake's samples with nothing after them.
TEST(GroundOfRun, SamplesAsTheRunTakesThem) {
  const double samples[] = {0.5, 10.0, -20.0};
  const GroundAcceleration sine = GroundOfRun(ExcitationKind::SteadyAcceleration, 300.0, 2.0, samples);
  EXPECT_EQ(sine.shape, GroundAcceleration::Shape::Sine);
  EXPECT_EQ(sine.circularFrequency, 3.1415926535897 / (2.0 / 2.0));
  EXPECT_TRUE(Near(sine.AtStep(50, 0.01), 300.0 * std::sin(0.01 * 3.1415926535897 * 50 / (2.0 / 2.0)), 1e-15));
  const GroundAcceleration wave = GroundOfRun(ExcitationKind::EarthquakeWave, 300.0, 2.0, samples);
  EXPECT_EQ(wave.AtStep(0, 0.01), 0.5);
  EXPECT_EQ(wave.AtStep(2, 0.01), -20.0);
  EXPECT_EQ(wave.AtStep(3, 0.01), 0.0);
  EXPECT_EQ(GroundOfRun(ExcitationKind::InitialVelocity, 300.0, 2.0, samples).AtStep(1, 0.01), 0.0);
}

}  // namespace
}  // namespace sway
