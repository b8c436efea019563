#include "web/binding.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/text/decimal_chars.h"
#include "duosway/session.h"
#include "monosway/session.h"
#include "web/binding_sessions.h"

namespace {

using sway::ControlTexts;
using sway::ExcitationKind;

// Seventeen digits: the period's every bit, read back by any page.
std::string RoundTrip(double value) {
  char digits[40];
  const auto printed = sway::DecimalChars(digits, digits + sizeof digits, value, std::chars_format::general, 17);
  return printed.ec == std::errc{} ? std::string(digits, printed.ptr) : std::string();
}

// What the page asks of a program's session, whichever program it is.
class Front {
 public:
  virtual ~Front() = default;
  virtual ControlTexts StartupTexts() const = 0;
  virtual sway::Outcome ChooseRecord(sway::GroundRecord record, const sway::RecordOptions& options, bool cut,
                                     sway::RecordBoxTexts& boxes) = 0;
  virtual sway::Outcome NaturalPeriods(std::vector<double>& periods) = 0;
  virtual sway::RunResult Run(ExcitationKind kind, bool proceed) = 0;
  virtual void SetExact(bool on) = 0;
  virtual std::vector<sway::ComposedFile> Files(const std::string& saveBasePath) = 0;
  virtual std::uint64_t Digest() const = 0;
  virtual void Spectrum(sway::web::SpectrumAsk& ask) const = 0;

  ControlTexts texts;
  sway::Outcome last;
  std::string answer;
  std::vector<sway::FileContent> files;  // the last composed save
};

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
    periods = Program::NaturalPeriods(session_.Analysis());
    return outcome;
  }
  sway::RunResult Run(ExcitationKind kind, bool proceed) override {
    return session_.Run(texts, kind, false, [proceed](const auto& question) { return !question || proceed; });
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
    const auto& state = session_.Analysis();
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    const std::size_t steps = static_cast<std::size_t>(state.StepCount < 0 ? 0 : state.StepCount);
    for (const auto field : Program::kHistories) {
      const std::vector<double>& history = state.*field;
      for (std::size_t k = 0; k < steps && k < history.size(); ++k) {
        std::uint64_t bits;
        std::memcpy(&bits, &history[k], sizeof bits);
        for (int i = 0; i < 8; ++i, bits >>= 8) hash = (hash ^ (bits & 0xff)) * 0x100000001b3ULL;
      }
    }
    return hash;
  }

 private:
  ControlTexts (*startup_)();
  Session session_;
};

struct Duosway : duosway::SessionOperations {
  static std::vector<double> NaturalPeriods(const State& s) { return {s.NaturalPeriod1, s.NaturalPeriod2}; }
};
struct Monosway : monosway::SessionOperations {
  static std::vector<double> NaturalPeriods(const State& s) { return {s.NaturalPeriod}; }
};

std::map<int, std::unique_ptr<Front>>& Sessions() {
  static std::map<int, std::unique_ptr<Front>> sessions;
  return sessions;
}

Front* Find(int session) {
  const auto found = Sessions().find(session);
  return found == Sessions().end() ? nullptr : found->second.get();
}

const char* Empty() { return ""; }

}  // namespace

bool sway::web::AskSpectrum(int session, SpectrumAsk& ask) {
  const Front* front = Find(session);
  if (front) front->Spectrum(ask);
  return front != nullptr;
}

extern "C" {

int sway_web_open(const char* program) {
  static int next = 0;
  std::unique_ptr<Front> front;
  const std::string_view name = program ? program : "";
  if (name == "duosway") front = std::make_unique<FrontOf<duosway::Session, Duosway>>(&duosway::StartupTexts);
  if (name == "monosway") front = std::make_unique<FrontOf<monosway::Session, Monosway>>(&monosway::StartupTexts);
  if (!front) return 0;
  Sessions()[++next] = std::move(front);
  return next;
}

void sway_web_close(int session) { Sessions().erase(session); }

const char* sway_web_startup_texts(int session) {
  Front* front = Find(session);
  if (!front) return Empty();
  front->texts = front->StartupTexts();
  front->answer.clear();
  for (const auto& [name, value] : front->texts) front->answer += name + "\t" + value + "\n";
  return front->answer.c_str();
}

void sway_web_set_text(int session, const char* name, const char* value) {
  if (Front* front = Find(session); front && name) front->texts[name] = value ? value : "";
}

int sway_web_choose_record(int session, const char* name, const char* bytes, int size, int component, int unit,
                           double scale, int cutToFit) {
  Front* front = Find(session);
  if (!front || size < 0 || unit < 0 || unit > 3) return 0;
  sway::RecordOptions options;
  options.component = static_cast<std::size_t>(component < 0 ? 0 : component);
  options.unit = static_cast<sway::AccelerationUnit>(unit);
  options.scale = scale;
  const std::string_view text(bytes ? bytes : "", bytes ? static_cast<std::size_t>(size) : 0);
  sway::RecordBoxTexts boxes;
  front->last = front->ChooseRecord(sway::ParseGroundRecord(text, name ? name : "", options), options, cutToFit != 0,
                                    boxes);
  front->answer = front->last ? boxes.timeStep + "\t" + boxes.duration : std::string();
  return front->last ? 1 : 0;
}

int sway_web_natural_periods(int session) {
  Front* front = Find(session);
  if (!front) return 0;
  std::vector<double> periods;
  front->last = front->NaturalPeriods(periods);
  front->answer.clear();
  if (front->last)
    for (double period : periods) front->answer += RoundTrip(period) + "\n";
  return front->last ? 1 : 0;
}

int sway_web_run(int session, int kind, int proceed) {
  Front* front = Find(session);
  if (!front || kind < 0 || kind > static_cast<int>(ExcitationKind::EarthquakeWave)) return 0;
  const sway::RunResult result = front->Run(static_cast<ExcitationKind>(kind), proceed != 0);
  front->last = result;
  front->answer = result.declined ? "declined" : "";
  return result ? 1 : 0;
}

const char* sway_web_message(int session) {
  const Front* front = Find(session);
  return front ? front->last.message.c_str() : Empty();
}

const char* sway_web_title(int session) {
  const Front* front = Find(session);
  return front ? front->last.title.c_str() : Empty();
}

const char* sway_web_answer(int session) {
  const Front* front = Find(session);
  return front ? front->answer.c_str() : Empty();
}

void sway_web_set_exact(int session, int on) {
  if (Front* front = Find(session)) front->SetExact(on != 0);
}

int sway_web_compose_files(int session, const char* saveBasePath) {
  Front* front = Find(session);
  if (!front) return -1;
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
  for (int i = 15; i >= 0; --i, hash >>= 4) front->answer[static_cast<std::size_t>(i)] = kHex[hash & 0xf];
  return front->answer.c_str();
}

}  // extern "C"
