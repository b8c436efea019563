// The portable functions against correctly rounded values from mpmath
// (portable_math_cases.inc, made by tools/portable_math_data.py).
#include "common/math/portable_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>

namespace {

struct TrigCase {
  double x, sine, cosine;
};
struct ExpCase {
  double x, exponential;
};
#include "tests/common/portable_math_cases.inc"

namespace pm = sway::pmath;

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// Same bits (NaNs of any payload count as equal), printed as hex floats.
::testing::AssertionResult SameBits(const char* what, double x, double got, double want) {
  if (Bits(got) == Bits(want) || (std::isnan(got) && std::isnan(want))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << what << "(" << std::hexfloat << x << ") = " << got << ", want " << want;
}

TEST(PortableMath, SineAndCosineAreCorrectlyRounded) {
  for (const TrigCase& c : kTrigCases) {
    EXPECT_TRUE(SameBits("sin", c.x, pm::Sin(c.x), c.sine));
    EXPECT_TRUE(SameBits("cos", c.x, pm::Cos(c.x), c.cosine));
    EXPECT_TRUE(SameBits("sin accurate", c.x, pm::detail::SinAccurate(c.x), c.sine));
    EXPECT_TRUE(SameBits("cos accurate", c.x, pm::detail::CosAccurate(c.x), c.cosine));
    EXPECT_TRUE(SameBits("sin odd", -c.x, pm::Sin(-c.x), -c.sine));
  }
}

TEST(PortableMath, ExponentialIsCorrectlyRounded) {
  for (const ExpCase& c : kExpCases) {
    EXPECT_TRUE(SameBits("exp", c.x, pm::Exp(c.x), c.exponential));
    EXPECT_TRUE(SameBits("exp accurate", c.x, pm::detail::ExpAccurate(c.x), c.exponential));
  }
}

// Where the fast path answers, it answers what the accurate path does; and it
// answers nearly always (else the speed is lost).
TEST(PortableMath, FastAndAccuratePathsAgree) {
  std::mt19937_64 random(20261216);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-30, 40);
  int declined = 0, tried = 0;
  for (int i = 0; i < 200000; ++i) {
    const double x = std::ldexp(unit(random), exponent(random));
    const double e = std::ldexp(unit(random), exponent(random) % 10);
    double fast = 0.0;
    ++tried;
    if (pm::detail::SinFast(x, fast)) {
      ASSERT_TRUE(SameBits("sin", x, fast, pm::detail::SinAccurate(x)));
    } else {
      ++declined;
    }
    if (pm::detail::CosFast(x, fast)) {
      ASSERT_TRUE(SameBits("cos", x, fast, pm::detail::CosAccurate(x)));
    }
    if (pm::detail::ExpFast(e, fast)) {
      ASSERT_TRUE(SameBits("exp", e, fast, pm::detail::ExpAccurate(e)));
    }
  }
  EXPECT_LT(declined, tried / 100);
}

// Within two units in the last place of the standard function (some of which
// are that far from the correctly rounded value, sinh and cosh for one).
bool Near(double got, double want) {
  if (Bits(got) == Bits(want)) return true;
  const double ulp = std::fabs(std::nextafter(want, 2.0 * want) - want);
  return std::isfinite(want) && std::fabs(got - want) <= 2.0 * ulp;
}

// The same bits as the standard function where its answer is exact (zero,
// infinity, NaN, one, the argument itself), else near it.
::testing::AssertionResult Agrees(const char* what, double x, double got, double want) {
  const bool exact = want == 0.0 || std::isinf(want) || std::isnan(want) || std::fabs(want) == 1.0 || want == x;
  if (exact ? SameBits(what, x, got, want) : Near(got, want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << what << "(" << std::hexfloat << x << ") = " << got << ", want " << want;
}

// Random arguments against the standard functions, so a slip in a reduction
// or a table shows even away from the table of cases.
TEST(PortableMath, RandomArgumentsStayNearTheStandardFunctions) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-20, 60);
  const auto near = Near;
  for (int i = 0; i < 20000; ++i) {
    const double x = std::ldexp(unit(random), exponent(random));
    const double y = std::ldexp(unit(random), exponent(random) / 4);
    const double p = std::fabs(x) + 1e-300;
    ASSERT_PRED2(near, pm::Sin(x), std::sin(x)) << std::hexfloat << x;
    ASSERT_PRED2(near, pm::Cos(x), std::cos(x)) << std::hexfloat << x;
    ASSERT_PRED2(near, pm::Exp(y * 8.0), std::exp(y * 8.0)) << std::hexfloat << y;
    ASSERT_PRED2(near, pm::Expm1(y), std::expm1(y)) << std::hexfloat << y;
    ASSERT_PRED2(near, pm::Log(p), std::log(p)) << std::hexfloat << p;
    ASSERT_PRED2(near, pm::Log10(p), std::log10(p)) << std::hexfloat << p;
    ASSERT_PRED2(near, pm::Pow(p, y), std::pow(p, y)) << std::hexfloat << p << " " << y;
    ASSERT_PRED2(near, pm::Sinh(y), std::sinh(y)) << std::hexfloat << y;
    ASSERT_PRED2(near, pm::Cosh(y), std::cosh(y)) << std::hexfloat << y;
    ASSERT_PRED2(near, pm::Atan2(x, y), std::atan2(x, y)) << std::hexfloat << x << " " << y;
    ASSERT_PRED2(near, pm::Hypot(x, y), std::hypot(x, y)) << std::hexfloat << x << " " << y;
    const double s = unit(random);
    ASSERT_PRED2(near, pm::Asin(s), std::asin(s)) << std::hexfloat << s;
  }
}

// Exact answers the programs lean on: whole powers of ten and their
// logarithms, the half power as the square root.
TEST(PortableMath, ExactCasesAreExact) {
  for (int n = -22; n <= 22; ++n) {
    const double ten = n >= 0 ? std::pow(10.0, n) : 1.0 / std::pow(10.0, -n);  // 10^|n| is exact
    EXPECT_EQ(pm::Pow(10.0, n), ten) << n;
    if (n >= 0) {
      EXPECT_EQ(pm::Log10(ten), static_cast<double>(n)) << n;
    }
  }
  for (double x : {0.0, 1e-310, 2.0, 3.0, 1e300, 0.123}) EXPECT_TRUE(SameBits("pow .5", x, pm::Pow(x, 0.5), std::sqrt(x)));
}

// The standard functions' answers at the edges: signed zeros, infinities,
// NaN, overflow and underflow, odd and even powers of negative numbers.
TEST(PortableMath, SpecialArgumentsFollowTheStandardFunctions) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const double tiny = std::numeric_limits<double>::denorm_min(), huge = std::numeric_limits<double>::max();
  const double one[] = {0.0, -0.0, inf, -inf, nan, tiny, -tiny, huge, -huge, 1.0, -1.0, 0.5, 710.0, -750.0, 1e-300};
  for (double x : one) {
    EXPECT_TRUE(Agrees("sin", x, pm::Sin(x), std::sin(x)));
    EXPECT_TRUE(Agrees("cos", x, pm::Cos(x), std::cos(x)));
    EXPECT_TRUE(Agrees("exp", x, pm::Exp(x), std::exp(x)));
    EXPECT_TRUE(Agrees("expm1", x, pm::Expm1(x), std::expm1(x)));
    EXPECT_TRUE(Agrees("log", x, pm::Log(x), std::log(x)));
    EXPECT_TRUE(Agrees("log10", x, pm::Log10(x), std::log10(x)));
    EXPECT_TRUE(Agrees("sinh", x, pm::Sinh(x), std::sinh(x)));
    EXPECT_TRUE(Agrees("cosh", x, pm::Cosh(x), std::cosh(x)));
    EXPECT_TRUE(Agrees("asin", x, pm::Asin(x), std::asin(x)));
  }
  const double two[] = {0.0, -0.0, inf, -inf, nan, 1.0, -1.0, 2.0, -2.0, 3.0, -3.0, 0.5, -0.5, tiny, huge};
  for (double x : two) {
    for (double y : two) {
      EXPECT_TRUE(Agrees("pow", x, pm::Pow(x, y), std::pow(x, y))) << std::hexfloat << y;
      EXPECT_TRUE(Agrees("atan2", y, pm::Atan2(y, x), std::atan2(y, x))) << std::hexfloat << x;
      EXPECT_TRUE(Agrees("hypot", x, pm::Hypot(x, y), std::hypot(x, y))) << std::hexfloat << y;
    }
  }
}

}  // namespace
