/*
 * Offers a web page plain C calls over the sessions of two programs, duosway and monosway. Each
 * open session has a number that leads to a Front, and FrontOf fits either program to it through a
 * struct of static functions. Most answers are lines of tab-separated fields kept in the session,
 * so a returned pointer holds only until a later call replaces that text or closes the session. A
 * page opens a session, sets its texts, runs it, starts the display and then asks for one frame
 * after another. A failed step leaves its outcome in the session, where the message and title
 * calls read it.
 */
#include "web/binding.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <span>
#include <utility>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/exact/exact_overlay.h"
#include "common/exact/method_accuracy.h"
#include "common/records/ground_record.h"
#include "common/text/decimal_chars.h"
#include "common/text/number_fit.h"
#include "common/text/numbers.h"
#include "duosway/session.h"
#include "monosway/session.h"
#include "web/binding_sessions.h"

namespace {

using sway::ControlTexts;
using sway::ExcitationKind;

// Seventeen digits: the period's every bit, read back by any page.
std::string RoundTrip(double value) {
  // 40 characters leave room to spare: 17 digits with sign, point and exponent, as in
  // -1.2345678901234567e-308, take 24. A failed print gives an empty field.
  char digits[40];
  const auto printed = sway::DecimalChars(digits, digits + sizeof digits, value, std::chars_format::general, 17);
  return printed.ec == std::errc{} ? std::string(digits, printed.ptr) : std::string();
}

// Fields of a line, tab-separated.
template <class... Fields>
void Line(std::string& out, char tag, const Fields&... fields) {
  // Fields are written as they are, without escapes: a tab inside one starts a further field for
  // the reader, which is how a Joined list becomes many fields of one line.
  out += tag;
  ((out += '\t', out += fields), ...);
  out += '\n';
}

void PutLine(std::string& out, char tag, const sway::plot::Line& line) {
  Line(out, tag, RoundTrip(line.x1), RoundTrip(line.y1), RoundTrip(line.x2), RoundTrip(line.y2),
       std::to_string(line.color));
}

void PutCircle(std::string& out, const sway::plot::Circle& circle) {
  Line(out, 'C', RoundTrip(circle.cx), RoundTrip(circle.cy), RoundTrip(circle.radius), std::to_string(circle.color));
}

template <class Texts>
std::string Joined(const Texts& texts) {
  std::string joined;
  // A flag, not a test for an empty joined, since the first text may itself be empty: "" and "a"
  // must give a tab and then "a", or "a" would move into the first place.
  bool first = true;
  for (const std::string& text : texts) {
    if (!first) joined += '\t';
    joined += text;
    first = false;
  }
  return joined;
}

// A language as the page numbers it: 1 English, anything else Japanese.
sway::Language LanguageNumbered(int language) {
  return language == 1 ? sway::Language::English : sway::Language::Japanese;
}

// A question the run would put, kept until the page asks it.
using Question = std::optional<sway::StabilityWarning>;

// What the page asks of a program's session, whichever program it is.
class Front {
 public:
  // Virtual because the session map deletes each FrontOf through a pointer to Front.
  virtual ~Front() = default;
  virtual ControlTexts StartupTexts() const = 0;
  virtual sway::Outcome ChooseRecord(sway::GroundRecord record, const sway::RecordOptions& options, bool cut,
                                     sway::RecordBoxTexts& boxes) = 0;
  virtual sway::Outcome NaturalPeriods(std::vector<double>& periods) = 0;
  // proceed: 1 yes, 0 no, -1 keep the question in asked and decline.
  virtual sway::RunResult Run(ExcitationKind kind, int proceed, Question& asked) = 0;
  virtual std::vector<std::string> PeriodTexts() const = 0;
  virtual bool StartDisplay() = 0;
  virtual std::string NextFrame(ExcitationKind kind, const std::vector<std::string>& peaks) = 0;
  virtual std::string DisplayTexts() const = 0;
  virtual std::string Layout() const = 0;
  virtual void SetExact(bool on) = 0;
  virtual std::vector<sway::ComposedFile> Files(const std::string& saveBasePath) = 0;
  virtual std::uint64_t Digest() const = 0;
  virtual void Spectrum(sway::web::SpectrumAsk& ask) const = 0;

