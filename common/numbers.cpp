/*
 * Converts between text and doubles, and rounds doubles to 16- or 32-bit integers. Both parsers
 * pass through ScanNumber, which finds the numeric prefix, and ConvertSpan, which evaluates it;
 * they differ in how they treat leftover text and non-finite results.
 */
#include "common/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace sway {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest prefix of text that is a number in the accepted
// form, and whether its exponent (if any) is negative.
struct NumberSpan {
  std::size_t length = 0;
  bool negativeExponent = false;
};

NumberSpan ScanNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) { ++i; ++digits; }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) { ++i; ++digits; }
  }
  // At least one digit is required on either side of the point, so "5." and ".5" pass while "."
  // and "-" give length 0.
  if (digits == 0) return {};
  NumberSpan span{i, false};
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    bool negative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) { negative = text[j] == '-'; ++j; }
    // An exponent counts once it has a digit; otherwise the span ends before the "e", so "3e+"
    // reads as 3.
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      span = {j, negative};
    }
  }
  return span;
}

double ConvertSpan(std::string_view number, bool negativeExponent) {
  bool negative = false;
  // std::from_chars rejects a leading plus, so the sign is taken off here and applied at the end.
  if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
    negative = number.front() == '-';
    number.remove_prefix(1);
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // from_chars reports overflow and underflow with the same error and leaves value unset; the
    // exponent's sign tells them apart, so "1e400" becomes infinity and "1e-400" zero.
    value = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (error != std::errc{}) {
    value = 0.0;
  }
  return negative ? -value : value;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

// Lenient: trailing text is ignored, so "12abc" gives 12, and text without a number gives 0.
// Overflow comes back as infinity.
double ParseNumber(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  const NumberSpan span = ScanNumber(text);
  if (span.length == 0) return 0.0;
  return ConvertSpan(text.substr(0, span.length), span.negativeExponent);
}

// Whole means the entire text, not an integer: "2.5" passes, "2.5x" fails. On false, value is left
// untouched.
bool ParseWholeNumber(std::string_view text, double& value) {
  text = TrimBlanks(text);
  const NumberSpan span = ScanNumber(text);
  if (span.length == 0 || span.length != text.size()) return false;
  const double parsed = ConvertSpan(text, span.negativeExponent);
  if (!std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

std::string FormatNumber(double value) {
  if (value == 0.0 || !std::isfinite(value)) {
    // -0 shows as 0; a non-finite value never reaches a box or a file
    // through the checked computations, so it is shown plainly if ever.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return "0";
  }
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::general, 15);
  return std::string(buffer, result.ptr);
}

std::int32_t RoundToInteger(double value, int bits) {
  if (bits != 16 && bits != 32) throw std::invalid_argument("RoundToInteger: bits must be 16 or 32");
  if (!std::isfinite(value)) throw RangeError("RoundToInteger: value is not finite");
  double rounded = std::floor(value);
  const double fraction = value - rounded;
  // Ties go to the even neighbour: 2.5 stays 2, 3.5 becomes 4, and -2.5 has floor -3, which is
  // odd, so it becomes -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
  const double low = bits == 16 ? -32768.0 : -2147483648.0;
  const double high = bits == 16 ? 32767.0 : 2147483647.0;
  // Tested after rounding and before the cast, which is undefined out of range: with 16 bits
  // 32767.4 passes, but 32767.5 rounds to 32768 and throws.
  if (rounded < low || rounded > high) throw RangeError("RoundToInteger: value out of range");
  return static_cast<std::int32_t>(rounded);
}

}  // namespace sway
