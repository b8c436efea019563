// Checks and messages shared by both programs' runs: what cannot be computed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "common/outcome.h"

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
inline constexpr const char* kWaveTimeStep =
    "地震波ファイルの最初の数値（分割時間）が0以下のため計算できません。";
inline constexpr const char* kNoWaveChosen = "地震波ファイルが選択されていません。";
inline constexpr const char* kZeroSteadyPeriod = "定常波周期が0のため計算できません。";
inline constexpr const char* kTimerRange = "分割時間が大きすぎるため動画表示できません。";
inline constexpr const char* kInputTooLarge = "入力された数値が大きすぎるため計算できません。";
inline constexpr const char* kDiverged =
    "応答が発散したため計算できません。分割時間を小さくして下さい。";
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

// True when every value is finite (no overflow, no invalid operation).
inline bool AllFinite(std::initializer_list<double> values) {
  for (double value : values)
    if (!(value - value == 0.0)) return false;
  return true;
}

}  // namespace sway
