// Result records byte for byte: quoted CP932 texts, bare numbers, CR LF.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "common/text/numbers.h"
#include "common/files/csv_line.h"

namespace {

// Starts from an empty string, so the result is exactly the bytes of one record.
std::string Record(std::initializer_list<sway::CsvItem> items) {
  std::string file;
  sway::WriteCsvLine(file, items);
  return file;
}

TEST(WriteCsvLine, ByteForByte) {
  using namespace std::string_literals;
  struct Case {
    std::string actual;
    std::string expected;
  };
  // The expected texts are spelled as CP932 bytes. An empty text still yields its two quotes,
  // whole numbers have no decimal point, and 1e-7 gets a two-digit exponent.
  const Case cases[] = {
      {Record({""s}), "\"\"\r\n"},
      {Record({"質量(kg)"s, 100000.0, 100000.0}), "\"\x8E\xBF\x97\xCA(kg)\",100000,100000\r\n"},
      {Record({"剛性(kN/㎝)"s, 300.0}), "\"\x8D\x84\x90\xAB(kN/\x87\x70)\",300\r\n"},
      {Record({" "s, "一層目"s, "二層目"s}), "\" \",\"\x88\xEA\x91\x77\x96\xDA\",\"\x93\xF1\x91\x77\x96\xDA\"\r\n"},
      {Record({"1次モード減衰定数"s, 2.0 / 100.0}), "\"1\x8E\x9F\x83\x82\x81\x5B\x83\x68\x8C\xB8\x90\x8A\x92\xE8\x90\x94\",0.02\r\n"},
      {Record({0.0, -4.98, 1e-7, 12.5}), "0,-4.98,1e-07,12.5\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(WriteCsvLine, NumbersReadBackToFifteenDigits) {
  const double values[] = {0.627905195293134, -4.97541166510537, 1.0 / 3.0, 2.5e-9};
  for (double value : values) {
    const std::string record = Record({value});
    // The record is parsed with its line end still attached. One third cut to fifteen digits is
    // off by a relative 1e-15, within the tolerance of 1e-14.
    EXPECT_NEAR(sway::ParseNumber(record), value, 1e-14 * std::fabs(value));
  }
}

TEST(WriteCsvLine, RefusesWhatCannotBeWritten) {
  using namespace std::string_literals;
  std::string file = "earlier\r\n";
  // The valid text comes before the NaN, so a writer that appended items as it went would leave it
  // behind and fail the last check.
  EXPECT_THROW(sway::WriteCsvLine(file, {"a"s, std::numeric_limits<double>::quiet_NaN()}), sway::CsvLineError);
  EXPECT_THROW(sway::WriteCsvLine(file, {std::numeric_limits<double>::infinity()}), sway::CsvLineError);
  EXPECT_THROW(sway::WriteCsvLine(file, {"\xF0\x9F\x98\x80"s}), sway::CsvLineError);  // an emoji has no CP932 code
  EXPECT_EQ(file, "earlier\r\n") << "a refused record adds nothing";
}

TEST(WriteCsvLine, NumbersIgnoreACommaDecimalLocale) {
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not generated (test.sh generates it)";
  using namespace std::string_literals;
  // With a decimal comma, 0.02 would become 0,02 and read as two fields.
  const std::string record = Record({"減衰定数"s, 0.02, -1234.5});
  // The locale belongs to the whole process, so it is set to C before the check, whatever its
  // result.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(record, "\"\x8C\xB8\x90\x8A\x92\xE8\x90\x94\",0.02,-1234.5\r\n");
}

}  // namespace
