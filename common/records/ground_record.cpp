/*
 * Turns the text of a ground motion record into accelerations in cm/s^2 at one time step, or into
 * a message saying why it cannot. The text is first tried as a plain list of numbers; when that
 * fails, DetectFormat picks a reader by the header lines. The readers walk the text with
 * LineCursor and fill the record through a shared Reading, whose Refuse empties a half-filled
 * record and whose ToGal converts the values as the last step. A cancelled reading looks to them
 * like the end of the text, so ParseGroundRecord checks the flag again afterwards and discards the
 * result. Fitting a record to the length a run can take is a separate later step, done in place or
 * on a copy.
 */
#include "common/records/ground_record.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "common/math/portable_math.h"
#include "common/text/decimal_chars.h"
#include "common/text/numbers.h"
#include "common/text/readable_text.h"
#include "common/records/wave_file.h"

namespace sway {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Returns a view into the caller's bytes, so it lives no longer than they do. Only spaces and tabs
// go; line ends are already cut off by LineCursor.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Changes A to Z alone, whatever the locale; every other byte is returned as it is.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
  return lower;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (Lower(text[i]) != Lower(prefix[i])) return false;
  return true;
}

// The position of the first match, or npos. An empty part matches at 0.
std::size_t FindNoCase(std::string_view text, std::string_view part) {
  if (part.size() > text.size()) return std::string_view::npos;
  for (std::size_t i = 0; i + part.size() <= text.size(); ++i)
    if (StartsWithNoCase(text.substr(i), part)) return i;
  return std::string_view::npos;
}

// An item of a file quoted in a message: readable and short.
std::string Excerpt(std::string_view item) { return ReadableExcerpt(Trim(item), 30); }

// A note on a usable record, as text and as its key.
void Warn(GroundRecord& record, Message note) {
  // The text is made before note is moved from. Both lists grow together, so the same index in
  // each means the same note.
  record.warnings.push_back(MessageText(note));
  record.warningCauses.push_back(std::move(note));
}

// The text's lines one by one (LF, CRLF or CR), numbered from 1, after a UTF-8 byte-order mark.
class LineCursor {
 public:
  // Holds a view, so the text must outlive the cursor and the lines it hands out. The byte-order
  // mark is dropped here because it would otherwise be part of the first line and spoil the match
  // of a first heading or number.
  explicit LineCursor(std::string_view text, const std::atomic<bool>* cancel = nullptr)
      : rest_(text), cancel_(cancel) {
    if (rest_.starts_with("\xEF\xBB\xBF")) rest_.remove_prefix(3);
  }

  // A cancelled reading ends here as if the text ended; the reader refuses it.
  bool Next(std::string_view& line) {
    if (rest_.empty()) return false;
    // The flag is looked at before the first line and then once every 4096 lines, which keeps the
    // atomic load out of most calls. Emptying rest_ makes later calls return false too.
    if (cancel_ && number_ % 4096 == 0 && cancel_->load(std::memory_order_relaxed)) {
      rest_ = {};
      return false;
    }
    // Counts lines handed out, blank ones included. At the end of the text it stays at the last
    // line, which is the line the readers name when values are missing.
    ++number_;
    std::size_t end = 0;
    while (end < rest_.size() && rest_[end] != '\n' && rest_[end] != '\r') ++end;
    line = rest_.substr(0, end);
    // A last line without a line end is still handed out, while a text that ends in a line end
    // gives no extra empty line after it.
    if (end == rest_.size()) {
      rest_ = {};
    } else {
      // CR followed by LF is one line end; taken as two, it would double the line numbers quoted
      // in messages.
      const bool crlf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
      rest_.remove_prefix(end + (crlf ? 2 : 1));
    }
    return true;
  }

  // The next line that is not blank; false at the end.
  bool NextFilled(std::string_view& line) {
    // Skipped blank lines still count in number(), so messages keep pointing at the line as an
    // editor shows it.
    while (Next(line))
      if (!Trim(line).empty()) return true;
    return false;
  }

  std::size_t number() const { return number_; }

 private:
  std::string_view rest_;
  const std::atomic<bool>* cancel_ = nullptr;
  std::size_t number_ = 0;
};

// Items of a line split by blanks and tabs.
class Words {
 public:
  explicit Words(std::string_view line) : rest_(line) {}
  bool Next(std::string_view& word) {
    // A run of blanks is one separator, so a word is never empty. A comma is not a separator here
    // and stays inside the word.
    std::size_t i = 0;
    while (i < rest_.size() && IsBlank(rest_[i])) ++i;
    if (i == rest_.size()) return false;
    std::size_t end = i;
    while (end < rest_.size() && !IsBlank(rest_[end])) ++end;
    word = rest_.substr(i, end - i);
    rest_.remove_prefix(end);
    return true;
  }

 private:
  std::string_view rest_;
};

// A row's fields: by commas where the row has one (a comma ending the row
// only separates), otherwise by blanks and tabs.
std::vector<std::string_view> Fields(std::string_view line) {
  // An empty field between commas is kept, so that a gap shows up as a missing value and does not
  // shift the columns: "1,,2," gives "1", "" and "2", the last comma adding nothing.
  std::vector<std::string_view> fields;
  if (line.find(',') != std::string_view::npos) {
    while (true) {
      const std::size_t comma = line.find(',');
      fields.push_back(Trim(line.substr(0, comma)));
      if (comma == std::string_view::npos) break;
      line.remove_prefix(comma + 1);
      if (Trim(line).empty()) break;
    }
  } else {
    Words words(line);
    for (std::string_view word; words.Next(word);) fields.push_back(word);
  }
  return fields;
}

