// frmAnalysis: the two-mass main window, its inputs, buttons and the animation timer.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "common/gui/input_boxes.h"
#include "duosway/analysis.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace sway::gui {
class AnimationDriver;
class SaveDestination;
class WaveSelectDialog;
}  // namespace sway::gui

namespace duosway {

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  MainWindow();
  ~MainWindow() override;

  AnalysisState& State() { return *state_; }
  sway::gui::AnimationDriver& Animation() { return *animation_; }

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
  void StartDisplay(int intervalMs);
  ControlTexts ReadTexts() const { return inputBoxes_.Texts(); }
  ExcitationKind SelectedKind() const;
  sway::gui::WaveSelectDialog& WaveDialog();

  std::unique_ptr<AnalysisState> state_;
  QTimer* idleMemory_ = nullptr;  // gives the run's room and the zero tails back once the program is idle
  QTimer* timer1_ = nullptr;  // Timer1
  std::unique_ptr<sway::gui::AnimationDriver> animation_;
  std::unique_ptr<sway::gui::WaveSelectDialog> waveDialog_;
  // The wave dialog's choice when the last run ended (none: no dialog then); a later
  // choice is what the spectrum shows.
  std::optional<sway::WaveSelection> waveAtRun_;
  std::unique_ptr<sway::gui::SaveDestination> saveDestination_;
  bool exiting_ = false;
  QAction* mnuExact_ = nullptr;  // the exact response beside the computed one, for the session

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
