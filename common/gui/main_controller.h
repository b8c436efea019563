// What both main windows do the same way around their program's session:
// the periods, the run with its question, the display and its ticks, the
// wave and save dialogs, the save, the spectrum and the way out. A window
// reads its controls, calls its controller and writes its controls.
#pragma once

#include <QAction>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/gui/accuracy_controls.h"
#include "common/gui/animation_driver.h"
#include "common/gui/animation_export.h"
#include "common/gui/message_box.h"
#include "common/gui/peak_response_sources.h"
#include "common/gui/peak_response_window.h"
#include "common/gui/save_select_dialog.h"
#include "common/gui/wave_select_dialog.h"
#include "common/run/session.h"

class QCloseEvent;
class QLineEdit;

namespace sway::gui {

// What differs between the two windows' dialogs and messages.
struct MainWindowTexts {
  WaveDialogConfig wave;
  SaveDialogConfig save;
  AnimationMessages animation;  // its end text and title are also the finished run's message
  MessageIcon noDestinationIcon = MessageIcon::Warning;
  QString noDestinationTitle;
  QString noDestinationText;
};

// The part that knows no program: the dialogs, the timers, the messages.
class MainControllerBase {
 public:
  MainControllerBase(QWidget& window, MainWindowTexts texts);
  virtual ~MainControllerBase();

  // The texts again in the language just chosen: the next message speaks it,
  // and the wave dialog, once made, takes its caption.
  void SetTexts(MainWindowTexts texts);

  // The time-step and duration boxes a chosen record's texts go to.
  void SetRecordBoxes(QLineEdit* txtTs, QLineEdit* txtTl);

  AnimationDriver& Animation() { return *animation_; }
  // The menu's overlay toggle; the window's menu bar sets it.
  QAction*& ExactToggle() { return exactToggle_; }
  // The menu's comparison toggle, likewise; off forgets the earlier runs at once.
  QAction*& CompareToggle() { return compareToggle_; }

  void OpenWaveDialog() { WaveDialog().Open(); }
  void OpenSaveDialog() { saveDestination_->Open(); }

  // The exit button: asks, then closes the window without asking again.
  void Exit();
  // The window's close: asks unless the exit button did; Yes ends the program.
  void Close(QCloseEvent& event);

 protected:
  WaveSelectDialog& WaveDialog();
  // The wave dialog's choice as it stands; read: the file is read now unless
  // the dialog's reading of it is fresh (false: only which file and how).
  std::optional<ChosenRecord> WaveChoice(bool read);
  bool HasWaveDialog() const { return waveDialog_ != nullptr; }
  // The save's destination, or none after the message that none is chosen.
  std::optional<std::string> Destination();
  void Saved();
  void ShowFinished();
  void Display(QWidget* display, int intervalMs, AnimationDriver::TickFunction tick, bool nothingToShow);
  void StartIdleMemory() { idleMemory_->start(); }
  void SetIdleMemory(std::function<void()> giveBack);
  bool ExactOn() const { return exactToggle_ && exactToggle_->isChecked(); }
  bool CompareOn() const { return compareToggle_ && compareToggle_->isChecked(); }
  // OK's record, kept by the session: the boxes written with its answer.
  virtual Outcome TakeRecord(GroundRecord record, const RecordOptions& options, bool cutToFit,
                             RecordBoxTexts& boxes) = 0;
  void WriteRecordBoxes(const RecordBoxTexts& boxes);

  QWidget& window_;

 private:
  MainWindowTexts texts_;
  QPointer<QLineEdit> txtTs_, txtTl_;
  QTimer* idleMemory_ = nullptr;  // gives the run's room and the zero tails back once the program is idle
  QTimer* timer1_ = nullptr;      // Timer1
  std::unique_ptr<AnimationDriver> animation_;
  std::unique_ptr<WaveSelectDialog> waveDialog_;  // created on first use, never discarded
  std::unique_ptr<SaveDestination> saveDestination_;
  QAction* exactToggle_ = nullptr;
  QAction* compareToggle_ = nullptr;
  bool exiting_ = false;
};

// Session is the program's session; Picture its display window, with
// Prepare(state), Peaks() and Paint(frame).
template <class Session, class Picture>
class MainController : public MainControllerBase {
 public:

  MainController(QWidget& window, MainWindowTexts texts) : MainControllerBase(window, std::move(texts)) {
    SetIdleMemory([this] { session_.ReturnIdleMemory(); });
  }

  Session& session() { return session_; }

  // The comparison toggle the menu bar set: turned off, the earlier runs are forgotten at once.
  void FollowCompareToggle() {
    if (!CompareToggle()) return;
    QObject::connect(CompareToggle(), &QAction::toggled, &window_, [this](bool on) { session_.SetComparing(on); });
  }

