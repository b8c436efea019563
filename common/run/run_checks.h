// Checks and messages shared by both programs' runs: what cannot be computed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "common/run/excitation.h"
#include "common/messages/outcome.h"

namespace sway {

inline constexpr const char* kCannotAnalyseTitle = "解析不能";

// The design's 2 pi and pi, cut after 13 decimals: the periods and the steady
// sine are computed with them, and the golden results depend on the last bit.
inline constexpr double kDesignTwoPi = 6.2831853071794;
inline constexpr double kDesignPi = 3.1415926535897;
inline constexpr double kKgPerMassUnit = 100000.0;  // 100000 kg is 1 kN*s^2/cm
inline constexpr double kPercent = 100.0;           // damping is typed in per cent

// The causes a run or a natural-period computation refuses, one sentence each.
namespace cause {
inline constexpr const char* kZeroMass = "質量が0のため計算できません。";
inline constexpr const char* kZeroStiffness = "剛性が0のため計算できません。";
inline constexpr const char* kFullDamping = "減衰定数が100%以上のため計算できません。";
inline constexpr const char* kEqualModes = "1次と2次の減衰固有円振動数が等しいため計算できません。";
inline constexpr const char* kMixedSigns = "剛性と質量の符号が合わないため固有周期を計算できません。";
inline constexpr const char* kZeroTimeStep = "分割時間が0のため計算できません。";
inline constexpr const char* kTooManySteps =
    "解析時間÷分割時間が大きすぎるため計算できません（ステップ数は32767まで）。";
inline constexpr const char* kNoSteps = "解析時間と分割時間から求めたステップ数が0以下のため計算できません。";
inline constexpr const char* kNoWaveChosen = "地震波ファイルが選択されていません。";
inline constexpr const char* kZeroSteadyPeriod = "定常波周期が0のため計算できません。";
inline constexpr const char* kTimerRange = "分割時間が大きすぎるため動画表示できません。";
inline constexpr const char* kInputTooLarge = "入力された数値が大きすぎるため計算できません。";
inline constexpr const char* kDiverged =
    "応答が発散したため計算できません。分割時間を小さくして下さい。";
// Numbers that are not 0 yet carry a period or a force beyond the double range.
inline constexpr const char* kStiffnessTooSmall =
    "剛性が小さすぎるため計算できません（固有周期が長すぎて数値の範囲を超えます）。剛性を大きくして下さい。";
inline constexpr const char* kMassTooSmall =
    "質量が剛性に比べて小さすぎるため計算できません（固有周期が短すぎて数値の範囲を超えます）。"
    "質量を大きくするか剛性を小さくして下さい。";
inline constexpr const char* kSteadyPeriodTooSmall =
    "定常波周期が小さすぎるため計算できません。定常波周期を大きくして下さい。";
inline constexpr const char* kSteadyGroundTooLarge =
    "定常波の最大変位に対して周期が短すぎ、地盤の加速度が大きすぎるため計算できません。"
    "最大変位を小さくするか定常波周期を長くして下さい。";
inline constexpr const char* kWaveTimeStepTooLarge =
    "地震波ファイルの最初の数値（分割時間）が大きすぎるため計算できません。";
// A response beyond the double range while the time step is within the method's stability limit: the input
// itself (or a negative damping that feeds the motion) is the cause, and a smaller step would not help.
inline constexpr const char* kWaveTooLarge =
    "地震波の加速度が大きすぎるため、応答が数値の範囲を超えました。地震波の倍率を小さくして下さい。";
inline constexpr const char* kInitialDisplacementTooLarge =
    "初期変位が大きすぎるため、応答が数値の範囲を超えました。初期変位を小さくして下さい。";
inline constexpr const char* kInitialVelocityTooLarge =
    "初期速度が大きすぎるため、応答が数値の範囲を超えました。初期速度を小さくして下さい。";
inline constexpr const char* kSteadyWaveTooLarge =
    "定常波の最大値が大きすぎるため、応答が数値の範囲を超えました。定常波の最大値を小さくして下さい。";
inline constexpr const char* kNegativeDamping =
    "減衰定数が負のため応答が増え続け、数値の範囲を超えました。減衰定数を0以上にして下さい。";
}  // namespace cause

// A refusal: warning icon, title "解析不能".
inline Outcome Refusal(const std::string& cause) { return Outcome::Failure(cause, kCannotAnalyseTitle); }

// An earthquake run without a chosen wave: not a fault of the inputs, so it informs.
inline Outcome NoWaveChosen() {
  return Outcome::Failure(cause::kNoWaveChosen, kCannotAnalyseTitle, MessageIcon::Information);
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
const char* OverflowCause(ExcitationKind kind, double timeStep, double shortestPeriod, bool negativeDamping);

// True when every value is finite (no overflow, no invalid operation).
inline bool AllFinite(std::initializer_list<double> values) {
  // x - x is 0 for a finite x and NaN otherwise; one sum and one test, with no branch a step could mispredict.
  double spread = 0.0;
  for (double value : values) spread += value - value;
  return spread == 0.0;
}

}  // namespace sway