bool AllNumbers(const std::vector<std::string_view>& fields) {
  double ignored = 0.0;
  // An empty list is not a row of numbers; all_of alone would say true for it.
  return !fields.empty() &&
         std::all_of(fields.begin(), fields.end(), [&](std::string_view f) { return ParseWholeNumber(f, ignored); });
}

// The number a text begins with and what follows it: "100Hz" is 100 and "Hz".
bool LeadingNumber(std::string_view text, double& value, std::string_view& after) {
  text = Trim(text);
  // Collects the longest stretch of characters that can occur in a number, then lets
  // ParseWholeNumber judge that stretch as a whole. An e counts only after the first character, so
  // a text that starts with a letter has no number. On failure after is left untouched.
  std::size_t end = 0;
  while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                               text[end] == '+' || text[end] == '-' ||
                               ((text[end] == 'e' || text[end] == 'E') && end > 0))) {
    ++end;
  }
  if (!ParseWholeNumber(text.substr(0, end), value)) return false;
  after = Trim(text.substr(end));
  return true;
}

// A count of a K-NET record: at most thirteen characters, a minus sign
// included, after an optional plus sign.
bool ParseCount(std::string_view word, std::int64_t& count) {
  const char* first = word.data();
  const char* last = first + word.size();
  // from_chars takes a minus sign but no plus sign, so the plus is stepped over here.
  if (first != last && *first == '+') ++first;
  // Thirteen digits stay below 10^13, far inside 64 bits, so a count that passes this test cannot
  // overflow.
  if (last - first > 13) return false;
  const auto [end, error] = std::from_chars(first, last, count);
  // The whole word must be used up: "12.5" stops at the point and is refused.
  return error == std::errc{} && end == last;
}

// The unit a text names: "gal", "cm/s^2", "cm/s/s", "m/s2", "g", ...
std::optional<AccelerationUnit> UnitNamed(std::string_view text) {
  // Closing punctuation is stripped first, so "G," becomes "g" and "(g)" becomes "(g", which is
  // why that odd form is accepted below. The gal and metre units are matched by their beginnings
  // to take in the many ways of writing the square; g must be the whole word, or other words
  // starting with g would pass as a unit.
  std::string word = LowerAscii(Trim(text));
  while (!word.empty() && (word.back() == '.' || word.back() == ',' || word.back() == ')')) word.pop_back();
  if (word.starts_with("gal") || word.starts_with("cm/s")) return AccelerationUnit::Gal;
  if (word.starts_with("m/s")) return AccelerationUnit::MetresPerSecondSquared;
  if (word == "g" || word == "(g" || word == "g's") return AccelerationUnit::G;
  return std::nullopt;
}

// The unit in a column heading: inside its last brackets, else its last word.
std::optional<AccelerationUnit> HeadingUnit(std::string_view heading) {
  // The last bracket is used because a heading may carry others before it: "Acc (EW) [gal]" gives
  // "gal". Without a closing bracket the rest of the heading is taken. With no bracket at all,
  // "acc_gal" is cut at its last blank or underscore and gives "gal" too.
  const std::size_t open = heading.find_last_of("([");
  if (open != std::string_view::npos) {
    const std::size_t close = heading.find_first_of(")]", open);
    return UnitNamed(heading.substr(open + 1, close == std::string_view::npos ? close : close - open - 1));
  }
  const std::size_t cut = heading.find_last_of(" _");
  return UnitNamed(cut == std::string_view::npos ? heading : heading.substr(cut + 1));
}

// The part of a heading over the acceleration column, split as its first
// row is: by commas, by tabs, or (blanks) everything after the time's word,
// so "acc [m/s2]" stays whole wherever the columns are set apart by blanks.
std::string_view AccelerationHeading(std::string_view heading, std::string_view row) {
  // The data row decides, since a heading may hold blanks inside one column's name. Tabs count
  // only when the heading has them as well.
  const char separator = row.find(',') != std::string_view::npos    ? ','
                         : row.find('\t') != std::string_view::npos &&
                                   heading.find('\t') != std::string_view::npos
                             ? '\t'
                             : ' ';
  heading = Trim(heading);
  if (separator != ' ') {
    std::vector<std::string_view> parts;
    for (std::size_t at = 0; at != std::string_view::npos;) {
      const std::size_t next = heading.find(separator, at);
      const std::string_view part = Trim(heading.substr(at, next == std::string_view::npos ? next : next - at));
      // Empty parts are dropped, so doubled tabs or commas in the heading do not move the
      // acceleration away from second place.
      if (!part.empty()) parts.push_back(part);
      at = next == std::string_view::npos ? next : next + 1;
    }
    return parts.size() >= 2 ? parts[1] : heading;
  }
  // Cutting one word is enough even for "Time (s) Acc (gal)": what remains is "(s) Acc (gal)", and
  // HeadingUnit reads the last brackets.
  std::size_t end = 0;
  while (end < heading.size() && !IsBlank(heading[end])) ++end;
  const std::string_view after = Trim(heading.substr(end));
  return after.empty() ? heading : after;
}