  // The natural periods into the state; false after the message why not.
  bool NaturalPeriods(const ControlTexts& texts) {
    const Outcome outcome = session_.NaturalPeriods(texts);
    if (!outcome) ShowOutcome(&window_, outcome);
    return static_cast<bool>(outcome);
  }

  // The run on the wave dialog's choice as it stands (the dialog is only
  // consulted, and so only made, for an earthquake wave); kindAtTick reads
  // the option buttons at each tick of the display; periodsShown writes the
  // periods the run computed, also when it stopped after computing them.
  void Run(const ControlTexts& texts, ExcitationKind kind, bool animate, std::function<ExcitationKind()> kindAtTick,
           const std::function<void()>& periodsShown) {
    const bool earthquake = kind == ExcitationKind::EarthquakeWave;
    if (earthquake || HasWaveDialog()) session_.HoldChoice(WaveChoice(earthquake));
    // Above the method's stability limit the computed motion grows without
    // bound; a lecturer may still want to show it.
    session_.SetComparing(CompareOn());
    const RunResult result = session_.Run(texts, kind, animate, [this](const auto& question) {
      return ConfirmRun(&window_, question);
    });
    // The room stays for the next run; left idle, the program gives it back.
    StartIdleMemory();
    periodsShown();
    if (!result) {
      if (!result.declined) ShowOutcome(&window_, result);
      return;
    }
    if (!animate) {
      ShowFinished();
      return;
    }
    session_.StartDisplay();
    auto* display = new Picture;
    display->Prepare(session_.Analysis());
    display->SetExactToggle(ExactToggle());
    // After the overlay's legends, which the earlier runs' legends keep clear of.
    display->ShowEarlier(session_.Analysis(), session_.EarlierRuns(), session_.EarlierLegends());
    QObject::connect(display, &Picture::forceStopRequested, &Animation(), &AnimationDriver::RequestStop);
    QObject::connect(display, &Picture::closeRequested, &Animation(), &AnimationDriver::StopNow);
    // The animation's file is made from a replay of the run taken when asked, the overlay as it is then.
    QPointer<QAction> saveAnimation = AddAnimationCommand(*display, [this, shown = QPointer<Picture>(display)] {
      auto replay = session_.ReplayDisplay(ExactOn());
      if (shown && replay) OfferAnimation<Picture>(window_, *shown, std::move(*replay));
    });
    auto tick = [this, shown = QPointer<Picture>(display), kindAtTick = std::move(kindAtTick), saveAnimation] {
      if (!shown) return true;
      session_.SetExact(ExactOn());
      const bool last = shown->Paint(session_.NextFrame(kindAtTick(), shown->Peaks()));
      // Once a run has been shown, its animation can be saved.
      if (saveAnimation && !saveAnimation->isEnabled()) saveAnimation->setEnabled(true);
      return last;
    };
    Display(display, result.TimerIntervalMs, tick, NothingToShow(session_.Analysis()));
  }

  // Every file replaced or none, the exact file among them with the overlay
  // on; true once saved and said so.
  bool Save(const ControlTexts& texts) {
    const std::optional<std::string> destination = Destination();
    if (!destination) return false;
    session_.SetExact(ExactOn());
    session_.SetDestination(*destination);
    const Outcome saved = session_.Save(texts);
    if (!saved) {
      ShowOutcome(&window_, saved);
      return false;
    }
    Saved();
    return true;
  }

  // The spectrum of the last run's ground acceleration when it moved the
  // ground and no other wave has been chosen since, otherwise of the wave
  // chosen in the wave dialog; the typed building on it, with the run's floor
  // peaks when they answer that ground motion.
  template <class Building>
  void Spectrum(Building building) {
    if (HasWaveDialog()) session_.HoldChoice(WaveChoice(true));
    const SpectrumSource source = session_.Spectrum();
    std::optional<SpectrumRecord> record;
    if (source.ofRun) {
      record = RunSpectrumRecord(source.kind, source.path, source.options, source.timeStep, source.ground);
      TakeFloorPeaks(building, source.floorPeaks);
    } else {
      record = ChosenWaveSpectrumRecord(&window_, source.chosen);
      if (!record) return;
    }
    ShowSpectrumWindow(&window_, *record, building);
  }

 protected:
  Outcome TakeRecord(GroundRecord record, const RecordOptions& options, bool cutToFit, RecordBoxTexts& boxes) override {
    const Outcome taken = session_.ChooseRecord(std::move(record), options, cutToFit, boxes);
    if (taken) WriteRecordBoxes(boxes);
    return taken;
  }

 private:
  Session session_;
};

}  // namespace sway::gui
