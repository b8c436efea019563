#include "duosway/main_window.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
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
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/gui/accuracy_controls.h"
#include "common/gui/animation_driver.h"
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
#include "duosway/display.h"
#include "duosway/exact_response.h"
#include "duosway/picture_window.h"

namespace duosway {
namespace {

using sway::gui::MakeButton;
using sway::gui::MakeLabel;
using sway::gui::MakeOption;

const QString kFinishedText = QStringLiteral("解析終了しました。");
const QString kFinishedTitle = QStringLiteral("解析終了");

namespace cause = sway::cause;
using sway::Refusal;

// The typed building as the spectrum window sets it on the spectrum: stiffness
// kN/cm, masses kN*s^2/cm, each mode's damping ratio. Refused as the natural
// periods refuse a building that has none.
Outcome ReadSpectrumBuilding(const Inputs& in, sway::gui::TwoMassBuilding& out) {
  const sway::TwoStory building{in.K1, in.K2, in.M1 / sway::kKgPerMassUnit, in.M2 / sway::kKgPerMassUnit};
  const std::array<double, 2> damping{in.H1 / sway::kPercent, in.H2 / sway::kPercent};
  if (!sway::AllFinite({building.k1, building.k2, building.m1, building.m2, damping[0], damping[1]}))
    return Refusal(cause::kInputTooLarge);
  if (building.m1 == 0.0 || building.m2 == 0.0) return Refusal(cause::kZeroMass);
  if (building.k1 == 0.0 || building.k2 == 0.0) return Refusal(cause::kZeroStiffness);
  if (!(std::fabs(damping[0]) < 1.0 && std::fabs(damping[1]) < 1.0)) return Refusal(cause::kFullDamping);
  const std::array<double, 2> omegaSquared = sway::TwoStoryOmegaSquared(building);
  if (!sway::AllFinite({omegaSquared[0], omegaSquared[1]})) return Refusal(cause::kInputTooLarge);
  if (!(omegaSquared[0] > 0.0 && omegaSquared[1] > 0.0)) return Refusal(cause::kMixedSigns);
  out.building = building;
  out.damping = damping;
  return Outcome::Success();
}

}  // namespace

MainWindow::MainWindow() : state_(std::make_unique<AnalysisState>()), inputBoxes_(kInputBoxes) {
  setObjectName(QStringLiteral("frmAnalysis"));
  setWindowTitle(QStringLiteral("２質点系振動解析プログラム(加速度法)"));
  // Until the first run the histories are all zeros: they need no memory of their own.
  sway::ReturnZeroTails(*state_, kHistoryFields);
  idleMemory_ = sway::gui::MakeIdleMemoryTimer(this, [this] { sway::ReturnIdleMemory(*state_, kHistoryFields); });
  BuildControls();

  timer1_ = new QTimer(this);
  sway::gui::ConfigureAnimationTimer(*timer1_);
  animation_ = std::make_unique<sway::gui::AnimationDriver>(
      *timer1_, *this,
      sway::gui::AnimationMessages{kFinishedText, kFinishedTitle, QStringLiteral("終了しますか？"),
                                   QStringLiteral("強制終了")});
  saveDestination_ = std::make_unique<sway::gui::SaveDestination>(
      sway::gui::SaveDialogConfig{QStringLiteral("cmdYes"), QStringLiteral("cmdNo"), true}, this);

  ConnectHandlers();
  sway::gui::ApplyFixedWindowStyle(*this);
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildControls() {
  auto* frmValue = new QGroupBox(QStringLiteral("初期設定"), this);
  frmValue->setObjectName(QStringLiteral("frmValue"));
  auto* values = new QGridLayout(frmValue);
  // Each box is announced by its caption, with its story or option where captions repeat.
  auto box = [this](QWidget* parent, double Inputs::*number, const char* spoken) {
    QLineEdit* made = inputBoxes_.Make(parent, number);
    made->setAccessibleName(QString::fromUtf8(spoken));
    return made;
  };
  const Qt::Alignment right = Qt::AlignRight;
  values->addWidget(MakeLabel(frmValue, "lbl1", QStringLiteral("一層目"), Qt::AlignHCenter, true), 0, 1);
  values->addWidget(MakeLabel(frmValue, "lbl2", QStringLiteral("二層目"), Qt::AlignHCenter, true), 0, 2);
  values->addWidget(MakeLabel(frmValue, "lblK", QStringLiteral("剛性K(kN/cm)："), right), 1, 0);
  values->addWidget(box(frmValue, &Inputs::K1, "剛性K(kN/cm) 一層目"), 1, 1);
  values->addWidget(box(frmValue, &Inputs::K2, "剛性K(kN/cm) 二層目"), 1, 2);
  values->addWidget(MakeLabel(frmValue, "lblM", QStringLiteral("質量(kg)："), right), 2, 0);
  values->addWidget(box(frmValue, &Inputs::M1, "質量(kg) 一層目"), 2, 1);
  values->addWidget(box(frmValue, &Inputs::M2, "質量(kg) 二層目"), 2, 2);
  values->addWidget(MakeLabel(frmValue, "lblH1", QStringLiteral("1次モード減衰定数(%)："), right), 3, 0);
  values->addWidget(box(frmValue, &Inputs::H1, "1次モード減衰定数(%)"), 3, 1);
  values->addWidget(MakeLabel(frmValue, "lblH2", QStringLiteral("2次モード減衰定数(%)："), right), 4, 0);
  values->addWidget(box(frmValue, &Inputs::H2, "2次モード減衰定数(%)"), 4, 1);
  values->addWidget(MakeLabel(frmValue, "lblTime", QStringLiteral("時間設定"), Qt::AlignHCenter, true), 5, 0, 1, 3);
  values->addWidget(MakeLabel(frmValue, "lblTs", QStringLiteral("分割時間(s)："), right), 6, 0);
  txtTs_ = box(frmValue, &Inputs::Ts, "分割時間(s)");
  values->addWidget(txtTs_, 6, 1);
  values->addWidget(MakeLabel(frmValue, "lblTl", QStringLiteral("解析時間(s)："), right), 7, 0);
  txtTl_ = box(frmValue, &Inputs::Tl, "解析時間(s)");
  values->addWidget(txtTl_, 7, 1);

  auto* frmForce = new QGroupBox(QStringLiteral("外力選択"), this);
  frmForce->setObjectName(QStringLiteral("frmForce"));
  auto* force = new QGridLayout(frmForce);
  optDis_ = MakeOption(frmForce, "optDis", QStringLiteral("初期変位(cm)"));
  optVel_ = MakeOption(frmForce, "optVel", QStringLiteral("初期速度(cm/s)"));
  optCycle_ = MakeOption(frmForce, "optCycle", QStringLiteral("定常波(加速度)"));
  optCycleDis_ = MakeOption(frmForce, "optCycleDis", QStringLiteral("定常波(変位)"));
  optSelect_ = MakeOption(frmForce, "optSelect", QStringLiteral("地震波"));
  auto* group = new QButtonGroup(frmForce);
  for (QRadioButton* option : {optDis_, optVel_, optCycle_, optCycleDis_, optSelect_}) group->addButton(option);
  optCycle_->setChecked(true);
  // Free vibrations: the two stories' boxes under their headings.
  force->addWidget(optDis_, 0, 0);
  force->addWidget(MakeLabel(frmForce, "lbl1Dis", QStringLiteral("１層目の初期変位"), Qt::AlignLeft), 0, 1);
  force->addWidget(MakeLabel(frmForce, "lbl2Dis", QStringLiteral("２層目の初期変位"), Qt::AlignLeft), 0, 2);
  force->addWidget(box(frmForce, &Inputs::Lng1, "１層目の初期変位"), 1, 1);
  force->addWidget(box(frmForce, &Inputs::Lng2, "２層目の初期変位"), 1, 2);
  force->addWidget(optVel_, 2, 0);
  force->addWidget(MakeLabel(frmForce, "lbl1Vel", QStringLiteral("１層目の初期速度"), Qt::AlignLeft), 2, 1);
  force->addWidget(MakeLabel(frmForce, "lbl2Vel", QStringLiteral("２層目の初期速度"), Qt::AlignLeft), 2, 2);
  force->addWidget(box(frmForce, &Inputs::Vel1, "１層目の初期速度"), 3, 1);
  force->addWidget(box(frmForce, &Inputs::Vel2, "２層目の初期速度"), 3, 2);
  // Steady waves: each box after its label, period above amplitude.
  force->addWidget(optCycle_, 4, 0);
  force->addWidget(MakeLabel(frmForce, "lblOrg", QStringLiteral("定常波周期(s)："), right), 4, 1);
  force->addWidget(box(frmForce, &Inputs::OrgCycle, "定常波(加速度) 定常波周期(s)"), 4, 2);
  force->addWidget(MakeLabel(frmForce, "lblCycleMax", QStringLiteral("定常波最大値(cm/s2)："), right), 5, 1);
  force->addWidget(box(frmForce, &Inputs::Max, "定常波(加速度) 定常波最大値(cm/s2)"), 5, 2);
  force->addWidget(optCycleDis_, 6, 0);
  force->addWidget(MakeLabel(frmForce, "lblOrgDis", QStringLiteral("定常波周期(s)："), right), 6, 1);
  force->addWidget(box(frmForce, &Inputs::OrgCyCleDis, "定常波(変位) 定常波周期(s)"), 6, 2);
  force->addWidget(MakeLabel(frmForce, "lblCycleDisMax", QStringLiteral("定常波最大値(cm)："), right), 7, 1);
  force->addWidget(box(frmForce, &Inputs::DisMax, "定常波(変位) 定常波最大値(cm)"), 7, 2);
  force->addWidget(optSelect_, 8, 0);

  cmdCycle_ = MakeButton(this, "cmdCycle", QStringLiteral("固有周期の表示"));
  cmdWaveSelect_ = MakeButton(this, "cmdWaveSelect", QStringLiteral("地震波選択(&W)"));
  cmdStart_ = MakeButton(this, "cmdStart", QStringLiteral("解析開始(&A)"));
  cmdSaveSelect_ = MakeButton(this, "cmdSaveSelect", QStringLiteral("保存先選択(&C)"));
  cmdSave_ = MakeButton(this, "cmdSave", QStringLiteral("保存(&S)"));
  cmdExit_ = MakeButton(this, "cmdExit", QStringLiteral("終了(&X)"));
  chkPicture_ = new QCheckBox(QStringLiteral("動画表示"), this);
  chkPicture_->setObjectName(QStringLiteral("chkPicture"));
  chkPicture_->setChecked(true);
  lblOrgCycle1_ = MakeLabel(this, "lblOrgCycle1", QStringLiteral("0"), Qt::AlignRight, true);
  lblOrgCycle2_ = MakeLabel(this, "lblOrgCycle2", QStringLiteral("0"), Qt::AlignRight, true);
  // The periods take the width of the button column, whatever they hold: a
  // longer text is fitted to it, so no control moves when they change.
  for (QLabel* period : {lblOrgCycle1_, lblOrgCycle2_}) period->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  lblOrgCycle1_->setAccessibleName(QStringLiteral("一次固有周期(s)"));
  lblOrgCycle2_->setAccessibleName(QStringLiteral("二次固有周期(s)"));

  auto* buttons = new QVBoxLayout;
  for (QWidget* widget : std::initializer_list<QWidget*>{cmdCycle_, cmdWaveSelect_, cmdStart_, cmdSaveSelect_,
                                                         cmdSave_, cmdExit_, chkPicture_}) {
    buttons->addWidget(widget);
  }
  buttons->addWidget(MakeLabel(this, "lblFirstOrgCycle", QStringLiteral("一次固有周期(s)："), Qt::AlignHCenter));
  buttons->addWidget(lblOrgCycle1_);
  buttons->addWidget(MakeLabel(this, "lblSecondOrgCycle", QStringLiteral("二次固有周期(s)："), Qt::AlignHCenter));
  buttons->addWidget(lblOrgCycle2_);
  buttons->addStretch();

  // Tab reads the frames top to bottom, then the button column.
  auto boxes = [this](std::initializer_list<double Inputs::*> numbers) {
    std::vector<QWidget*> found;
    for (double Inputs::*number : numbers) found.push_back(inputBoxes_.Box(number));
    return found;
  };
  std::vector<QWidget*> before = boxes({&Inputs::K1, &Inputs::K2, &Inputs::M1, &Inputs::M2, &Inputs::H1,
                                        &Inputs::H2, &Inputs::Ts, &Inputs::Tl});
  sway::gui::ChainTabOrder(std::move(before),
                           {{optDis_, boxes({&Inputs::Lng1, &Inputs::Lng2})},
                            {optVel_, boxes({&Inputs::Vel1, &Inputs::Vel2})},
                            {optCycle_, boxes({&Inputs::OrgCycle, &Inputs::Max})},
                            {optCycleDis_, boxes({&Inputs::OrgCyCleDis, &Inputs::DisMax})},
                            {optSelect_, {}}},
                           {cmdCycle_, cmdWaveSelect_, cmdStart_, cmdSaveSelect_, cmdSave_, cmdExit_, chkPicture_});

  auto* frames = new QVBoxLayout;
  frames->addWidget(frmValue);
  frames->addWidget(frmForce);
  auto* window = new QHBoxLayout(this);
  // New commands live in the menu bar, so no control of the window moves for them.
  window->setMenuBar(sway::gui::MakeMenuBar(this, [this] { OnSpectrum(); }, mnuExact_));
  window->addLayout(frames);
  window->addLayout(buttons);
}

void MainWindow::ConnectHandlers() {
  connect(cmdCycle_, &QPushButton::clicked, this, &MainWindow::OnCycle);
  connect(cmdWaveSelect_, &QPushButton::clicked, this, &MainWindow::OnWaveSelect);
  connect(cmdStart_, &QPushButton::clicked, this, &MainWindow::OnStart);
  connect(cmdSaveSelect_, &QPushButton::clicked, this, &MainWindow::OnSaveSelect);
  connect(cmdSave_, &QPushButton::clicked, this, &MainWindow::OnSave);
  connect(cmdExit_, &QPushButton::clicked, this, &MainWindow::OnExit);
  sway::gui::SetDefaultButton(*this, *cmdCycle_);
}

ExcitationKind MainWindow::SelectedKind() const {
  return sway::gui::CheckedAction({{optDis_, ExcitationKind::InitialDisplacement},
                                   {optVel_, ExcitationKind::InitialVelocity},
                                   {optCycleDis_, ExcitationKind::SteadyDisplacement},
                                   {optSelect_, ExcitationKind::EarthquakeWave}});
}

sway::gui::WaveSelectDialog& MainWindow::WaveDialog() {
  if (!waveDialog_) {
    waveDialog_ = std::make_unique<sway::gui::WaveSelectDialog>(
        sway::gui::WaveDialogConfig{QStringLiteral("地震波ファイル選択"), QStringLiteral("cmdYes"), kHistorySize, true},
        this, txtTs_, txtTl_);
  }
  return *waveDialog_;
}

void MainWindow::ShowPeriods() {
  sway::gui::ShowNumber(lblOrgCycle1_, QString::fromStdString(sway::FormatNumber(state_->NaturalPeriod1)));
  sway::gui::ShowNumber(lblOrgCycle2_, QString::fromStdString(sway::FormatNumber(state_->NaturalPeriod2)));
}

void MainWindow::OnCycle() {
  const Outcome outcome = ComputeNaturalPeriods(*state_, ReadTexts());
  if (!outcome) {
    sway::gui::ShowOutcome(this, outcome);
    return;
  }
  ShowPeriods();
}

void MainWindow::OnWaveSelect() { WaveDialog().Open(); }

void MainWindow::OnStart() {
  const ExcitationKind kind = SelectedKind();
  // The wave dialog is only consulted, and so only created, for an earthquake wave.
  const WaveSelection selection = kind == ExcitationKind::EarthquakeWave ? WaveDialog().Selection() : WaveSelection{};
  const bool animate = chkPicture_->isChecked();
  RunOptions options{animate};
  // Above the method's stability limit for the second mode the computed motion grows without bound; a lecturer
  // may still want to show it.
  const ControlTexts texts = ReadTexts();
  options.proceedKnowing = [this, &texts](bool diverges) {
    return sway::gui::ConfirmRun(this, CheckStabilityBeforeRun(texts, diverges));
  };
  const RunResult result = RunAnalysis(*state_, texts, kind, selection, options);
  // The room stays for the next run; left idle, the program gives it back.
  idleMemory_->start();
  // The labels show the last computed periods, also when the run stopped after computing them.
  ShowPeriods();
  if (!result) {
    if (!result.declined) sway::gui::ShowOutcome(this, result);
    return;
  }
  waveAtRun_ = waveDialog_ ? std::optional<WaveSelection>(waveDialog_->Selection()) : std::nullopt;
  if (animate) {
    StartDisplay(result.TimerIntervalMs);
  } else {
    sway::gui::ShowMessage(this, MessageIcon::Information, kFinishedTitle, kFinishedText);
  }
}

void MainWindow::StartDisplay(int intervalMs) {
  auto* display = new PictureWindow;
  display->Prepare(state_->NaturalPeriod1, state_->NaturalPeriod2);
  display->SetExactToggle(mnuExact_);
  connect(display, &PictureWindow::forceStopRequested, animation_.get(), &sway::gui::AnimationDriver::RequestStop);
  connect(display, &PictureWindow::closeRequested, animation_.get(), &sway::gui::AnimationDriver::StopNow);
  auto tick = [this, shown = QPointer<PictureWindow>(display)] {
    if (!shown) return true;
    return shown->ShowTick(*state_, SelectedKind());
  };
  animation_->Start(display, intervalMs, tick, NothingToShow(*state_));
}

void MainWindow::OnSaveSelect() { saveDestination_->Open(); }

void MainWindow::OnSave() {
  sway::gui::SaveSelectDialog& destination = saveDestination_->Dialog();
  if (destination.FileName().isEmpty()) {
    sway::gui::ShowMessage(this, MessageIcon::Warning, QStringLiteral("保存先未選択"),
                           QStringLiteral("保存先が選択されていません。"));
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
    sway::gui::ShowOutcome(this, outcome);
    return;
  }
  saveDestination_->Discard();
  sway::gui::ShowMessage(this, MessageIcon::Information, QStringLiteral("データの保存"),
                         QStringLiteral("保存終了しました。"));
}

// The spectrum of the last run's ground acceleration when it moved the
// ground and no other wave has been chosen since, otherwise of the wave chosen
// in the wave dialog; the typed building on it, with the run's floor peaks
// when they answer that ground motion.
void MainWindow::OnSpectrum() {
  sway::gui::TwoMassBuilding building;
  if (const Outcome read = ReadSpectrumBuilding(ReadInputs(ReadTexts()), building); !read) {
    sway::gui::ShowOutcome(this, read);
    return;
  }
  std::optional<sway::gui::SpectrumRecord> record;
  const std::optional<WaveSelection> chosen =
      waveDialog_ ? std::optional<WaveSelection>(waveDialog_->Selection()) : std::nullopt;
  if (state_->ComputedKind && sway::HasGroundMotion(*state_->ComputedKind) &&
      !sway::gui::ChosenSinceRun(waveAtRun_, chosen)) {
    // Cac[0] is the ground at rest and the wave's k-th value is on step k; a
    // wave's run has one step of rest before its n values and one after
    // (StepCount = n + 2).
    const ExcitationKind kind = *state_->ComputedKind;
    const std::size_t steps = static_cast<std::size_t>(std::max<int>(0, state_->StepCount));
    const std::size_t rest = kind == ExcitationKind::EarthquakeWave ? std::min<std::size_t>(1, steps / 2) : 0;
    const std::span<const double> cac(state_->Cac.data() + rest, steps - 2 * rest);
    record = sway::gui::RunSpectrumRecord(kind, state_->WavePath,
                                          waveAtRun_ ? waveAtRun_->options : sway::RecordOptions{}, state_->Ts, cac);
    building.peakDisplacements = std::array<double, 2>{state_->Dis1Peak, state_->Dis2Peak};
  } else {
    record = sway::gui::ChosenWaveSpectrumRecord(this, WaveDialog().Selection());
    if (!record) return;
  }
  sway::gui::ShowSpectrumWindow(this, *record, building);
}

void MainWindow::OnExit() {
  if (!sway::gui::ConfirmProgramExit(this)) return;
  exiting_ = true;
  close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!exiting_ && !sway::gui::ConfirmProgramExit(this)) {
    event->ignore();
    return;
  }
  exiting_ = true;
  event->accept();
  QCoreApplication::quit();
}

}  // namespace duosway
