// One tolerance check for every numerical test; prints both values to 15 digits.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>

namespace sway::testing {

// |actual - expected| <= relative * |expected| + absolute.
inline ::testing::AssertionResult Near(double actual, double expected, double relative, double absolute = 0.0) {
  const double allowed = relative * std::fabs(expected) + absolute;
  if (std::isfinite(actual) && std::fabs(actual - expected) <= allowed) return ::testing::AssertionSuccess();
  std::ostringstream text;
  text << std::setprecision(15) << "actual " << actual << " expected " << expected << " (difference "
       << actual - expected << ", allowed " << allowed << ")";
  return ::testing::AssertionFailure() << text.str();
}

}  // namespace sway::testing
