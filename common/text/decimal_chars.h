// A double's decimal text and a decimal text's double, exactly as
// std::to_chars and std::from_chars give them: the standard library's where
// it has them, else the C library's exact conversions (a browser build's
// library lacks the floating-point ones).
#pragma once

#include <charconv>

namespace sway {

// value with precision digits in format (general: %.*g, fixed: %.*f,
// scientific: %.*e), correctly rounded, ties to even; "C" locale always.
std::to_chars_result DecimalChars(char* first, char* last, double value, std::chars_format format, int precision);
// The nearest double to the decimal text (no sign, blank or hex prefix is
// taken); result_out_of_range, value untouched, when it is beyond a double.
std::from_chars_result DecimalValue(const char* first, const char* last, double& value);

// The same through the C library whichever library is at hand, so a native
// test can hold the two ways against each other.
std::to_chars_result DecimalCharsByCLibrary(char* first, char* last, double value, std::chars_format format,
                                            int precision);
std::from_chars_result DecimalValueByCLibrary(const char* first, const char* last, double& value);

}  // namespace sway
