// One program's session as any front end drives it: the state, the chosen
// record as data, the exact overlay and the save destination. Each question
// a front end asks is answered as a value; no file is read again by path.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/files/result_save.h"
#include "common/files/paths.h"
#include "common/messages/outcome.h"
#include "common/records/ground_record.h"
#include "common/run/comparison.h"
#include "common/run/control_texts.h"
#include "common/run/excitation.h"
#include "common/run/run_shell.h"
#include "common/text/numbers.h"

namespace sway {

// What the spectrum shows: the last run's ground when it moved the ground and
// no other record was chosen since, else the chosen record (none: nothing to
// show yet); the building's floor peaks only beside the run's ground.
struct SpectrumSource {
  bool ofRun = false;
  ExcitationKind kind = ExcitationKind::EarthquakeWave;  // the run's action
  std::string path;                                      // the run's record file
  RecordOptions options;                                 // how the run's record was read
  double timeStep = 0;                                   // s
  std::vector<double> ground;                            // cm/s^2, the steps that carry the motion
  std::vector<double> floorPeaks;                        // cm, lower floor first
  const ChosenRecord* chosen = nullptr;                  // when not ofRun
};

// The stability question asked between the computed steps and their display;
// the front end answers it (true: go on).
template <class Question>
using RunQuestion = std::function<bool(const Question& question)>;

// Program names the state and what only it knows (see duosway/session.h);
// the rest are the program's own functions, found beside its state.
template <class Program>
class ProgramSession {
 public:
  using State = typename Program::State;
  using Question = decltype(Program::Stability(ControlTexts{}, false));
  using Overlay = decltype(MakeExactOverlay(std::declval<const State&>()));
  using ExactSet = decltype(ExactResponse(std::declval<const State&>()));
  using Peaks = typename Program::PeakTexts;
  using Frame = decltype(ComputeTick(std::declval<State&>(), ExcitationKind{}, std::declval<const Peaks&>(),
                                     std::declval<Overlay*>()));

  ProgramSession() { ReturnZeroTails(state_, Program::kHistories); }

  // Gives back what an idle program need not hold: the run's room and the
  // pages of the histories' zero tails.
  void ReturnIdleMemory() { sway::ReturnIdleMemory(state_, Program::kHistories); }

  State& Analysis() { return state_; }
  const State& Analysis() const { return state_; }

  // The natural periods of the typed building, into the state.
  Outcome NaturalPeriods(const ControlTexts& texts) { return Program::Periods(state_, texts); }

  // Keeps a record the wave dialog read and answers the boxes' new texts; a
  // record too long for a run (unless cut) is refused and the last one kept.
  Outcome ChooseRecord(GroundRecord record, const RecordOptions& options, bool cutToFit, RecordBoxTexts& texts) {
    if (!FitRecordToRuns(record, cutToFit)) return Outcome::Failure(record.cause, MessageKey::WaveFileTitle);
    const double duration = record.timeStep * static_cast<double>(record.accelerations.size());
    texts = {FormatNumber(record.timeStep), FormatNumber(duration)};
    chosen_ = ChosenRecord{std::move(record), options, cutToFit};
    return Outcome::Success();
  }
  // The record the front end shows as chosen now (none: no file named), read
  // but not judged: a run steps through it, or tells why it cannot at the
  // moment a run reads its record.
  void HoldChoice(std::optional<ChosenRecord> choice) {
    if (choice) FitRecordToRuns(choice->record, choice->cutToFit);
    chosen_ = std::move(choice);
  }
  const std::optional<ChosenRecord>& Chosen() const { return chosen_; }

