// Text-to-number and number-to-text rules every typed and shown number follows.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <cmath>
#include <limits>

#include "common/text/numbers.h"
#include "support/tolerance.h"

namespace {

// Checks the conversions between text and numbers mostly through tables that pair an input with
// its expected result, so a new rule is usually one more row. ParseNumber is the lenient reader:
// it takes the number at the start of the text and gives 0 when there is none. BeginsWithNumber
// separates that 0 from a typed one, and ParseWholeNumber refuses text with anything but blanks
// around the number. FormatNumber covers the way back to text, and RoundToInteger the step from a
// double to a 16- or 32-bit integer.
TEST(ParseNumber, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double expected;
  };
  const Case cases[] = {
      {"300", 300.0},
      {"  0.01", 0.01},
      {"\t-2.5", -2.5},
      {"+7", 7.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"1.5E-2", 0.015},
      {"2e", 2.0},          // an exponent without digits is not part of the number
      {"2e+", 2.0},
      {"12,5", 12.0},       // a comma ends the number
      {"3.14abc", 3.14},
      {"100000kg", 100000.0},
      {"1 2", 1.0},         // reading stops at the blank
      {"abc", 0.0},         // no leading number reads as 0
      {"", 0.0},
      {"-", 0.0},
      {".", 0.0},
      {"e5", 0.0},
      {"1e-400", 0.0},      // below double range
  };
  for (const Case& c : cases) EXPECT_EQ(sway::ParseNumber(c.text), c.expected) << "text \"" << c.text << "\"";
}

