#include "monosway/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/gui/controls.h"
#include "common/gui/accuracy_controls.h"
#include "common/gui/menus.h"
#include "common/gui/input_boxes.h"
#include "common/gui/message_box.h"
#include "common/gui/save_select_dialog.h"
#include "common/gui/wave_select_dialog.h"
#include "common/gui/window_style.h"
#include "common/numbers.h"
#include "monosway/display.h"
#include "monosway/exact_response.h"
#include "monosway/picture_window.h"

namespace monosway {

namespace gui = sway::gui;

namespace {

const QString kEndTitle = QStringLiteral("解析終了");
const QString kEndText = QStringLiteral("終了しました。");
const QString kSaveTitle = QStringLiteral("データの保存");

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text) {
  return gui::MakeLabel(parent, name, QString::fromUtf8(text));
}

QRadioButton* MakeOption(QWidget* parent, const char* name, const char* text) {
  return gui::MakeOption(parent, name, QString::fromUtf8(text));
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* text) {
  return gui::MakeButton(parent, name, QString::fromUtf8(text));
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent), state_(std::make_unique<AnalysisState>()), inputBoxes_(kInputBoxes) {
  setObjectName(QStringLiteral("frmAnalysis"));
  setWindowTitle(QStringLiteral("１質点系振動解析(線形加速度法)"));

  auto* top = new QVBoxLayout(this);
  // New commands live in the menu bar, so no control of the window moves for them.
  top->setMenuBar(sway::gui::MakeMenuBar(this, toolsMenu_));
  mnuExact_ = gui::AddExactToggle(*toolsMenu_);
  auto* upper = new QHBoxLayout;
  top->addLayout(upper);
  auto* left = new QVBoxLayout;
  upper->addLayout(left);
  left->addWidget(BuildInitialSettings());
  auto* periodRow = new QHBoxLayout;
  periodRow->addWidget(MakeLabel(this, "Label6", "建物固有周期(s)："));
  lblOrgCycle_ = MakeLabel(this, "lblOrgCycle", "0");
  lblOrgCycle_->setFrameStyle(QFrame::Box | QFrame::Plain);
  lblOrgCycle_->setMinimumWidth(140);  // pixels: a period with 15 significant digits
  periodRow->addWidget(lblOrgCycle_);
  left->addLayout(periodRow);
  chkPicture_ = new QCheckBox(QStringLiteral("動画表示"), this);
  chkPicture_->setObjectName(QStringLiteral("chkPicture"));
  chkPicture_->setChecked(true);
  left->addWidget(chkPicture_);
  left->addStretch();
  upper->addWidget(BuildExcitationChoice());
  BuildButtonRow();
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {cmdCycle_, cmdStart_, cmdSelect_, cmdSave_, cmdExit_}) buttons->addWidget(button);
  top->addLayout(buttons);

  timer1_ = new QTimer(this);
  gui::ConfigureAnimationTimer(*timer1_);
  animation_ = std::make_unique<gui::AnimationDriver>(*timer1_, *this,
                                                   gui::AnimationMessages{kEndText, kEndTitle,
                                                                          QStringLiteral("終了します。"),
                                                                          QStringLiteral("強制終了")});
  saveDestination_ = std::make_unique<gui::SaveDestination>(
      gui::SaveDialogConfig{QStringLiteral("Command1"), QStringLiteral("Command2"), false}, this);

  gui::ApplyFixedWindowStyle(*this);
  txtK_->setFocus();
}

MainWindow::~MainWindow() = default;

