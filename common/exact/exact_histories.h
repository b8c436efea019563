// Exact motion of one oscillator under the ground motions a run applies, at the run's steps.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "common/exact/exact_solutions.h"
#include "common/run/excitation.h"

namespace sway {


// The ground acceleration of a run as a function of time, cm/s^2.
struct GroundAcceleration {
  enum class Shape { None, Sine, Samples };
  Shape shape = Shape::None;
  double amplitude = 0;             // Sine: a in a sin(w t), cm/s^2
  double circularFrequency = 0;     // Sine: w, rad/s
  std::span<const double> samples;  // Samples: the value at step k, linear between steps

  double AtStep(std::size_t step, double timeStep) const;
};

// The ground acceleration that a completed run of this kind applied: none for
// the free vibrations; for the steady waves the continuous sine whose samples
// the run takes, amplitude * sin(pi t / (period / 2)) with the programs' pi;
// for an earthquake wave the run's own input history (its Cac), linear between steps.
GroundAcceleration GroundOfRun(ExcitationKind kind, double steadyAmplitude, double steadyPeriod,
                               std::span<const double> inputHistory);

struct OscillatorHistory {
  std::vector<double> displacement;  // cm
  std::vector<double> velocity;      // cm/s
};

// The exact solution of x'' + 2 zeta w x' + w^2 x = loadFactor * ag(t) from
// `start` at t = 0, at t = k dt for k < count. Free vibration and the sine are
// evaluated in closed form at each step (nothing accumulates); sampled ground
// motion is stepped exactly for its piecewise-linear shape.
OscillatorHistory ExactOscillatorHistory(Oscillator oscillator, Motion start, const GroundAcceleration& ground,
                                         double loadFactor, double timeStep, std::size_t count);

// The free vibration from `start` after the time t, in closed form (t < 0 runs back).
Motion FreeMotionAt(Oscillator oscillator, Motion start, double t);

// The motion from rest at time t under the load per unit mass sin(w t), in
// closed form. Stays accurate at and near resonance and for any damping.
Motion SineMotionFromRest(Oscillator oscillator, double circularFrequency, double t);

}  // namespace sway
