/*
 * Turns typed times into a step count and a timer interval, reporting numbers that do not fit as
 * refusals instead of exceptions.
 */
#include "common/run_checks.h"

#include "common/numbers.h"

namespace sway {

StepCountResult ComputeStepCount(double duration, double timeStep) {
  if (!AllFinite({duration, timeStep})) return {Refusal(cause::kInputTooLarge)};
  if (timeStep == 0.0) return {Refusal(cause::kZeroTimeStep)};
  // 10 s at 0.02 s gives 500 + 2 = 502.
  const double steps = duration / timeStep + 2.0;
  std::int32_t rounded = 0;
  try {
    rounded = RoundToInteger(steps, 16);
  } catch (const RangeError&) {
    // A quotient out of range below zero, minus infinity included, means no steps, not too many.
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

}  // namespace sway