  // Control name to typed text. Runs, periods, spectra and saved files all read the inputs from
  // here, so a page must set its texts before it asks for them.
  ControlTexts texts;
  bool animate = false;
  int timerIntervalMs = 0;
  // The outcome of the latest step that can fail. It is kept as an outcome and not as text, so
  // that its message can be rendered later in either language.
  sway::Outcome last;
  // One buffer shared by nearly all calls that return text: the next such call on the session
  // overwrites it, so the page must copy what it wants to keep.
  std::string answer;
  std::vector<sway::FileContent> files;  // the last composed save
  std::vector<double> previewSamples;    // the record the last preview showed
  // Apart from answer, so that asking for a message does not disturb an answer the page has yet to
  // read.
  std::string rendered;                  // the last message or title asked for
};

// Joins one program's Session to Front. Program holds only static functions, types and tables,
// which are looked up by name at compile time; a new program needs a struct with the same names as
// Duosway and Monosway below.
template <class Session, class Program>
class FrontOf final : public Front {
 public:
  explicit FrontOf(ControlTexts (*startup)()) : startup_(startup) { texts = startup_(); }

  ControlTexts StartupTexts() const override { return startup_(); }
  sway::Outcome ChooseRecord(sway::GroundRecord record, const sway::RecordOptions& options, bool cut,
                             sway::RecordBoxTexts& boxes) override {
    return session_.ChooseRecord(std::move(record), options, cut, boxes);
  }
  sway::Outcome NaturalPeriods(std::vector<double>& periods) override {
    sway::Outcome outcome = session_.NaturalPeriods(texts);
    // Read from the analysis state whatever the outcome, so the caller must look at the outcome
    // before it uses them.
    periods = Program::NaturalPeriods(session_.Analysis());
    return outcome;
  }
  sway::RunResult Run(ExcitationKind kind, int proceed, Question& asked) override {
    // The callback answers whether to go on: yes when there is no question or proceed is 1. With
    // -1 it stores the question and says no, so the page can show it and call again with 1; with 0
    // it says no and stores nothing.
    return session_.Run(texts, kind, animate, [proceed, &asked](const Question& question) {
      if (question && proceed < 0) asked = question;
      return !question || proceed > 0;
    });
  }
  std::vector<std::string> PeriodTexts() const override {
    std::vector<std::string> shown;
    for (double period : Program::NaturalPeriods(session_.Analysis())) shown.push_back(sway::FormatNumber(period));
    return shown;
  }
  bool StartDisplay() override {
    session_.StartDisplay();
    // Forget what the former display showed, or DisplayTexts would repeat its captions and
    // accuracy line before the new one has drawn anything.
    captionsKind_.reset();
    accuracyShown_ = false;
    // True means that there is nothing to show, not that the display has started.
    return Program::NothingToShow(session_.Analysis());
  }
  std::string NextFrame(ExcitationKind kind, const std::vector<std::string>& peaks) override {
    typename Program::PeakTexts current;
    // Stops at the shorter list: surplus peaks from the page are dropped.
    for (std::size_t p = 0; p < current.size() && p < peaks.size(); ++p) current[p] = peaks[p];
    const auto frame = session_.NextFrame(kind, current);
    std::string out;
    // The T line comes first on every tick, drawn or not, and the V and P lines always end the
    // answer. The figure, trace segments and captions between them appear on a drawn tick only.
    Line(out, 'T', std::to_string(frame.drawn ? 1 : 0), std::to_string(frame.last ? 1 : 0),
         std::to_string(frame.step));
    if (frame.drawn) {
      Program::Figure(frame, out);
      for (const auto& segment : frame.segments) PutLine(out, 'S', segment);
      // Changed on drawn ticks only, so a tick that draws nothing keeps the state of the last one
      // that did.
      accuracyShown_ = frame.exactShown;
      if (frame.exactShown) {
        for (const auto& segment : frame.exact) PutLine(out, 'E', segment);
        Line(out, 'A', frame.accuracy);
      }
      if (frame.captions.set) {
        // Only the kind is kept; DisplayTexts builds the captions again from it, which is how they
        // follow a change of language.
        captionsKind_ = frame.captions.kind;
        for (const auto& [name, text] : Program::Captions(frame.captions)) Line(out, 'K', name, text);
      }
    }
    Line(out, 'V', Joined(frame.values));
    Line(out, 'P', Joined(frame.peaks));
    return out;
  }
  // The last drawn tick's captions and accuracy line said again: the captions
  // rendered anew for their input, the line from the overlay's tracker as that tick left it.
  std::string DisplayTexts() const override {
    std::string out;
    const auto* overlay = session_.DisplayOverlay();
    if (accuracyShown_ && overlay)
      Line(out, 'A', sway::MessageText(sway::AccuracyMessage(overlay->tracker, overlay->periodErrors)));
    if (captionsKind_)
      for (const auto& [name, text] : Program::Captions(Program::CaptionsFor(*captionsKind_)))
        Line(out, 'K', name, text);
    return out;
  }
  std::string Layout() const override {
    namespace plot = sway::plot;
    std::string out;
    Line(out, 'G', RoundTrip(plot::kGraphWidth), RoundTrip(plot::kGraphHeight));
    for (const plot::Line& axis : Program::Axes()) PutLine(out, 'X', axis);
    // Box names are gathered over the whole table and sent as one V and one P line. Each series
    // gives one value box, but a peak box and a minus box only where the table names them, so the
    // two lists may differ in length.
    std::vector<std::string> values, peaks;
    for (const auto& series : Program::kSeriesTable) {
      if (series.plot)
        Line(out, 'S', std::to_string(static_cast<int>(series.graph)), std::to_string(series.colour));
      values.emplace_back(series.valueBox);
      if (series.peakBox) peaks.emplace_back(series.peakBox);
      if (series.minusBox) peaks.emplace_back(series.minusBox);
    }
    for (const auto& row : Program::kExactTable)
      Line(out, 'E', std::to_string(static_cast<int>(row.graph)), std::to_string(sway::kExactColour));
    Line(out, 'F', RoundTrip(Program::kFootX), RoundTrip(Program::kGroundY));
    Line(out, 'V', Joined(values));
    Line(out, 'P', Joined(peaks));
    for (int colour = 0; colour < 16; ++colour) {
      const plot::Rgb rgb = plot::PaletteColor(colour);
      Line(out, 'R', std::to_string(colour), std::to_string(rgb.red), std::to_string(rgb.green),
           std::to_string(rgb.blue));
    }
    return out;
  }
  void SetExact(bool on) override { session_.SetExact(on); }
  void Spectrum(sway::web::SpectrumAsk& ask) const override {
    ask.source = session_.Spectrum();
    ask.building = Program::TypedBuilding(texts, ask.typed);
  }
  std::vector<sway::ComposedFile> Files(const std::string& saveBasePath) override {
    session_.SetDestination(saveBasePath);
    return session_.Files(texts);
  }
  // FNV-1a over the bits of each history's steps, in the series table's order.
  std::uint64_t Digest() const override {
    // Two runs agree in this digest only if their steps agree bit for bit, barring a collision;
    // even 0.0 and -0.0 differ. It serves to compare results, not to measure how close they are.
    const auto& state = session_.Analysis();
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    // A negative count is taken as 0, since the cast to an unsigned type would turn it into a huge
    // one. The loop stops at the history's own end as well.
    const std::size_t steps = static_cast<std::size_t>(state.StepCount < 0 ? 0 : state.StepCount);
    for (const auto field : Program::kHistories) {
      const std::vector<double>& history = state.*field;
      for (std::size_t k = 0; k < steps && k < history.size(); ++k) {
        std::uint64_t bits;
        std::memcpy(&bits, &history[k], sizeof bits);
        // Takes the lowest byte first by shifting, so the digest does not depend on the machine's
        // byte order.
        for (int i = 0; i < 8; ++i, bits >>= 8) hash = (hash ^ (bits & 0xff)) * 0x100000001b3ULL;
      }
    }
    return hash;
  }

