// Whether a number shown with fewer digits still reads as its value.
#pragma once

#include <cmath>
#include <limits>
#include <string>

#include "common/text/numbers.h"

namespace sway::testing {

// Significant digits of a plain number text ("-5.6135e-10" has 5).
inline int SignificantDigits(const std::string& text) {
  int digits = 0;
  bool leading = true;
  for (const char c : text.substr(0, text.find_first_of("eE"))) {
    if (c < '0' || c > '9' || (leading && c == '0')) continue;
    leading = false;
    ++digits;
  }
  return digits;
}

// The shown text reads as the value to within half a unit of its last digit
// (and the few steps of a double that reading the text may add).
inline bool ReadsAs(const std::string& shown, double value) {
  const double read = ParseNumber(shown);
  if (value == 0.0 || !std::isfinite(value)) return read == value;
  const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(read))) - SignificantDigits(shown) + 1);
  return std::fabs(read - value) <= 0.5 * unit * (1 + 1e-9) + 4 * std::numeric_limits<double>::epsilon() * std::fabs(value);
}

}  // namespace sway::testing
