// frmAnalysis of the one-mass program: the inputs, the natural period and the buttons.
#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

#include "common/gui/animation_driver.h"
#include "common/gui/input_boxes.h"
#include "monosway/analysis.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace sway::gui {
class SaveDestination;
class WaveSelectDialog;
}  // namespace sway::gui

namespace monosway {

// Owns the program's AnalysisState, the animation timer Timer1 and the
// dialogs; every button's handler reads the controls, calls the
// computation and writes the controls.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  const AnalysisState& State() const { return *state_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QGroupBox* BuildInitialSettings();   // Frame1
  QGroupBox* BuildExcitationChoice();  // Frame2
  void BuildButtonRow();

  ControlTexts ReadTexts() const { return inputBoxes_.Texts(); }
  ExcitationKind SelectedKind() const;
  sway::gui::WaveSelectDialog& WaveDialog();
  void ShowNaturalPeriod();
  void StartDisplay(int intervalMs);

  void OnCycle();
  void OnStart();
  void OnWave();
  void OnSelect();
  void OnSave();
  void OnExit();
  void OnSpectrum();

  std::unique_ptr<AnalysisState> state_;
  QTimer* idleMemory_ = nullptr;  // gives the run's room and the zero tails back once the program is idle
  QTimer* timer1_ = nullptr;
  std::unique_ptr<sway::gui::AnimationDriver> animation_;
  std::unique_ptr<sway::gui::WaveSelectDialog> waveDialog_;  // created on first use, never discarded
  // The wave dialog's choice when the last run ended (none: no dialog then); a later
  // choice is what the spectrum shows.
  std::optional<sway::WaveSelection> waveAtRun_;
  std::unique_ptr<sway::gui::SaveDestination> saveDestination_;
  bool exiting_ = false;
  QAction* mnuExact_ = nullptr;  // the exact response beside the computed one, for the session

  sway::gui::InputBoxes<Inputs, kInputBoxes.size()> inputBoxes_;
  QLineEdit* txtK_ = nullptr;
  QLineEdit* txtTs_ = nullptr;
  QLineEdit* txtTl_ = nullptr;
  QLabel* lblOrgCycle_ = nullptr;
  QCheckBox* chkPicture_ = nullptr;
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
