/*
 * Checks a time step against the stability limit and words the accuracy figures a display shows.
 * CheckStability and MethodPeriodError compare the same ratio with the same limit, so for usable
 * input the one warns exactly where the other gives no value. A tracker needs the exact peak at
 * construction and its differences through Take before AccuracyMessage reads its Percent.
 */
#include "common/exact/method_accuracy.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/math/portable_math.h"
#include "common/exact/exact_solutions.h"
#include "common/text/decimal_chars.h"
#include "common/text/numbers.h"

namespace sway {

std::optional<StabilityWarning> CheckStability(double timeStep, double period, const Message& periodName,
                                               bool responseDiverges) {
  // A run backwards in time steps by the same recurrence, so only the step's size counts.
  if (!PositiveFinite(std::fabs(timeStep)) || !PositiveFinite(period)) return std::nullopt;
  const double ratio = StabilityRatio(std::fabs(timeStep), period);
  if (!(ratio > kStabilityLimit)) return std::nullopt;
  StabilityWarning warning;
  warning.ratio = ratio;
  warning.runStops = responseDiverges;
  warning.heading = MessageKey::StabilityTitle;
  // The step is quoted with its sign but the ratio uses its size: dt = -0.02 with T = 0.03 gives
  // 0.6667, above 0.5513, and so a warning.
  warning.cause = {responseDiverges ? MessageKey::StabilityStopsRun : MessageKey::StabilityAsksToRun,
                   {FormatSignificant(timeStep, 4), periodName, FormatSignificant(period, 4),
                    FormatSignificant(ratio, 4), FormatSignificant(kStabilityLimit, 4)}};
  warning.title = MessageText(warning.heading);
  warning.message = MessageText(warning.cause);
  return warning;
}

std::optional<double> MethodPeriodError(double timeStep, double period) {
  if (!PositiveFinite(std::fabs(timeStep)) || !PositiveFinite(period)) return std::nullopt;
  const double ratio = StabilityRatio(std::fabs(timeStep), period);
  // Past the limit the arcsine in MethodPeriodRatio would get an argument above 1; at the limit it
  // gets 1, and the error is 2 sqrt(3) / pi - 1, about 0.103.
  if (ratio > kStabilityLimit) return std::nullopt;
  return MethodPeriodRatio(ratio) - 1.0;
}

void DifferenceTracker::Take(double computed, double exact) {
  const double difference = std::fabs(computed - exact);
  if (std::isfinite(difference)) {
    largest_ = std::max(largest_, difference);
  } else {
    // Nothing sets this back to true, so a single NaN or infinite difference leaves Percent empty
    // from then on.
    finite_ = false;
  }
}

std::optional<double> DifferenceTracker::Percent() const {
  if (!finite_ || !PositiveFinite(exactPeak_)) return std::nullopt;
  const double percent = 100.0 * largest_ / exactPeak_;
  if (!std::isfinite(percent)) return std::nullopt;
  return percent;
}

double PeakMagnitude(std::span<const double> values) {
  double peak = 0.0;
  // A NaN loses the comparison in std::max and is passed over, while an infinity is kept.
  for (double value : values) peak = std::max(peak, std::fabs(value));
  return peak;
}

std::string FormatPercent(double percent) {
  const double magnitude = std::fabs(percent);
  if (magnitude >= 1e6) return FormatSignificant(percent, 3);
  const int leading = magnitude > 0.0 ? static_cast<int>(std::floor(pmath::Log10(magnitude))) : 0;
  // 20.1 has leading 1 and gets 1 decimal; 0.0164 has leading -2 and gets the cap of 4; from 100
  // up there are none.
  const int decimals = std::clamp(2 - leading, 0, 4);
  char text[48];
  const auto end = DecimalChars(text, text + sizeof text, percent, std::chars_format::fixed, decimals).ptr;
  return std::string(text, end);
}

Message AccuracyMessage(const DifferenceTracker& tracker, std::span<const std::optional<double>> periodErrors) {
  const std::optional<double> difference = tracker.Percent();
  Message largest = difference ? Message(FormatPercent(*difference) + " %") : Message(MessageKey::AccuracyUnknown);
  std::vector<Message> modes;
  for (std::size_t mode = 0; mode < periodErrors.size(); ++mode) {
    const std::optional<double>& error = periodErrors[mode];
    Message value(MessageKey::AccuracyDiverged);
    if (error) {
      // A zero error takes the plus sign too.
      std::string percent(*error >= 0.0 ? "+" : "");
      percent.append(FormatPercent(100.0 * *error)).append(" %");
      value = Message(std::move(percent));
    }
    if (periodErrors.size() == 1) {
      modes.push_back({MessageKey::AccuracyPeriodError, {std::move(value)}});
    } else {
      // Modes are indexed from 0 but numbered from 1 in the text.
      modes.push_back({mode == 0 ? MessageKey::AccuracyFirstModeError : MessageKey::AccuracyLaterModeError,
                       {std::to_string(mode + 1), std::move(value)}});
    }
  }
  return {MessageKey::AccuracyLine, {std::move(largest), Joined(std::move(modes))}};
}

std::string AccuracyText(const DifferenceTracker& tracker, std::span<const std::optional<double>> periodErrors) {
  return MessageText(AccuracyMessage(tracker, periodErrors));
}

}  // namespace sway
