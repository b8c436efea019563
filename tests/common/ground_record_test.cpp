// Reading ground records: each format and layout, refused files, units, components and the runs' capacity.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/ground_record.h"
#include "common/text/readable_text.h"
#include "support/sample_records.h"
#include "support/scratch_folder.h"
#include "support/tolerance.h"

namespace {

using sway::AccelerationUnit;
using sway::GroundRecord;
using sway::RecordFormat;
using sway::RecordOptions;
using sway::testing::Near;

// A K-NET header around a scale factor of 2000/8000 = 0.25 gal per count.
// Counts 100 104 96 100 108 92 100 100 100 100: mean 100, so the record is
// 0 1 -1 0 2 -2 0 0 0 0 gal, peak 2.
std::string KnetFile(const std::string& maxAcc = "2.000", const std::string& scale = "2000(gal)/8000") {
  // Passes no counts, so the helper's own ten are used.
  return sway::testing::KnetRecordText(maxAcc, scale);
}
// Has no default arguments, so a call with fewer than three arguments can only mean the overload
// above.
std::string KnetFile(const std::string& maxAcc, const std::string& scale, const std::string& counts) {
  return sway::testing::KnetRecordText(maxAcc, scale, counts);
}

// Seven values in g, five a line, as the database writes them.
const std::string kAt2Values =
    "  .1000000E-01  -.2000000E-01   .0000000E+00   .5000000E-01  -.1000000E-01\n"
    "  .2000000E-02   .3000000E-02\n";
// The values of kAt2Values as numbers, still in g; tests multiply them by 980.665 to compare in
// gal.
const std::vector<double> kAt2InG = {0.01, -0.02, 0.0, 0.05, -0.01, 0.002, 0.003};

std::string At2File(const std::string& countLine, const std::string& values = kAt2Values,
                    const std::string& unitLine = "ACCELERATION TIME SERIES IN UNITS OF G") {
  return "PEER NGA STRONG MOTION DATABASE RECORD\n"
         "Test Event 2001-02-03, Test Station, 090\n" +
         unitLine + "\n" + countLine + "\n" + values;
}

// Shift_JIS text: the station name is 東京 in CP932.
std::string JmaFile(const std::string& rows = "  1.0, -2.0, 0.5\n  3.0, 4.0, -0.5\n  -5.0, 0.25, 7.0\n",
                    const std::string& rate = "SAMPLING RATE= 100Hz\n") {
  return "SITE CODE= \x93\x8C\x8B\x9E\r\n"
         "LAT.= 35.0\r\n"
         "LON.= 135.0\r\n" +
         rate +
         "UNIT  = gal(cm/s/s)\r\n"
         "INITIAL TIME = 2001 02 03 04 05 06\r\n"
         " NS, EW, UD\r\n" +
         rows;
}

class GroundRecordTest : public ::testing::Test {
 protected:
  // Writes to the same name each time, so a second Read in a test replaces the file of the first.
  // The path is kept because messages are checked for it.
  GroundRecord Read(const std::string& bytes, const RecordOptions& options = {}) {
    path_ = folder_.Write("record.dat", bytes);
    return sway::ReadGroundRecord(path_, options);
  }

