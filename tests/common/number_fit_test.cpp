// A number too long for its box is shown rounded, with sign and exponent, and reads as the value.
#include <gtest/gtest.h>

#include <string>

#include "common/text/number_fit.h"
#include "common/text/numbers.h"
#include "support/number_reading.h"

namespace {

TEST(FitNumber, RoundsToTheDigitsThatFit) {
  // Box widths in characters; the full texts are FormatNumber's.
  struct Case {
    const char* full;
    std::size_t width;
    const char* shown;
  };
  const Case cases[] = {
      {"-5.61353006594207e-10", 21, "-5.61353006594207e-10"},
      {"-5.61353006594207e-10", 20, "-5.6135300659421e-10"},
      {"-5.61353006594207e-10", 11, "-5.6135e-10"},
      {"-1.87117668864736e-12", 15, "-1.87117669e-12"},
      {"-1.87117668864736e-12", 14, "-1.8711767e-12"},  // rounded up, not cut
      {"0.627905195293134", 8, "0.627905"},
      {"-0.000123456789012", 10, "-0.0001235"},
      {"123456789012345", 10, "1.2346e+14"},              // digits lost before the point take an exponent
      {"123456.789012345", 6, "123457"},
      {"1234.56789012345", 4, "1235"},
      {"9.99996543210987e-10", 10, "1e-09"},             // rounds to exactly 1.0000e-9
      {"-5.61353006594207e-10", 9, "-5.61e-10"},         // not even 4 digits fit: exponent form
      {"-5.61353006594207e-10", 8, "-5.6e-10"},
      {"-0.000123456789012", 8, "-1.2e-04"},
      {"-5.61353006594207e-10", 5, "-6e-10"},            // nothing fits: the shortest
      {"1234.56789012345", 3, "1235"},
      {"0.01", 2, "0.01"},
      {"Infinity", 3, "Infinity"},
  };
  for (const Case& c : cases) {
    const std::string shown = sway::FitNumber(c.full, [&](std::string_view text) { return text.size() <= c.width; });
    EXPECT_EQ(shown, c.shown) << c.full << " in " << c.width;
    EXPECT_TRUE(sway::testing::ReadsAs(shown, sway::ParseNumber(c.full))) << c.full << " shown as " << shown;
  }
}

}  // namespace