// A value with as many decimals as the header that it is set beside.
std::string Fixed(double value, int decimals) {
  char digits[64];
  const auto printed = DecimalChars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
  // When the digits do not fit the buffer, the number is written by FormatNumber without the fixed
  // decimals.
  return printed.ec == std::errc{} ? std::string(digits, printed.ptr) : FormatNumber(value);
}

// One reading: the record being filled, its options, and the refusal.
struct Reading {
  GroundRecord& record;
  const RecordOptions& options;

  bool Refuse(std::size_t line, Message problem) {
    record.accelerations.clear();
    record.components.clear();
    record.warnings.clear();
    record.warningCauses.clear();
    record.timeStep = 0.0;
    const std::string file = ReadableText(record.path);
    record.cause = line > 0 ? Message{MessageKey::RecordProblemAtLine, {file, std::to_string(line), std::move(problem)}}
                            : Message{MessageKey::RecordProblem, {file, std::move(problem)}};
    record.message = MessageText(record.cause);
    return false;
  }

  // Multiplies the values read in the file's unit (or the chosen one) and by
  // the scale, so they are cm/s^2; refuses a product beyond double range.
  bool ToGal() {
    // Works in place, so it must run once per reading, after any check that needs the file's own
    // values.
    if (record.accelerations.empty()) return Refuse(0, MessageKey::NoAccelerations);
    if (!std::isfinite(options.scale)) return Refuse(0, MessageKey::ScaleNotANumber);
    // A unit chosen in the options wins over the one the file names, and gal is the last resort.
    // unitAssumed is set just in that last case, when neither the options nor the file gave a
    // unit.
    record.unit = options.unit != AccelerationUnit::FromFile ? options.unit
                                                              : record.namedUnit.value_or(AccelerationUnit::Gal);
    record.unitAssumed = options.unit == AccelerationUnit::FromFile && !record.namedUnit;
    record.scale = options.scale;
    const double perUnit = GalPerUnit(record.unit);
    const double scale = options.scale;
    bool finite = true;
    for (double& value : record.accelerations) {
      // For example, 1.2 m/s^2 with a scale of 0.5 becomes 1.2 x 100 x 0.5 = 60 cm/s^2.
      value = value * perUnit * scale;
      // A finite value minus itself is 0, while infinity and NaN give NaN, so one comparison finds
      // both.
      finite = finite && value - value == 0.0;
    }
    if (!finite) return Refuse(0, MessageKey::ScaledTooLarge);
    return true;
  }

  // Time step = 1 / sampling frequency (Hz).
  bool StepFromFrequency(double hertz, std::size_t line) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    // A frequency so small that its inverse overflows is caught by TimeStepPositive; 100 Hz gives
    // 0.01 s.
    if (!(hertz > 0.0)) return Refuse(line, {MessageKey::FrequencyNotPositive, {FormatNumber(hertz)}});
    return TimeStepPositive(1.0 / hertz, line, MessageKey::SourceSamplingFrequency);
  }

  // The readers set the record's step through here alone, so a step they accept is finite and
  // above zero. what names where the step came from, for the message.
  bool TimeStepPositive(double timeStep, std::size_t line, const Message& what) {
    if (!std::isfinite(timeStep)) return Refuse(line, {MessageKey::StepFromTooLarge, {what}});
    if (!(timeStep > 0.0)) return Refuse(line, {MessageKey::StepFromNotPositive, {what, FormatNumber(timeStep)}});
    record.timeStep = timeStep;
    return true;
  }
};

// The programs' own file: the time step, then accelerations in cm/s^2.
bool ReadNative(Reading& r, std::vector<double>& values) {
  // values must hold at least one number, since its front is read as the step. The list 0.01, 5,
  // -3 gives a step of 0.01 s and two accelerations, 5 and -3.
  GroundRecord& record = r.record;
  record.format = RecordFormat::Native;
  record.namedUnit = AccelerationUnit::Gal;
  if (!r.TimeStepPositive(values.front(), 1, MessageKey::SourceFirstNumber)) return false;
  if (values.size() < 2) return r.Refuse(0, MessageKey::NoAccelerationAfterStep);
  record.accelerations.assign(values.begin() + 1, values.end());
  return r.ToGal();
}

