#include "common/text/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "common/text/decimal_chars.h"

namespace sway {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest prefix of text that is a number in the accepted form.
std::size_t ScanNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) { ++i; ++digits; }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) { ++i; ++digits; }
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

// Whether an unsigned number in the accepted form is at least 1: its leading
// nonzero digit's power of ten plus the exponent, which may be written with
// any number of digits or zeros, so it is counted with saturation.
bool AtLeastOne(std::string_view number) {
  constexpr long long kFar = 1'000'000'000;
  long long power = 0;
  bool seen = false;
  std::size_t i = 0;
  for (; i < number.size() && IsDigit(number[i]); ++i) {
    if (seen) {
      power = std::min(power + 1, kFar);
    } else if (number[i] != '0') {
      seen = true;
    }
  }
  if (i < number.size() && number[i] == '.') {
    for (++i; i < number.size() && IsDigit(number[i]); ++i) {
      if (seen) continue;
      power = std::max(power - 1, -kFar);
      seen = number[i] != '0';
    }
  }
  long long exponent = 0;
  if (i < number.size()) {
    ++i;  // e or E
    const bool negative = number[i] == '-';
    if (number[i] == '+' || number[i] == '-') ++i;
    for (; i < number.size(); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), kFar);
    if (negative) exponent = -exponent;
  }
  return power + exponent >= 0;
}

double ConvertSpan(std::string_view number) {
  bool negative = false;
  if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
    negative = number.front() == '-';
    number.remove_prefix(1);
  }
  double value = 0.0;
  const auto [end, error] = DecimalValue(number.data(), number.data() + number.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Out of range is decided by the value, however the text spreads it
    // between digits and exponent: 1e400 and 0.0...01e700 are both too large.
    value = AtLeastOne(number) ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (error != std::errc{}) {
    value = 0.0;
  }
  return negative ? -value : value;
}

// A number typed with a Japanese input method in full-width mode reads as
// its ASCII form: the full-width forms U+FF01..U+FF5E of "!".."~" (digits,
// signs, point, exponent letter), the minus sign U+2212 and the ideographic
// space U+3000. Other bytes stay, and end the number where they stand.
std::string AsciiForms(std::string_view text) {
  std::string ascii;
  ascii.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = [&](std::size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
    const unsigned lead = byte(0), second = byte(1), third = byte(2);
    if (lead == 0xEF && second == 0xBC && third >= 0x81 && third <= 0xBF) {
      ascii += static_cast<char>(third - 0x60);  // U+FF01..U+FF3F
    } else if (lead == 0xEF && second == 0xBD && third >= 0x80 && third <= 0x9E) {
      ascii += static_cast<char>(third - 0x20);  // U+FF40..U+FF5E
    } else if (lead == 0xE2 && second == 0x88 && third == 0x92) {
      ascii += '-';
    } else if (lead == 0xE3 && second == 0x80 && third == 0x80) {
      ascii += ' ';
    } else {
      ascii += text[i];
      continue;
    }
    i += 2;
  }
  return ascii;
}

bool IsAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

double ReadLeadingNumber(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  const std::size_t length = ScanNumber(text);
  if (length == 0) return 0.0;
  return ConvertSpan(text.substr(0, length));
}

}  // namespace

double ParseNumber(std::string_view text) {
  if (IsAscii(text)) return ReadLeadingNumber(text);
  return ReadLeadingNumber(AsciiForms(text));
}

bool BeginsWithNumber(std::string_view text) {
  const std::string ascii = IsAscii(text) ? std::string(text) : AsciiForms(text);
  std::string_view rest = ascii;
  while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  return ScanNumber(rest) > 0;
}

bool ParseWholeNumber(std::string_view text, double& value) {
  text = TrimBlanks(text);
  const std::size_t length = ScanNumber(text);
  if (length == 0 || length != text.size()) return false;
  const double parsed = ConvertSpan(text);
  if (!std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

std::string FormatSignificant(double value, int digits) {
  char text[32];
  const auto end = DecimalChars(text, text + sizeof text, value, std::chars_format::general, digits).ptr;
  return std::string(text, end);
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
  const auto result = DecimalChars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::general, 15);
  return std::string(buffer, result.ptr);
}

std::int32_t RoundToInteger(double value, int bits) {
  if (bits != 16 && bits != 32) throw std::invalid_argument("RoundToInteger: bits must be 16 or 32");
  if (!std::isfinite(value)) throw RangeError("RoundToInteger: value is not finite");
  double rounded = std::floor(value);
  const double fraction = value - rounded;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
  const double low = bits == 16 ? -32768.0 : -2147483648.0;
  const double high = bits == 16 ? 32767.0 : 2147483647.0;
  if (rounded < low || rounded > high) throw RangeError("RoundToInteger: value out of range");
  return static_cast<std::int32_t>(rounded);
}

}  // namespace sway
