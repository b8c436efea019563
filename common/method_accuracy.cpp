/*
 * Turns the size of the time step relative to the natural period into a stability warning and a
 * period error, and the gap between computed and exact displacement into a percentage. Both period
 * checks share StabilityRatio and kStabilityLimit, so a ratio that draws a warning has no period
 * error. AccuracyText joins the tracker's percentage and the per-mode errors into one display
 * line.
 */
#include "common/method_accuracy.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/exact_solutions.h"
#include "common/numbers.h"
#include "common/portable_math.h"

namespace sway {

std::optional<StabilityWarning> CheckStability(double timeStep, double period, std::string_view periodName,
                                               bool responseDiverges) {
  // A run backwards in time steps by the same recurrence, so only the step's size counts.
  if (!PositiveFinite(std::fabs(timeStep)) || !PositiveFinite(period)) return std::nullopt;
  const double ratio = StabilityRatio(std::fabs(timeStep), period);
  // The negated test also returns here for a NaN ratio; a ratio exactly at the limit counts as
  // stable.
  if (!(ratio > kStabilityLimit)) return std::nullopt;
  StabilityWarning warning;
  warning.ratio = ratio;
  warning.title = "安定限界の超過";
  warning.message = "分割時間 Δt = " + FormatSignificant(timeStep, 4) + " s は" + std::string(periodName) +
                    " T = " + FormatSignificant(period, 4) + " s に対して大きすぎます。\nΔt/T = " +
                    FormatSignificant(ratio, 4) +
                    " が線形加速度法の安定限界 " + FormatSignificant(kStabilityLimit, 4) +
                    " を超えているため、解が発散します。\n";
  warning.runStops = responseDiverges;
  warning.message += responseDiverges ? "この条件では応答が数値の範囲を超えて発散し、結果を表示も保存もできないため、"
                                        "解析を中止します。分割時間を小さくして下さい。"
                                      : "このまま解析を実行しますか？";
  return warning;
}

std::optional<double> MethodPeriodError(double timeStep, double period) {
  if (!PositiveFinite(std::fabs(timeStep)) || !PositiveFinite(period)) return std::nullopt;
  const double ratio = StabilityRatio(std::fabs(timeStep), period);
  if (ratio > kStabilityLimit) return std::nullopt;
  return MethodPeriodRatio(ratio) - 1.0;
}

void DifferenceTracker::Take(double computed, double exact) {
  const double difference = std::fabs(computed - exact);
  if (std::isfinite(difference)) {
    largest_ = std::max(largest_, difference);
  } else {
    // Latched: std::max would silently drop a NaN, so one non-finite difference makes Percent
    // return nothing from then on.
    finite_ = false;
  }
}

std::optional<double> DifferenceTracker::Percent() const {
  // The exact peak is the divisor, so a zero peak yields no percentage.
  if (!finite_ || !PositiveFinite(exactPeak_)) return std::nullopt;
  const double percent = 100.0 * largest_ / exactPeak_;
  if (!std::isfinite(percent)) return std::nullopt;
  return percent;
}

double PeakMagnitude(std::span<const double> values) {
  double peak = 0.0;
  for (double value : values) peak = std::max(peak, std::fabs(value));
  return peak;
}

std::string FormatPercent(double percent) {
  const double magnitude = std::fabs(percent);
  if (magnitude >= 1e6) return FormatSignificant(percent, 3);
  const int leading = magnitude > 0.0 ? static_cast<int>(std::floor(pmath::Log10(magnitude))) : 0;
  // Aims at three significant digits within 0 to 4 decimals: 12.34 has leading 1, so one decimal
  // and "12.3"; 0.00123 would need 5, is held to 4 and gives "0.0012".
  const int decimals = std::clamp(2 - leading, 0, 4);
  char text[48];
  const auto end = std::to_chars(text, text + sizeof text, percent, std::chars_format::fixed, decimals).ptr;
  return std::string(text, end);
}

std::string AccuracyText(const DifferenceTracker& tracker, std::span<const std::optional<double>> periodErrors) {
  std::string text = "変位の厳密解との差 最大 ";
  if (const std::optional<double> difference = tracker.Percent()) {
    text.append(FormatPercent(*difference)).append(" %");
  } else {
    text.append("－");
  }
  text.append("　周期誤差");
  for (std::size_t mode = 0; mode < periodErrors.size(); ++mode) {
    text.append(mode > 0 ? "　" : " ");
    if (periodErrors.size() > 1) text.append(std::to_string(mode + 1)).append("次 ");
    if (const std::optional<double>& error = periodErrors[mode]) {
      // Errors are fractions, so 0.0123 becomes "+1.23 %"; a negative value brings its own minus
      // sign.
      text.append(*error >= 0.0 ? "+" : "").append(FormatPercent(100.0 * *error)).append(" %");
    } else {
      text.append("発散");
    }
  }
  return text;
}

}  // namespace sway