  // The run: the question is asked once the steps are computed; the
  // earthquake wave runs on the chosen record (none chosen: refused as
  // when no file is chosen, at the same moment).
  RunResult Run(const ControlTexts& texts, ExcitationKind kind, bool animate, const RunQuestion<Question>& ask) {
    RunOptions options{animate};
    if (ask) options.proceedKnowing = [&](bool diverges) { return ask(Program::Stability(texts, diverges)); };
    RunGround ground;
    if (kind == ExcitationKind::EarthquakeWave && chosen_) {
      ground.path = chosen_->record.path;
      ground.record = &chosen_->record;
    }
    // The run shown until now, kept while comparing once another run replaces it.
    std::optional<EarlierRun> shown;
    if (comparing_ && lastInputs_ && state_.ComputedKind) shown = ShownRun();
    const auto kindBefore = state_.ComputedKind;
    const int stepsBefore = state_.StepCount;
    RunResult result = RunOnGround(state_, ReadTexts(texts), kind, ground, options);
    if (!result && (state_.ComputedKind != kindBefore || state_.StepCount != stepsBefore)) {
      lastInputs_.reset();
      displayFrom_.reset();
    }
    if (result) {
      displayFrom_ = animate ? std::optional<int>(state_.StepIndex) : std::nullopt;
      if (shown) KeepEarlierRun(earlier_, std::move(*shown));
      lastInputs_ = RunInputs{texts, kind, ground.path, Program::PeriodsOf(state_)};
      // What was chosen when the run ended, without its samples.
      runChoice_.reset();
      if (chosen_) runChoice_ = ChosenRecord{GroundRecord{}, chosen_->options, chosen_->cutToFit};
      if (chosen_) runChoice_->record.path = chosen_->record.path;
    }
    return result;
  }

  // The earlier runs drawn behind the current one, newest first, at most
  // kMostEarlierRuns, kept only while comparing: off forgets them.
  void SetComparing(bool on) {
    comparing_ = on;
    if (!on) earlier_.clear();
  }
  bool Comparing() const { return comparing_; }
  const std::vector<EarlierRun>& EarlierRuns() const { return earlier_; }
  // Each earlier run's legend: what it had that the current run has not.
  std::vector<Message> EarlierLegends() const {
    std::vector<Message> legends;
    if (!lastInputs_) return legends;
    for (const EarlierRun& run : earlier_)
      legends.push_back(NameDifferences(Program::kComparedBoxes, Program::kPeriodSymbols, run.inputs, *lastInputs_));
    return legends;
  }

  // The display of the last run: the overlay starts afresh, and each frame is
  // the next step's (peaks: the boxes' texts before it).
  void StartDisplay() { overlay_.reset(); }
  Frame NextFrame(ExcitationKind kind, const Peaks& peaks) { return Tick(state_, overlay_, exact_, kind, peaks); }

  // The last run's display walked once more for a display other than the
  // one shown (an animation's file): a copy of the run from the display's
  // first step with an overlay of its own, so the session's display and its
  // step go on as they were, and a later run changes nothing of it.
  class DisplayReplay {
   public:
    DisplayReplay(const State& state, int firstStep, bool exact, std::vector<EarlierRun> earlier,
                  std::vector<Message> legends)
        : state_(state), exact_(exact), earlier_(std::move(earlier)), legends_(std::move(legends)) {
      state_.StepIndex = firstStep;
    }
    const State& Analysis() const { return state_; }
    // The run's own action: the display shows what the run computed.
    ExcitationKind Kind() const { return state_.ComputedKind.value_or(ExcitationKind::SteadyAcceleration); }
    bool ExactShown() const { return exact_; }
    const std::vector<EarlierRun>& EarlierRuns() const { return earlier_; }
    const std::vector<Message>& EarlierLegends() const { return legends_; }
    Frame NextFrame(ExcitationKind kind, const Peaks& peaks) { return Tick(state_, overlay_, exact_, kind, peaks); }

   private:
    State state_;
    bool exact_;
    std::optional<Overlay> overlay_;
    std::vector<EarlierRun> earlier_;
    std::vector<Message> legends_;
  };
  // None unless the last run was one to display.
  std::optional<DisplayReplay> ReplayDisplay(bool exact) const {
    if (!displayFrom_) return std::nullopt;
    return DisplayReplay(state_, *displayFrom_, exact, earlier_, EarlierLegends());
  }

