// frmAnalysis of the one-mass program: the inputs, the natural period and the buttons.
#pragma once

#include "common/gui/input_boxes.h"
#include "common/gui/language.h"
#include "common/gui/main_window_base.h"
#include "monosway/analysis.h"
#include "monosway/session.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace monosway {

class PictureWindow;

// Its controller owns the program's session, the animation timer Timer1 and
// the dialogs; every button's handler reads the controls, calls the
// controller and writes the controls.
class MainWindow : public sway::gui::MainWindowBase<Session, PictureWindow> {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  const AnalysisState& State() const;

 private:
  // The dialogs' and messages' texts in the current language.
  sway::gui::MainWindowTexts ControllerTexts() const;
  QGroupBox* BuildInitialSettings();   // Frame1
  QGroupBox* BuildExcitationChoice();  // Frame2
  void BuildButtonRow();

  ControlTexts ReadTexts() const override { return inputBoxes_.Texts(); }
  void ShowPeriods() override;  // the natural period

  void OnSave();
  void OnSpectrum();

  sway::gui::InputBoxes<Inputs, kInputBoxes.size()> inputBoxes_;
  sway::gui::WindowTexts texts_;
  QLineEdit* txtK_ = nullptr;
  QLineEdit* txtTs_ = nullptr;
  QLineEdit* txtTl_ = nullptr;
  QLabel* lblOrgCycle_ = nullptr;
  QRadioButton* optDis_ = nullptr;
  QRadioButton* optVel_ = nullptr;
  QRadioButton* optOrgCycle_ = nullptr;
  QRadioButton* optOrgCycleDis_ = nullptr;
  QRadioButton* optSelect_ = nullptr;
  QPushButton* cmdCycle_ = nullptr;
  QPushButton* cmdStart_ = nullptr;
  QPushButton* cmdWave_ = nullptr;
  QPushButton* cmdSelect_ = nullptr;
  QPushButton* cmdSave_ = nullptr;
  QPushButton* cmdExit_ = nullptr;
};

}  // namespace monosway
