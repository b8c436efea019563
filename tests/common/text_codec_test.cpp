// The programs' own CP932 tables and the decimal conversions a browser build
// falls back on, held against the C library and the standard library here.
#include <gtest/gtest.h>

#include <charconv>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "common/text/cp932.h"
#include "common/text/decimal_chars.h"
#include "common/text/readable_text.h"

namespace {

// Encodes one code point by its size, six bits to each trailing byte: U+3042 becomes E3 81 82.
// Surrogates are not filtered out here; the caller has to skip them.
std::string Utf8(std::uint32_t code) {
  std::string text;
  if (code < 0x80) {
    text.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    text = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
  } else if (code < 0x10000) {
    text = {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
            static_cast<char>(0x80 | (code & 0x3F))};
  } else {
    text = {static_cast<char>(0xF0 | (code >> 18)), static_cast<char>(0x80 | ((code >> 12) & 0x3F)),
            static_cast<char>(0x80 | ((code >> 6) & 0x3F)), static_cast<char>(0x80 | (code & 0x3F))};
  }
  return text;
}

// Both sides give an optional text, so two empty results agree as well: a character outside CP932
// must be refused by the table just as the C library refuses it.
TEST(Cp932, EveryCharacterIsWrittenAsTheCLibraryWritesIt) {
  int written = 0;
  for (std::uint32_t code = 0; code < 0x10000; ++code) {
    // Surrogates are halves of UTF-16 pairs, not characters, and have no valid UTF-8 form.
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    const std::string text = Utf8(code);
    const auto expected = sway::ConvertText(text, "UTF-8", "CP932");
    ASSERT_EQ(sway::Cp932FromUtf8(text), expected) << std::hex << code;
    written += expected.has_value();
  }
  // Guards against a hollow pass: if both sides refused everything, each comparison above would
  // still hold.
  EXPECT_GT(written, 7000);
}

TEST(Cp932, EveryOneAndTwoByteSequenceIsReadAsTheCLibraryReadsIt) {
  int read = 0;
  for (int lead = 0; lead < 0x100; ++lead) {
    // A trail of -1 stands for the lead byte alone, which makes 256 * 257 = 65792 sequences. The
    // pairs include two one-byte characters in a row, such as "ab".
    for (int trail = -1; trail < 0x100; ++trail) {
      std::string bytes(1, static_cast<char>(lead));
      if (trail >= 0) bytes.push_back(static_cast<char>(trail));
      const auto expected = sway::ConvertText(bytes, "CP932", "UTF-8");
      ASSERT_EQ(sway::Utf8FromCp932(bytes), expected) << std::hex << lead << " " << trail;
      read += expected.has_value();
    }
  }
  EXPECT_GT(read, 7000);
}

TEST(Cp932, TextsThatAreNotWhatTheyClaimAreRefused) {
  const struct {
    std::string utf8;
    bool writable;
  } kTexts[] = {
      {"\"応答変位(上層)(cm)\",0.5\r\n", true},
      {"\xE5\x89", false},          // a character cut short
      {"\xC0\xAF", false},          // an overlong slash
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF0\x9F\x98\x80", false},  // beyond the table
  };
  for (const auto& t : kTexts) {
    // Agreement with the C library is not enough, since both could be wrong together; the writable
    // column fixes the answer independently.
    EXPECT_EQ(sway::Cp932FromUtf8(t.utf8), sway::ConvertText(t.utf8, "UTF-8", "CP932")) << t.utf8;
    EXPECT_EQ(sway::Cp932FromUtf8(t.utf8).has_value(), t.writable) << t.utf8;
  }
  // A lead byte at the end has no character.
  EXPECT_FALSE(sway::Utf8FromCp932("ab\x8D"));
  // The round trip mixes kanji of two bytes with a half-width katakana of one, so a reader that
  // lost its place after either width would garble the rest.
  EXPECT_EQ(sway::Utf8FromCp932(*sway::Cp932FromUtf8("剛性ｱ～")), "剛性ｱ～");
}

// The longest text the tests ask for, the largest double in fixed form with 17 decimals, has 309 +
// 1 + 17 = 327 characters and fits. No terminating NUL is written, so the returned pointer marks
// the end.
std::string ByStandard(double value, std::chars_format format, int precision) {
  char text[512];
  const auto printed = std::to_chars(text, text + sizeof text, value, format, precision);
  return std::string(text, printed.ptr);
}

std::string ByCLibrary(double value, std::chars_format format, int precision) {
  char text[512];
  const auto printed = sway::DecimalCharsByCLibrary(text, text + sizeof text, value, format, precision);
  return std::string(text, printed.ptr);
}

TEST(DecimalChars, TheCLibraryWritesTheStandardsDigits) {
  constexpr std::chars_format kFormats[] = {std::chars_format::general, std::chars_format::fixed,
                                            std::chars_format::scientific};
  // Ties on exact binary values (to even), the extremes, and the boxes' usual numbers.
  const double kValues[] = {0.125, 0.375, 2.5, 0.5, -0.0, 1e22, 5e-324, 1.7976931348623157e308, 0.1,
                            123456.789, 1e-5, 0.01, 327.65, -3.7, 0.166666666666667};
  // Fixed with two decimals, 0.125 is an exact tie and becomes 0.12, while 0.375 becomes 0.38;
  // rounding ties away from zero would fail on the first.
  for (const double value : kValues)
    for (const auto format : kFormats)
      for (int precision = 0; precision <= 17; ++precision)
        ASSERT_EQ(ByCLibrary(value, format, precision), ByStandard(value, format, precision))
            << value << " " << static_cast<int>(format) << " " << precision;
  // The fixed seed repeats the same values in each run, so a failure can be reproduced.
  std::mt19937_64 bits(7);
  for (int i = 0; i < 20000; ++i) {
    const auto raw = bits();
    double value = static_cast<double>(static_cast<std::int64_t>(raw)) * 1e-12;
    // Odd rounds keep 53 bits, which a double holds exactly, and scale them by 2^-150 to 2^49;
    // even rounds stay below about 9.3e6 in magnitude.
    if (i % 2) value = std::ldexp(static_cast<double>(raw >> 11), static_cast<int>(raw % 200) - 150);
    const auto format = kFormats[i % 3];
    const int precision = static_cast<int>(raw % 18);
    ASSERT_EQ(ByCLibrary(value, format, precision), ByStandard(value, format, precision)) << value;
  }
}

// The C library's own reader would skip the blank of " 1", take the plus of "+1" and read "0x10"
// as 16. The standard refuses the first two and stops after the 0 of the third, so the fallback
// has to be stricter than the function it rests on.
TEST(DecimalChars, TheCLibraryReadsAsTheStandard) {
  const char* kTexts[] = {"0",        "0.000",    "123.456e2", "1e",   "1e400",   "1e-400", "4.9e-324",
                          "2.4703282292062328e-324", "2.2250738585072011e-308", "0x10", "+1", " 1", "x",
                          "",         ".5",       "5.",        "-2.5", "0.010000000000000002", "1e-310"};
  for (const std::string text : kTexts) {
    // The start value -7 shows whether a failed read leaves the number alone on both sides.
    double standard = -7, clib = -7;
    const auto s = std::from_chars(text.data(), text.data() + text.size(), standard);
    const auto c = sway::DecimalValueByCLibrary(text.data(), text.data() + text.size(), clib);
    EXPECT_EQ(c.ec, s.ec) << text;
    EXPECT_EQ(c.ptr - text.data(), s.ptr - text.data()) << text;
    // Comparing bits tells -0 from +0 and catches a last-place difference near the subnormal
    // range.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(clib), std::bit_cast<std::uint64_t>(standard)) << text;
  }
}

}  // namespace