// Seventeen "name  value" lines, then integer counts eight a line.
bool ReadKnet(Reading& r, std::string_view text) {
  // The order matters twice: entry i must begin line i + 1 of the file, and the code below picks
  // values by index (5 station, 10 frequency, 12 direction, 13 scale factor, 14 peak).
  static constexpr std::array<std::string_view, 17> kNames = {
      "Origin Time",       "Lat.",         "Long.",    "Depth. (km)",        "Mag.",
      "Station Code",      "Station Lat.", "Station Long.", "Station Height(m)", "Record Time",
      "Sampling Freq(Hz)", "Duration Time(s)", "Dir.", "Scale Factor",       "Max. Acc. (gal)",
      "Last Correction",   "Memo."};
  GroundRecord& record = r.record;
  record.format = RecordFormat::Knet;
  record.namedUnit = AccelerationUnit::Gal;
  LineCursor lines(text, r.options.cancel);
  std::array<std::string_view, kNames.size()> values;
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    std::string_view line;
    // A file that ends inside the header is refused with the same message as a wrong heading,
    // naming the line where the heading was expected.
    if (!lines.Next(line) || !line.starts_with(kNames[i]))
      return r.Refuse(i + 1, {MessageKey::KnetHeadingMissing, {std::string(kNames[i]), std::to_string(i + 1)}});
    values[i] = Trim(line.substr(kNames[i].size()));
  }
  record.originTime = ReadableText(values[0]);
  record.station = ReadableText(values[5]);
  record.direction = ReadableText(values[12]);

  double frequency = 0.0;
  std::string_view after;
  if (!LeadingNumber(values[10], frequency, after) || !(after.empty() || StartsWithNoCase(after, "Hz")))
    return r.Refuse(11, {MessageKey::FrequencyUnreadable, {Excerpt(values[10])}});
  if (!r.StepFromFrequency(frequency, 11)) return false;

  // "2000(gal)/8388608": gal = count x 2000 / 8388608.
  const std::string_view factor = values[13];
  const std::size_t slash = factor.find('/');
  double numerator = 0.0, denominator = 0.0;
  std::string_view unitPart, rest;
  // Between the first number and the slash only "(gal)" or nothing may stand, because the counts
  // are taken as gal from here on. A zero denominator is refused before anything is divided by it.
  if (slash == std::string_view::npos || !LeadingNumber(factor.substr(0, slash), numerator, unitPart) ||
      !(unitPart.empty() || LowerAscii(unitPart) == "(gal)") ||
      !LeadingNumber(factor.substr(slash + 1), denominator, rest) || !rest.empty() || denominator == 0.0)
    return r.Refuse(14, {MessageKey::ScaleFactorUnreadable, {Excerpt(factor)}});

  double headerPeak = 0.0;
  std::string_view peakRest;
  if (!LeadingNumber(values[14], headerPeak, peakRest) || !peakRest.empty())
    return r.Refuse(15, {MessageKey::PeakUnreadable, {Excerpt(values[14])}});
  record.headerPeak = headerPeak;
  // The digits after the point tell how finely the header prints its peak: "-12.345" has 7
  // characters with the point at 3, so 7 - 3 - 1 = 3 decimals.
  const std::size_t point = values[14].find('.');
  const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(values[14].size() - point - 1);

  std::vector<double>& out = record.accelerations;
  out.reserve(text.size() / 8);
  // Some 920,000 thirteen-digit counts overflow 64 bits; 128 hold any file's
  // sum exactly, and one rounding to double keeps the mean as it always was.
  __extension__ typedef __int128 CountSum;
  CountSum sum = 0;
  for (std::string_view line; lines.Next(line);) {
    Words words(line);
    for (std::string_view word; words.Next(word);) {
      // Eight-character fields leave no blank before a seven-digit negative count: split at its sign.
      while (!word.empty()) {
        // The search starts at the second character so that a count keeps its own sign.
        // "-123456-1234567" is cut at position 7 into -123456 and -1234567.
        const std::size_t sign = word.find_first_of("+-", 1);
        std::int64_t count = 0;
        if (!ParseCount(word.substr(0, sign), count))
          return r.Refuse(lines.number(), {MessageKey::CountNotInteger, {Excerpt(word)}});
        sum += count;
        // With the factor 2000/8388608, a count of 4194304 becomes 1000 gal.
        out.push_back(static_cast<double>(count) * numerator / denominator);
        word.remove_prefix(sign == std::string_view::npos ? word.size() : sign);
      }
    }
  }
  if (out.empty()) return r.Refuse(18, MessageKey::NoRecordAfterHeader);

  // The counts carry the recorder's offset: the record's mean is taken away.
  const double mean = static_cast<double>(sum) * numerator / denominator / static_cast<double>(out.size());
  double peak = 0.0;
  for (double& value : out) {
    value -= mean;
    peak = std::max(peak, std::fabs(value));
  }
  // The header prints the peak to its digits: one unit of the last digit apart is a mismatch.
  const double allowed = pmath::Pow(10.0, -decimals) * (1.0 + 1e-9);
  // With three decimals the peaks may differ by 0.001; the extra 1e-9 keeps a difference of
  // exactly one last digit from failing through rounding. A mismatch only warns and the record
  // stays usable.
  if (!(std::fabs(peak - headerPeak) <= allowed))
    Warn(record, {MessageKey::PeakMismatch, {Fixed(peak, decimals), Excerpt(values[14])}});
  // Conversion comes after the peak check, since a chosen unit or scale would make the values
  // differ from the header.
  return r.ToGal();
}