TEST(ParseNumber, BeyondDoubleRangeIsInfinite) {
  EXPECT_EQ(sway::ParseNumber("1e999"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(sway::ParseNumber("-1e999"), -std::numeric_limits<double>::infinity());
}

// The written exponent alone can't decide overflow or underflow; digits and exponent count
// together. A 1 with 310 zeros and e-10 is 1e300, although its digits alone would exceed the
// double range.
TEST(ParseNumber, EdgesOfTheDoubleRangeGoByValue) {
  using limits = std::numeric_limits<double>;
  const double inf = limits::infinity();
  // With 323 zeros after the point, the next digit stands at the 324th decimal place, so a 1 there
  // means 1e-324 and a 5 means 5e-324.
  const std::string zeros323(323, '0');
  struct Case {
    std::string text;
    double expected;
  };
  const Case cases[] = {
      {"1.7976931348623157e308", limits::max()},
      {"1.7976931348623158e308", limits::max()},  // rounds down to the largest double
      {"1.7976931348623159e308", inf},
      {"-1e309", -inf},
      {"1" + std::string(320, '0') + "e-1", inf},  // 1e319 written with a negative exponent
      {"1" + std::string(310, '0') + "e-10", 1e300},
      {"0." + zeros323 + "1", 0.0},  // 1e-324 written without an exponent
      {"0." + zeros323 + "5", limits::denorm_min()},
      {"0." + std::string(400, '0') + "1e500", 1e99},
      {"0.0001e-320", 0.0},
      {"2.4703282292062327e-324", 0.0},  // just below half the smallest double
      {"2.4703282292062328e-324", limits::denorm_min()},
      {"2.2250738585072014e-308", limits::min()},
      {"1e-99999999999999999999", 0.0},
      {"1e+99999999999999999999", inf},
      {"0.000e999", 0.0},
      {"-0." + zeros323 + "1", 0.0},
  };
  // Equality treats -0.0 and 0.0 as the same, so the last row accepts a zero of either sign.
  for (const Case& c : cases) EXPECT_EQ(sway::ParseNumber(c.text), c.expected) << "text \"" << c.text << "\"";
}

// Full-width characters take three bytes each in UTF-8. The digits begin with EF BC, so the cut
// sequence in the last row has a digit's first two bytes but not the one that tells which digit.
TEST(ParseNumber, FullWidthFormsReadAsAscii) {
  struct Case {
    const char* text;
    double expected;
  };
  const Case cases[] = {
      {"３００", 300.0},
      {"－５", -5.0},
      {"０．０１", 0.01},
      {"＋７", 7.0},
      {"\u2212２．５", -2.5},  // the minus sign
      {"　１２", 12.0},        // ideographic space before the number
      {"１２　３", 12.0},      // and after it, ending it as a blank does
      {"１．５Ｅ－２", 0.015},
      {"１ｅ３", 1000.0},
      {"5０", 50.0},
      {"１２，５", 12.0},      // a full-width comma ends the number too
      {"３００ｋｇ", 300.0},
      {"１２円", 12.0},
      {"ー５", 0.0},           // the long-vowel mark is no minus
      {"\xEF\xBC", 0.0},       // a cut sequence is no digit
  };
  for (const Case& c : cases) EXPECT_EQ(sway::ParseNumber(c.text), c.expected) << "text \"" << c.text << "\"";
}

TEST(ParseNumber, IgnoresACommaDecimalLocale) {
  // A user locale that writes 0,5 must not change how "0.5" is read or 0.5 is written.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not generated (test.sh generates it)";
  // Makes sure the locale really writes a comma; with a point, the two checks below would pass
  // without proving anything.
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  EXPECT_EQ(sway::ParseNumber("0.5"), 0.5);
  EXPECT_EQ(sway::FormatNumber(0.02), "0.02");
  // The locale belongs to the whole process, so it goes back to "C" for the tests that run
  // afterwards.
  std::setlocale(LC_ALL, "C");
}

TEST(BeginsWithNumber, TellsANumberFromTextThatReadsAsZero) {
  struct Case {
    const char* text;
    bool begins;
  };
  const Case cases[] = {
      {"2x", true},  {" 1.5tr", true}, {"0", true},    {"-.5", true}, {"\xEF\xBC\x92", true},  // full-width 2
      {"", false},   {"  ", false},    {"abc", false}, {"x2", false}, {"-", false},  {".", false},
  };
  for (const Case& c : cases) EXPECT_EQ(sway::BeginsWithNumber(c.text), c.begins) << c.text;
}

// Where ParseNumber reads "10a" as 10 and "1e999" as infinity, this reader reports failure for
// both.
TEST(ParseWholeNumber, AcceptsOnlyAWholeFiniteNumber) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {" 10 ", true, 10.0}, {"\t-0.5", true, -0.5}, {"1e2", true, 100.0}, {"10a", false, 0},
      {"", false, 0},       {"  ", false, 0},      {"1,2", false, 0},     {"1e999", false, 0},
  };
  for (const Case& c : cases) {
    // No accepted row expects -1, so a success that leaves the value unwritten fails the check
    // below.
    double value = -1.0;
    EXPECT_EQ(sway::ParseWholeNumber(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(FormatNumber, GeneralFormWithFifteenDigits) {
  struct Case {
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {300.0, "300"},
      {0.01, "0.01"},
      {-2.5, "-2.5"},
      {10.0, "10"},
      {1.0 / 3.0, "0.333333333333333"},
      {6.2831853071794 / 10.0, "0.62831853071794"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1e+15"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {2.0 / 100.0, "0.02"},
  };
  for (const Case& c : cases) EXPECT_EQ(sway::FormatNumber(c.value), c.expected) << c.value;
}

TEST(FormatNumber, ReadsBackToFifteenSignificantDigits) {
  const double values[] = {0.627905195293134, -1234.56789012345, 9.87654321e-7, 3.0e200, 6.2831853071794};
  for (double value : values) {
    // Rounding to fifteen significant digits shifts a value by at most half a unit in the last
    // one, a relative 5e-15 at worst.
    EXPECT_TRUE(sway::testing::Near(sway::ParseNumber(sway::FormatNumber(value)), value, 5e-15));
  }
}

// A tie goes to the even neighbour, so 1.5 and 2.5 both give 2, and -3.5 gives -4.
TEST(RoundToInteger, NearestWithTiesToEven) {
  struct Case {
    double value;
    int bits;
    std::int32_t expected;
  };
  const Case cases[] = {
      {1002.0, 16, 1002},       {0.5, 16, 0},          {1.5, 16, 2},         {2.5, 16, 2},
      {-2.5, 16, -2},           {-3.5, 16, -4},        {2.4999, 16, 2},      {2.5001, 16, 3},
      {32767.0, 16, 32767},     {-32768.0, 16, -32768}, {32767.4, 16, 32767}, {25.0, 32, 25},
      {2147483647.0, 32, 2147483647},
      {10.0 / 0.01 + 2.0, 16, 1002},
  };
  for (const Case& c : cases) EXPECT_EQ(sway::RoundToInteger(c.value, c.bits), c.expected) << c.value;
}

// The limit applies to the rounded value: 32767.4 still fits 16 bits as 32767, but 32767.5 ties to
// 32768 and throws. Infinity and NaN throw as well.
TEST(RoundToInteger, OutOfRangeThrows) {
  const struct {
    double value;
    int bits;
  } cases[] = {{32767.5, 16}, {32768.0, 16}, {-32768.6, 16}, {2147483647.5, 32},
               {std::numeric_limits<double>::infinity(), 32}, {std::nan(""), 16}};
  for (const auto& c : cases) EXPECT_THROW(sway::RoundToInteger(c.value, c.bits), sway::RangeError) << c.value;
}

}  // namespace