QGroupBox* MainWindow::BuildInitialSettings() {
  auto* frame = new QGroupBox(QStringLiteral("初期設定"), this);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* grid = new QGridLayout(frame);
  struct Row {
    const char* label;
    const char* caption;
    double Inputs::*number;
  };
  static constexpr Row kRows[] = {
      {"lblK", "剛性(kN/㎝)：", &Inputs::K},   {"lblM", "質量(kg)：", &Inputs::W},
      {"lblH", "減衰定数(%)：", &Inputs::H},  {"lblTs", "分割時間(s)：", &Inputs::Ts},
      {"lblTl", "解析時間(s)：", &Inputs::Tl},
  };
  int row = 0;
  for (const Row& r : kRows) {
    grid->addWidget(MakeLabel(frame, r.label, r.caption), row, 0);
    grid->addWidget(inputBoxes_.Make(frame, r.number), row, 1);
    ++row;
  }
  txtK_ = inputBoxes_.Box(&Inputs::K);
  txtTs_ = inputBoxes_.Box(&Inputs::Ts);
  txtTl_ = inputBoxes_.Box(&Inputs::Tl);
  return frame;
}

QGroupBox* MainWindow::BuildExcitationChoice() {
  auto* frame = new QGroupBox(QStringLiteral("外力選択"), this);
  frame->setObjectName(QStringLiteral("Frame2"));
  auto* grid = new QGridLayout(frame);
  const auto addBox = [&](double Inputs::*number, int row) { grid->addWidget(inputBoxes_.Make(frame, number), row, 1); };
  optDis_ = MakeOption(frame, "optDis", "初期変位(㎝)");
  grid->addWidget(optDis_, 0, 0);
  addBox(&Inputs::FirstDis, 0);
  optVel_ = MakeOption(frame, "optVel", "初期速度(㎝/s)");
  grid->addWidget(optVel_, 1, 0);
  addBox(&Inputs::FirstVel, 1);
  optOrgCycle_ = MakeOption(frame, "optOrgCycle", "定常波(加速度)固有周期(s)");
  grid->addWidget(optOrgCycle_, 2, 0);
  addBox(&Inputs::OrgCycle, 2);
  grid->addWidget(MakeLabel(frame, "lblSinMax", "定常波最大値(cm/s2)："), 3, 0);
  addBox(&Inputs::CacMax, 3);
  optOrgCycleDis_ = MakeOption(frame, "optOrgCycleDis", "定常波(変位)固有周期(s)");
  grid->addWidget(optOrgCycleDis_, 4, 0);
  addBox(&Inputs::OrgCycleDis, 4);
  grid->addWidget(MakeLabel(frame, "lblDisMax", "定常波最大値(cm)："), 5, 0);
  addBox(&Inputs::DisMax, 5);
  optSelect_ = MakeOption(frame, "optSelect", "地震波");
  grid->addWidget(optSelect_, 6, 0);
  cmdWave_ = MakeButton(frame, "cmdWave", "地震波選択");
  grid->addWidget(cmdWave_, 6, 1);
  optOrgCycle_->setChecked(true);
  connect(cmdWave_, &QPushButton::clicked, this, &MainWindow::OnWave);
  return frame;
}

void MainWindow::BuildButtonRow() {
  cmdCycle_ = MakeButton(this, "cmdCycle", "固有周期の表示");
  // Enter in a box or on an option presses it; a focused button takes Enter itself.
  gui::SetDefaultButton(*this, *cmdCycle_);
  cmdStart_ = MakeButton(this, "cmdStart", "解析開始(&A)");
  cmdSelect_ = MakeButton(this, "cmdSelect", "保存先選択(&C)");
  cmdSave_ = MakeButton(this, "cmdSave", "保存(&S)");
  cmdExit_ = MakeButton(this, "cmdExit", "終了(&X)");
  connect(cmdCycle_, &QPushButton::clicked, this, &MainWindow::OnCycle);
  connect(cmdStart_, &QPushButton::clicked, this, &MainWindow::OnStart);
  connect(cmdSelect_, &QPushButton::clicked, this, &MainWindow::OnSelect);
  connect(cmdSave_, &QPushButton::clicked, this, &MainWindow::OnSave);
  connect(cmdExit_, &QPushButton::clicked, this, &MainWindow::OnExit);
}

ExcitationKind MainWindow::SelectedKind() const {
  return sway::gui::CheckedAction({{optDis_, ExcitationKind::InitialDisplacement},
                                   {optVel_, ExcitationKind::InitialVelocity},
                                   {optOrgCycleDis_, ExcitationKind::SteadyDisplacement},
                                   {optSelect_, ExcitationKind::EarthquakeWave}});
}

