// Numbers as the verification report prints them: few enough digits that an
// optimised and a sanitised build write the same text, whatever the locale.
#pragma once

#include <string>

namespace verification {

// Smallest relative difference the report tells apart from rounding.
inline constexpr double kRoundingLevel = 1e-10;

// value to `digits` significant digits, trailing zeros kept ("1.000000"),
// in exponent form below 1e-4 and from 10^digits.
std::string Significant(double value, int digits = 7);

// A relative difference with its sign and three digits ("+1.64e-04"), or
// "< 1e-10" at the level of rounding.
std::string RelativeText(double relative);

// A small positive measure such as "4.12e-04".
std::string MagnitudeText(double value);

// A tolerance such as "1e-03".
std::string ToleranceText(double tolerance);

}  // namespace verification
