// Locale-independent conversions between typed text and numbers.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sway {

// Raised when a value does not fit the integer it must become.
class RangeError : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
};

// The number that the text (UTF-8) begins with, after leading blanks: an
// optional sign, digits with an optional decimal point ".", an optional
// exponent. Reading stops at the first character that does not fit (a comma
// ends the number); a text that does not begin with a number reads as 0.
// Full-width digits, signs, point, exponent letters and spaces, and the minus
// sign U+2212, read as their ASCII forms, as a Japanese input method in
// full-width mode types them. A value that rounds beyond the largest double
// reads as +-infinity, one that rounds below the smallest as 0, however the
// text spreads it between digits and exponent.
double ParseNumber(std::string_view text);

// True when ParseNumber finds a number at the start of the text, false when
// it reads 0 only because the text does not begin with one ("", "abc", "x2").
bool BeginsWithNumber(std::string_view text);

// True when the whole text (after trimming blanks) is one number in the ASCII
// form ParseNumber reads, and that number is finite. Used where a stray character
// must be reported instead of silently ending the number (wave files).
bool ParseWholeNumber(std::string_view text, double& value);

// General form, at most 15 significant digits, no trailing zeros, "." as the
// decimal mark, "0.01" rather than ".01", an exponent from 1e15 and below 1e-4.
std::string FormatNumber(double value);

// At most `digits` significant digits in general form (shortest round trip at
// that precision), "." whatever the locale: a measured value to read, not to store.
std::string FormatSignificant(double value, int digits);

// Nearest integer, ties to the even one, into a signed integer of 16 or 32
// bits. Throws RangeError when the value is not finite or does not fit.
std::int32_t RoundToInteger(double value, int bits);

}  // namespace sway

using sway::FormatNumber;
using sway::ParseNumber;
using sway::RoundToInteger;