  // A failed ASSERT leaves only this helper and the calling test goes on. The size check comes
  // first because the loop indexes both vectors by the expected length.
  void ExpectValues(const GroundRecord& record, const std::vector<double>& expected) {
    ASSERT_TRUE(record.ok()) << record.message;
    ASSERT_EQ(record.accelerations.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_TRUE(Near(record.accelerations[i], expected[i], 1e-12, 1e-12)) << "sample " << i;
  }

  sway::testing::ScratchFolder folder_;
  std::string path_;
};

TEST_F(GroundRecordTest, ProgramsOwnFileIsTheTimeStepThenAccelerations) {
  // A spreadsheet's comma before each line break only separates.
  const GroundRecord record = Read("0.02,\r\n10,-20,\r\n30.5,\r\n");
  EXPECT_EQ(record.format, RecordFormat::Native);
  EXPECT_EQ(record.timeStep, 0.02);
  ExpectValues(record, {10, -20, 30.5});
  EXPECT_TRUE(record.components.empty());
  EXPECT_EQ(record.namedUnit, AccelerationUnit::Gal);
  EXPECT_TRUE(record.warnings.empty());

  // Pairs with a uniform first number read this way too, and the dialog says how to read them as columns.
  const GroundRecord pairs = Read("0.01,1\n0.02,2\n0.03,3\n");
  // The first 0.01 is taken as the time step, and the other five numbers, 1, 0.02, 2, 0.03 and 3,
  // become accelerations.
  EXPECT_EQ(pairs.format, RecordFormat::Native);
  EXPECT_EQ(pairs.accelerations.size(), 5u);
  EXPECT_EQ(pairs.warnings.size(), 1u);
}

TEST_F(GroundRecordTest, KnetCountsAreScaledAndTheirMeanTakenAway) {
  const GroundRecord record = Read(KnetFile());
  EXPECT_EQ(record.format, RecordFormat::Knet);
  EXPECT_EQ(record.timeStep, 0.01);
  ExpectValues(record, {0, 1, -1, 0, 2, -2, 0, 0, 0, 0});
  EXPECT_EQ(record.station, "TST001");
  EXPECT_EQ(record.originTime, "2001/02/03 04:05:06");
  EXPECT_EQ(record.direction, "E-W");
  EXPECT_EQ(record.headerPeak, 2.0);
  EXPECT_TRUE(record.warnings.empty());

  // The network's usual factor: a count of 6182761 is 3920 gal, about a zero mean.
  // Its eight-character fields leave no blank before a seven-digit negative count.
  const GroundRecord large = Read(KnetFile("3920.000", "3920(gal)/6182761", "       0 6182761-6182761\n"));
  ExpectValues(large, {0, 3920, -3920});
}

TEST_F(GroundRecordTest, KnetPeakUnlikeTheHeaderIsSaid) {
  // The record's peak is 2. What passes depends on the digits the header prints: 1.9 is 0.1 away,
  // one unit of its last digit, and passes, while 2.003 is only 0.003 away but three units, and is
  // warned about. A mismatch is a warning; the record stays usable.
  const struct {
    const char* maxAcc;
    bool warned;
  } cases[] = {{"2.000", false}, {"2.001", false}, {"2.", false}, {"1.9", false},
               {"2.003", true},  {"1.8", true},    {"4", true}};
  for (const auto& c : cases) {
    const GroundRecord record = Read(KnetFile(c.maxAcc));
    ASSERT_TRUE(record.ok()) << record.message;
    EXPECT_EQ(record.warnings.size(), c.warned ? 1u : 0u) << c.maxAcc;
  }
}

TEST_F(GroundRecordTest, At2InBothCountLayoutsIsReadInG) {
  const struct {
    const char* countLine;
    double timeStep;
  } layouts[] = {
      {"NPTS=    7, DT=   .0100 SEC,", 0.01},
      {"NPTS=7 DT=0.005 SEC", 0.005},
      {"    7    0.0050    NPTS, DT", 0.005},
  };
  std::vector<double> expected;
  // Accelerations are kept in gal whatever the file's unit, so 0.01 g is expected as 9.80665.
  for (const double g : kAt2InG) expected.push_back(g * 980.665);
  for (const auto& layout : layouts) {
    const GroundRecord record = Read(At2File(layout.countLine));
    EXPECT_EQ(record.format, RecordFormat::PeerAt2) << layout.countLine;
    EXPECT_EQ(record.timeStep, layout.timeStep) << layout.countLine;
    EXPECT_EQ(record.namedUnit, AccelerationUnit::G);
    EXPECT_EQ(record.event, "Test Event 2001-02-03, Test Station, 090");  // an event, not a time
    EXPECT_EQ(record.originTime, "");
    ExpectValues(record, expected);
  }
}

TEST_F(GroundRecordTest, JmaComponentIsTheOneChosen) {
  const struct {
    std::size_t component;
    std::vector<double> values;
  } cases[] = {{0, {1, 3, -5}}, {1, {-2, 4, 0.25}}, {2, {0.5, -0.5, 7}}};
  for (const auto& c : cases) {
    // The component is a column index from 0: index 1 takes -2, 4 and 0.25 from the three rows.
    // The 100 Hz of the heading gives the step of 0.01 s.
    const GroundRecord record = Read(JmaFile(), {c.component});
    EXPECT_EQ(record.format, RecordFormat::JmaCsv);
    EXPECT_EQ(record.components, (std::vector<std::string>{"NS", "EW", "UD"}));
    EXPECT_EQ(record.timeStep, 0.01);
    ExpectValues(record, c.values);
  }
  const GroundRecord record = Read(JmaFile());
  // The heading holds Shift_JIS bytes, but the station is handed out as UTF-8.
  EXPECT_EQ(record.station, "東京");
  EXPECT_EQ(record.originTime, "2001 02 03 04 05 06");
  EXPECT_EQ(record.namedUnit, AccelerationUnit::Gal);
}

TEST_F(GroundRecordTest, ColumnLayoutsGiveTheTimeStepFromTheTimeColumn) {
  // The times need not start at 0, as the third layout shows, and a comma at the end of each line,
  // as in the fourth, makes no third column.
  const char* layouts[] = {
      "time(s),acc(gal)\n0.00,1.5\n0.02,-2\n0.04,3\n",
      "0.00 1.5\n0.02 -2\n0.04 3\n",
      "t\tacc\r\n1.00\t1.5\r\n1.02\t-2\r\n1.04\t3\r\n",
      "time,acc,\n0.00,1.5,\n0.02,-2,\n0.04,3,\n",
      "0.00,1.5\n0.02,-2\n0.04,3\n",  // no heading: a first number of 0 is no time step
  };
  for (const char* layout : layouts) {
    const GroundRecord record = Read(layout);
    EXPECT_EQ(record.format, RecordFormat::TimeAccelerationColumns) << layout;
    // Exact equality is meant: in doubles 1.02 - 1.00 gives 0.020000000000000018, so the step
    // can't be the bare difference of two times.
    EXPECT_EQ(record.timeStep, 0.02) << layout;
    ExpectValues(record, {1.5, -2, 3});
  }
}

TEST_F(GroundRecordTest, UnitIsTheHeadingsUnlessChosen) {
  // A chosen unit wins over the heading's, yet namedUnit still reports what the heading says:
  // acc(g) read as gal keeps the factor 1 and names G.
  const struct {
    const char* heading;
    AccelerationUnit chosen;
    std::optional<AccelerationUnit> named;
    double galPerValue;
  } cases[] = {
      {"time,acc", AccelerationUnit::FromFile, std::nullopt, 1.0},
      {"time,acc(gal)", AccelerationUnit::FromFile, AccelerationUnit::Gal, 1.0},
      {"time,acc [cm/s^2]", AccelerationUnit::FromFile, AccelerationUnit::Gal, 1.0},
      {"time,acc[m/s2]", AccelerationUnit::FromFile, AccelerationUnit::MetresPerSecondSquared, 100.0},
      {"time acc_g", AccelerationUnit::FromFile, AccelerationUnit::G, 980.665},
      {"time,acc(g)", AccelerationUnit::Gal, AccelerationUnit::G, 1.0},
      {"time,acc", AccelerationUnit::MetresPerSecondSquared, std::nullopt, 100.0},
      {"time,acc(gal)", AccelerationUnit::G, AccelerationUnit::Gal, 980.665},
  };
  for (const auto& c : cases) {
    // The rows are separated as the heading is. A comma decides even if the heading has a blank
    // too, as in "time,acc [cm/s^2]".
    const std::string separator = std::string(c.heading).find(',') != std::string::npos ? "," : " ";
    const GroundRecord record =
        Read(std::string(c.heading) + "\n0" + separator + "2\n0.01" + separator + "-0.5\n", {0, c.chosen, 3.0});
    EXPECT_EQ(record.namedUnit, c.named) << c.heading;
    ExpectValues(record, {2 * c.galPerValue * 3, -0.5 * c.galPerValue * 3});
  }
}

TEST_F(GroundRecordTest, HeadingUnitIsFoundInEveryColumnLayout) {
  // The heading is split as its rows are, so a spaced unit stays whole.
  const struct {
    const char* acceleration;
    std::optional<AccelerationUnit> named;
    double galPerValue;
  } spellings[] = {
      {"acc(gal)", AccelerationUnit::Gal, 1.0},
      {"acc [cm/s²]", AccelerationUnit::Gal, 1.0},
      {"acc [m/s2]", AccelerationUnit::MetresPerSecondSquared, 100.0},
      {"acc (m/s^2)", AccelerationUnit::MetresPerSecondSquared, 100.0},
      {"acc_g", AccelerationUnit::G, 980.665},
      {"acc [g]", AccelerationUnit::G, 980.665},
      {"acc", std::nullopt, 1.0},
  };
  // Every spelling is tried with each separator, 35 files in all. The hard ones are units written
  // after a blank in files that separate by blanks.
  const char* separators[] = {"\t", ",", ", ", " ", "   "};
  for (const auto& spelling : spellings) {
    for (const std::string separator : separators) {
      // The "(s)" of the time column must not pass for the acceleration's unit; the plain "acc"
      // spelling would show it.
      const std::string file = "time(s)" + separator + spelling.acceleration + "\r\n0.00" + separator +
                               "-4.12345\r\n0.01" + separator + "1\r\n";
      const GroundRecord record = Read(file);
      EXPECT_EQ(record.namedUnit, spelling.named) << file;
      // The unit counts as assumed just when neither the heading nor the caller names one.
      EXPECT_EQ(record.unitAssumed, !spelling.named) << file;
      ExpectValues(record, {-4.12345 * spelling.galPerValue, spelling.galPerValue});
    }
  }
  // A chosen unit is no assumption, whether or not the file names one.
  EXPECT_FALSE(Read("time\tacc\n0\t1\n0.01\t2\n", {0, AccelerationUnit::G}).unitAssumed);
}

TEST_F(GroundRecordTest, KnetMeanOfCountsBeyond64BitsIsExact) {
  // Thirteen-digit counts, as many as just overflow a 64-bit sum: the record is
  // the same count throughout, so every acceleration is 0 about its mean.
  constexpr std::int64_t kCount = 9'999'999'999'999;
  // INT64_MAX / kCount is 922337, so 922338 samples are the fewest whose sum no longer fits.
  const std::size_t samples = static_cast<std::size_t>(INT64_MAX / kCount) + 1;
  std::string counts;
  // Thirteen digits and one separator make 14 bytes a sample.
  counts.reserve(samples * 14);
  for (std::size_t i = 0; i < samples; ++i) counts += i % 8 == 7 ? "9999999999999\n" : "9999999999999 ";
  // One count is one gal here, so an error in the mean shows undiminished in the result.
  GroundRecord record = sway::ParseGroundRecord(KnetFile("0.000", "1(gal)/1", counts), "big.EW");
  ASSERT_TRUE(record.ok()) << record.message;
  ASSERT_EQ(record.accelerations.size(), samples);
  // Near 1e13 neighbouring doubles lie about 0.002 apart, so the limit leaves room for a few
  // roundings, while a wrapped sum would miss it by far.
  EXPECT_LT(std::fabs(sway::PeakAcceleration(record.accelerations).value), 0.01);
  // The record is far longer than a run takes, so this cuts it; the shortened record must still
  // lie at 0.
  ASSERT_TRUE(sway::FitRecordToRuns(record, true));
  EXPECT_LT(std::fabs(sway::PeakAcceleration(record.accelerations).value), 0.01);
}

TEST_F(GroundRecordTest, EveryFormatRefusesARecordWithoutAccelerations) {
  // The AT2 file announces 0 values and has 0, so comparing the two counts would not refuse it;
  // emptiness has to be checked for itself.
  const std::string cases[] = {
      "0.01\n", "0.01,\r\n", KnetFile("2.000", "2000(gal)/8000", ""), JmaFile(""),
      At2File("NPTS=    0, DT=   .0100 SEC", ""), "time,acc\n",
  };
  for (const std::string& bytes : cases) {
    const GroundRecord record = Read(bytes);
    ASSERT_FALSE(record.ok()) << bytes;
    EXPECT_NE(record.message.find(path_), std::string::npos) << record.message;
    EXPECT_TRUE(record.accelerations.empty());
  }
  EXPECT_NE(Read("0.01\n").message.find("加速度がありません"), std::string::npos);
}

TEST_F(GroundRecordTest, Utf16IsNamedAndNoMessageCarriesControlBytes) {
  const auto utf16 = [](std::string_view ascii, bool bigEndian, bool mark) {
    std::string bytes = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    // The braces build a two-character string, so the zero byte is kept; a C string would end at
    // it.
    for (const char c : ascii) bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return bytes;
  };
  const std::string file = "time,acc\r\n0,1\r\n0.01,2\r\n";
  for (const bool bigEndian : {false, true}) {
    // Without the byte order mark the encoding can only be told from the zero bytes between the
    // characters.
    for (const bool mark : {false, true}) {
      const GroundRecord record = Read(utf16(file, bigEndian, mark));
      ASSERT_FALSE(record.ok());
      EXPECT_NE(record.message.find("UTF-16"), std::string::npos) << record.message;
      EXPECT_NE(record.message.find("Shift_JIS"), std::string::npos) << record.message;
      EXPECT_EQ(record.message.find('\0'), std::string::npos);
    }
  }
  // Control bytes of other files are shown as \xHH, never as they are.
  const std::string files[] = {
      std::string("0.01\n1\x01\x7F\n"),
      std::string("time,acc\n0,1\n0.01,\x1B[2J\n"),
      "0.01\n5" + std::string(18, '\0') + "\n",
      KnetFile("2.000", "2000(gal)/8000", "100 1\x08\n"),
      "0.01\n\xC2\x85\n",
  };
  for (const std::string& bytes : files) {
    const GroundRecord record = Read(bytes);
    ASSERT_FALSE(record.ok()) << bytes;
    // The cast matters where char is signed: the bytes of the Japanese text would be negative
    // there and count as below 0x20.
    EXPECT_TRUE(std::none_of(record.message.begin(), record.message.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        << record.message;
    // Both bytes are above 0x7F, so the check before this one lets them through.
    EXPECT_EQ(record.message.find("\xC2\x85"), std::string::npos) << record.message;
    EXPECT_NE(record.message.find("\\x"), std::string::npos) << record.message;
  }
}

TEST_F(GroundRecordTest, BrokenFilesAreRefusedNamingFileLineAndProblem) {
  const struct {
    std::string bytes;
    const char* where;    // the line, as the message says it
    const char* problem;  // part of the message
  } cases[] = {
      {"0.01\n10\nabc\n", "3行目", "abc"},
      {"-0.01\n1\n2\n", "1行目", "0以下"},
      {"0\n1\n2\n", "1行目", "0以下"},
      {At2File("NPTS=    8, DT=   .0100 SEC"), "6行目", "NPTS=8"},
      {At2File("NPTS=    6, DT=   .0100 SEC"), "6行目", "多く"},
      {At2File("NPTS=    7, DT=   .0000 SEC"), "4行目", "0以下"},
      {At2File("NPTS= seven, DT= .01"), "4行目", "NPTS"},
      {At2File("NPTS=    7, DT=   .0100 SEC", kAt2Values, "ACCELERATION TIME SERIES"), "3行目", "UNITS OF"},
      {At2File("NPTS=    7, DT=   .0100 SEC", "  .1E-01  x.2E-01\n"), "5行目", "x.2E-01"},
      {KnetFile("2.000", "2000(gal)/0"), "14行目", "2000(gal)/0"},
      {KnetFile("2.000", "2000(gal)/8000", "100 1.5\n"), "18行目", "1.5"},
      {KnetFile("2.000", "2000(gal)/8000", ""), "18行目", "記録がありません"},
      {[] {
         std::string file = KnetFile();
         file.replace(file.find("Sampling"), 8, "Sampleng");
         return file;
       }(),
       "11行目", "Sampling Freq(Hz)"},
      {JmaFile("  1.0, -2.0, 0.5\n  3.0, 4.0\n"), "9行目", "2 個"},
      {JmaFile("  1.0, -2.0, 0.5\n", "SAMPLING RATE= 0Hz\n"), "4行目", "0以下"},
      {JmaFile("  1.0, -2.0, 0.5\n", ""), "6行目", "SAMPLING RATE"},
      {"time,acc\n0,1\n0.01,2\n0.03,3\n", "4行目", "一定ではありません"},
      {"time,acc\n0,1\n", "2行目", "2行以上"},
      {"time,acc\n0,1,5\n0.01,2,6\n", "2行目", "3列"},
      {"time,acc\n0.02,1\n0.01,2\n", "3行目", "増えていません"},
  };
  for (const auto& c : cases) {
    const GroundRecord record = Read(c.bytes);
    ASSERT_FALSE(record.ok()) << c.bytes;
    EXPECT_NE(record.message.find(path_), std::string::npos) << record.message;
    EXPECT_NE(record.message.find(c.where), std::string::npos) << record.message;
    EXPECT_NE(record.message.find(c.problem), std::string::npos) << record.message;
    EXPECT_TRUE(record.accelerations.empty());
  }
  // Components run from 0 to 2, so 3 must be refused instead of reading past the row.
  EXPECT_FALSE(Read(JmaFile(), {3}).ok()) << "there is no fourth component";
}

TEST_F(GroundRecordTest, NonUtf8NamesAndItemsAreShownReadably) {
  // 地震 in CP932, as a name unpacked from an archive made on a Japanese system.
  const std::string path = folder_.Write("\x92\x6E\x90\x6B.txt", "0.01\n\x83\x41\n");
  const GroundRecord record = sway::ReadGroundRecord(path);
  ASSERT_FALSE(record.ok());
  // Neither the name nor the bad item is UTF-8 in the file, so each must be converted before it is
  // joined to the Japanese message.
  EXPECT_TRUE(sway::IsUtf8(record.message)) << record.message;
  EXPECT_NE(record.message.find("地震.txt"), std::string::npos) << record.message;
  // The second byte of this character is 0x41, an ASCII "A"; handling the bytes one by one would
  // break it in two.
  EXPECT_NE(record.message.find("「ア」"), std::string::npos) << record.message;

  EXPECT_EQ(sway::ReadableText("波形.csv"), "波形.csv");
  EXPECT_EQ(sway::ReadableText("a\xFF\x81"), "a\\xFF\\x81") << "neither UTF-8 nor CP932: hex";
  EXPECT_EQ(sway::ReadableText("a\tb\x7F\xC2\x85"), "a\\x09b\\x7F\\xC2\\x85") << "control characters: hex";
}

TEST_F(GroundRecordTest, RunsCapacityIsOneLimitWithAnExplicitCut) {
  EXPECT_EQ(sway::kMostRecordSamples, 32765u) << "StepCount = n + 2 must stay a signed 16-bit number";
  const struct {
    std::size_t samples;
    bool cut;
    bool ok;
    std::size_t kept;
  } cases[] = {
      {32765, false, true, 32765},
      {32766, false, false, 0},
      {32766, true, true, 32765},
      {40000, true, true, 32765},
  };
  for (const auto& c : cases) {
    std::string file = "0.01\n";
    for (std::size_t i = 0; i < c.samples; ++i) file += std::to_string(i % 5) + "\n";
    GroundRecord record = Read(file);
    // Reading sets no limit itself: 40000 samples are a good record until it is fitted to the
    // runs.
    ASSERT_TRUE(record.ok());
    EXPECT_EQ(sway::FitsRuns(record), c.samples <= sway::kMostRecordSamples);
    EXPECT_EQ(sway::FitRecordToRuns(record, c.cut), c.ok) << c.samples;
    // A refused record is left with no accelerations, not with its first 32765.
    EXPECT_EQ(record.accelerations.size(), c.kept);
    if (!c.ok) {
      EXPECT_NE(record.message.find(std::to_string(c.samples)), std::string::npos) << record.message;
      EXPECT_NE(record.message.find("32765"), std::string::npos) << record.message;
    } else if (c.cut) {
      ASSERT_EQ(record.warnings.size(), 1u);
      // The warning gives the time that is kept: 32765 * 0.01 s = 327.65 s.
      EXPECT_NE(record.warnings[0].find("327.65 秒"), std::string::npos) << record.warnings[0];
    } else {
      EXPECT_TRUE(record.warnings.empty());
    }
  }
}

TEST(GroundRecordPeak, IsTheLargestMagnitudeFirstReached) {
  // -3 and 3 are equally large; the earlier one stays, with its sign and its index of 1.
  const sway::RecordPeak peak = sway::PeakAcceleration({1, -3, 2, 3});
  EXPECT_EQ(peak.value, -3.0);
  EXPECT_EQ(peak.index, 1u);
  EXPECT_EQ(sway::PeakAcceleration({}).value, 0.0);
}

}  // namespace

// A reading nobody waits for any more stops and is refused, whatever the layout; an unset flag changes nothing.
TEST(GroundRecordCancel, SetFlagRefusesTheReading) {
  // The same 10000 accelerations in two layouts, since each is read in its own way and each must
  // watch the flag.
  std::string columns = "time,acc\n", numbers = "0.01\n";
  for (int k = 0; k < 10000; ++k) {
    columns += std::to_string(k * 0.01) + "," + std::to_string(k % 7) + "\n";
    numbers += std::to_string(k % 7) + "\n";
  }
  for (const std::string& text : {columns, numbers}) {
    std::atomic<bool> cancel{false};
    RecordOptions options;
    // Options hold only a pointer, so the flag must outlive the reading, and setting it later
    // reaches the same options without touching them.
    options.cancel = &cancel;
    // No sway:: is needed: the options argument brings its namespace into the lookup. The call
    // without options above has to spell it out.
    const GroundRecord whole = ParseGroundRecord(text, "big.csv", options);
    ASSERT_TRUE(whole.ok()) << whole.message;
    EXPECT_EQ(whole.accelerations.size(), 10000u);
    // Set before the reading starts, so the result doesn't depend on timing.
    cancel = true;
    const GroundRecord stopped = ParseGroundRecord(text, "big.csv", options);
    EXPECT_FALSE(stopped.ok());
    EXPECT_TRUE(stopped.accelerations.empty());
    EXPECT_NE(stopped.message.find("取り消しました"), std::string::npos) << stopped.message;
  }
}
