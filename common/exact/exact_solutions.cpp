#include "common/exact/exact_solutions.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "common/math/portable_math.h"

namespace sway {

ExactStepper::ExactStepper(Oscillator oscillator, double timeStep)
    : omega_(oscillator.omega), zeta_(oscillator.zeta), timeStep_(timeStep) {
  // A negative step runs the same closed form backwards in time.
  if (!(omega_ > 0.0 && std::isfinite(omega_) && std::isfinite(zeta_) && timeStep_ != 0.0 && std::isfinite(timeStep_)))
    throw std::invalid_argument("ExactStepper: needs a finite omega > 0, a finite zeta and a finite dt other than 0");
  sigma_ = zeta_ * omega_;
  decay_ = pmath::Exp(-sigma_ * timeStep_);
  const double underdamping = 1.0 - zeta_ * zeta_;
  if (underdamping > 0.0) {
    dampedOmega_ = omega_ * std::sqrt(underdamping);
    cosine_ = pmath::Cos(dampedOmega_ * timeStep_);
    sine_ = pmath::Sin(dampedOmega_ * timeStep_);
  } else if (underdamping < 0.0) {
    // Overdamped (or |zeta| > 1 with negative damping): the roots -sigma +- kappa are real and the
    // same recurrence holds with cosh and sinh of kappa dt in place of cos and sin of wd dt.
    dampedOmega_ = omega_ * std::sqrt(-underdamping);
    cosine_ = pmath::Cosh(dampedOmega_ * timeStep_);
    sine_ = pmath::Sinh(dampedOmega_ * timeStep_);
  } else {
    // Critical damping: cos -> 1 and sin(wd dt) / wd -> dt.
    dampedOmega_ = 1.0;
    cosine_ = 1.0;
    sine_ = timeStep_;
  }
}

// The load p0 + s t has the particular solution (p0 + s t) / w^2 - 2 zeta s / w^3;
// what remains is a free vibration from the start's difference to it.
Motion ExactStepper::Step(Motion start, double loadStart, double loadEnd) const {
  const double w2 = omega_ * omega_;
  const double slope = (loadEnd - loadStart) / timeStep_;
  const double lag = 2.0 * zeta_ * slope / (w2 * omega_);
  const double particularVelocity = slope / w2;
  const double y0 = start.displacement - (loadStart / w2 - lag);
  const double v0 = start.velocity - particularVelocity;
  const double y1 = decay_ * (y0 * cosine_ + (v0 + sigma_ * y0) / dampedOmega_ * sine_);
  const double v1 = decay_ * (v0 * cosine_ - (sigma_ * v0 + w2 * y0) / dampedOmega_ * sine_);
  return {y1 + (loadEnd / w2 - lag), v1 + particularVelocity};
}

std::array<double, 2> TwoStoryOmegaSquared(const TwoStory& b) {
  const double a = b.m1 * b.m2;
  const double half = (b.m1 * b.k2 + b.m2 * (b.k1 + b.k2)) / 2.0;
  const double c = b.k1 * b.k2;
  const double larger = (half + std::sqrt(half * half - a * c)) / a;
  return {c / (a * larger), larger};
}

std::array<Mode, 2> TwoStoryModes(const TwoStory& b) {
  const std::array<double, 2> squares = TwoStoryOmegaSquared(b);
  std::array<Mode, 2> modes;
  for (int n = 0; n < 2; ++n) {
    Mode& mode = modes[n];
    mode.omegaSquared = squares[n];
    // First row of (K - w^2 M) phi = 0 with phi_1 = 1.
    mode.shape = {1.0, (b.k1 + b.k2 - squares[n] * b.m1) / b.k2};
    const double modalMass = b.m1 * mode.shape[0] * mode.shape[0] + b.m2 * mode.shape[1] * mode.shape[1];
    mode.participation = (b.m1 * mode.shape[0] + b.m2 * mode.shape[1]) / modalMass;
  }
  return modes;
}

namespace {

double Quadratic(const Matrix22& a, const std::array<double, 2>& x) {
  return x[0] * (a[0][0] * x[0] + a[0][1] * x[1]) + x[1] * (a[1][0] * x[0] + a[1][1] * x[1]);
}

Matrix22 MassOf(const TwoStory& b) { return {{{b.m1, 0.0}, {0.0, b.m2}}}; }
Matrix22 StiffnessOf(const TwoStory& b) { return {{{b.k1 + b.k2, -b.k2}, {-b.k2, b.k2}}}; }

}  // namespace

std::array<double, 2> ModalDampingRatios(const TwoStory& b, const Matrix22& damping) {
  const std::array<Mode, 2> modes = TwoStoryModes(b);
  std::array<double, 2> ratios{};
  for (int n = 0; n < 2; ++n)
    ratios[n] = Quadratic(damping, modes[n].shape) /
                (2.0 * std::sqrt(modes[n].omegaSquared) * Quadratic(MassOf(b), modes[n].shape));
  return ratios;
}

TwoStoryHistory TwoStoryGroundResponse(const TwoStory& b, const Matrix22& damping, std::span<const double> ground,
                                       double timeStep) {
  const std::array<Mode, 2> modes = TwoStoryModes(b);
  const std::array<double, 2> ratios = ModalDampingRatios(b, damping);
  const std::size_t count = ground.size();
  std::array<std::vector<double>, 2> q, qv;  // modal coordinates and their rates
  for (int n = 0; n < 2; ++n) {
    const ExactStepper stepper({std::sqrt(modes[n].omegaSquared), ratios[n]}, timeStep);
    q[n].assign(count, 0.0);
    qv[n].assign(count, 0.0);
    Motion motion;
    for (std::size_t i = 1; i < count; ++i) {
      const double gamma = modes[n].participation;
      motion = stepper.Step(motion, -gamma * ground[i - 1], -gamma * ground[i]);
      q[n][i] = motion.displacement;
      qv[n][i] = motion.velocity;
    }
  }
  const Matrix22 k = StiffnessOf(b);
  TwoStoryHistory h;
  h.dis1.resize(count);
  h.dis2.resize(count);
  h.absAcc1.resize(count);
  h.absAcc2.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::array<double, 2> u = {modes[0].shape[0] * q[0][i] + modes[1].shape[0] * q[1][i],
                                     modes[0].shape[1] * q[0][i] + modes[1].shape[1] * q[1][i]};
    const std::array<double, 2> v = {modes[0].shape[0] * qv[0][i] + modes[1].shape[0] * qv[1][i],
                                     modes[0].shape[1] * qv[0][i] + modes[1].shape[1] * qv[1][i]};
    h.dis1[i] = u[0];
    h.dis2[i] = u[1];
    // M (u'' + ag) = -(C u' + K u): the absolute acceleration from the forces on each floor.
    h.absAcc1[i] = -(damping[0][0] * v[0] + damping[0][1] * v[1] + k[0][0] * u[0] + k[0][1] * u[1]) / b.m1;
    h.absAcc2[i] = -(damping[1][0] * v[0] + damping[1][1] * v[1] + k[1][0] * u[0] + k[1][1] * u[1]) / b.m2;
  }
  return h;
}

namespace {

// cos(w' dt) of the method for dt / T.
double MethodCosine(double stepOverPeriod) {
  const double w = 2.0 * std::numbers::pi * stepOverPeriod;
  return 1.0 - w * w / (2.0 * (1.0 + w * w / 6.0));
}

}  // namespace

double MethodPeriodRatio(double stepOverPeriod) {
  if (stepOverPeriod == 0.0) return 1.0;
  const double w = 2.0 * std::numbers::pi * stepOverPeriod;
  // w' dt = 2 asin(sqrt((1 - cos) / 2)), which keeps its digits where cos is near 1.
  return w / (2.0 * pmath::Asin(w / (2.0 * std::sqrt(1.0 + w * w / 6.0))));
}

double MethodGrowthPerStep(double stepOverPeriod) {
  const double c = std::fabs(MethodCosine(stepOverPeriod));
  return c <= 1.0 ? 1.0 : c + std::sqrt(c * c - 1.0);
}

}  // namespace sway
