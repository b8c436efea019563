/*
 * Turns doubles into report text through std::to_chars, which ignores the locale. One scientific
 * formatter serves the other functions, and the general one also uses its output to decide between
 * fixed and exponent form.
 */
#include "tools/report_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace verification {
namespace {

std::string Scientific(double value, int decimals) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, decimals);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string Significant(double value, int digits) {
  if (value == 0.0) return "0";
  // The exponent after rounding to the digits asked for (9.9999999 becomes 1.000000e+01).
  const std::string scientific = Scientific(value, digits - 1);
  const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
  if (exponent < -4 || exponent >= digits) return scientific;
  char buffer[64];
  // 0.05 to 3 digits reads 5.00e-02, so exponent -2 asks for 3 - 1 + 2 = 4 decimals and gives
  // 0.0500.
  const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

std::string RelativeText(double relative) {
  // Negated so that NaN, which fails the comparison, enters this branch too.
  if (!(std::fabs(relative) >= kRoundingLevel)) {
    if (std::isnan(relative)) return "NaN";
    return "< 1e-10";
  }
  // Negative values bring their own minus sign.
  return (relative > 0.0 ? "+" : "") + Scientific(relative, 2);
}

std::string MagnitudeText(double value) { return Scientific(value, 2); }

std::string ToleranceText(double tolerance) { return Scientific(tolerance, 0); }

}  // namespace verification
