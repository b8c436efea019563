#include "common/run/run_checks.h"

#include <cmath>

#include "common/exact/exact_solutions.h"
#include "common/text/numbers.h"

namespace sway {

StepCountResult ComputeStepCount(double duration, double timeStep) {
  if (!AllFinite({duration, timeStep})) return {Refusal(cause::kInputTooLarge)};
  if (timeStep == 0.0) return {Refusal(cause::kZeroTimeStep)};
  const double steps = duration / timeStep + 2.0;
  std::int32_t rounded = 0;
  try {
    rounded = RoundToInteger(steps, 16);
  } catch (const RangeError&) {
    if (steps < 0.0) return {Refusal(cause::kNoSteps)};
    return {Refusal(cause::kTooManySteps)};
  }
  if (rounded <= 0) return {Refusal(cause::kNoSteps)};
  return {Outcome::Success(), static_cast<std::int16_t>(rounded)};
}

IntervalResult ComputeTimerInterval(double timeStep, double msPerSecond) {
  std::int32_t interval = 0;
  try {
    interval = RoundToInteger(timeStep * msPerSecond, 32);
  } catch (const RangeError&) {
    return {Refusal(cause::kTimerRange)};
  }
  return {Outcome::Success(), interval < 1 ? 1 : interval};
}

Outcome CheckSteadyWave(double period, double typedAmplitude, double omega, double groundAmplitude) {
  if (!AllFinite({period, typedAmplitude})) return Refusal(cause::kInputTooLarge);
  if (!AllFinite({omega, omega * omega})) return Refusal(cause::kSteadyPeriodTooSmall);
  if (!AllFinite({groundAmplitude})) return Refusal(cause::kSteadyGroundTooLarge);
  return Outcome::Success();
}

Outcome CheckSteadyPhase(double lastTime, double period) {
  if (!AllFinite({lastTime})) return Refusal(cause::kInputTooLarge);
  if (!AllFinite({lastTime / (period / 2.0)})) return Refusal(cause::kSteadyPeriodTooSmall);
  return Outcome::Success();
}

const char* OverflowCause(ExcitationKind kind, double timeStep, double shortestPeriod, bool negativeDamping) {
  if (!(StabilityRatio(std::fabs(timeStep), shortestPeriod) <= kStabilityLimit)) return cause::kDiverged;
  if (negativeDamping) return cause::kNegativeDamping;
  switch (kind) {
    case ExcitationKind::InitialDisplacement:
      return cause::kInitialDisplacementTooLarge;
    case ExcitationKind::InitialVelocity:
      return cause::kInitialVelocityTooLarge;
    case ExcitationKind::SteadyAcceleration:
    case ExcitationKind::SteadyDisplacement:
      return cause::kSteadyWaveTooLarge;
    case ExcitationKind::EarthquakeWave:
      break;
  }
  return cause::kWaveTooLarge;
}

}  // namespace sway
