// Any text: ParseNumber never fails, reads a plain number as its value (checked against an
// extended-precision reading of the same digits), reads it alike in full width, and its
// result formats and reads back.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "common/text/numbers.h"

namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The leading number of a plain ASCII text, found without the parser's help:
// blanks, [+-]digits[.digits][(e|E)[+-]digits], at least one digit.
std::string LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t mantissa = i;
  while (i < text.size() && Digit(text[i])) ++i;
  if (i < text.size() && text[i] == '.') ++i;
  while (i < text.size() && Digit(text[i])) ++i;
  if (i - mantissa == 0 || text.substr(mantissa, i - mantissa) == ".") return {};
  std::size_t end = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i < text.size() && Digit(text[i])) {
      while (i < text.size() && Digit(text[i])) ++i;
      end = i;
    }
  }
  return std::string(text.substr(start, end - start));
}

// The reading of an ASCII number by its value: the 64-bit-mantissa reading is
// far finer than a double's and reaches far beyond its range, so a double
// result must be the nearest double to it, infinity beyond the largest double
// and 0 below half the smallest one. Reading a magnitude at a rounding
// boundary may go either way.
void CheckValue(const std::string& number, double value) {
  if (number.empty()) {
    if (value != 0.0) std::abort();
    return;
  }
  const long double exact = std::strtold(number.c_str(), nullptr);
  const long double magnitude = std::fabs(exact);
  const long double slack = 1.0L + std::ldexp(1.0L, -60);
  const long double overflow = std::ldexp(1.0L, 1024) - std::ldexp(1.0L, 970);  // largest double + half its step
  const long double underflow = std::ldexp(1.0L, -1075);                        // half the smallest double
  if (magnitude > overflow * slack) {
    if (!std::isinf(value) || std::signbit(value) != std::signbit(exact)) std::abort();
  } else if (magnitude < underflow / slack) {
    if (value != 0.0) std::abort();
  } else if (magnitude < overflow / slack && magnitude > underflow * slack) {
    const long double step = std::max(magnitude * std::ldexp(1.0L, -52), std::ldexp(1.0L, -1074));
    if (!std::isfinite(value) || std::fabs(static_cast<long double>(value) - exact) > step) std::abort();
  }
}

// The same number with its point moved by some hundred places and the
// exponent made up for it, as "0.000ddd" or "ddd000" with an exponent: the
// value, and so the reading, must not change. Moves are picked from the bytes.
std::string Respelt(const std::string& number, std::size_t pick) {
  std::size_t i = 0;
  std::string sign;
  if (number[i] == '+' || number[i] == '-') sign = number[i++];
  std::string digits;
  long long integerDigits = 0;
  bool point = false;
  for (; i < number.size() && (Digit(number[i]) || number[i] == '.'); ++i) {
    if (number[i] == '.') {
      point = true;
    } else {
      digits += number[i];
      if (!point) ++integerDigits;
    }
  }
  long long exponent = 0;
  if (i < number.size()) {
    ++i;
    const bool negative = number[i] == '-';
    if (number[i] == '+' || number[i] == '-') ++i;
    for (; i < number.size(); ++i) {
      exponent = exponent * 10 + (number[i] - '0');
      if (exponent > 100000) return {};
    }
    if (negative) exponent = -exponent;
  }
  const long long zeros = static_cast<long long>(pick % 700);
  const std::string padding(static_cast<std::size_t>(zeros), '0');
  // value = 0.digits x 10^(integerDigits + exponent)
  const long long power = integerDigits + exponent;
  if (pick / 700 % 2 == 0)
    return sign + "0." + padding + digits + "e" + std::to_string(power + zeros);
  return sign + digits + padding + "e" + std::to_string(power - static_cast<long long>(digits.size()) - zeros);
}

// The text as typed in full-width mode, some characters picked by the bits of
// pick: "!".."~" as U+FF01..U+FF5E, a blank as U+3000, a minus as U+2212.
std::string Widened(std::string_view text, std::size_t pick) {
  std::string wide;
  for (const char c : text) {
    const bool widen = (pick & 1u) != 0;
    pick = pick >> 1 | (pick & 1u) << (sizeof pick * 8 - 1);
    if (!widen || c < ' ' || c > '~') {
      wide += c;
    } else if (c == ' ') {
      wide += "\u3000";
    } else if (c == '-' && (pick & 1u) != 0) {
      wide += "\u2212";
    } else {
      const unsigned code = 0xFF01u + static_cast<unsigned>(c - '!');
      wide += static_cast<char>(0xE0u | code >> 12);
      wide += static_cast<char>(0x80u | (code >> 6 & 0x3Fu));
      wide += static_cast<char>(0x80u | (code & 0x3Fu));
    }
  }
  return wide;
}

bool IsAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = sway::ParseNumber(text);
  if (std::isnan(value)) std::abort();
  if (IsAscii(text)) {
    const std::string number = LeadingNumber(text);
    CheckValue(number, value);
    std::size_t pick = 0;
    for (const std::uint8_t byte : std::string_view(text).substr(0, 8)) pick = pick * 131 + byte;
    if (const std::string respelt = number.empty() ? std::string() : Respelt(number, pick); !respelt.empty()) {
      const double again = sway::ParseNumber(respelt);
      if (again != value || std::signbit(again) != std::signbit(value)) std::abort();
      CheckValue(respelt, again);
    }
    const double wide = sway::ParseNumber(Widened(text, pick));
    if (wide != value) std::abort();
  }
  double whole = 0.0;
  if (sway::ParseWholeNumber(text, whole) && whole != value) std::abort();
  if (std::isfinite(value)) {
    const double back = sway::ParseNumber(sway::FormatNumber(value));
    if (std::fabs(back - value) > 1e-14 * std::fabs(value)) std::abort();
  }
  try {
    (void)sway::RoundToInteger(value, 16);
  } catch (const sway::RangeError&) {
  }
  return 0;
}
