// frmAnalysis: the two-mass main window, its inputs, buttons and the animation timer.
#pragma once

#include "common/gui/input_boxes.h"
#include "common/gui/language.h"
#include "common/gui/main_window_base.h"
#include "duosway/analysis.h"
#include "duosway/session.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace sway::gui {
class AnimationDriver;
}

namespace duosway {

// A declaration is enough here: the name serves only as a template argument of the base, so this
// header does not pull in the animation window's.
class PictureWindow;

class MainWindow : public sway::gui::MainWindowBase<Session, PictureWindow> {
  Q_OBJECT

 public:
  MainWindow();
  ~MainWindow() override;

  AnalysisState& State();
  sway::gui::AnimationDriver& Animation();

 private:
  // The dialogs' and messages' texts in the current language.
  sway::gui::MainWindowTexts ControllerTexts() const;
  void BuildControls();
  void ConnectHandlers();

  void OnSave();
  void OnSpectrum();

  // Passes on what inputBoxes_ gives at the moment of the call; this class keeps no second copy of
  // the texts.
  ControlTexts ReadTexts() const override { return inputBoxes_.Texts(); }
  void ShowPeriods() override;

  // Sized by kInputBoxes at compile time, so a row added there changes this type without an edit
  // here.
  sway::gui::InputBoxes<Inputs, kInputBoxes.size()> inputBoxes_;
  sway::gui::WindowTexts texts_;
  // The widget pointers from here down start null, so code must not dereference one before it has
  // been set.
  QLineEdit* txtTs_ = nullptr;
  QLineEdit* txtTl_ = nullptr;
  QRadioButton* optDis_ = nullptr;
  QRadioButton* optVel_ = nullptr;
  QRadioButton* optCycle_ = nullptr;
  QRadioButton* optCycleDis_ = nullptr;
  QRadioButton* optSelect_ = nullptr;
  QPushButton* cmdCycle_ = nullptr;
  QPushButton* cmdWaveSelect_ = nullptr;
  QPushButton* cmdStart_ = nullptr;
  QPushButton* cmdSaveSelect_ = nullptr;
  QPushButton* cmdSave_ = nullptr;
  QPushButton* cmdExit_ = nullptr;
  QLabel* lblOrgCycle1_ = nullptr;
  QLabel* lblOrgCycle2_ = nullptr;
};

}  // namespace duosway
