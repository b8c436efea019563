// The linear acceleration method's own accuracy: its stability limit before a
// run, its period error per mode, and how far a computed history strays from the exact one.
#pragma once

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/messages/message.h"

namespace sway {

// A period, stiffness ratio or peak the exact solutions can divide by.
inline bool PositiveFinite(double value) { return value > 0.0 && std::isfinite(value); }

// The question to ask before a run whose time step exceeds the stability
// limit (question icon, Yes runs anyway, No stops). Where the response will
// overflow, nothing could be shown after a Yes: the run stops, and the
// message says so instead of asking (warning icon, OK only).
struct StabilityWarning {
  double ratio = 0;  // dt / T
  std::string title;
  std::string message;
  bool runStops = false;
  Message cause;    // message as a key and its arguments
  Message heading;  // title as a key
};

// Nothing at or below the limit |dt| / T <= kStabilityLimit, and nothing where
// dt is 0 or T no positive number (the run itself judges those). T is the
// building's shortest undamped period, s: damping does not move the limit;
// periodName names it in the message (the natural or the second natural period).
// responseDiverges: the run's steps overflow, so the warning tells that the run stops.
std::optional<StabilityWarning> CheckStability(double timeStep, double period, const Message& periodName,
                                               bool responseDiverges = false);

// (T' - T) / T, the method's lengthening of an undamped period T at the time
// step dt (s, either sign); none above the stability limit, where the computed
// motion has no period but grows without bound, and none for dt = 0 or T <= 0.
std::optional<double> MethodPeriodError(double timeStep, double period);

// The largest |computed - exact| displacement met so far, as a per cent of the
// exact response's peak over the whole run. A display feeds it one step at a time.
class DifferenceTracker {
 public:
  explicit DifferenceTracker(double exactPeak = 0.0) : exactPeak_(exactPeak) {}

  void Take(double computed, double exact);  // cm, one floor at one step
  // None while the exact peak is 0 or a value was not finite.
  std::optional<double> Percent() const;

 private:
  double exactPeak_ = 0;  // cm
  double largest_ = 0;    // cm
  bool finite_ = true;
};

// Largest |value|, the scale of a history; 0 for none.
double PeakMagnitude(std::span<const double> values);

// The display's status line: the tracker's largest difference in per cent ("0.123 %") and each mode's period
// error ("+0.0164 %"), numbered by mode when there are two.
Message AccuracyMessage(const DifferenceTracker& tracker, std::span<const std::optional<double>> periodErrors);
std::string AccuracyText(const DifferenceTracker& tracker, std::span<const std::optional<double>> periodErrors);

// A per cent in fixed form with about three significant digits and at most
// four decimals ("0.0164", "1.60", "20.1"; a million and more with an
// exponent), "." whatever the locale.
std::string FormatPercent(double percent);

}  // namespace sway