  // The overlay the display draws, while it draws one: its tracker says the accuracy line again.
  const Overlay* DisplayOverlay() const { return overlay_ ? &*overlay_ : nullptr; }

  void SetExact(bool on) { exact_ = on; }
  bool ExactShown() const { return exact_; }

  void SetDestination(std::string saveBasePath) { destination_ = std::move(saveBasePath); }
  const std::string& Destination() const { return destination_; }

  // The save's files: the parameter file, the time-history file and, with
  // the overlay on, the exact file; each composes its bytes from the state
  // when asked (the session must outlive them).
  std::vector<ComposedFile> Files(const ControlTexts& texts) {
    std::vector<ComposedFile> files = ResultFiles(state_, ReadTexts(texts), destination_);
    if (exact_) {
      exactForSave_ = ExactResponse(state_);
      files.push_back(ExactResponseFile(state_, exactForSave_, destination_));
    }
    return files;
  }

  // The save itself: every file replaced or none, a failure naming the file
  // and its cause; the destination is forgotten after a save that wrote.
  Outcome Save(const ControlTexts& texts) {
    const SaveWords words = SaveWordsOf(state_);
    Outcome saved = NamesNoFile(destination_) ? SaveFiles(words, destination_, {})
                                              : SaveFiles(words, destination_, Files(texts));
    if (saved) destination_.clear();
    return saved;
  }

  // The spectrum's record and the run's floor peaks beside it.
  SpectrumSource Spectrum() const {
    SpectrumSource source;
    const bool chosenSince = chosen_ && (!runChoice_ || !runChoice_->SameChoice(*chosen_));
    if (state_.ComputedKind && HasGroundMotion(*state_.ComputedKind) && !chosenSince) {
      source.ofRun = true;
      source.kind = *state_.ComputedKind;
      source.path = state_.WavePath;
      source.options = runChoice_ ? runChoice_->options : RecordOptions{};
      source.timeStep = state_.Ts;
      const std::span<const double> ground = Program::RunGroundSpan(state_);
      source.ground.assign(ground.begin(), ground.end());
      source.floorPeaks = Program::FloorPeaks(state_);
    } else if (chosen_) {
      source.chosen = &*chosen_;
    }
    return source;
  }

 private:
  static auto ReadTexts(const ControlTexts& texts) { return Program::Read(texts); }

  // A display's next tick over state; the overlay is made at the first tick that draws one.
  static Frame Tick(State& state, std::optional<Overlay>& overlay, bool exact, ExcitationKind kind,
                    const Peaks& peaks) {
    if (exact && !overlay) overlay = MakeExactOverlay(state);
    return ComputeTick(state, kind, peaks, exact ? &*overlay : nullptr);
  }

  // The current run's graphed histories as shown, step 0 to the last.
  EarlierRun ShownRun() const {
    EarlierRun run{*lastInputs_, state_.Ts, {}};
    for (const auto& series : Program::kSeriesTable) {
      if (!series.plot) continue;
      const auto& history = state_.*series.history;
      const std::size_t steps = std::min(history.size(), static_cast<std::size_t>(std::max<int>(0, state_.StepCount)));
      run.graphed.emplace_back(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(steps));
    }
    return run;
  }

  State state_;
  std::optional<ChosenRecord> chosen_;
  std::optional<ChosenRecord> runChoice_;  // the choice (no samples) when the last run ended
  std::optional<Overlay> overlay_;
  ExactSet exactForSave_;
  bool exact_ = false;
  std::string destination_;
  bool comparing_ = false;
  std::optional<RunInputs> lastInputs_;  // what the current run was given
  std::vector<EarlierRun> earlier_;
  std::optional<int> displayFrom_;  // the display's first step, after a run to display
};

}  // namespace sway