// Four header lines (title, event, "... IN UNITS OF G", count and step), then NPTS values.
bool ReadPeerAt2(Reading& r, std::string_view text) {
  GroundRecord& record = r.record;
  record.format = RecordFormat::PeerAt2;
  LineCursor lines(text, r.options.cancel);
  std::array<std::string_view, 4> header;
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (!lines.Next(header[i])) return r.Refuse(i + 1, MessageKey::At2HeaderIncomplete);
  }
  record.event = ReadableText(Trim(header[1]));

  const std::size_t units = FindNoCase(header[2], "UNITS OF");
  if (units == std::string_view::npos)
    return r.Refuse(3, MessageKey::UnitMissing);
  // The 8 is the length of "UNITS OF"; only the first word after it is read as the unit.
  Words unitWords(header[2].substr(units + 8));
  std::string_view unitWord;
  std::optional<AccelerationUnit> unit;
  if (unitWords.Next(unitWord)) unit = UnitNamed(unitWord);
  if (!unit) return r.Refuse(3, {MessageKey::UnitUnreadable, {Excerpt(header[2].substr(units + 8))}});
  record.namedUnit = unit;

  // "NPTS=   5372, DT=   .0100 SEC," or the older "6005    0.0050    NPTS, DT".
  const std::string_view counts = header[3];
  // The count is read as a double, so that a fraction or a huge number can be named in the refusal
  // below.
  double npts = 0.0, dt = 0.0;
  bool read = false;
  const std::size_t nptsAt = FindNoCase(counts, "NPTS");
  // An equals sign after NPTS tells the newer layout; the older one has none and is read as two
  // leading numbers.
  const std::size_t equals = nptsAt == std::string_view::npos ? nptsAt : counts.find('=', nptsAt);
  if (equals != std::string_view::npos) {
    std::string_view after;
    // DT is looked for from the equals sign on, so the position found is relative to it and equals
    // is added back. Each number is read from just after its own equals sign, and what trails it,
    // such as ", DT=" or "SEC,", is ignored.
    const std::size_t dtAt = FindNoCase(counts.substr(equals), "DT");
    const std::size_t dtEquals = dtAt == std::string_view::npos ? dtAt : counts.find('=', equals + dtAt);
    read = LeadingNumber(counts.substr(equals + 1), npts, after) && dtEquals != std::string_view::npos &&
           LeadingNumber(counts.substr(dtEquals + 1), dt, after);
  } else {
    Words words(counts);
    std::string_view first, second;
    read = words.Next(first) && words.Next(second) && ParseWholeNumber(first, npts) &&
           ParseWholeNumber(second, dt);
  }
  if (!read) return r.Refuse(4, {MessageKey::CountsUnreadable, {Excerpt(counts)}});
  // The negated comparison also refuses NaN, and the upper bound keeps the conversion to an
  // integer below within range.
  if (!(npts >= 1.0) || npts != std::floor(npts) || npts > 1e8)
    return r.Refuse(4, {MessageKey::NptsNotPositive, {FormatNumber(npts)}});
  if (!r.TimeStepPositive(dt, 4, "DT")) return false;

  const auto expected = static_cast<std::size_t>(npts);
  std::vector<double>& out = record.accelerations;
  // A value takes about two bytes at least, a digit and a separator, so the text's size limits the
  // memory set aside when the header claims far more values than follow.
  out.reserve(std::min(expected, text.size() / 2));
  for (std::string_view line; lines.Next(line);) {
    Words words(line);
    for (std::string_view word; words.Next(word);) {
      double value = 0.0;
      if (!ParseWholeNumber(word, value))
        return r.Refuse(lines.number(), {MessageKey::ValueNotANumber, {Excerpt(word)}});
      // Tested before the value is stored, so the message names the line with the first value too
      // many.
      if (out.size() == expected)
        return r.Refuse(lines.number(), {MessageKey::MoreValuesThanNpts, {std::to_string(expected)}});
      out.push_back(value);
    }
  }
  // A cancelled reading also ends up here with too few values; ParseGroundRecord then replaces
  // this refusal.
  if (out.size() != expected)
    return r.Refuse(lines.number(),
                    {MessageKey::FewerValuesThanNpts, {std::to_string(out.size()), std::to_string(expected)}});
  return r.ToGal();
}

// "KEY= value" header lines, a line of component names, then one row per sample.
bool ReadJmaCsv(Reading& r, std::string_view text) {
  GroundRecord& record = r.record;
  record.format = RecordFormat::JmaCsv;
  LineCursor lines(text, r.options.cancel);
  std::string_view line;
  // The rate is turned into a step only after the header, so its line is remembered for a refusal
  // to point at.
  std::optional<double> rate;
  std::size_t rateLine = 0;
  while (true) {
    if (!lines.NextFilled(line)) return r.Refuse(lines.number(), MessageKey::ComponentLineMissing);
    const std::size_t equals = line.find('=');
    // The first filled line without an equals sign ends the header and is taken as the component
    // names.
    if (equals == std::string_view::npos) break;
    // Blanks are dropped and capitals lowered, so "SAMPLING RATE" and "SamplingRate" both become
    // "samplingrate". Other keys are skipped, and a repeated key overwrites the earlier value.
    std::string key;
    for (const char c : line.substr(0, equals))
      if (!IsBlank(c)) key.push_back(Lower(c));
    const std::string_view value = Trim(line.substr(equals + 1));
    if (key == "samplingrate") {
      double hertz = 0.0;
      std::string_view after;
      if (!LeadingNumber(value, hertz, after) || !(after.empty() || StartsWithNoCase(after, "Hz")))
        return r.Refuse(lines.number(), {MessageKey::FrequencyUnreadable, {Excerpt(value)}});
      rate = hertz;
      rateLine = lines.number();
    } else if (key == "unit") {
      // A unit that is written but not understood refuses the file; leaving it empty would make
      // ToGal assume gal.
      record.namedUnit = UnitNamed(value);
      if (!record.namedUnit) return r.Refuse(lines.number(), {MessageKey::UnitUnreadable, {Excerpt(value)}});
    } else if (key == "sitecode") {
      record.station = ReadableText(value);
    } else if (key == "initialtime") {
      record.originTime = ReadableText(value);
    }
  }
  const std::size_t namesLine = lines.number();
  if (!rate) return r.Refuse(namesLine, MessageKey::NoSamplingRate);
  if (!r.StepFromFrequency(*rate, rateLine)) return false;
  const std::vector<std::string_view> names = Fields(line);
  double ignored = 0.0;
  // A number among the names means that the names are missing and this is already a row of
  // samples.
  if (std::any_of(names.begin(), names.end(), [&](std::string_view n) { return n.empty() || ParseWholeNumber(n, ignored); }))
    return r.Refuse(namesLine, {MessageKey::ComponentLineMissingAt, {Excerpt(line)}});
  for (const std::string_view name : names) record.components.push_back(ReadableText(name));
  // Counted from 0, so with three components the valid choices are 0, 1 and 2.
  const std::size_t chosen = r.options.component;
  if (chosen >= names.size())
    return r.Refuse(namesLine,
                    {MessageKey::ComponentMissing, {std::to_string(chosen), std::to_string(names.size())}});
  record.component = chosen;
  record.direction = record.components[chosen];

  std::vector<double>& out = record.accelerations;
  // The line of names was not blank, so names has at least one entry and the divisor is not zero.
  // The size is only an estimate; the vector grows when it falls short.
  out.reserve(text.size() / (names.size() * 4));
  while (lines.NextFilled(line)) {
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() != names.size())
      return r.Refuse(lines.number(), {MessageKey::ValueCountMismatch,
                                          {std::to_string(fields.size()), std::to_string(names.size())}});
    double value = 0.0;
    // Every field is checked though one is kept, so a broken value in another component refuses
    // the file too.
    for (std::size_t i = 0; i < fields.size(); ++i) {
      double field = 0.0;
      if (!ParseWholeNumber(fields[i], field))
        return r.Refuse(lines.number(), {MessageKey::ValueNotANumber, {Excerpt(fields[i])}});
      if (i == chosen) value = field;
    }
    out.push_back(value);
  }
  if (out.empty()) return r.Refuse(namesLine, MessageKey::NoRecordAfterComponents);
  // The file's list keeps every component; the record holds the chosen one.
  return r.ToGal();
}