 private:
  ControlTexts (*startup_)();
  Session session_;
  std::optional<ExcitationKind> captionsKind_;  // whose captions the last tick set
  // Whether the last drawn tick showed the exact overlay, and so whether DisplayTexts has an
  // accuracy line to repeat.
  bool accuracyShown_ = false;
};

// The two-mass program as FrontOf needs it. State, PeakTexts and TypedBuilding come from the base;
// the members here give the program's own tables and figure the common names.
struct Duosway : duosway::SessionOperations {
  static std::vector<double> NaturalPeriods(const State& s) { return {s.NaturalPeriod1, s.NaturalPeriod2}; }
  static constexpr const auto& kSeriesTable = duosway::kSeries;
  static constexpr const auto& kExactTable = duosway::kExactSeries;
  static constexpr double kFootX = duosway::kFigureFootX;
  static constexpr double kGroundY = duosway::kFigureGroundY;
  static std::span<const sway::plot::Line> Axes() { return sway::plot::TwoMassAxes(); }
  static bool NothingToShow(const State& s) { return duosway::NothingToShow(s); }
  static void Figure(const duosway::TickFrame& frame, std::string& out) {
    for (const auto& column : frame.columns) PutLine(out, 'L', column);
    for (const auto& mass : frame.masses) PutCircle(out, mass);
  }
  static duosway::InputCaptions CaptionsFor(ExcitationKind kind) { return duosway::CaptionsFor(kind); }
  static std::vector<std::pair<std::string, std::string>> Captions(const duosway::InputCaptions& input) {
    std::vector<std::pair<std::string, std::string>> captions{{"lblCac", input.lblCac}};
    // A height of 0 or less and an empty display caption are left out, so the page gets no K line
    // for them and not a blank one.
    if (input.lblCacHeightTwips > 0) captions.emplace_back("lblCacHeight", RoundTrip(input.lblCacHeightTwips));
    if (!input.lblDisplayCac.empty()) captions.emplace_back("lblDisplayCac", input.lblDisplayCac);
    return captions;
  }
};
// The one-mass counterpart of Duosway: one period, one column and one mass, and both of its
// captions are sent each time.
struct Monosway : monosway::SessionOperations {
  static std::vector<double> NaturalPeriods(const State& s) { return {s.NaturalPeriod}; }
  static constexpr const auto& kSeriesTable = monosway::kSeries;
  static constexpr const auto& kExactTable = monosway::kExactSeries;
  static constexpr double kFootX = monosway::kFigureFootX;
  static constexpr double kGroundY = monosway::kFigureGroundY;
  static std::span<const sway::plot::Line> Axes() { return sway::plot::OneMassAxes(); }
  static bool NothingToShow(const State& s) { return monosway::NothingToShow(s); }
  static void Figure(const monosway::TickFrame& frame, std::string& out) {
    PutLine(out, 'L', frame.column);
    PutCircle(out, frame.mass);
  }
  static monosway::InputCaptions CaptionsFor(ExcitationKind kind) { return monosway::CaptionsFor(kind); }
  static std::vector<std::pair<std::string, std::string>> Captions(const monosway::InputCaptions& input) {
    return {{"lblCac", input.lblCac}, {"lblCac1", input.lblCac1}};
  }
};

std::map<int, std::unique_ptr<Front>>& Sessions() {
  // Built at first use and kept for the whole program. The map owns the sessions, so erasing an
  // entry ends its Front and all text and samples that the page was pointed to.
  static std::map<int, std::unique_ptr<Front>> sessions;
  return sessions;
}

Front* Find(int session) {
  // Uses find and not [], which would add an empty entry for an unknown number.
  const auto found = Sessions().find(session);
  return found == Sessions().end() ? nullptr : found->second.get();
}

// A literal, so the pointer stays good for ever. Text calls give this for an unknown session, and
// the page never has to handle null text.
const char* Empty() { return ""; }

// The last failure's message or title in a language, kept until the next ask.
const char* LastRendered(int session, bool title, sway::Language language) {
  Front* front = Find(session);
  if (!front) return Empty();
  front->rendered = title ? sway::TitleText(front->last, language) : sway::MessageText(front->last, language);
  return front->rendered.c_str();
}

}  // namespace

