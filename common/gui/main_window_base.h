// What both main windows do alike with their buttons around the shared
// controller; the program's window builds the controls and says what they hold.
#pragma once

#include <QCheckBox>
#include <QCloseEvent>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <memory>

#include "common/gui/controls.h"
#include "common/gui/main_controller.h"
#include "common/run/control_texts.h"
#include "common/run/excitation.h"

namespace sway::gui {

// The program's session and display window as MainController takes them. The
// derived window makes controller_, chkPicture_ and the external actions'
// options, and connects its buttons to the handlers here.
template <class Session, class Picture>
class MainWindowBase : public QWidget {
 protected:
  explicit MainWindowBase(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("frmAnalysis")); }

  // What only the program's window knows: its boxes' texts and where the
  // natural periods are shown.
  virtual ControlTexts ReadTexts() const = 0;
  virtual void ShowPeriods() = 0;

  ExcitationKind SelectedKind() const { return CheckedAction(actionOptions_); }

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
  ActionOptions actionOptions_{};    // one option per external action, in ExcitationKind's order
};

}  // namespace sway::gui