// An optional heading, then rows of time (s) and acceleration.
bool ReadColumns(Reading& r, std::string_view text) {
  GroundRecord& record = r.record;
  record.format = RecordFormat::TimeAccelerationColumns;
  LineCursor lines(text, r.options.cancel);
  std::string_view line;
  if (!lines.NextFilled(line)) return r.Refuse(0, MessageKey::NoNumbers);
  std::vector<std::string_view> fields = Fields(line);
  // A first line of numbers is already data; anything else is taken as the heading, and just one
  // such line is allowed. A second one fails below as a row.
  bool haveRow = AllNumbers(fields);
  if (!haveRow) {
    // Kept apart because the next call overwrites line.
    const std::string_view heading = line;
    haveRow = lines.NextFilled(line);
    if (haveRow) fields = Fields(line);
    // When nothing follows the heading, it stands in for the row that would show the separator. A
    // heading without a known unit leaves namedUnit empty, and ToGal then assumes gal.
    record.namedUnit = HeadingUnit(AccelerationHeading(heading, haveRow ? line : heading));
  }

  std::vector<double> times;
  std::vector<double>& out = record.accelerations;
  // The steps are checked after the rows are read, and blank lines make a row's index differ from
  // its line, so each row's line number is kept for the messages.
  std::vector<std::size_t> lineOf;
  while (haveRow) {
    if (fields.size() != 2)
      return r.Refuse(lines.number(), {MessageKey::NotTwoColumns, {std::to_string(fields.size())}});
    double time = 0.0, value = 0.0;
    if (!ParseWholeNumber(fields[0], time))
      return r.Refuse(lines.number(), {MessageKey::TimeNotANumber, {Excerpt(fields[0])}});
    if (!ParseWholeNumber(fields[1], value))
      return r.Refuse(lines.number(), {MessageKey::AccelerationNotANumber, {Excerpt(fields[1])}});
    times.push_back(time);
    out.push_back(value);
    lineOf.push_back(lines.number());
    haveRow = lines.NextFilled(line);
    if (haveRow) fields = Fields(line);
  }
  if (times.size() < 2) return r.Refuse(lines.number(), MessageKey::TooFewTimes);

  // Every row's step must agree with the first to 1 %; the record's step is
  // then taken over its whole length, where the times' rounding matters least.
  const double first = times[1] - times[0];
  // Refuses a step that is zero, negative, infinite or NaN before it serves as the measure for the
  // others.
  if (!(first > 0.0) || !std::isfinite(first))
    return r.Refuse(lineOf[1], {MessageKey::TimeNotIncreasing, {FormatNumber(times[0]), FormatNumber(times[1])}});
  // Each gap is held against the first one, not the one before it, so a slow drift cannot creep
  // past. A first step of 0.01 s lets gaps from 0.0099 to 0.0101 s through.
  for (std::size_t i = 2; i < times.size(); ++i) {
    const double gap = times[i] - times[i - 1];
    if (!(std::fabs(gap - first) <= 0.01 * first))
      return r.Refuse(lineOf[i], {MessageKey::TimeStepUneven,
                                     {FormatNumber(times[i - 1]), FormatNumber(times[i]), FormatNumber(first)}});
  }
  // There is one step fewer than rows: four rows from 0 to 0.03 s give 0.03 / 3 = 0.01 s. At least
  // two rows are certain here, so the divisor is not zero.
  const double step = (times.back() - times.front()) / static_cast<double>(times.size() - 1);
  // Twelve digits drop the division's last-bit noise: 0.01, not 0.010000000000000002.
  char digits[32];
  const auto printed = DecimalChars(digits, digits + sizeof digits, step, std::chars_format::general, 12);
  double rounded = step;
  DecimalValue(digits, printed.ptr, rounded);
  if (!r.TimeStepPositive(rounded, lineOf[1], MessageKey::SourceTimeColumn)) return false;
  return r.ToGal();
}

