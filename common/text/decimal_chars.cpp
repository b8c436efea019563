#include "common/text/decimal_chars.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace sway {

std::to_chars_result DecimalCharsByCLibrary(char* first, char* last, double value, std::chars_format format,
                                            int precision) {
  const char* pattern = format == std::chars_format::fixed        ? "%.*f"
                        : format == std::chars_format::scientific ? "%.*e"
                                                                  : "%.*g";
  // A fixed 1e308 has 309 digits before the point.
  char text[512];
  const int length = std::snprintf(text, sizeof text, pattern, precision, value);
  if (length < 0 || length >= static_cast<int>(sizeof text) || length > last - first) {
    return {last, std::errc::value_too_large};
  }
  // The C library's decimal point is the locale's: the text's is always a point.
  std::replace(text, text + length, ',', '.');
  return {std::copy(text, text + length, first), std::errc{}};
}

std::from_chars_result DecimalValueByCLibrary(const char* first, const char* last, double& value) {
  // The standard's form: no blank and no sign of plus before it, and no
  // hexadecimal (its 0 of "0x" is read, as the standard reads it), all of
  // which strtod would take.
  std::string text(first, last);
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+')
    return {first, std::errc::invalid_argument};
  text = text.substr(0, text.find_first_of("xX"));
  char* end = nullptr;
  const double parsed = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  const bool nonzeroDigit = std::find_if(first, stop, [](char c) { return c >= '1' && c <= '9'; }) != stop;
  const bool infinity = std::find_if(first, stop, [](char c) { return c == 'i' || c == 'I'; }) != stop;
  if ((std::isinf(parsed) && !infinity) || (parsed == 0.0 && nonzeroDigit)) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc{}};
}

#if defined(__cpp_lib_to_chars)

std::to_chars_result DecimalChars(char* first, char* last, double value, std::chars_format format, int precision) {
  return std::to_chars(first, last, value, format, precision);
}

std::from_chars_result DecimalValue(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}

#else

std::to_chars_result DecimalChars(char* first, char* last, double value, std::chars_format format, int precision) {
  return DecimalCharsByCLibrary(first, last, value, format, precision);
}

std::from_chars_result DecimalValue(const char* first, const char* last, double& value) {
  return DecimalValueByCLibrary(first, last, value);
}

#endif

}  // namespace sway
