// The written-out complex division gives the bits the native compiler's
// runtime division gives, over every branch of its guards.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <random>

#include "common/math/complex_division.h"

namespace {

using Complex = std::complex<double>;

// Compares bit patterns rather than values, so 0.0 and -0.0 count as different and equal NaNs can
// match. A failed ASSERT leaves only this helper, and the caller's loop goes on to the next pair.
void ExpectSameBits(Complex n, Complex d) {
  const Complex expected = n / d;
  const Complex divided = sway::pmath::ComplexDivide(n, d);
  ASSERT_EQ(std::bit_cast<std::uint64_t>(divided.real()), std::bit_cast<std::uint64_t>(expected.real()))
      << n << " / " << d << " = " << expected << ", not " << divided;
  ASSERT_EQ(std::bit_cast<std::uint64_t>(divided.imag()), std::bit_cast<std::uint64_t>(expected.imag()))
      << n << " / " << d << " = " << expected << ", not " << divided;
}

TEST(ComplexDivide, TheGuardsEdgesAsTheRuntime) {
  constexpr double kMax = std::numeric_limits<double>::max();
  constexpr double kMin = std::numeric_limits<double>::min();
  constexpr double kTiny = std::numeric_limits<double>::denorm_min();
  // The divisors come with either part the larger, and the values reach the largest finite double,
  // subnormals such as kMin / 4, and zero.
  const Complex kCases[][2] = {
      {{1, 2}, {3, 4}},           {{1, 2}, {4, 3}},           {{1, 0}, {0, 1}},       {{-7, 0.5}, {2, 2}},
      {{1, 1}, {kMax, kMax / 3}}, {{1, 1}, {kMax / 3, kMax}}, {{1e-300, 1}, {1e-310, 1e-320}},
      {{kMin / 4, 1}, {1, 3}},    {{1, kMin / 4}, {3, 1}},    {{1, 1}, {1, kTiny}},   {{1, 1}, {kTiny, 1}},
      {{kMax, kMax}, {1, 1}},     {{3, 5}, {1e-17, 2e-17}},   {{0, 0}, {1, 1}},
  };
  for (const auto& c : kCases) ExpectSameBits(c[0], c[1]);
}

TEST(ComplexDivide, WideRangesOfMagnitudeAsTheRuntime) {
  // The fixed seed repeats the same sequence of bits in each run.
  std::mt19937_64 bits(11);
  const auto number = [&](int spread) {
    const auto raw = bits();
    const double mantissa = 0.5 + static_cast<double>(raw >> 11) / 18014398509481984.0;  // [0.5, 1)
    // With a spread of 40 the remainder modulo 81 gives exponents from -40 to 40; with 1024 the
    // lowest results are subnormal.
    const double value = std::ldexp(mantissa, static_cast<int>(raw % (2 * spread + 1)) - spread);
    // Bit 10 lies just below the 53 bits used for the mantissa, so the sign does not depend on it.
    return raw & 1024 ? -value : value;
  };
  for (int i = 0; i < 200000; ++i) {
    const int spread = i % 4 == 0 ? 1024 : 40;  // every double, and the exact solutions' own range
    ExpectSameBits({number(spread), number(spread)}, {number(spread), number(spread)});
  }
}

}  // namespace
