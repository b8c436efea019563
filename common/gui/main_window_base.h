// What both main windows do alike with their buttons around the shared
// controller; the program's window builds the controls and says what they hold.
#pragma once

#include <QCheckBox>
#include <QCloseEvent>
#include <QWidget>
#include <memory>

#include "common/gui/main_controller.h"
#include "common/run/control_texts.h"
#include "common/run/excitation.h"

namespace sway::gui {

// The program's session and display window as MainController takes them. The
// derived window makes controller_ and chkPicture_ and connects its buttons
// to the handlers here.
template <class Session, class Picture>
class MainWindowBase : public QWidget {
 protected:
  explicit MainWindowBase(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmAnalysis")); }

  // What only the program's window knows: its boxes' texts, the external
  // action its options choose and where the natural periods are shown.
  virtual ControlTexts ReadTexts() const = 0;
  virtual ExcitationKind SelectedKind() const = 0;
  virtual void ShowPeriods() = 0;

  void OnCycle() {
    if (controller_->NaturalPeriods(ReadTexts())) ShowPeriods();
  }

  // Each tick reads the option buttons afresh; the periods show the last
  // computed ones, also when the run stopped after computing them.
  void OnStart() {
    controller_->Run(ReadTexts(), SelectedKind(), chkPicture_->isChecked(), [this] { return SelectedKind(); },
                     [this] { ShowPeriods(); });
  }

  void OnWaveSelect() { controller_->OpenWaveDialog(); }
  void OnSaveSelect() { controller_->OpenSaveDialog(); }
  void OnExit() { controller_->Exit(); }
  // Asks unless the exit button did; Yes ends the program.
  void closeEvent(QCloseEvent* event) override { controller_->Close(*event); }

  // The session, the dialogs, the timers and the overlay toggle.
  std::unique_ptr<MainController<Session, Picture>> controller_;
  QCheckBox* chkPicture_ = nullptr;  // animate the run
};

}  // namespace sway::gui
