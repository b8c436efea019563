// frmAnalysis: the two-mass main window, its inputs, buttons and the animation timer.
#pragma once

#include <QWidget>
#include <memory>

#include "common/gui/input_boxes.h"
#include "duosway/analysis.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace sway::gui {
class AnimationDriver;
template <class Skin>
class MainController;
}  // namespace sway::gui

namespace duosway {

struct WindowSkin;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  MainWindow();
  ~MainWindow() override;

  AnalysisState& State();
  sway::gui::AnimationDriver& Animation();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void ConnectHandlers();

  void OnCycle();
  void OnWaveSelect();
  void OnStart();
  void OnSaveSelect();
  void OnSave();
  void OnExit();
  void OnSpectrum();

  void ShowPeriods();
  ControlTexts ReadTexts() const { return inputBoxes_.Texts(); }
  ExcitationKind SelectedKind() const;

  // The session, the dialogs, the timers and the overlay toggle.
  std::unique_ptr<sway::gui::MainController<WindowSkin>> controller_;

  sway::gui::InputBoxes<Inputs, kInputBoxes.size()> inputBoxes_;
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
  QCheckBox* chkPicture_ = nullptr;
  QLabel* lblOrgCycle1_ = nullptr;
  QLabel* lblOrgCycle2_ = nullptr;
};

}  // namespace duosway
