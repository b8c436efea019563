/*
 * Runs the dialogs, timers and messages of a main window without knowing its program's session.
 * The texts are held here and handed to the animation driver and the dialogs, while a record from
 * the wave dialog goes through the virtual TakeRecord to the derived class. One flag joins the
 * exit button to the window's close, so that the user is asked only once.
 */
#include "common/gui/main_controller.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>

#include "common/gui/controls.h"
#include "common/gui/window_style.h"

namespace sway::gui {

// The timer is a child of the window, which deletes it, and must exist before the driver built on
// it. The idle-memory timer is not made here: SetIdleMemory has to run before StartIdleMemory.
MainControllerBase::MainControllerBase(QWidget& window, MainWindowTexts texts)
    : window_(window), texts_(std::move(texts)) {
  timer1_ = new QTimer(&window_);
  ConfigureAnimationTimer(*timer1_);
  animation_ = std::make_unique<AnimationDriver>(*timer1_, window_, texts_.animation);
  saveDestination_ = std::make_unique<SaveDestination>(texts_.save, &window_);
}

MainControllerBase::~MainControllerBase() = default;

void MainControllerBase::SetTexts(MainWindowTexts texts) {
  texts_ = std::move(texts);
  animation_->SetMessages(texts_.animation);
  // A dialog not yet made needs nothing here, as WaveDialog builds it from the new texts_.
  if (waveDialog_) waveDialog_->setWindowTitle(texts_.wave.caption);
}

void MainControllerBase::SetRecordBoxes(QLineEdit* txtTs, QLineEdit* txtTl) {
  txtTs_ = txtTs;
  txtTl_ = txtTl;
}

void MainControllerBase::SetIdleMemory(std::function<void()> giveBack) {
  idleMemory_ = MakeIdleMemoryTimer(&window_, std::move(giveBack));
}

WaveSelectDialog& MainControllerBase::WaveDialog() {
  if (!waveDialog_) {
    waveDialog_ = std::make_unique<WaveSelectDialog>(
        texts_.wave, &window_,
        [this](GroundRecord record, const RecordOptions& options, bool cutToFit, RecordBoxTexts& boxes) {
          return TakeRecord(std::move(record), options, cutToFit, boxes);
        });
  }
  return *waveDialog_;
}

std::optional<ChosenRecord> MainControllerBase::WaveChoice(bool read) { return WaveDialog().CurrentChoice(read); }

void MainControllerBase::WriteRecordBoxes(const RecordBoxTexts& boxes) {
  // A box never set, or already destroyed, reads as null through its QPointer and is skipped.
  if (txtTs_) txtTs_->setText(QString::fromStdString(boxes.timeStep));
  if (txtTl_) txtTl_->setText(QString::fromStdString(boxes.duration));
}

std::optional<std::string> MainControllerBase::Destination() {
  SaveSelectDialog& destination = saveDestination_->Dialog();
  if (destination.FileName().isEmpty()) {
    ShowMessage(&window_, texts_.noDestinationIcon, texts_.noDestinationTitle, texts_.noDestinationText);
    return std::nullopt;
  }
  return destination.SaveBasePath();
}

void MainControllerBase::Saved() {
  saveDestination_->Discard();
  ShowMessage(&window_, MessageIcon::Information,
              QCoreApplication::translate("sway::gui::MainController", "データの保存"),
              QCoreApplication::translate("sway::gui::MainController", "保存終了しました。"));
}

void MainControllerBase::ShowFinished() {
  ShowMessage(&window_, MessageIcon::Information, texts_.animation.endTitle, texts_.animation.endText);
}

void MainControllerBase::Display(QWidget* display, int intervalMs, AnimationDriver::TickFunction tick,
                                 bool nothingToShow) {
  animation_->Start(display, intervalMs, std::move(tick), nothingToShow);
}

void MainControllerBase::Exit() {
  if (!ConfirmProgramExit(&window_)) return;
  // Set before close(), which delivers the close event at once: Close then finds the flag and does
  // not ask again.
  exiting_ = true;
  window_.close();
}

void MainControllerBase::Close(QCloseEvent& event) {
  // After a No the window stays open and exiting_ stays false, so the next attempt asks again.
  if (!exiting_ && !ConfirmProgramExit(&window_)) {
    event.ignore();
    return;
  }
  exiting_ = true;
  event.accept();
  // Every window goes with the program, the hidden dialogs included.
  QCoreApplication::quit();
}

}  // namespace sway::gui