// Whether a file that is not a list of numbers is laid out as columns: its
// first filled line, or the one after a heading, holds two or more numbers.
bool LooksLikeColumns(std::string_view text) {
  LineCursor lines(text);
  std::string_view line;
  for (int i = 0; i < 2 && lines.NextFilled(line); ++i) {
    const std::vector<std::string_view> fields = Fields(line);
    // The first line made up of numbers decides. One number alone means a plain list, and the
    // caller then reports where that list went wrong.
    if (AllNumbers(fields)) return fields.size() >= 2;
  }
  return false;
}

// Looks at no more than the first 17 lines, the length of a K-NET header, and tests the most
// distinctive headings first. Columns are what is left when nothing matches, so that answer is a
// guess which the caller checks with LooksLikeColumns.
RecordFormat DetectFormat(std::string_view text) {
  LineCursor lines(text);
  std::array<std::string_view, 17> head{};
  std::size_t count = 0;
  while (count < head.size() && lines.Next(head[count])) ++count;
  if (count > 0 && head[0].starts_with("Origin Time")) return RecordFormat::Knet;
  // A K-NET file whose first line is damaged or missing is still recognised by its frequency line,
  // so ReadKnet can say which heading is wrong.
  for (std::size_t i = 0; i < count; ++i)
    if (head[i].starts_with("Sampling Freq(Hz)")) return RecordFormat::Knet;
  if ((count > 0 && FindNoCase(head[0], "PEER") != std::string_view::npos) ||
      (count > 3 && FindNoCase(head[3], "NPTS") != std::string_view::npos))
    return RecordFormat::PeerAt2;
  for (std::size_t i = 0; i < std::min<std::size_t>(count, 10); ++i) {
    const std::string_view line = Trim(head[i]);
    if (StartsWithNoCase(line, "SITE CODE") || StartsWithNoCase(line, "SAMPLING RATE")) return RecordFormat::JmaCsv;
  }
  return RecordFormat::TimeAccelerationColumns;
}

// A list of numbers whose lines are pairs with a uniform first item is
// probably time and acceleration saved without a heading.
bool LooksLikeHeadlessColumns(std::string_view text) {
  LineCursor lines(text);
  std::string_view line;
  for (int i = 0; i < 2; ++i) {
    // Exactly one comma in each of the first two filled lines is a cheap test that spares most
    // lists the full trial reading below.
    if (!lines.NextFilled(line) || std::count(line.begin(), line.end(), ',') != 1) return false;
  }
  // Runs the real column reader on a throwaway record and asks only whether it succeeds. Default
  // options are used, so the caller's unit and scale have no say in the answer.
  GroundRecord probe;
  const RecordOptions options;
  Reading reading{probe, options};
  return ReadColumns(reading, text);
}

}  // namespace

double GalPerUnit(AccelerationUnit unit) {
  switch (unit) {
    case AccelerationUnit::MetresPerSecondSquared:
      return 100.0;
    case AccelerationUnit::G:
      return kGalPerG;
    // FromFile names no unit of its own and counts as gal, with a factor of 1.
    case AccelerationUnit::FromFile:
    case AccelerationUnit::Gal:
      break;
  }
  return 1.0;
}

std::string FormatName(RecordFormat format) { return FormatName(format, CurrentLanguage()); }
std::string FormatName(RecordFormat format, Language language) {
  switch (format) {
    case RecordFormat::Native:
      return MessageText(MessageKey::FormatNative, language);
    case RecordFormat::PeerAt2:
      return MessageText(MessageKey::FormatPeerAt2, language);
    case RecordFormat::Knet:
      return MessageText(MessageKey::FormatKnet, language);
    case RecordFormat::JmaCsv:
      return MessageText(MessageKey::FormatJmaCsv, language);
    case RecordFormat::TimeAccelerationColumns:
      break;
  }
  return MessageText(MessageKey::FormatColumns, language);
}

std::string UnitName(AccelerationUnit unit) { return UnitName(unit, CurrentLanguage()); }
std::string UnitName(AccelerationUnit unit, Language language) {
  switch (unit) {
    case AccelerationUnit::FromFile:
      return MessageText(MessageKey::UnitFromFile, language);
    case AccelerationUnit::Gal:
      return MessageText(MessageKey::UnitGal, language);
    case AccelerationUnit::MetresPerSecondSquared:
      return MessageText(MessageKey::UnitMetresPerSecondSquared, language);
    case AccelerationUnit::G:
      break;
  }
  return MessageText(MessageKey::UnitG, language);
}

RecordPeak PeakAcceleration(const std::vector<double>& accelerations) {
  RecordPeak peak;
  for (std::size_t i = 0; i < accelerations.size(); ++i) {
    // The sign is kept and only a larger size replaces the peak, so the first of equals wins: 3,
    // -5, 5 gives -5 at index 1. An empty list gives a default RecordPeak.
    if (std::fabs(accelerations[i]) > std::fabs(peak.value)) peak = {accelerations[i], i};
  }
  return peak;
}