// For an unknown session ask stays as the caller filled it and the answer is false.
bool sway::web::AskSpectrum(int session, SpectrumAsk& ask) {
  const Front* front = Find(session);
  if (front) front->Spectrum(ask);
  return front != nullptr;
}

extern "C" {

void sway_web_set_language(int language) {
  sway::SetCurrentLanguage(LanguageNumbered(language));
}

int sway_web_open(const char* program) {
  // Numbers start at 1 and are not used again after a close, so an old number finds nothing
  // instead of another session. 0 is left to mean an unknown program.
  static int next = 0;
  std::unique_ptr<Front> front;
  const std::string_view name = program ? program : "";
  if (name == "duosway") front = std::make_unique<FrontOf<duosway::Session, Duosway>>(&duosway::StartupTexts);
  if (name == "monosway") front = std::make_unique<FrontOf<monosway::Session, Monosway>>(&monosway::StartupTexts);
  if (!front) return 0;
  Sessions()[++next] = std::move(front);
  return next;
}

// An unknown or already closed number is ignored.
void sway_web_close(int session) { Sessions().erase(session); }

const char* sway_web_startup_texts(int session) {
  Front* front = Find(session);
  if (!front) return Empty();
  // Puts the session's own texts back as well: whatever sway_web_set_text stored before this call
  // is lost.
  front->texts = front->StartupTexts();
  front->answer.clear();
  for (const auto& [name, value] : front->texts) front->answer += name + "\t" + value + "\n";
  return front->answer.c_str();
}

void sway_web_set_text(int session, const char* name, const char* value) {
  // A null value stores an empty text. A name not yet in the map is added, with no check that the
  // program has such a control.
  if (Front* front = Find(session); front && name) front->texts[name] = value ? value : "";
}

int sway_web_choose_record(int session, const char* name, const char* bytes, int size, int component, int unit,
                           double scale, int cutToFit) {
  Front* front = Find(session);
  // Checked before the cast to AccelerationUnit below, which has four values here, 0 to 3. A
  // refusal at this point leaves last and answer from the earlier call, so its message is not
  // about this one.
  if (!front || size < 0 || unit < 0 || unit > 3) return 0;
  sway::RecordOptions options;
  options.component = static_cast<std::size_t>(component < 0 ? 0 : component);
  options.unit = static_cast<sway::AccelerationUnit>(unit);
  options.scale = scale;
  // The length is passed along with the pointer, so the record's bytes may hold zeros. Null bytes
  // count as an empty record whatever the size.
  const std::string_view text(bytes ? bytes : "", bytes ? static_cast<std::size_t>(size) : 0);
  sway::RecordBoxTexts boxes;
  front->last = front->ChooseRecord(sway::ParseGroundRecord(text, name ? name : "", options), options, cutToFit != 0,
                                    boxes);
  // On success the answer holds the texts for the time step and duration boxes, parted by a tab;
  // after a failure it is empty.
  front->answer = front->last ? boxes.timeStep + "\t" + boxes.duration : std::string();
  return front->last ? 1 : 0;
}

int sway_web_natural_periods(int session) {
  Front* front = Find(session);
  if (!front) return 0;
  std::vector<double> periods;
  front->last = front->NaturalPeriods(periods);
  front->answer.clear();
  // One line a period at full precision, for duosway two and for monosway one.
  // sway_web_period_texts gives the same periods in the short form meant for display.
  if (front->last)
    for (double period : periods) front->answer += RoundTrip(period) + "\n";
  return front->last ? 1 : 0;
}

// The upper bound is EarthquakeWave, so a kind added after it is refused until this line changes.
// Callers test here before they cast the page's number to the enum.
bool KnownKind(int kind) { return kind >= 0 && kind <= static_cast<int>(ExcitationKind::EarthquakeWave); }

int sway_web_run(int session, int kind, int proceed) {
  Front* front = Find(session);
  if (!front || !KnownKind(kind)) return 0;
  Question asked;
  // Brings the page's number down to the three values that Front::Run knows: -3 becomes -1, and 5
  // becomes 1.
  const sway::RunResult result = front->Run(static_cast<ExcitationKind>(kind), proceed < 0 ? -1 : proceed != 0,
                                            asked);
  front->last = result;
  front->answer = result.declined ? "declined" : "";
  // Only a successful run changes the interval, so after a failed or declined one the former value
  // stays.
  if (result) front->timerIntervalMs = result.TimerIntervalMs;
  // A stored question takes the place of the declined result, so that the message and title calls
  // give its words. This must follow the two assignments above, which would otherwise overwrite
  // it.
  if (asked) {
    front->last = sway::Outcome::Because(asked->cause, asked->heading,
                                         asked->runStops ? MessageIcon::Warning : MessageIcon::Question);
    // "stops" marks a warning after which the run does not go on; "question" one that the page may
    // answer by calling again with proceed 1.
    front->answer = asked->runStops ? "stops" : "question";
  }
  return result ? 1 : 0;
}

void sway_web_set_animate(int session, int on) {
  if (Front* front = Find(session)) front->animate = on != 0;
}

int sway_web_timer_interval(int session) {
  const Front* front = Find(session);
  // 0 until a run has succeeded.
  return front ? front->timerIntervalMs : 0;
}

const char* sway_web_period_texts(int session) {
  Front* front = Find(session);
  if (!front) return Empty();
  front->answer.clear();
  for (const std::string& period : front->PeriodTexts()) front->answer += period + "\n";
  return front->answer.c_str();
}

const char* sway_web_display_texts(int session) {
  Front* front = Find(session);
  if (!front) return Empty();
  front->answer = front->DisplayTexts();
  return front->answer.c_str();
}

int sway_web_start_display(int session) {
  Front* front = Find(session);
  return front && front->StartDisplay() ? 1 : 0;
}

const char* sway_web_next_frame(int session, int kind, const char* peaks) {
  Front* front = Find(session);
  if (!front || !KnownKind(kind)) return Empty();
  // Starts with one text and adds one at each tab, so empty places keep their position: "3", two
  // tabs and "5" give three texts, the middle one empty. Null or empty input gives a single empty
  // text.
  std::vector<std::string> texts(1);
  for (const char* c = peaks ? peaks : ""; *c; ++c) {
    if (*c == '\t') texts.emplace_back();
    else texts.back() += *c;
  }
  front->answer = front->NextFrame(static_cast<ExcitationKind>(kind), texts);
  return front->answer.c_str();
}

const char* sway_web_fit_number(int session, const char* text, int chars) {
  Front* front = Find(session);
  if (!front) return Empty();
  // The width is a count of characters, not pixels; a negative one is taken as 0.
  const std::size_t width = static_cast<std::size_t>(chars < 0 ? 0 : chars);
  front->answer = sway::FitNumber(text ? text : "", [width](std::string_view shown) { return shown.size() <= width; });
  return front->answer.c_str();
}

int sway_web_preview_sample_count(int session) {
  const Front* front = Find(session);
  return front ? static_cast<int>(front->previewSamples.size()) : 0;
}

const double* sway_web_preview_samples(int session) {
  const Front* front = Find(session);
  // Good until the next preview on this session or its close. The length comes from
  // sway_web_preview_sample_count, and with a count of 0 the pointer must not be read.
  return front ? front->previewSamples.data() : nullptr;
}

const char* sway_web_display_layout(int session) {
  Front* front = Find(session);
  if (!front) return Empty();
  front->answer = front->Layout();
  return front->answer.c_str();
}

const char* sway_web_preview_record(int session, const char* name, const char* bytes, int size, int component,
                                    int unit, const char* scale, int cutToFit) {
  // A preview only describes the record: it neither hands it to the session nor touches last, so a
  // problem is told in the answer's own lines. Each line is a key, a tab and a value; units,
  // components and note may come more than once, and their order counts.
  Front* front = Find(session);
  if (!front || size < 0 || unit < 0 || unit > 3) return Empty();
  // A reference to the session's buffer, so each put below writes straight into the answer.
  std::string& out = front->answer;
  out.clear();
  // Cleared before anything can fail, so a refused record or scale leaves no samples of an earlier
  // preview behind.
  front->previewSamples.clear();
  const std::string_view typed = scale ? scale : "";
  sway::RecordOptions options;
  options.component = static_cast<std::size_t>(component < 0 ? 0 : component);
  options.unit = static_cast<sway::AccelerationUnit>(unit);
  // A scale that is not a finite number leaves the facts the scale does not touch.
  options.scale = 1.0;
  const sway::ScaleReading scaleRead = sway::ReadScale(typed, options.scale);
  const char* scaleProblem = scaleRead == sway::ScaleReading::NotNumber  ? "notNumber"
                             : scaleRead == sway::ScaleReading::TooLarge ? "tooLarge"
                                                                          : nullptr;
  const std::string_view text(bytes ? bytes : "", bytes ? static_cast<std::size_t>(size) : 0);
  sway::GroundRecord record = sway::ParseGroundRecord(text, name ? name : "", options);
  const auto put = [&out](const char* key, const std::string& value) { out += std::string(key) + "\t" + value + "\n"; };
  put("ok", record.ok() ? "1" : "0");
  // Sent before the test of the record, so the page has the unit names even when the record cannot
  // be read.
  for (const auto unitShown : {sway::AccelerationUnit::FromFile, sway::AccelerationUnit::Gal,
                               sway::AccelerationUnit::MetresPerSecondSquared, sway::AccelerationUnit::G})
    put("units", sway::UnitName(unitShown));
  if (scaleProblem) put("scaleProblem", scaleProblem);
  else put("scale", RoundTrip(options.scale));
  // An unreadable record ends here with its message; none of the keys below are sent.
  if (!record.ok()) {
    put("message", record.message);
    return out.c_str();
  }
  put("format", sway::FormatName(record.format));
  put("formatKind", std::to_string(static_cast<int>(record.format)));
  put("station", record.station);
  put("direction", record.direction);
  put("event", record.event);
  put("originTime", record.originTime);
  if (record.headerPeak) put("headerPeak", sway::FormatNumber(*record.headerPeak));
  for (const std::string& part : record.components) put("components", part);
  if (record.namedUnit) put("namedUnit", sway::UnitName(*record.namedUnit));
  const std::size_t samples = record.accelerations.size();
  put("timeStep", sway::FormatNumber(record.timeStep));
  put("samples", std::to_string(samples));
  // Step times count, one step more than traceEnd below: 2000 samples at 0.02 s last 40 s, while
  // the last sample stands at 39.98 s.
  put("duration", sway::FormatNumber(record.timeStep * static_cast<double>(samples)));
  // Peaks depend on the scale, so they are left out when it could not be read. They cover the
  // whole record as parsed, where tracePeak below covers only the part shown.
  if (!scaleProblem) {
    const double peak = std::fabs(sway::PeakAcceleration(record.accelerations).value);
    put("peak", sway::FormatSignificant(peak, 6));
    put("peakG", sway::FormatSignificant(peak / sway::kGalPerG, 6));
  }
  // A record too long for a run is shown as a run would take it, or whole when refused.
  const sway::RecordForRuns held = sway::HoldForRuns(record, cutToFit != 0);
  put("fits", held.fits ? "1" : "0");
  for (const std::string& note : held.Notes(record)) put("note", note);
  const sway::GroundRecord& shown = held.Shown(record);
  // The test for empty also protects size() - 1, which would wrap round to a huge number at 0.
  if (!scaleProblem && !shown.accelerations.empty()) {
    const sway::RecordPeak peak = sway::PeakAcceleration(shown.accelerations);
    const double last = static_cast<double>(shown.accelerations.size() - 1);
    put("tracePeak", sway::FormatSignificant(std::fabs(peak.value), 6));
    put("tracePeakIndex", std::to_string(peak.index));
    // Samples count from time 0: index 250 at 0.02 s lies at 5 s.
    put("tracePeakTime", sway::FormatNumber(shown.timeStep * static_cast<double>(peak.index)));
    put("traceEnd", sway::FormatNumber(shown.timeStep * last));
    front->previewSamples = shown.accelerations;
  }
  return out.c_str();
}

const char* sway_web_message_in(int session, int language) {
  return LastRendered(session, false, LanguageNumbered(language));
}

const char* sway_web_title_in(int session, int language) {
  return LastRendered(session, true, LanguageNumbered(language));
}

const char* sway_web_message(int session) { return LastRendered(session, false, sway::CurrentLanguage()); }

const char* sway_web_title(int session) { return LastRendered(session, true, sway::CurrentLanguage()); }

const char* sway_web_answer(int session) {
  const Front* front = Find(session);
  // For calls that return a number and leave their text here, such as choosing a record or
  // running. It must be read before another call overwrites the text.
  return front ? front->answer.c_str() : Empty();
}

void sway_web_set_exact(int session, int on) {
  if (Front* front = Find(session)) front->SetExact(on != 0);
}

int sway_web_compose_files(int session, const char* saveBasePath) {
  Front* front = Find(session);
  if (!front) return -1;
  // The composed files stay in the session, and the page fetches each by index from 0 up to the
  // count returned. Composing again may end the pointers it was given before; -1 means an unknown
  // session or a failure told by the message call.
  front->last = sway::ComposeFiles(front->Files(saveBasePath ? saveBasePath : ""), front->files);
  return front->last ? static_cast<int>(front->files.size()) : -1;
}

const char* sway_web_file_name(int session, int index) {
  const Front* front = Find(session);
  if (!front || index < 0 || static_cast<std::size_t>(index) >= front->files.size()) return Empty();
  return front->files[static_cast<std::size_t>(index)].path.c_str();
}

const char* sway_web_file_bytes(int session, int index) {
  const Front* front = Find(session);
  if (!front || index < 0 || static_cast<std::size_t>(index) >= front->files.size()) return Empty();
  // The bytes may hold zeros, so the page must take the length from sway_web_file_size and not
  // look for an end mark.
  return front->files[static_cast<std::size_t>(index)].bytes.data();
}

int sway_web_file_size(int session, int index) {
  const Front* front = Find(session);
  if (!front || index < 0 || static_cast<std::size_t>(index) >= front->files.size()) return 0;
  return static_cast<int>(front->files[static_cast<std::size_t>(index)].bytes.size());
}

const char* sway_web_digest(int session) {
  Front* front = Find(session);
  if (!front) return Empty();
  static constexpr char kHex[] = "0123456789abcdef";
  std::uint64_t hash = front->Digest();
  front->answer.assign(16, '0');
  // Fills from the right, four bits at a time, and keeps leading zeros: a hash of 0x2f gives
  // fourteen zeros and then 2f.
  for (int i = 15; i >= 0; --i, hash >>= 4) front->answer[static_cast<std::size_t>(i)] = kHex[hash & 0xf];
  return front->answer.c_str();
}

}  // extern "C"
