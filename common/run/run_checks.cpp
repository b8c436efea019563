/*
 * Turns typed run settings into a step count and a timer interval, or a refusal, and picks the
 * message for a run whose numbers overflowed. Inputs are tested before the values derived from
 * them, so a refusal names the earliest cause.
 */
#include "common/run/run_checks.h"

#include <cmath>

#include "common/exact/exact_solutions.h"
#include "common/text/numbers.h"

namespace sway {

StepCountResult ComputeStepCount(double duration, double timeStep) {
  if (!AllFinite({duration, timeStep})) return {Refusal(MessageKey::InputTooLarge)};
  if (timeStep == 0.0) return {Refusal(MessageKey::ZeroTimeStep)};
  // 10 s at 0.01 s gives 1000 + 2 = 1002 steps.
  const double steps = duration / timeStep + 2.0;
  std::int32_t rounded = 0;
  try {
    rounded = RoundToInteger(steps, 16);
  } catch (const RangeError&) {
    // A count far below zero, as from 1000 s at -0.01 s, also falls outside 16 bits but means no
    // steps, not too many.
    if (steps < 0.0) return {Refusal(MessageKey::NoSteps)};
    return {Refusal(MessageKey::TooManySteps)};
  }
  if (rounded <= 0) return {Refusal(MessageKey::NoSteps)};
  return {Outcome::Success(), static_cast<std::int16_t>(rounded)};
}

IntervalResult ComputeTimerInterval(double timeStep, double msPerSecond) {
  std::int32_t interval = 0;
  try {
    interval = RoundToInteger(timeStep * msPerSecond, 32);
  } catch (const RangeError&) {
    return {Refusal(MessageKey::TimerRange)};
  }
  // 0.0001 s at 1000 ms per second is 0.1, which rounds to 0 and is raised to 1; a negative
  // interval becomes 1 as well.
  return {Outcome::Success(), interval < 1 ? 1 : interval};
}

Outcome CheckSteadyWave(double period, double typedAmplitude, double omega, double groundAmplitude) {
  if (!AllFinite({period, typedAmplitude})) return Refusal(MessageKey::InputTooLarge);
  // omega can be finite while its square is not: 1e200 squared overflows.
  if (!AllFinite({omega, omega * omega})) return Refusal(MessageKey::SteadyPeriodTooSmall);
  if (!AllFinite({groundAmplitude})) return Refusal(MessageKey::SteadyGroundTooLarge);
  return Outcome::Success();
}

Outcome CheckSteadyPhase(double lastTime, double period) {
  if (!AllFinite({lastTime})) return Refusal(MessageKey::InputTooLarge);
  // The time is counted in half periods: 10 s with a period of 0.5 s is 40. A tiny period makes
  // this quotient overflow.
  if (!AllFinite({lastTime / (period / 2.0)})) return Refusal(MessageKey::SteadyPeriodTooSmall);
  return Outcome::Success();
}

MessageKey OverflowCause(ExcitationKind kind, double timeStep, double shortestPeriod, bool negativeDamping) {
  // Written as a negated <= so that a NaN ratio also counts as diverged. This cause is tested
  // first, ahead of damping and the size of the input.
  if (!(StabilityRatio(std::fabs(timeStep), shortestPeriod) <= kStabilityLimit)) return MessageKey::Diverged;
  if (negativeDamping) return MessageKey::NegativeDamping;
  switch (kind) {
    case ExcitationKind::InitialDisplacement:
      return MessageKey::InitialDisplacementTooLarge;
    case ExcitationKind::InitialVelocity:
      return MessageKey::InitialVelocityTooLarge;
    case ExcitationKind::SteadyAcceleration:
    case ExcitationKind::SteadyDisplacement:
      return MessageKey::SteadyWaveTooLarge;
    case ExcitationKind::EarthquakeWave:
      break;
  }
  return MessageKey::WaveTooLarge;
}

}  // namespace sway
