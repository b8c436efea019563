/*
 * Builds the window where the structure, the time step and the external action are typed, and
 * hands the work to a controller shared by its buttons and menu. The controller owns the session
 * with the analysis state; the window owns the controls and their captions. Typed numbers travel
 * from the line edits through ReadTexts and ReadInputs at the moment a command needs them, so the
 * boxes and the last computed state can differ. The controller has to exist before the controls
 * are built, and the controls before their signals are connected.
 */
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
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/gui/controls.h"
#include "common/gui/input_boxes.h"
#include "common/gui/main_controller.h"
#include "common/gui/menus.h"
#include "common/gui/message_box.h"
#include "common/gui/tab_order.h"
#include "common/gui/window_style.h"
#include "common/run/run_checks.h"
#include "common/text/numbers.h"
#include "duosway/picture_window.h"
#include "duosway/session.h"
#include "duosway/peak_response_building.h"

namespace duosway {
namespace {

using sway::gui::MakeButton;
using sway::gui::MakeLabel;
using sway::gui::MakeOption;

}  // namespace

MainWindow::MainWindow()
    : MainWindowBase(nullptr), inputBoxes_(kInputBoxes), texts_(*this, staticMetaObject.className()) {
  // The Japanese literal is also the key its translations are looked up by, under the class name
  // given to texts_. Editing a caption here therefore detaches its translations until they are
  // updated too.
  texts_.WindowTitle(QT_TR_NOOP("２質点系振動解析プログラム(加速度法)"));
  // Made before BuildControls, which takes the exact and compare toggles for the menu bar from it.
  controller_ = std::make_unique<sway::gui::MainController<Session, PictureWindow>>(*this, ControllerTexts());
  // ControllerTexts returns strings already translated, so the controller needs a fresh set when
  // the language changes.
  texts_.Set([this] { controller_->SetTexts(ControllerTexts()); });
  BuildControls();
  // Both boxes are created by BuildControls, so this call cannot move above it.
  controller_->SetRecordBoxes(txtTs_, txtTl_);
  ConnectHandlers();
  // Comes after the layout is filled, so that the window is fixed with all of its controls in
  // place.
  sway::gui::ApplyFixedWindowStyle(*this);
  // Another language's captions take the room they need; the same captions, the same size.
  texts_.Set([this] { sway::gui::RefitFixedWindow(*this); });
}

// Defined in this file because the headers of Session and PictureWindow are included here:
// destroying the controller needs their complete types.
MainWindow::~MainWindow() = default;

// The braces fill the nested structs by position, so the order here must follow their
// declarations. Strings in tr() come out in the language current at the call; the QStringLiteral
// ones stay the same in every language. kHistorySize is 50001, the entries for steps 0 to 50000.
sway::gui::MainWindowTexts MainWindow::ControllerTexts() const {
  return {{tr("地震波ファイル選択"), QStringLiteral("cmdYes"), kHistorySize, true},
          {QStringLiteral("cmdYes"), QStringLiteral("cmdNo"), true},
          {tr("解析終了しました。"), tr("解析終了"), tr("終了しますか？"), tr("強制終了")},
          MessageIcon::Warning,
          tr("保存先未選択"),
          tr("保存先が選択されていません。")};
}

// Refers into the controller's session, so it may be called only after the constructor has made
// controller_.
AnalysisState& MainWindow::State() { return controller_->session().Analysis(); }
sway::gui::AnimationDriver& MainWindow::Animation() { return controller_->Animation(); }

// Widgets are made with a parent, and Qt deletes them with it; the member pointers only refer to
// them. The order inside matters: the tab chain near the end looks up boxes that must have been
// made by then, and the layouts are joined to the window last.
void MainWindow::BuildControls() {
  auto* frmValue = texts_.Title(new QGroupBox(this), QT_TR_NOOP("初期設定"));
  frmValue->setObjectName(QStringLiteral("frmValue"));
  auto* values = new QGridLayout(frmValue);
  // The label starts empty and receives its caption through texts_, which keeps the source text.
  // QT_TR_NOOP only marks the literal for the translation tools and returns it unchanged, so a
  // caption passed straight to a widget would stay Japanese.
  auto label = [this](QWidget* parent, const char* name, const char* caption, Qt::Alignment alignment,
                      bool bordered = false) {
    return texts_.Text(MakeLabel(parent, name, QString(), alignment, bordered), caption);
  };
  // Each box is announced by its caption, with its story or option where captions repeat.
  auto box = [this](QWidget* parent, double Inputs::*number, const char* spoken) {
    // The pointer to a member of Inputs identifies the box: it links the line edit to its row in
    // kInputBoxes, and the same pointer finds it again for the tab order.
    QLineEdit* made = inputBoxes_.Make(parent, number);
    texts_.Name(made, spoken);
    return made;
  };
  const Qt::Alignment right = Qt::AlignRight;
  values->addWidget(label(frmValue, "lbl1", QT_TR_NOOP("一層目"), Qt::AlignHCenter, true), 0, 1);
  values->addWidget(label(frmValue, "lbl2", QT_TR_NOOP("二層目"), Qt::AlignHCenter, true), 0, 2);
  values->addWidget(label(frmValue, "lblK", QT_TR_NOOP("剛性K(kN/cm)："), right), 1, 0);
  values->addWidget(box(frmValue, &Inputs::K1, QT_TR_NOOP("剛性K(kN/cm) 一層目")), 1, 1);
  values->addWidget(box(frmValue, &Inputs::K2, QT_TR_NOOP("剛性K(kN/cm) 二層目")), 1, 2);
  values->addWidget(label(frmValue, "lblM", QT_TR_NOOP("質量(kg)："), right), 2, 0);
  values->addWidget(box(frmValue, &Inputs::M1, QT_TR_NOOP("質量(kg) 一層目")), 2, 1);
  values->addWidget(box(frmValue, &Inputs::M2, QT_TR_NOOP("質量(kg) 二層目")), 2, 2);
  // The damping ratios belong to vibration modes, not to stories, so each has a row of its own in
  // the first box column instead of sharing a row as K and M do.
  values->addWidget(label(frmValue, "lblH1", QT_TR_NOOP("1次モード減衰定数(%)："), right), 3, 0);
  values->addWidget(box(frmValue, &Inputs::H1, QT_TR_NOOP("1次モード減衰定数(%)")), 3, 1);
  values->addWidget(label(frmValue, "lblH2", QT_TR_NOOP("2次モード減衰定数(%)："), right), 4, 0);
  values->addWidget(box(frmValue, &Inputs::H2, QT_TR_NOOP("2次モード減衰定数(%)")), 4, 1);
  values->addWidget(label(frmValue, "lblTime", QT_TR_NOOP("時間設定"), Qt::AlignHCenter, true), 5, 0, 1, 3);
  values->addWidget(label(frmValue, "lblTs", QT_TR_NOOP("分割時間(s)："), right), 6, 0);
  // Kept as a member, like the duration box below, because the constructor passes both to the
  // controller.
  txtTs_ = box(frmValue, &Inputs::Ts, QT_TR_NOOP("分割時間(s)"));
  values->addWidget(txtTs_, 6, 1);
  values->addWidget(label(frmValue, "lblTl", QT_TR_NOOP("解析時間(s)："), right), 7, 0);
  txtTl_ = box(frmValue, &Inputs::Tl, QT_TR_NOOP("解析時間(s)"));
  values->addWidget(txtTl_, 7, 1);

  auto* frmForce = texts_.Title(new QGroupBox(this), QT_TR_NOOP("外力選択"));
  frmForce->setObjectName(QStringLiteral("frmForce"));
  auto* force = new QGridLayout(frmForce);
  auto option = [this](QWidget* parent, const char* name, const char* caption) {
    return texts_.Text(MakeOption(parent, name, QString()), caption);
  };
  optDis_ = option(frmForce, "optDis", QT_TR_NOOP("初期変位(cm)"));
  optVel_ = option(frmForce, "optVel", QT_TR_NOOP("初期速度(cm/s)"));
  optCycle_ = option(frmForce, "optCycle", QT_TR_NOOP("定常波(加速度)"));
  optCycleDis_ = option(frmForce, "optCycleDis", QT_TR_NOOP("定常波(変位)"));
  optSelect_ = option(frmForce, "optSelect", QT_TR_NOOP("地震波"));
  // A button group is exclusive by default: checking one option clears the others. With optCycle_
  // checked at the start, one action is chosen from the beginning.
  auto* group = new QButtonGroup(frmForce);
  for (QRadioButton* one : {optDis_, optVel_, optCycle_, optCycleDis_, optSelect_}) group->addButton(one);
  optCycle_->setChecked(true);
  actionOptions_ = {optDis_, optVel_, optCycle_, optCycleDis_, optSelect_};
  // Free vibrations: the two stories' boxes under their headings.
  force->addWidget(optDis_, 0, 0);
  force->addWidget(label(frmForce, "lbl1Dis", QT_TR_NOOP("１層目の初期変位"), Qt::AlignLeft), 0, 1);
  force->addWidget(label(frmForce, "lbl2Dis", QT_TR_NOOP("２層目の初期変位"), Qt::AlignLeft), 0, 2);
  force->addWidget(box(frmForce, &Inputs::Lng1, QT_TR_NOOP("１層目の初期変位")), 1, 1);
  force->addWidget(box(frmForce, &Inputs::Lng2, QT_TR_NOOP("２層目の初期変位")), 1, 2);
  force->addWidget(optVel_, 2, 0);
  force->addWidget(label(frmForce, "lbl1Vel", QT_TR_NOOP("１層目の初期速度"), Qt::AlignLeft), 2, 1);
  force->addWidget(label(frmForce, "lbl2Vel", QT_TR_NOOP("２層目の初期速度"), Qt::AlignLeft), 2, 2);
  force->addWidget(box(frmForce, &Inputs::Vel1, QT_TR_NOOP("１層目の初期速度")), 3, 1);
  force->addWidget(box(frmForce, &Inputs::Vel2, QT_TR_NOOP("２層目の初期速度")), 3, 2);
  // Steady waves: each box after its label, period above amplitude.
  force->addWidget(optCycle_, 4, 0);
  force->addWidget(label(frmForce, "lblOrg", QT_TR_NOOP("定常波周期(s)："), right), 4, 1);
  force->addWidget(box(frmForce, &Inputs::OrgCycle, QT_TR_NOOP("定常波(加速度) 定常波周期(s)")), 4, 2);
  force->addWidget(label(frmForce, "lblCycleMax", QT_TR_NOOP("定常波最大値(cm/s2)："), right), 5, 1);
  force->addWidget(box(frmForce, &Inputs::Max, QT_TR_NOOP("定常波(加速度) 定常波最大値(cm/s2)")), 5, 2);
  force->addWidget(optCycleDis_, 6, 0);
  force->addWidget(label(frmForce, "lblOrgDis", QT_TR_NOOP("定常波周期(s)："), right), 6, 1);
  force->addWidget(box(frmForce, &Inputs::OrgCyCleDis, QT_TR_NOOP("定常波(変位) 定常波周期(s)")), 6, 2);
  force->addWidget(label(frmForce, "lblCycleDisMax", QT_TR_NOOP("定常波最大値(cm)："), right), 7, 1);
  force->addWidget(box(frmForce, &Inputs::DisMax, QT_TR_NOOP("定常波(変位) 定常波最大値(cm)")), 7, 2);
  // This action has no boxes: its input is a record file, chosen with cmdWaveSelect_.
  force->addWidget(optSelect_, 8, 0);

  auto button = [this](const char* name, const char* caption) {
    return texts_.Text(MakeButton(this, name, QString()), caption);
  };
  cmdCycle_ = button("cmdCycle", QT_TR_NOOP("固有周期の表示"));
  // The letter after & is the Alt shortcut. W, A, C, S and X are distinct, and a translated
  // caption should keep its letters distinct as well.
  cmdWaveSelect_ = button("cmdWaveSelect", QT_TR_NOOP("地震波選択(&W)"));
  cmdStart_ = button("cmdStart", QT_TR_NOOP("解析開始(&A)"));
  cmdSaveSelect_ = button("cmdSaveSelect", QT_TR_NOOP("保存先選択(&C)"));
  cmdSave_ = button("cmdSave", QT_TR_NOOP("保存(&S)"));
  cmdExit_ = button("cmdExit", QT_TR_NOOP("終了(&X)"));
  chkPicture_ = texts_.Text(new QCheckBox(this), QT_TR_NOOP("動画表示"));
  chkPicture_->setObjectName(QStringLiteral("chkPicture"));
  chkPicture_->setChecked(true);
  // The zeros are plain text outside texts_, since they are numbers and not captions. ShowPeriods
  // overwrites them.
  lblOrgCycle1_ = MakeLabel(this, "lblOrgCycle1", QStringLiteral("0"), Qt::AlignRight, true);
  lblOrgCycle2_ = MakeLabel(this, "lblOrgCycle2", QStringLiteral("0"), Qt::AlignRight, true);
  // The periods take the width of the button column, whatever they hold: a
  // longer text is fitted to it, so no control moves when they change.
  for (QLabel* period : {lblOrgCycle1_, lblOrgCycle2_}) period->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  texts_.Name(lblOrgCycle1_, QT_TR_NOOP("一次固有周期(s)"));
  texts_.Name(lblOrgCycle2_, QT_TR_NOOP("二次固有周期(s)"));

  auto* buttons = new QVBoxLayout;
  for (QWidget* widget : std::initializer_list<QWidget*>{cmdCycle_, cmdWaveSelect_, cmdStart_, cmdSaveSelect_,
                                                         cmdSave_, cmdExit_, chkPicture_}) {
    buttons->addWidget(widget);
  }
  buttons->addWidget(label(this, "lblFirstOrgCycle", QT_TR_NOOP("一次固有周期(s)："), Qt::AlignHCenter));
  buttons->addWidget(lblOrgCycle1_);
  buttons->addWidget(label(this, "lblSecondOrgCycle", QT_TR_NOOP("二次固有周期(s)："), Qt::AlignHCenter));
  buttons->addWidget(lblOrgCycle2_);
  // The stretch takes up spare height, so the buttons and periods stay together at the top of the
  // column.
  buttons->addStretch();

  // Tab reads the frames top to bottom, then the button column.
  auto boxes = [this](std::initializer_list<double Inputs::*> numbers) {
    // Looks up existing boxes and makes none, so it can serve only after the box calls above.
    std::vector<QWidget*> found;
    for (double Inputs::*number : numbers) found.push_back(inputBoxes_.Box(number));
    return found;
  };
  // Row by row as the grid shows them: first story, then second story, before the next quantity.
  std::vector<QWidget*> before = boxes({&Inputs::K1, &Inputs::K2, &Inputs::M1, &Inputs::M2, &Inputs::H1,
                                        &Inputs::H2, &Inputs::Ts, &Inputs::Tl});
  // Each option is followed by its own boxes, so Tab goes from the initial displacement option to
  // its two boxes and then to the velocity option. The earthquake option has an empty list. A new
  // box must be added here as well as to the grid.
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
  // Passing this makes it the window's own layout; the frames and the button column are added to
  // it below as child layouts.
  auto* window = new QHBoxLayout(this);
  // New commands live in the menu bar, so no control of the window moves for them.
  window->setMenuBar(sway::gui::MakeMenuBar(this, [this] { OnSpectrum(); }, controller_->ExactToggle(),
                                                  controller_->CompareToggle()));
  controller_->FollowCompareToggle();
  window->addLayout(frames);
  window->addLayout(buttons);
}

// Runs once, after the buttons exist. A second call would connect each signal again, and one click
// would then run its handler twice.
void MainWindow::ConnectHandlers() {
  connect(cmdCycle_, &QPushButton::clicked, this, &MainWindow::OnCycle);
  connect(cmdWaveSelect_, &QPushButton::clicked, this, &MainWindow::OnWaveSelect);
  connect(cmdStart_, &QPushButton::clicked, this, &MainWindow::OnStart);
  connect(cmdSaveSelect_, &QPushButton::clicked, this, &MainWindow::OnSaveSelect);
  connect(cmdSave_, &QPushButton::clicked, this, &MainWindow::OnSave);
  connect(cmdExit_, &QPushButton::clicked, this, &MainWindow::OnExit);
  sway::gui::SetDefaultButton(*this, *cmdCycle_);
}

// Shows the periods held in the state, not ones worked out from the boxes. A failed
// ComputeNaturalPeriods leaves the state unchanged, so the earlier periods would be shown again.
void MainWindow::ShowPeriods() {
  const AnalysisState& state = State();
  sway::gui::ShowNumber(lblOrgCycle1_, QString::fromStdString(sway::FormatNumber(state.NaturalPeriod1)));
  sway::gui::ShowNumber(lblOrgCycle2_, QString::fromStdString(sway::FormatNumber(state.NaturalPeriod2)));
}

// The texts are read at the click. Boxes edited after a run therefore change the stiffness, mass
// and damping in the parameter file, while the histories remain those of the run.
void MainWindow::OnSave() { controller_->Save(ReadTexts()); }

// Works from the boxes as they stand and not from the state, so no run is needed first. If they
// cannot be read as a building, the message is shown and the controller is not called, so it does
// not receive a partly filled building.
void MainWindow::OnSpectrum() {
  sway::TwoMassBuilding building;
  if (const Outcome read = ReadSpectrumBuilding(ReadInputs(ReadTexts()), building); !read) {
    sway::gui::ShowOutcome(this, read);
    return;
  }
  controller_->Spectrum(building);
}

}  // namespace duosway
