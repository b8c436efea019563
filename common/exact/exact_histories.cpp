#include "common/exact/exact_histories.h"

#include "common/math/complex_division.h"
#include "common/math/portable_math.h"
#include "common/run/run_checks.h"

#include <array>
#include <cmath>
#include <complex>
#include <utility>

namespace sway {
namespace {

using Complex = std::complex<double>;

// e^z and |z| by the portable functions (the library's complex ones would
// take the C library's).
Complex Exp(Complex z) {
  const double magnitude = pmath::Exp(z.real());
  return {magnitude * pmath::Cos(z.imag()), magnitude * pmath::Sin(z.imag())};
}
double Abs(Complex z) { return pmath::Hypot(z.real(), z.imag()); }

// (e^w - 1) / w, keeping its digits for small |w|: the real part of e^w - 1
// is expm1(x) cos y - 2 sin^2(y / 2), with no difference of near-equal terms.
Complex ExpMinusOneOver(Complex w) {
  if (w == Complex(0.0)) return 1.0;
  const double halfSine = pmath::Sin(w.imag() / 2.0);
  const Complex expMinusOne(pmath::Expm1(w.real()) * pmath::Cos(w.imag()) - 2.0 * halfSine * halfSine,
                            pmath::Exp(w.real()) * pmath::Sin(w.imag()));
  return pmath::ComplexDivide(expMinusOne, w);
}

// (e^(a t) - e^(b t)) / (a - b), also where a and b meet (t e^(a t)); the
// factor outside is the larger exponential, so the one inside cannot overflow.
Complex DividedDifference(Complex a, Complex b, double t) {
  if ((a - b).real() * t > 0.0) std::swap(a, b);
  return Exp(b * t) * t * ExpMinusOneOver((a - b) * t);
}

// The second divided difference of e^(z t) over three nodes, dividing by the
// distance of the two farthest apart so that two coinciding nodes (resonance,
// critical damping) cost no digits.
Complex DividedDifference(Complex p, Complex q, Complex r, double t) {
  const double pq = Abs(p - q), qr = Abs(q - r), pr = Abs(p - r);
  // Reorder so that p and r are the two farthest apart and q lies between.
  if (pq >= qr && pq >= pr) {
    std::swap(q, r);
  } else if (qr >= pr) {
    std::swap(p, q);
  }
  return pmath::ComplexDivide(DividedDifference(p, q, t) - DividedDifference(q, r, t), p - r);
}

// The roots of z^2 + 2 zeta w z + w^2 = 0, the smaller real one (overdamped)
// taken as w^2 / (larger) so that it keeps its digits.
std::array<Complex, 2> CharacteristicRoots(Oscillator oscillator) {
  const double sigma = oscillator.zeta * oscillator.omega;
  const double underdamping = 1.0 - oscillator.zeta * oscillator.zeta;
  if (underdamping > 0.0) {
    const double dampedOmega = oscillator.omega * std::sqrt(underdamping);
    return {Complex(-sigma, dampedOmega), Complex(-sigma, -dampedOmega)};
  }
  const double larger = -sigma - std::copysign(oscillator.omega * std::sqrt(-underdamping), sigma);
  return {Complex(larger), Complex(oscillator.omega * oscillator.omega / larger)};
}

}  // namespace

double GroundAcceleration::AtStep(std::size_t step, double timeStep) const {
  switch (shape) {
    case Shape::None:
      break;
    case Shape::Sine:
      return amplitude * pmath::Sin(circularFrequency * (static_cast<double>(step) * timeStep));
    case Shape::Samples:
      return step < samples.size() ? samples[step] : 0.0;
  }
  return 0.0;
}

GroundAcceleration GroundOfRun(ExcitationKind kind, double steadyAmplitude, double steadyPeriod,
                               std::span<const double> inputHistory) {
  GroundAcceleration ground;
  switch (kind) {
    case ExcitationKind::InitialDisplacement:
    case ExcitationKind::InitialVelocity:
      break;
    case ExcitationKind::SteadyAcceleration:
    case ExcitationKind::SteadyDisplacement:
      ground.shape = GroundAcceleration::Shape::Sine;
      ground.amplitude = steadyAmplitude;
      ground.circularFrequency = kDesignPi / (steadyPeriod / 2.0);
      break;
    case ExcitationKind::EarthquakeWave:
      ground.shape = GroundAcceleration::Shape::Samples;
      ground.samples = inputHistory;
      break;
  }
  return ground;
}

Motion FreeMotionAt(Oscillator oscillator, Motion start, double t) {
  if (t == 0.0) return start;
  // One exact step as long as t with no load is the free vibration's closed form.
  return ExactStepper(oscillator, t).Step(start, 0.0, 0.0);
}

// For the load e^(mu t) from rest the response is the second divided
// difference of e^(z t) over mu and the two roots, X; its rate is mu X plus
// the (real) impulse response. With mu = i w the load sin(w t) = Im e^(i w t)
// gives x = Im X and x' = w Re X.
Motion SineMotionFromRest(Oscillator oscillator, double circularFrequency, double t) {
  const std::array<Complex, 2> roots = CharacteristicRoots(oscillator);
  const Complex x = DividedDifference(Complex(0.0, circularFrequency), roots[0], roots[1], t);
  return {x.imag(), circularFrequency * x.real()};
}

OscillatorHistory ExactOscillatorHistory(Oscillator oscillator, Motion start, const GroundAcceleration& ground,
                                         double loadFactor, double timeStep, std::size_t count) {
  OscillatorHistory history;
  history.displacement.resize(count);
  history.velocity.resize(count);
  const auto store = [&history](std::size_t k, Motion motion) {
    history.displacement[k] = motion.displacement;
    history.velocity[k] = motion.velocity;
  };
  if (count == 0) return history;

  switch (ground.shape) {
    case GroundAcceleration::Shape::None:
      for (std::size_t k = 0; k < count; ++k)
        store(k, FreeMotionAt(oscillator, start, static_cast<double>(k) * timeStep));
      break;
    case GroundAcceleration::Shape::Sine: {
      const double load = loadFactor * ground.amplitude;  // cm/s^2 per unit of the sine
      for (std::size_t k = 0; k < count; ++k) {
        const double t = static_cast<double>(k) * timeStep;
        const Motion free = FreeMotionAt(oscillator, start, t);
        const Motion forced = SineMotionFromRest(oscillator, ground.circularFrequency, t);
        store(k, {free.displacement + load * forced.displacement, free.velocity + load * forced.velocity});
      }
      break;
    }
    case GroundAcceleration::Shape::Samples: {
      const ExactStepper stepper(oscillator, timeStep);
      Motion motion = start;
      store(0, motion);
      for (std::size_t k = 1; k < count; ++k) {
        motion =
            stepper.Step(motion, loadFactor * ground.AtStep(k - 1, timeStep), loadFactor * ground.AtStep(k, timeStep));
        store(k, motion);
      }
      break;
    }
  }
  return history;
}

}  // namespace sway
