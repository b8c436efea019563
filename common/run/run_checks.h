// Checks and messages shared by both programs' runs: what cannot be computed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "common/run/excitation.h"
#include "common/messages/outcome.h"

namespace sway {

// The design's 2 pi and pi, cut after 13 decimals: the periods and the steady
// sine are computed with them, and the golden results depend on the last bit.
inline constexpr double kDesignTwoPi = 6.2831853071794;
inline constexpr double kDesignPi = 3.1415926535897;
inline constexpr double kKgPerMassUnit = 100000.0;  // 100000 kg is 1 kN*s^2/cm
inline constexpr double kPercent = 100.0;           // damping is typed in per cent

// The causes a run or a natural-period computation refuses, as their Japanese sentences (the catalog's).
// Numbers that are not 0 yet carry a period or a force beyond the double range; beyond the stability limit
// a response overflows because of the step, within it because of the input or a damping that feeds it.
namespace cause {
extern const char* const kZeroMass;
extern const char* const kZeroStiffness;
extern const char* const kFullDamping;
extern const char* const kEqualModes;
extern const char* const kMixedSigns;
extern const char* const kZeroTimeStep;
extern const char* const kTooManySteps;
extern const char* const kNoSteps;
extern const char* const kNoWaveChosen;
extern const char* const kZeroSteadyPeriod;
extern const char* const kTimerRange;
extern const char* const kInputTooLarge;
extern const char* const kDiverged;
extern const char* const kStiffnessTooSmall;
extern const char* const kMassTooSmall;
extern const char* const kSteadyPeriodTooSmall;
extern const char* const kSteadyGroundTooLarge;
extern const char* const kWaveTimeStepTooLarge;
extern const char* const kWaveTooLarge;
extern const char* const kInitialDisplacementTooLarge;
extern const char* const kInitialVelocityTooLarge;
extern const char* const kSteadyWaveTooLarge;
extern const char* const kNegativeDamping;
}  // namespace cause

// A refusal: warning icon, the cannot-analyse title.
inline Outcome Refusal(const Message& cause) { return Outcome::Failure(cause, MessageKey::CannotAnalyseTitle); }
// The same named by one of cause's sentences (any other text stands as it is).
inline Outcome Refusal(const char* cause) {
  const MessageKey key = JapaneseKeyOf(cause);
  return Refusal(key == MessageKey::Verbatim ? Message(cause) : Message(key));
}

// An earthquake run without a chosen wave: not a fault of the inputs, so it informs.
inline Outcome NoWaveChosen() {
  return Outcome::Failure(MessageKey::NoWaveChosen, MessageKey::CannotAnalyseTitle, MessageIcon::Information);
}

// StepCount = Tl / Ts + 2 to the nearest integer (ties to even) as a signed
// 16-bit number; refused when Ts is 0, when it does not fit, or when it is 0
// or less (the step loop would never meet its end).
struct StepCountResult {
  Outcome outcome;
  std::int16_t stepCount = 0;
};
StepCountResult ComputeStepCount(double duration, double timeStep);

// The animation interval: Ts x msPerSecondOfModel ms to the nearest integer;
// below 1 ms it runs at 1 ms, beyond the timer's 32-bit range it is refused.
struct IntervalResult {
  Outcome outcome;
  int milliseconds = 0;
};
IntervalResult ComputeTimerInterval(double timeStep, double msPerSecond);

// The refusals of a steady wave once its period P (s), w = 2 pi / P (rad/s) and ground acceleration amplitude
// (cm/s^2; w^2 D for a displacement wave) are computed from the typed period and amplitude.
Outcome CheckSteadyWave(double period, double typedAmplitude, double omega, double groundAmplitude);

// The sine's last argument, lastTime / (P / 2) with lastTime = Ts pi (StepCount - 1) s, must be a number.
Outcome CheckSteadyPhase(double lastTime, double period);

// Why a step met a number beyond the double range. Beyond the stability limit of the linear acceleration
// method (|Ts| / T of the shortest undamped period T) the method itself diverged, and a smaller step helps;
// within it the computed motion cannot grow by itself, so a negative damping or the input is the cause.
MessageKey OverflowCause(ExcitationKind kind, double timeStep, double shortestPeriod, bool negativeDamping);

// True when every value is finite (no overflow, no invalid operation).
inline bool AllFinite(std::initializer_list<double> values) {
  // x - x is 0 for a finite x and NaN otherwise; one sum and one test, with no branch a step could mispredict.
  double spread = 0.0;
  for (double value : values) spread += value - value;
  return spread == 0.0;
}

}  // namespace sway
