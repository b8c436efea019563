#include "monosway/main_window.h"

#include <QAction>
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
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/gui/accuracy_controls.h"
#include "common/gui/controls.h"
#include "common/gui/response_spectrum_sources.h"
#include "common/gui/input_boxes.h"
#include "common/gui/menus.h"
#include "common/gui/message_box.h"
#include "common/gui/response_spectrum_window.h"
#include "common/gui/save_select_dialog.h"
#include "common/gui/tab_order.h"
#include "common/gui/wave_select_dialog.h"
#include "common/gui/window_style.h"
#include "common/text/numbers.h"
#include "common/run/run_checks.h"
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

namespace cause = sway::cause;
using sway::Refusal;

// The typed building as the spectrum window sets it on the spectrum: its
// undamped period 2 pi sqrt(M / K) (s) and damping ratio. Refused as the
// natural period refuses a building that has none.
Outcome ReadSpectrumBuilding(const Inputs& in, gui::OneMassBuilding& out) {
  const double k = in.K;                         // kN/cm
  const double m = in.W / sway::kKgPerMassUnit;  // kN*s^2/cm
  const double h = in.H / sway::kPercent;
  if (!sway::AllFinite({k, m, h})) return Refusal(cause::kInputTooLarge);
  if (k == 0.0) return Refusal(cause::kZeroStiffness);
  if (m / k < 0.0) return Refusal(cause::kMixedSigns);
  if (!(std::fabs(h) < 1.0)) return Refusal(cause::kFullDamping);
  if (m == 0.0) return Refusal(cause::kZeroMass);
  const double period = 2.0 * std::numbers::pi * std::sqrt(m / k);
  if (!sway::AllFinite({period})) return Refusal(cause::kInputTooLarge);
  if (period == 0.0) return Refusal(cause::kZeroMass);  // a mass too small against the stiffness
  out.period = period;
  out.damping = h;
  return Outcome::Success();
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent), state_(std::make_unique<AnalysisState>()), inputBoxes_(kInputBoxes) {
  setObjectName(QStringLiteral("frmAnalysis"));
  setWindowTitle(QStringLiteral("１質点系振動解析(線形加速度法)"));
  // Until the first run the histories are all zeros: they need no memory of their own.
  sway::ReturnZeroTails(*state_, kHistoryFields);
  idleMemory_ = sway::gui::MakeIdleMemoryTimer(this, [this] { sway::ReturnIdleMemory(*state_, kHistoryFields); });

  auto* top = new QVBoxLayout(this);
  // New commands live in the menu bar, so no control of the window moves for them.
  top->setMenuBar(sway::gui::MakeMenuBar(this, [this] { OnSpectrum(); }, mnuExact_));
  auto* upper = new QHBoxLayout;
  top->addLayout(upper);
  auto* left = new QVBoxLayout;
  upper->addLayout(left);
  left->addWidget(BuildInitialSettings());
  auto* periodRow = new QHBoxLayout;
  periodRow->addWidget(MakeLabel(this, "Label6", "建物固有周期(s)："));
  lblOrgCycle_ = MakeLabel(this, "lblOrgCycle", "0");
  lblOrgCycle_->setFrameStyle(QFrame::Box | QFrame::Plain);
  // A fixed width, pixels, whatever the period holds: a longer text is fitted
  // to it, so no control moves when it changes.
  lblOrgCycle_->setFixedWidth(140);
  lblOrgCycle_->setAccessibleName(QStringLiteral("建物固有周期(s)"));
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

  // Tab reads the left column, the external actions, then the button row.
  const auto box = [this](double Inputs::*number) -> QWidget* { return inputBoxes_.Box(number); };
  gui::ChainTabOrder({box(&Inputs::K), box(&Inputs::W), box(&Inputs::H), box(&Inputs::Ts), box(&Inputs::Tl),
                      chkPicture_},
                     {{optDis_, {box(&Inputs::FirstDis)}},
                      {optVel_, {box(&Inputs::FirstVel)}},
                      {optOrgCycle_, {box(&Inputs::OrgCycle), box(&Inputs::CacMax)}},
                      {optOrgCycleDis_, {box(&Inputs::OrgCycleDis), box(&Inputs::DisMax)}},
                      {optSelect_, {cmdWave_}}},
                     {cmdCycle_, cmdStart_, cmdSelect_, cmdSave_, cmdExit_});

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
    QLabel* caption = MakeLabel(frame, r.label, r.caption);
    grid->addWidget(caption, row, 0);
    QLineEdit* box = inputBoxes_.Make(frame, r.number);
    box->setAccessibleName(gui::SpokenCaption(caption->text()));
    grid->addWidget(box, row, 1);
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
  // Each box is announced by the caption of its row, an option's or a label's.
  const auto addBox = [&](double Inputs::*number, int row) {
    QLineEdit* box = inputBoxes_.Make(frame, number);
    const QWidget* caption = grid->itemAtPosition(row, 0)->widget();
    const auto* option = qobject_cast<const QRadioButton*>(caption);
    box->setAccessibleName(
        gui::SpokenCaption(option ? option->text() : static_cast<const QLabel*>(caption)->text()));
    grid->addWidget(box, row, 1);
  };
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
  gui::ShowNumber(lblOrgCycle_, QString::fromStdString(sway::FormatNumber(state_->NaturalPeriod)));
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
  const ControlTexts texts = ReadTexts();
  options.proceedKnowing = [this, &texts](bool diverges) {
    return gui::ConfirmRun(this, CheckStabilityBeforeRun(texts, diverges));
  };
  const RunResult result = RunAnalysis(*state_, texts, kind, selection, options);
  // The room stays for the next run; left idle, the program gives it back.
  idleMemory_->start();
  ShowNaturalPeriod();
  if (!result) {
    if (!result.declined) gui::ShowOutcome(this, result);
    return;
  }
  waveAtRun_ = waveDialog_ ? std::optional<WaveSelection>(waveDialog_->Selection()) : std::nullopt;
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

// The spectrum of the last run's ground acceleration when it moved the
// ground and no other wave has been chosen since, otherwise of the wave chosen
// in the wave dialog; the typed building on it, with the run's peak
// displacement when it answers that ground motion.
void MainWindow::OnSpectrum() {
  gui::OneMassBuilding building;
  if (const Outcome read = ReadSpectrumBuilding(ReadInputs(ReadTexts()), building); !read) {
    gui::ShowOutcome(this, read);
    return;
  }
  std::optional<gui::SpectrumRecord> record;
  const std::optional<WaveSelection> chosen =
      waveDialog_ ? std::optional<WaveSelection>(waveDialog_->Selection()) : std::nullopt;
  if (state_->ComputedKind && sway::HasGroundMotion(*state_->ComputedKind) &&
      !gui::ChosenSinceRun(waveAtRun_, chosen)) {
    // Cac[k] is the k-th acceleration, the step the run applies it on; a wave's
    // run has two steps of rest after its n values (StepCount = n + 2).
    const ExcitationKind kind = *state_->ComputedKind;
    const std::size_t steps = static_cast<std::size_t>(std::max<int>(0, state_->StepCount));
    const std::size_t rest = kind == ExcitationKind::EarthquakeWave ? std::min<std::size_t>(2, steps) : 0;
    const std::span<const double> cac(state_->Cac.data(), steps - rest);
    record = gui::RunSpectrumRecord(kind, state_->WavePath, waveAtRun_ ? waveAtRun_->options : sway::RecordOptions{},
                                    state_->Ts, cac);
    building.peakDisplacement = state_->DisPeak;
  } else {
    record = gui::ChosenWaveSpectrumRecord(this, WaveDialog().Selection());
    if (!record) return;
  }
  gui::ShowSpectrumWindow(this, *record, building);
}

void MainWindow::OnSelect() { saveDestination_->Open(); }

void MainWindow::OnSave() {
  gui::SaveSelectDialog& destination = saveDestination_->Dialog();
  if (destination.FileName().isEmpty()) {
    gui::ShowMessage(this, MessageIcon::Information, kSaveTitle, QStringLiteral("保存先が選択されていません"));
    return;
  }
  // With the exact overlay on, its file is replaced together with the pair or none is.
  const std::string saveBasePath = destination.SaveBasePath();
  ExactHistories exact;
  std::vector<sway::ComposedFile> beside;
  if (mnuExact_->isChecked()) {
    exact = ExactResponse(*state_);
    beside.push_back(ExactResponseFile(*state_, exact, saveBasePath));
  }
  const Outcome outcome = WriteResultFiles(*state_, ReadTexts(), saveBasePath, beside);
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
