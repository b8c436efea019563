// Response spectra against closed forms, limits and hand calculations, and the modal estimate of floor peaks.
#include "common/peak_response/peak_response.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "common/exact/method_accuracy.h"
#include "support/tolerance.h"

namespace sway {
namespace {

using sway::testing::Near;
constexpr double kPi = std::numbers::pi;

// Unit load per unit mass on x'' + 2 h w x' + w^2 x = p from rest, sigma = h w, wd = w sqrt(1 - h^2):
//   step p = 1: x = (1 - e^(-sigma t) (cos wd t + sigma / wd sin wd t)) / w^2,  x' = e^(-sigma t) sin wd t / wd
//   ramp p = t: x = (t - 2h / w + e^(-sigma t) (2h / w cos wd t - (1 - 2h^2) / wd sin wd t)) / w^2,  x' = step x
struct Closed {
  double w, h;
  double sigma() const { return h * w; }
  double wd() const { return w * std::sqrt(1.0 - h * h); }
  Motion Step(double t) const {
    if (t <= 0.0) return {};
    const double e = std::exp(-sigma() * t), c = std::cos(wd() * t), s = std::sin(wd() * t);
    return {(1.0 - e * (c + sigma() / wd() * s)) / (w * w), e * s / wd()};
  }
  Motion Ramp(double t) const {
    if (t <= 0.0) return {};
    const double e = std::exp(-sigma() * t), c = std::cos(wd() * t), s = std::sin(wd() * t);
    return {(t - 2.0 * h / w + e * (2.0 * h / w * c - (1.0 - 2.0 * h * h) / wd() * s)) / (w * w), Step(t).displacement};
  }
};

struct Peaks {
  double displacement = 0, acceleration = 0;
};

// Peaks of the closed form read at the record's samples, as the spectrum reads them.
template <typename Response>
Peaks PeaksAtSamples(const Closed& o, int samples, double dt, Response response) {
  Peaks peaks;
  for (int k = 0; k < samples; ++k) {
    const Motion m = response(k * dt);
    peaks.displacement = std::max(peaks.displacement, std::fabs(m.displacement));
    peaks.acceleration =
        std::max(peaks.acceleration, std::fabs(o.w * o.w * m.displacement + 2.0 * o.sigma() * m.velocity));
  }
  return peaks;
}

// A record of samples f(t) at t = k dt.
template <typename F>
std::vector<double> Record(int samples, double dt, F f) {
  std::vector<double> ground(samples);
  for (int k = 0; k < samples; ++k) ground[k] = f(k * dt);
  return ground;
}

ResponseSpectrum One(const std::vector<double>& ground, double dt, double period, double h) {
  const double periods[] = {period};
  return ComputeResponseSpectrum(ground, dt, periods, h);
}

struct LoadCase {
  double h, period, dt;
  int samples;
};
// Records long enough that the free vibration after them stays below the peak inside them.
constexpr LoadCase kLoadCases[] = {{0.0, 1.0, 0.01, 301}, {0.05, 0.7, 0.01, 1501}, {0.3, 0.25, 0.005, 401}};

// A ground acceleration a0 held from t = 0: x = -a0 (step response), twice
// the static deflection a0 / w^2 without damping.
TEST(ResponseSpectrum, ConstantAccelerationGivesTheExactStepResponsePeaks) {
  const double a0 = 250.0;
  for (const LoadCase& c : kLoadCases) {
    SCOPED_TRACE(::testing::Message() << "h " << c.h << " T " << c.period);
    const Closed o{2.0 * kPi / c.period, c.h};
    const std::vector<double> ground(c.samples, a0);
    const Peaks exact = PeaksAtSamples(o, c.samples, c.dt, [&](double t) {
      const Motion m = o.Step(t);
      return Motion{-a0 * m.displacement, -a0 * m.velocity};
    });
    const ResponseSpectrum s = One(ground, c.dt, c.period, c.h);
    EXPECT_TRUE(Near(s.displacement[0], exact.displacement, 1e-11));
    EXPECT_TRUE(Near(s.absoluteAcceleration[0], exact.acceleration, 1e-11));
    EXPECT_TRUE(Near(s.pseudoAcceleration[0], o.w * o.w * exact.displacement, 1e-11));
    EXPECT_TRUE(Near(s.pseudoVelocity[0], o.w * exact.displacement, 1e-11));
    if (c.h == 0.0) {
      EXPECT_TRUE(Near(s.displacement[0], 2.0 * a0 / (o.w * o.w), 1e-11));  // peak at T / 2, a sample
    }
  }
}

// A ground acceleration rising as s t up to t1 and held there: the ramp response
// less the ramp response begun at t1. Without damping the peak is
// s t1 / w^2 (1 + |sin(w t1 / 2)| / (w t1 / 2)).
TEST(ResponseSpectrum, RampAccelerationGivesTheExactRiseAndHoldPeaks) {
  const double slope = 400.0;  // cm/s^3
  for (const LoadCase& c : kLoadCases) {
    SCOPED_TRACE(::testing::Message() << "h " << c.h << " T " << c.period);
    const Closed o{2.0 * kPi / c.period, c.h};
    const double rise = std::round(0.25 * c.period / c.dt) * c.dt;  // on a sample, where the record turns
    const std::vector<double> ground = Record(c.samples, c.dt, [&](double t) { return slope * std::min(t, rise); });
    const auto response = [&](double t) {
      const Motion a = o.Ramp(t), b = o.Ramp(t - rise);
      return Motion{-slope * (a.displacement - b.displacement), -slope * (a.velocity - b.velocity)};
    };
    const Peaks exact = PeaksAtSamples(o, c.samples, c.dt, response);
    const ResponseSpectrum s = One(ground, c.dt, c.period, c.h);
    EXPECT_TRUE(Near(s.displacement[0], exact.displacement, 1e-10));
    EXPECT_TRUE(Near(s.absoluteAcceleration[0], exact.acceleration, 1e-10));
    if (c.h == 0.0) {
      const double half = o.w * rise / 2.0;
      // The peak falls between samples: one step of the period's hundred misses it by under 1 - cos(pi / 100).
      EXPECT_TRUE(Near(s.displacement[0], slope * rise / (o.w * o.w) * (1.0 + std::sin(half) / half), 5e-4));
    }
  }
}

// A triangle 0, 100, 0 cm/s^2 at 0.01 s on T = 0.1 s (ten steps), undamped:
// three ramp responses leave x = -4 A sin^2(w dt / 2) sin(w (t - dt)) / (w^3 dt)
// after the pulse; w dt = 36 degrees, so the samples reach sin 72 degrees:
// Sd = 4 x 100 x sin^2(18 deg) x sin(72 deg) / ((20 pi)^3 x 0.01) = 0.0146450695994679 cm.
TEST(ResponseSpectrum, TriangleOfThreeSamplesMatchesTheHandCalculation) {
  const ResponseSpectrum s = One({0.0, 100.0, 0.0}, 0.01, 0.1, 0.0);
  EXPECT_TRUE(Near(s.displacement[0], 0.0146450695994679, 1e-12));
  EXPECT_TRUE(Near(s.pseudoAcceleration[0], 57.8164173492675, 1e-12));
  EXPECT_TRUE(Near(s.absoluteAcceleration[0], 57.8164173492675, 1e-12));  // no damping: |x'' + ag| = w^2 |x|
  EXPECT_EQ(s.refinedPeriods, 0u);
}

// One sine cycle of ground acceleration leaves the ground still, displaced by
// the double integral of the samples (exact for a record linear between them).
TEST(ResponseSpectrum, LongPeriodTendsToPeakGroundDisplacement) {
  const double dt = 0.01;
  const std::vector<double> ground = Record(101, dt, [](double t) { return 300.0 * std::sin(2.0 * kPi * t); });
  double velocity = 0, displacement = 0, peak = 0;
  for (std::size_t k = 1; k < ground.size(); ++k) {
    displacement += velocity * dt + dt * dt * (2.0 * ground[k - 1] + ground[k]) / 6.0;
    velocity += dt * (ground[k - 1] + ground[k]) / 2.0;
    peak = std::max(peak, std::fabs(displacement));
  }
  ASSERT_TRUE(Near(velocity, 0.0, 0.0, 1e-9));
  const ResponseSpectrum s = One(ground, dt, 1000.0, 0.05);
  EXPECT_TRUE(Near(s.displacement[0], peak, 1e-3));
}

TEST(ResponseSpectrum, ShortPeriodTendsToPeakGroundAcceleration) {
  const double dt = 0.01;
  const std::vector<double> ground = Record(301, dt, [](double t) {
    return 120.0 * std::sin(2.0 * kPi * t / 0.6) + 60.0 * std::sin(2.0 * kPi * t / 0.35 + 1.0);
  });
  double peakGround = 0;
  for (const double g : ground) peakGround = std::max(peakGround, std::fabs(g));
  const double periods[] = {0.0, 0.001, 0.0002};  // the last beyond the finest step: w dt' = pi
  const ResponseSpectrum s = ComputeResponseSpectrum(ground, dt, periods, 0.05);
  EXPECT_EQ(s.displacement[0], 0.0);
  EXPECT_EQ(s.pseudoVelocity[0], 0.0);
  EXPECT_EQ(s.pseudoAcceleration[0], peakGround);
  EXPECT_EQ(s.absoluteAcceleration[0], peakGround);
  EXPECT_TRUE(Near(s.pseudoAcceleration[1], peakGround, 2e-3));
  EXPECT_TRUE(Near(s.absoluteAcceleration[1], peakGround, 2e-3));
  EXPECT_TRUE(Near(s.pseudoAcceleration[2], peakGround, 2e-3));
  EXPECT_TRUE(Near(s.absoluteAcceleration[2], peakGround, 2e-3));
  EXPECT_EQ(s.refinedPeriods, 2u);
}

// A period below ten record steps runs on the record interpolated to a finer
// step: the same as handing it that interpolated record.
TEST(ResponseSpectrum, ShortPeriodsRunOnTheInterpolatedRecord) {
  const double dt = 0.02;
  const std::vector<double> ground = {0, 80, -30, 150, -120, 40, 90, -60, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const double periods[] = {0.05, 0.13, 0.3};
  const ResponseSpectrum s = ComputeResponseSpectrum(ground, dt, periods, 0.02);
  EXPECT_EQ(s.refinedPeriods, 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const int parts = SubstepsPerStep(periods[i], dt);
    EXPECT_EQ(parts, i == 0 ? 4 : 2);
    std::vector<double> fine;
    for (std::size_t k = 0; k + 1 < ground.size(); ++k)
      for (int j = 0; j < parts; ++j) fine.push_back(ground[k] + (ground[k + 1] - ground[k]) * j / parts);
    fine.push_back(ground.back());
    const ResponseSpectrum f = One(fine, dt / parts, periods[i], 0.02);
    EXPECT_EQ(f.refinedPeriods, 0u);
    EXPECT_TRUE(Near(s.displacement[i], f.displacement[0], 1e-12));
    EXPECT_TRUE(Near(s.absoluteAcceleration[i], f.absoluteAcceleration[0], 1e-12));
  }
}

// Periods run side by side and on several threads: each period's values must
// be those of the period alone, to the last bit.
TEST(ResponseSpectrum, ResultDependsNeitherOnThreadsNorOnNeighbours) {
  const double dt = 0.01;
  const std::vector<double> ground =
      Record(2000, dt, [](double t) { return 200.0 * std::sin(37.0 * t) * std::exp(-0.2 * t); });
  std::vector<double> periods = LogPeriodGrid(0.03, 4.0, 29);
  periods.insert(periods.begin() + 5, 0.0);
  const ResponseSpectrum single = ComputeResponseSpectrum(ground, dt, periods, 0.05, 1);
  for (const unsigned threads : {2u, 3u, 0u}) {
    const ResponseSpectrum s = ComputeResponseSpectrum(ground, dt, periods, 0.05, threads);
    EXPECT_EQ(s.displacement, single.displacement) << threads << " threads";
    EXPECT_EQ(s.absoluteAcceleration, single.absoluteAcceleration) << threads << " threads";
  }
  for (const std::size_t i : {0u, 6u, 17u, 29u}) {
    const ResponseSpectrum alone = One(ground, dt, periods[i], 0.05);
    EXPECT_EQ(alone.displacement[0], single.displacement[i]) << "period " << periods[i];
    EXPECT_EQ(alone.absoluteAcceleration[0], single.absoluteAcceleration[i]) << "period " << periods[i];
  }
}

TEST(ResponseSpectrum, BadInputGivesZerosNeverNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const std::vector<double> wave = {0, 10, -20, 5};
  const std::vector<double> holed = {0, nan, 5};
  struct Case {
    const char* what;
    const std::vector<double>* ground;
    double dt, h;
  };
  const std::vector<double> empty;
  const Case cases[] = {{"empty record", &empty, 0.01, 0.05},     {"zero step", &wave, 0.0, 0.05},
                        {"negative step", &wave, -0.01, 0.05},    {"step not a number", &wave, nan, 0.05},
                        {"infinite step", &wave, inf, 0.05},      {"record not a number", &holed, 0.01, 0.05},
                        {"negative damping", &wave, 0.01, -0.01}, {"full damping", &wave, 0.01, 1.0}};
  const double periods[] = {0.0, 0.5, 1.0};
  for (const Case& c : cases) {
    const ResponseSpectrum s = ComputeResponseSpectrum(*c.ground, c.dt, periods, c.h);
    for (const std::vector<double>* values :
         {&s.displacement, &s.pseudoVelocity, &s.pseudoAcceleration, &s.absoluteAcceleration})
      EXPECT_EQ(*values, std::vector<double>(3, 0.0)) << c.what;
  }
  const double odd[] = {-1.0, nan, inf, 0.5};
  const ResponseSpectrum s = ComputeResponseSpectrum(wave, 0.01, odd, 0.05);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(s.displacement[i] + s.absoluteAcceleration[i], 0.0) << i;
  EXPECT_GT(s.displacement[3], 0.0);
}

// A ground velocity left by the record carries a very long period far out
// after it: the free vibration from x0 = -ug, v0 = -vg (the oscillator barely
// turns over the record, and its damping takes a part in 1e6 of the velocity)
// peaks at the first turn of its closed form, here read on a fine grid of one
// damped period.
TEST(ResponseSpectrum, VeryLongPeriodPeaksInTheFreeVibrationAfterTheRecord) {
  const double dt = 0.01, period = 1e7;
  const std::vector<double> ground = Record(201, dt, [](double t) { return t < 0.5 ? 100.0 : 0.0; });
  double velocity = 0, displacement = 0;
  for (std::size_t k = 1; k < ground.size(); ++k) {
    displacement += velocity * dt + dt * dt * (2.0 * ground[k - 1] + ground[k]) / 6.0;
    velocity += dt * (ground[k - 1] + ground[k]) / 2.0;
  }
  for (const double h : {0.0, 0.05, 0.5}) {
    SCOPED_TRACE(::testing::Message() << "h " << h);
    const Closed o{2.0 * kPi / period, h};
    const double x0 = -displacement, v0 = -velocity;
    double peak = 0;
    for (int k = 0; k <= 200000; ++k) {
      const double t = 2.0 * kPi / o.wd() * k / 200000.0;
      const double x =
          std::exp(-o.sigma() * t) * (x0 * std::cos(o.wd() * t) + (v0 + o.sigma() * x0) / o.wd() * std::sin(o.wd() * t));
      peak = std::max(peak, std::fabs(x));
    }
    const ResponseSpectrum s = One(ground, dt, period, h);
    EXPECT_TRUE(Near(s.displacement[0], peak, 1e-5));
    EXPECT_TRUE(std::isfinite(s.absoluteAcceleration[0]) && s.absoluteAcceleration[0] <= 1e-3);
  }
}

// Inputs every reader lets through end at once with finite values: a step of
// 1e-300 s, a period of 1e7 s, and periods too short for any arithmetic,
// which give the limit as T -> 0.
TEST(ResponseSpectrum, AbsurdStepsAndPeriodsGiveBoundedValues) {
  const std::vector<double> ground = Record(2000, 0.01, [](double t) { return 150.0 * std::sin(9.0 * t); });
  const double peakGround = PeakMagnitude(ground);
  const double periods[] = {1e-308, 1e-250, 1e-200, 1e-120, 0.5, 1e7};
  for (const double dt : {0.01, 1e-300}) {
    for (const double h : {0.0, 0.05}) {
      SCOPED_TRACE(::testing::Message() << "dt " << dt << " h " << h);
      const ResponseSpectrum s = ComputeResponseSpectrum(ground, dt, periods, h);
      for (std::size_t i = 0; i < std::size(periods); ++i) {
        for (const double v : {s.displacement[i], s.pseudoVelocity[i], s.pseudoAcceleration[i],
                               s.absoluteAcceleration[i]})
          EXPECT_TRUE(std::isfinite(v) && v >= 0.0 && v <= 1e9) << periods[i];
      }
      for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s.absoluteAcceleration[i], peakGround) << periods[i];
        EXPECT_EQ(s.pseudoAcceleration[i], peakGround) << periods[i];
        EXPECT_EQ(s.displacement[i], 0.0) << periods[i];
      }
    }
  }
}

// A computation asked to stop ends without finishing; one never asked runs as the plain call.
TEST(ResponseSpectrum, CancelledComputationStopsAndAnUnusedFlagChangesNothing) {
  const std::vector<double> ground = Record(30000, 0.01, [](double t) { return 200.0 * std::sin(11.0 * t); });
  const std::vector<double> periods = LogPeriodGrid(0.005, 50.0, 400);
  std::atomic<bool> cancel{true};
  const ResponseSpectrum stopped = ComputeResponseSpectrum(ground, 0.01, periods, 0.05, 2, &cancel);
  EXPECT_EQ(stopped.displacement, std::vector<double>(periods.size(), 0.0));

  const std::vector<double> few = LogPeriodGrid(0.05, 5.0, 9);
  cancel = false;
  const ResponseSpectrum kept = ComputeResponseSpectrum(ground, 0.01, few, 0.05, 2, &cancel);
  const ResponseSpectrum plain = ComputeResponseSpectrum(ground, 0.01, few, 0.05);
  EXPECT_EQ(kept.displacement, plain.displacement);
  EXPECT_EQ(kept.absoluteAcceleration, plain.absoluteAcceleration);
}

TEST(LogPeriodGrid, SpansTheRangeInEqualRatios) {
  const std::vector<double> grid = LogPeriodGrid();
  ASSERT_EQ(grid.size(), 200u);
  EXPECT_EQ(grid.front(), 0.02);
  EXPECT_EQ(grid.back(), 5.0);
  const double ratio = std::pow(250.0, 1.0 / 199.0);
  for (std::size_t k = 1; k < grid.size(); ++k) ASSERT_TRUE(Near(grid[k] / grid[k - 1], ratio, 1e-12)) << k;
  EXPECT_EQ(LogPeriodGrid(0.5, 0.5, 1), std::vector<double>{0.5});
  EXPECT_TRUE(LogPeriodGrid(0.0, 5.0, 10).empty());
  EXPECT_TRUE(LogPeriodGrid(2.0, 1.0, 10).empty());
  EXPECT_TRUE(LogPeriodGrid(0.1, 1.0, 0).empty());
}

// Uniform building k1 = k2 = 100 kN/cm, m1 = m2 = 1: w^2 = 100 (3 -+ sqrt 5) / 2,
// shapes (1, phi) and (1, 1 - phi), participations 0.723607 and 0.276393.
// With Sd = 2 and 0.5 cm and damping 2 % and 5 %, by hand:
//   mode 1: 0.723607 x (1, 1.618034) x 2 = (1.447214, 2.341641) cm
//   mode 2: 0.276393 x (1, -0.618034) x 0.5 = (0.138197, -0.085410) cm
//   r = w2 / w1 = phi^2 = 2.618034, rho = 0.00469658
//   SRSS (1.453797, 2.343198) cm, CQC (1.454443, 2.342797) cm
TEST(FloorPeaks, UniformBuildingMatchesTheHandCalculation) {
  const std::array<Mode, 2> modes = TwoStoryModes({100.0, 100.0, 1.0, 1.0});
  const FloorPeakEstimate e = EstimateFloorPeaks(modes, {0.02, 0.05}, {2.0, 0.5});
  EXPECT_TRUE(Near(e.modal[0][0], 1.447214, 1e-6));
  EXPECT_TRUE(Near(e.modal[0][1], 2.341641, 1e-6));
  EXPECT_TRUE(Near(e.modal[1][0], 0.138197, 1e-5));
  EXPECT_TRUE(Near(e.modal[1][1], -0.085410, 1e-5));
  EXPECT_TRUE(Near(CqcCorrelation(std::sqrt(modes[0].omegaSquared), 0.02, std::sqrt(modes[1].omegaSquared), 0.05),
                   0.00469658, 1e-5));
  EXPECT_TRUE(Near(e.srss[0], 1.453797, 1e-6));
  EXPECT_TRUE(Near(e.srss[1], 2.343198, 1e-6));
  EXPECT_TRUE(Near(e.cqc[0], 1.454443, 1e-6));
  EXPECT_TRUE(Near(e.cqc[1], 2.342797, 1e-6));
}

TEST(FloorPeaks, ModesOfOneFrequencyAndDampingAreFullyCorrelated) {
  for (const double h : {0.0, 0.05, 0.3}) EXPECT_TRUE(Near(CqcCorrelation(10.0, h, 10.0, h), 1.0, 1e-15)) << h;
  // The correlation is symmetric: the order of the modes does not matter.
  EXPECT_TRUE(Near(CqcCorrelation(10.0, 0.02, 13.0, 0.07), CqcCorrelation(13.0, 0.07, 10.0, 0.02), 1e-14));
}

}  // namespace
}  // namespace sway