namespace {

GroundRecord ParseUncancelled(std::string_view text, const std::string& path, const RecordOptions& options) {
  GroundRecord record;
  record.path = path;
  Reading reading{record, options};
  std::vector<double> values;
  const WaveReadResult native = ParseWaveValues(text, path, values, options.cancel);
  // The other readers could do nothing with such a text, so the list reader's own message is
  // final.
  if (native.status == WaveReadStatus::Utf16 || native.status == WaveReadStatus::Cancelled) {
    record.message = native.message;
    record.cause = native.cause;
    return record;
  }
  if (native.ok()) {
    // Read as a list first in any case; the look for pairs then decides whether that reading
    // stands, gets a warning or is replaced.
    const bool asNative = ReadNative(reading, values);
    if (!LooksLikeHeadlessColumns(text)) return record;
    if (asNative) {
      // Both readings are possible, as with pairs whose first time is 0.02: the list wins, and the
      // note tells the user how the file was taken.
      Warn(record, MessageKey::ReadAsNativeList);
      return record;
    }
    // No time step of 0 or below: a time column from 0 saved without a heading.
    record = GroundRecord{};
    // The reset wiped the path, which Refuse quotes, so it is set again before reading. The record
    // is replaced in place, and reading still refers to it.
    record.path = path;
    ReadColumns(reading, text);
    return record;
  }
  switch (DetectFormat(text)) {
    case RecordFormat::Knet:
      ReadKnet(reading, text);
      break;
    case RecordFormat::PeerAt2:
      ReadPeerAt2(reading, text);
      break;
    case RecordFormat::JmaCsv:
      ReadJmaCsv(reading, text);
      break;
    case RecordFormat::Native:
    case RecordFormat::TimeAccelerationColumns:
      if (LooksLikeColumns(text)) {
        ReadColumns(reading, text);
      } else {
        record.message = native.message;  // neither: what the list of numbers stumbled on
        record.cause = native.cause;
      }
      break;
  }
  return record;
}

}  // namespace

GroundRecord ParseGroundRecord(std::string_view text, const std::string& path, const RecordOptions& options) {
  GroundRecord record = ParseUncancelled(text, path, options);
  // A reader stopped short saw only part of the text: what it made of that part is not the file.
  if (options.cancel && options.cancel->load()) {
    // A cancellation that arrives after the last line was read discards a complete record as well.
    // The flag must stay set until this check, or a part of the file would pass for the whole.
    record = GroundRecord{};
    record.path = path;
    record.cause = Message{MessageKey::WaveReadCancelled, {ReadableText(path)}};
    record.message = MessageText(record.cause);
  }
  return record;
}


GroundRecord ReadGroundRecord(const std::string& path, const RecordOptions& options) {
  std::string text;
  // A file that cannot be loaded gives a record carrying the loader's message, so callers handle
  // it like a refused text.
  if (const WaveReadResult loaded = LoadWaveText(path, text); !loaded.ok()) {
    GroundRecord record;
    record.path = path;
    record.message = loaded.message;
    record.cause = loaded.cause;
    return record;
  }
  return ParseGroundRecord(text, path, options);
}

bool FitRecordToRuns(GroundRecord& record, bool cutToFit) {
  // A record that was already refused returns false and one that fits returns true, both
  // unchanged.
  if (!record.ok() || FitsRuns(record)) return record.ok();
  const std::size_t length = record.accelerations.size();
  // Worked out before the record is changed, as both the cut and the refusal need the full length:
  // 3000 samples at 0.01 s are 30 s.
  const std::string seconds = FormatNumber(record.timeStep * static_cast<double>(length));
  if (!cutToFit) {
    const RecordOptions options;
    // Built only for its Refuse, which empties the record and words the message like the readers
    // do.
    Reading reading{record, options};
    return reading.Refuse(0, {MessageKey::RecordTooLong, {std::to_string(length), seconds,
                                                      std::to_string(kMostRecordSamples), std::to_string(kMostSteps)}});
  }
  // Keeps the start of the record and drops the end; the time step does not change. The warnings
  // from reading stay, and the cut is added after them.
  record.accelerations.resize(kMostRecordSamples);
  Warn(record, {MessageKey::RecordCut, {seconds, FormatNumber(record.timeStep * static_cast<double>(kMostRecordSamples)),
                                       std::to_string(kMostRecordSamples)}});
  return true;
}

ScaleReading ReadScale(std::string_view text, double& scale) {
  // scale is written only when the result is Number, so after a refusal the caller's earlier value
  // still holds.
  if (!BeginsWithNumber(text)) return ScaleReading::NotNumber;
  const double value = ParseNumber(text);
  if (!std::isfinite(value)) return ScaleReading::TooLarge;
  scale = value;
  return ScaleReading::Number;
}

RecordForRuns HoldForRuns(const GroundRecord& record, bool cutToFit) {
  RecordForRuns held;
  // A record that fits is not copied: fitted stays empty and the caller goes on using its own.
  // Otherwise the cut or refusal happens on the copy, and the record as read is left whole.
  if (FitsRuns(record)) return held;
  held.fitted = record;
  held.fits = FitRecordToRuns(*held.fitted, cutToFit);
  return held;
}

std::vector<std::string> RecordForRuns::Notes(const GroundRecord& read) const {
  // The copy's warnings already include those from reading plus the note on the cut. After a
  // refusal they are empty and its message is the one note. This relies on fits being false only
  // when fitted is filled, as HoldForRuns does it.
  std::vector<std::string> notes = (fitted ? *fitted : read).warnings;
  if (!fits) notes.push_back(fitted->message);
  return notes;
}

}  // namespace sway