gui::WaveSelectDialog& MainWindow::WaveDialog() {
  if (!waveDialog_) {
    waveDialog_ = std::make_unique<gui::WaveSelectDialog>(
        gui::WaveDialogConfig{QStringLiteral("入力波選択"), QStringLiteral("cmdOK"), kHistorySize, false}, this,
        txtTs_, txtTl_);
  }
  return *waveDialog_;
}

void MainWindow::ShowNaturalPeriod() {
  lblOrgCycle_->setText(QString::fromStdString(sway::FormatNumber(state_->NaturalPeriod)));
}

void MainWindow::OnCycle() {
  const Outcome outcome = ComputeNaturalPeriod(*state_, ReadTexts());
  if (!outcome) {
    gui::ShowOutcome(this, outcome);
    return;
  }
  ShowNaturalPeriod();
}

void MainWindow::OnStart() {
  const ExcitationKind kind = SelectedKind();
  // Only an earthquake run reads the wave dialog's folder and name.
  const WaveSelection selection =
      kind == ExcitationKind::EarthquakeWave ? WaveDialog().Selection() : WaveSelection{};
  RunOptions options{chkPicture_->isChecked()};
  // Above the method's stability limit the computed motion grows without bound; a lecturer may still want to show it.
  options.proceed = [this] { return gui::ConfirmRun(this, CheckStabilityBeforeRun(ReadTexts())); };
  const RunResult result = RunAnalysis(*state_, ReadTexts(), kind, selection, options);
  ShowNaturalPeriod();
  if (!result) {
    if (!result.declined) gui::ShowOutcome(this, result);
    return;
  }
  if (options.animate) {
    StartDisplay(result.TimerIntervalMs);
  } else {
    gui::ShowMessage(this, MessageIcon::Information, kEndTitle, kEndText);
  }
}

void MainWindow::StartDisplay(int intervalMs) {
  auto* display = new PictureWindow;
  display->Prepare(state_->NaturalPeriod);
  display->SetExactToggle(mnuExact_);
  connect(display, &PictureWindow::forceStopRequested, animation_.get(), &gui::AnimationDriver::RequestStop);
  connect(display, &PictureWindow::closeRequested, animation_.get(), &gui::AnimationDriver::StopNow);
  // Each tick reads the option buttons afresh; the window cannot be touched meanwhile.
  auto tick = [this, shown = QPointer<PictureWindow>(display)] {
    if (!shown) return true;
    return shown->ShowTick(*state_, SelectedKind());
  };
  animation_->Start(display, intervalMs, tick, NothingToShow(*state_));
}

void MainWindow::OnWave() { WaveDialog().Open(); }

void MainWindow::OnSelect() { saveDestination_->Open(); }

void MainWindow::OnSave() {
  gui::SaveSelectDialog& destination = saveDestination_->Dialog();
  if (destination.FileName().isEmpty()) {
    gui::ShowMessage(this, MessageIcon::Information, kSaveTitle, QStringLiteral("保存先が選択されていません"));
    return;
  }
  Outcome outcome = WriteResultFiles(*state_, ReadTexts(), destination.SaveBasePath());
  if (outcome && mnuExact_->isChecked())
    outcome = WriteExactResponseFile(*state_, ExactResponse(*state_), destination.SaveBasePath());
  if (!outcome) {
    gui::ShowOutcome(this, outcome);
    return;
  }
  saveDestination_->Discard();
  gui::ShowMessage(this, MessageIcon::Information, kSaveTitle, QStringLiteral("保存終了しました。"));
  txtK_->setFocus();
}

void MainWindow::OnExit() {
  if (!gui::ConfirmProgramExit(this)) return;
  exiting_ = true;
  close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (exiting_ || gui::ConfirmProgramExit(this)) {
    exiting_ = true;
    event->accept();
    // Every window goes with the program, the hidden dialogs included.
    QCoreApplication::quit();
    return;
  }
  event->ignore();
}

}  // namespace monosway
