/*
 * Builds the input window of the one-mass analysis and hands its commands to a controller, which
 * holds the session with the analysis state. The constructor makes the controller, the menu bar,
 * the two groups of inputs and the button row, then chains the Tab order through them. Handlers
 * take the typed texts from inputBoxes_ and pass them on, and results come back through State().
 * Captions and spoken names are registered with texts_, so that a change of language can set them
 * again.
 */
#include "monosway/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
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
#include <cmath>
#include <numbers>
#include <string>

#include "common/gui/controls.h"
#include "common/gui/input_boxes.h"
#include "common/gui/main_controller.h"
#include "common/gui/menus.h"
#include "common/gui/message_box.h"
#include "common/gui/tab_order.h"
#include "common/gui/window_style.h"
#include "common/gui/zoom.h"
#include "common/run/run_checks.h"
#include "common/text/numbers.h"
#include "monosway/picture_window.h"
#include "monosway/session.h"
#include "monosway/peak_response_building.h"

namespace monosway {

namespace gui = sway::gui;

namespace {

// The window's controls with their captions in the window's texts, re-set at each language change.
QLabel* MakeLabel(gui::WindowTexts& texts, QWidget* parent, const char* name, const char* caption) {
  // The label is made empty because its words come from texts, which is given the untranslated
  // caption to look up.
  return texts.Text(gui::MakeLabel(parent, name, QString()), caption);
}

QRadioButton* MakeOption(gui::WindowTexts& texts, QWidget* parent, const char* name, const char* caption) {
  return texts.Text(gui::MakeOption(parent, name, QString()), caption);
}

QPushButton* MakeButton(gui::WindowTexts& texts, QWidget* parent, const char* name, const char* caption) {
  return texts.Text(gui::MakeButton(parent, name, QString()), caption);
}

}  // namespace

// The order of construction matters: the menu bar takes toggles from the controller, and the Tab
// chain takes pointers that the group and button builders store. The class name passed to texts_
// is the context under which Qt files this class's translations.
MainWindow::MainWindow(QWidget* parent)
    : MainWindowBase(parent), inputBoxes_(kInputBoxes), texts_(*this, staticMetaObject.className()) {
  // QT_TR_NOOP only marks the literal for translation and leaves it unchanged; the translated
  // words are looked up later, in the language then current.
  texts_.WindowTitle(QT_TR_NOOP("１質点系振動解析(線形加速度法)"));
  controller_ = std::make_unique<gui::MainController<Session, PictureWindow>>(*this, ControllerTexts());
  // ControllerTexts returns strings that tr has already translated, so a change of language needs
  // a new set of them.
  texts_.Set([this] { controller_->SetTexts(ControllerTexts()); });

  auto* top = new QVBoxLayout(this);
  // New commands live in the menu bar, so no control of the window moves for them.
  top->setMenuBar(sway::gui::MakeMenuBar(this, [this] { OnSpectrum(); }, controller_->ExactToggle(),
                                                  controller_->CompareToggle()));
  controller_->FollowCompareToggle();
  auto* upper = new QHBoxLayout;
  top->addLayout(upper);
  auto* left = new QVBoxLayout;
  upper->addLayout(left);
  left->addWidget(BuildInitialSettings());
  auto* periodRow = new QHBoxLayout;
  periodRow->addWidget(MakeLabel(texts_, this, "Label6", QT_TR_NOOP("建物固有周期(s)：")));
  lblOrgCycle_ = gui::MakeLabel(this, "lblOrgCycle", QStringLiteral("0"));
  lblOrgCycle_->setFrameStyle(QFrame::Box | QFrame::Plain);
  // A fixed width (pixels at 100 %), whatever the period holds: a longer text is fitted
  // to it, so no control moves when it changes.
  gui::FixWidthAt(*lblOrgCycle_, 140);
  // The label shows a bare number, so it is given a name of its own for screen readers.
  texts_.Name(lblOrgCycle_, QT_TR_NOOP("建物固有周期(s)"));
  periodRow->addWidget(lblOrgCycle_);
  left->addLayout(periodRow);
  chkPicture_ = texts_.Text(new QCheckBox(this), QT_TR_NOOP("動画表示"));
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
  // Each option is followed by the controls of its own action: optOrgCycle_, for example, leads to
  // its period and then its amplitude. Controls are found by the Inputs member they fill, so all
  // of them must have been made by now.
  gui::ChainTabOrder({box(&Inputs::K), box(&Inputs::W), box(&Inputs::H), box(&Inputs::Ts), box(&Inputs::Tl),
                      chkPicture_},
                     {{optDis_, {box(&Inputs::FirstDis)}},
                      {optVel_, {box(&Inputs::FirstVel)}},
                      {optOrgCycle_, {box(&Inputs::OrgCycle), box(&Inputs::CacMax)}},
                      {optOrgCycleDis_, {box(&Inputs::OrgCycleDis), box(&Inputs::DisMax)}},
                      {optSelect_, {cmdWave_}}},
                     {cmdCycle_, cmdStart_, cmdSelect_, cmdSave_, cmdExit_});

  // Both pointers are null until BuildInitialSettings has run, so this call has to stay after it.
  controller_->SetRecordBoxes(txtTs_, txtTl_);
  gui::ApplyFixedWindowStyle(*this);
  // Another language's captions take the room they need; the same captions, the same size.
  texts_.Set([this] { gui::RefitFixedWindow(*this); });
  txtK_->setFocus();
}

// Defaulted here, where PictureWindow is a complete type; the header only forward-declares it.
MainWindow::~MainWindow() = default;

gui::MainWindowTexts MainWindow::ControllerTexts() const {
  // The braces fill the structure by position. Two strings swapped here would still compile and
  // show up in the wrong dialog or message, so keep the order when adding a text.
  return {{tr("入力波選択"), QStringLiteral("cmdOK"), kHistorySize, false},
          {QStringLiteral("Command1"), QStringLiteral("Command2"), false},
          {tr("終了しました。"), tr("解析終了"), tr("終了します。"), tr("強制終了")},
          MessageIcon::Information,
          tr("データの保存"),
          tr("保存先が選択されていません")};
}

// Refers to the session's own state through controller_, so it can be called only once the
// constructor has made the controller.
const AnalysisState& MainWindow::State() const { return controller_->session().Analysis(); }

QGroupBox* MainWindow::BuildInitialSettings() {
  auto* frame = texts_.Title(new QGroupBox(this), QT_TR_NOOP("初期設定"));
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* grid = new QGridLayout(frame);
  struct Row {
    const char* label;
    const char* caption;
    double Inputs::*number;
  };
  // The order of this table is the order of the grid rows. The member pointer ties a row to its
  // entry in kInputBoxes, so the caption and the box stay paired when rows are moved.
  static constexpr Row kRows[] = {
      {"lblK", QT_TR_NOOP("剛性(kN/㎝)："), &Inputs::K},   {"lblM", QT_TR_NOOP("質量(kg)："), &Inputs::W},
      {"lblH", QT_TR_NOOP("減衰定数(%)："), &Inputs::H},  {"lblTs", QT_TR_NOOP("分割時間(s)："), &Inputs::Ts},
      {"lblTl", QT_TR_NOOP("解析時間(s)："), &Inputs::Tl},
  };
  int row = 0;
  for (const Row& r : kRows) {
    QLabel* caption = MakeLabel(texts_, frame, r.label, r.caption);
    grid->addWidget(caption, row, 0);
    QLineEdit* box = inputBoxes_.Make(frame, r.number);
    // The spoken name is derived from the caption's current text, so it is registered after
    // MakeLabel has registered the caption itself. In the other order the box could be named after
    // the previous language's words.
    texts_.Set([box, caption] { box->setAccessibleName(gui::SpokenCaption(caption->text())); });
    grid->addWidget(box, row, 1);
    ++row;
  }
  // These boxes are also needed one by one, for the focus and for SetRecordBoxes, and can be
  // looked up only after the loop has made them.
  txtK_ = inputBoxes_.Box(&Inputs::K);
  txtTs_ = inputBoxes_.Box(&Inputs::Ts);
  txtTl_ = inputBoxes_.Box(&Inputs::Tl);
  return frame;
}

QGroupBox* MainWindow::BuildExcitationChoice() {
  auto* frame = texts_.Title(new QGroupBox(this), QT_TR_NOOP("外力選択"));
  frame->setObjectName(QStringLiteral("Frame2"));
  auto* grid = new QGridLayout(frame);
  // Each box is announced by the caption of its row, an option's or a label's.
  const auto addBox = [&](double Inputs::*number, int row) {
    QLineEdit* box = inputBoxes_.Make(frame, number);
    // Column 0 of the row must be filled before addBox is called: for an empty cell itemAtPosition
    // returns null, which would be dereferenced here.
    const QWidget* caption = grid->itemAtPosition(row, 0)->widget();
    // The cast yields null in rows 3 and 5, whose captions are labels, and the callback then
    // treats the caption as a QLabel. A caption of another widget type would make that static_cast
    // invalid.
    const auto* option = qobject_cast<const QRadioButton*>(caption);
    texts_.Set([box, caption, option] {
      box->setAccessibleName(gui::SpokenCaption(option ? option->text() : static_cast<const QLabel*>(caption)->text()));
    });
    grid->addWidget(box, row, 1);
  };
  optDis_ = MakeOption(texts_, frame, "optDis", QT_TR_NOOP("初期変位(㎝)"));
  grid->addWidget(optDis_, 0, 0);
  addBox(&Inputs::FirstDis, 0);
  optVel_ = MakeOption(texts_, frame, "optVel", QT_TR_NOOP("初期速度(㎝/s)"));
  grid->addWidget(optVel_, 1, 0);
  addBox(&Inputs::FirstVel, 1);
  optOrgCycle_ = MakeOption(texts_, frame, "optOrgCycle", QT_TR_NOOP("定常波(加速度)固有周期(s)"));
  grid->addWidget(optOrgCycle_, 2, 0);
  addBox(&Inputs::OrgCycle, 2);
  // A label instead of an option, because this amplitude belongs to the steady acceleration chosen
  // in the row above; row 5 does the same for the steady displacement.
  grid->addWidget(MakeLabel(texts_, frame, "lblSinMax", QT_TR_NOOP("定常波最大値(cm/s2)：")), 3, 0);
  addBox(&Inputs::CacMax, 3);
  optOrgCycleDis_ = MakeOption(texts_, frame, "optOrgCycleDis", QT_TR_NOOP("定常波(変位)固有周期(s)"));
  grid->addWidget(optOrgCycleDis_, 4, 0);
  addBox(&Inputs::OrgCycleDis, 4);
  grid->addWidget(MakeLabel(texts_, frame, "lblDisMax", QT_TR_NOOP("定常波最大値(cm)：")), 5, 0);
  addBox(&Inputs::DisMax, 5);
  optSelect_ = MakeOption(texts_, frame, "optSelect", QT_TR_NOOP("地震波"));
  grid->addWidget(optSelect_, 6, 0);
  cmdWave_ = MakeButton(texts_, frame, "cmdWave", QT_TR_NOOP("地震波選択"));
  grid->addWidget(cmdWave_, 6, 1);
  // Radio buttons with the same parent exclude one another in Qt, and a click cannot clear the
  // checked one. Checking one here means an action is selected from the start.
  optOrgCycle_->setChecked(true);
  actionOptions_ = {optDis_, optVel_, optOrgCycle_, optOrgCycleDis_, optSelect_};
  connect(cmdWave_, &QPushButton::clicked, this, &MainWindow::OnWaveSelect);
  return frame;
}

void MainWindow::BuildButtonRow() {
  cmdCycle_ = MakeButton(texts_, this, "cmdCycle", QT_TR_NOOP("固有周期の表示"));
  // Enter in a box or on an option presses it; a focused button takes Enter itself.
  gui::SetDefaultButton(*this, *cmdCycle_);
  // The letter after the ampersand becomes the Alt shortcut. This row uses A, C, S and X, so a new
  // caption or a translation should keep the letters distinct.
  cmdStart_ = MakeButton(texts_, this, "cmdStart", QT_TR_NOOP("解析開始(&A)"));
  cmdSelect_ = MakeButton(texts_, this, "cmdSelect", QT_TR_NOOP("保存先選択(&C)"));
  cmdSave_ = MakeButton(texts_, this, "cmdSave", QT_TR_NOOP("保存(&S)"));
  cmdExit_ = MakeButton(texts_, this, "cmdExit", QT_TR_NOOP("終了(&X)"));
  connect(cmdCycle_, &QPushButton::clicked, this, &MainWindow::OnCycle);
  connect(cmdStart_, &QPushButton::clicked, this, &MainWindow::OnStart);
  connect(cmdSelect_, &QPushButton::clicked, this, &MainWindow::OnSaveSelect);
  connect(cmdSave_, &QPushButton::clicked, this, &MainWindow::OnSave);
  connect(cmdExit_, &QPushButton::clicked, this, &MainWindow::OnExit);
}

void MainWindow::ShowPeriods() {
  // Shows the period held in the state, not one worked out from the boxes, so a stiffness typed
  // since the last calculation has no effect here.
  gui::ShowNumber(lblOrgCycle_, QString::fromStdString(sway::FormatNumber(State().NaturalPeriod)));
}

// Works from what is typed now and needs no run beforehand. If the numbers give no building, the
// reason is shown and the spectrum is not opened.
void MainWindow::OnSpectrum() {
  sway::OneMassBuilding building;
  if (const Outcome read = ReadSpectrumBuilding(ReadInputs(ReadTexts()), building); !read) {
    gui::ShowOutcome(this, read);
    return;
  }
  controller_->Spectrum(building);
}

void MainWindow::OnSave() {
  // Focus returns to the stiffness box only when Save reports true; otherwise it is left where it
  // is.
  if (controller_->Save(ReadTexts())) txtK_->setFocus();
}

}  // namespace monosway
