/*
 * Drives the one-mass main window through its own controls and checks what a user would meet, from
 * start-up texts and tab order to runs, saving, the spectrum and the graph overlays. A test fills
 * boxes, clicks a button, then compares the window's State(), the texts on its controls and the
 * recorded message requests. Message boxes and beeps go to handlers installed before the window is
 * built, so a scripted answer comes back without a person. The display goes away once a run has
 * ended, so its contents are sampled in a hook that runs while the end message is being answered.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <numbers>
#include <span>
#include <vector>

#include "common/gui/controls.h"
#include "common/gui/language.h"
#include "common/gui/message_box.h"
#include "common/gui/peak_response_chart.h"
#include "common/gui/peak_response_window.h"
#include "common/gui/picture_box.h"
#include "common/display/plot_geometry.h"
#include "common/text/numbers.h"
#include "common/peak_response/peak_response.h"
#include "monosway/main_window.h"
#include "monosway/picture_window.h"
#include "support/control_geometry.h"
#include "support/current_folder.h"
#include "support/keyboard_walk.h"
#include "support/qt_tolerance.h"
#include "support/sample_records.h"

using sway::gui::MessageAnswer;
using sway::gui::MessageButtons;
using sway::gui::MessageRequest;

namespace {

// Besides being compared, this text tells the hooks when to look at the display: they act on the
// end message and let others pass. It matches only while the program speaks Japanese.
const QString kEndText = QStringLiteral("終了しました。");
const QString kStopText = QStringLiteral("終了します。");

// Searches the application's top-level widgets by object name, so the caller needs no pointer from
// the main window. The result is null when nothing matches, and with visibleOnly a hidden window
// counts as no match.
QWidget* FindWindow(const QString& name, bool visibleOnly) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == name && (!visibleOnly || widget->isVisible())) return widget;
  return nullptr;
}

QWidget* ShownDisplay() { return FindWindow(QStringLiteral("frmPicture"), true); }
// Gone means destroyed, not hidden: the search takes hidden windows too, so a display that was
// merely hidden still fails. Tests that had a display open poll this with QTRY_VERIFY instead of
// expecting it at once.
bool DisplayGone() { return FindWindow(QStringLiteral("frmPicture"), false) == nullptr; }

// Counts visible top-level windows of whatever name. A result of 1 shows that the main window gave
// way to the display or a dialog, or came back alone.
int VisibleWindows() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  return static_cast<int>(std::count_if(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); }));
}

QString TextOf(QWidget* window, const char* name) {
  QWidget* control = window->findChild<QWidget*>(QLatin1String(name));
  // An unknown name gives a text that no control shows, so the comparison fails with the name in
  // its output instead of the test crashing on a null pointer.
  if (!control) return QStringLiteral("<missing %1>").arg(QLatin1String(name));
  // A number box shows its number rounded to fit; its full text is the one to compare.
  const QString number = sway::gui::NumberText(control);
  // A null number marks a control that is not a number box; labels, buttons and plain line edits
  // are then read through their Qt "text" property.
  return number.isNull() ? control->property("text").toString() : number;
}

// One pixel of exactly this colour is enough. A blended shade along a smoothed line does not
// match, so callers pass the pure colour of what they look for.
bool HasColour(const QImage& image, QColor colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == colour) return true;
  return false;
}

}  // namespace

// Qt Test calls init() and cleanup() around each test function and each of its data rows, so a row
// starts from a new window with default inputs. A slot ending in _data fills the rows that the
// slot of the same name fetches.
class MonoWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void startsWithTheDefaults_data();
  void startsWithTheDefaults();
  void startsWithTheDefaultChoices();
  void enterComputesTheNaturalPeriod();
  void exitAnsweredNoChangesNothing();
  void failingPeriodKeepsTheLabel();
  void periodMovesNoControl_data();
  void periodMovesNoControl();
  void tabFollowsReadingOrder_data();
  void tabFollowsReadingOrder();
  void boxesAreAnnouncedByTheirCaptions();
  void failingRunKeepsTheEarlierResults();
  void runWithoutAnimationSaysItHasEnded();
  void runTakesTheCheckedAction_data();
  void runTakesTheCheckedAction();
  void earthquakeWithoutWaveFileIsRefused();
  void recordChosenInTheDialogRuns();
  void animationPlaysToItsEnd();
  void steadyDisplacementRetitlesTheInput();
  void forceStop_data();
  void forceStop();
  void forceStopAnsweredAfterTheEnd();
  void closeControlStopsTheAnimation();
  void singleStepRunEndsAtOnce();
  void saveWithoutDestination();
  void saveMovesTheFocusToStiffness();
  void spectrumOfTheChosenWaveThenOfTheRun();
  void exactOverlay_data();
  void exactOverlay();
  void stabilityQuestion_data();
  void stabilityQuestion();
  void earlierRunDrawnBehind_data();
  void earlierRunDrawnBehind();

 private:
  // Looks the control up by object name and type, and gives null if either does not fit. SetText
  // and Click use the result directly, so their names must belong to a line edit and a push button
  // of the main window.
  template <typename Control>
  Control* Child(const char* name) const {
    return window_->findChild<Control*>(QLatin1String(name));
  }
  QTimer* Timer() const { return Child<QTimer>("Timer1"); }
  // Replaces the whole text without key events, so a reaction to Return has to be provoked with
  // QTest::keyClick instead.
  void SetText(const char* box, const QString& text) { Child<QLineEdit>(box)->setText(text); }
  // click() emits the signal before it returns, which lets tests check messages and state on the
  // next line. It does nothing on a disabled button.
  void Click(const char* button) { Child<QPushButton>(button)->click(); }
  // Counts end messages among all that were recorded. The handler records a request before it
  // calls the hook, so inside the hook the message being answered is already included.
  int Ends() const {
    return static_cast<int>(std::count_if(messages_.begin(), messages_.end(),
                                          [](const MessageRequest& m) { return m.text == kEndText; }));
  }

  std::unique_ptr<monosway::MainWindow> window_;
  // Requests in the order they were raised, including one raised while an earlier one is still
  // waiting for its answer.
  std::vector<MessageRequest> messages_;
  // Used for requests that offer a choice; a box with nothing but OK is answered with Ok whatever
  // this holds. Set it before the click that raises the question.
  MessageAnswer answer_ = MessageAnswer::No;
  // Runs while the box would be open on the screen, before the answer is given. Hooks capture
  // locals of their test by reference, so init() drops the previous one.
  std::function<void(const MessageRequest&)> onMessage_;
  int beeps_ = 0;
};

// Resets what the previous row left behind, then installs the handlers, and builds the window last
// so that anything it says while being built is recorded too.
void MonoWindowTest::init() {
  messages_.clear();
  answer_ = MessageAnswer::No;
  onMessage_ = nullptr;
  beeps_ = 0;
  sway::gui::SetMessageHandler([this](const MessageRequest& request) {
    messages_.push_back(request);
    // Called after recording and before answer_ is read, so a hook may wait, run the event loop or
    // choose the answer.
    if (onMessage_) onMessage_(request);
    return request.buttons == MessageButtons::Ok ? MessageAnswer::Ok : answer_;
  });
  sway::gui::SetBeepHandler([this] { ++beeps_; });
  window_ = std::make_unique<monosway::MainWindow>();
  window_->show();
}

// Destroys the window while the handlers are still in place, so a message raised on the way out is
// recorded and opens no real box. Waiting for the display keeps it from being found by the next
// test's window search.
void MonoWindowTest::cleanup() {
  window_.reset();
  QTRY_VERIFY(DisplayGone());
  sway::gui::SetMessageHandler(nullptr);
  sway::gui::SetBeepHandler(nullptr);
}

void MonoWindowTest::startsWithTheDefaults_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("text");
  const char* const rows[][2] = {
      {"txtK", "300"},          {"txtW", "100000"},         {"txtH", "2"},
      {"txtTs", "0.01"},        {"txtTl", "10"},            {"txtFirstDis", "5"},
      {"txtFirstVel", "30"},    {"txtOrgCycle", "1"},       {"txtCacMax", "300"},
      {"txtOrgCycleDis", "1"},  {"txtDisMax", "1"},         {"lblOrgCycle", "0"},
      {"lblK", "剛性(kN/㎝)："}, {"optDis", "初期変位(㎝)"}, {"optVel", "初期速度(㎝/s)"},
      {"lblSinMax", "定常波最大値(cm/s2)："}, {"lblDisMax", "定常波最大値(cm)："},
      {"cmdCycle", "固有周期の表示"}, {"cmdStart", "解析開始(&A)"}, {"cmdExit", "終了(&X)"},
  };
  // Names the row after its control, so a failure points at the box or label. The texts are UTF-8
  // in the source, hence fromUtf8 for the Japanese captions.
  for (const auto& row : rows) QTest::addRow("%s", row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
}

void MonoWindowTest::startsWithTheDefaults() {
  QFETCH(QString, control);
  QFETCH(QString, text);
  QCOMPARE(TextOf(window_.get(), control.toLatin1().constData()), text);
}

void MonoWindowTest::startsWithTheDefaultChoices() {
  QCOMPARE(window_->windowTitle(), QStringLiteral("１質点系振動解析(線形加速度法)"));
  QVERIFY(Child<QRadioButton>("optOrgCycle")->isChecked());
  QVERIFY(Child<QCheckBox>("chkPicture")->isChecked());
  QVERIFY(Child<QLineEdit>("txtK")->alignment() & Qt::AlignRight);
  // Zero steps stands for a window that has not run yet. stabilityQuestion relies on this to tell
  // a refused run from one that was carried out.
  QCOMPARE(window_->State().StepCount, 0);
  QVERIFY(!Timer()->isActive());
}

// Return in the stiffness box has the same effect as the period button. With K = 300 kN/cm, M = 1
// kN s^2/cm and h = 0.02 the damped period is 2 pi x 0.057735 / 0.9998 = 0.36283 s.
void MonoWindowTest::enterComputesTheNaturalPeriod() {
  QTest::keyClick(Child<QLineEdit>("txtK"), Qt::Key_Return);
  const double period = window_->State().NaturalPeriod;
  // 2 pi is cut to 14 digits here, which moves the result by about 1e-14 s, well inside the
  // tolerance of 1e-12.
  SWAY_COMPARE_NEAR(period, 6.2831853071794 * std::sqrt(1.0 / 300.0) / std::sqrt(1.0 - 0.02 * 0.02), 1e-12);
  QCOMPARE(TextOf(window_.get(), "lblOrgCycle"), QString::fromStdString(sway::FormatNumber(period)));
  QVERIFY(messages_.empty());
}

// The stiffness is changed first so that a reset of the inputs would show. The question is asked
// twice, by the button and by the window frame, and No must leave the window open both times.
void MonoWindowTest::exitAnsweredNoChangesNothing() {
  SetText("txtK", QStringLiteral("250"));
  answer_ = MessageAnswer::No;
  Click("cmdExit");
  QCOMPARE(messages_.size(), std::size_t{1});
  QCOMPARE(messages_[0].text, QStringLiteral("終了しますか？"));
  QCOMPARE(messages_[0].title, QStringLiteral("プログラムの終了"));
  QCOMPARE(messages_[0].icon, MessageIcon::Question);
  QCOMPARE(messages_[0].buttons, MessageButtons::YesNo);
  // Declining is what beeps: in forceStop a No also gives one beep and a Yes gives none.
  QCOMPARE(beeps_, 1);

  // The window frame's close asks the same question.
  window_->close();
  QCOMPARE(messages_.size(), std::size_t{2});
  QCOMPARE(messages_[1].text, QStringLiteral("終了しますか？"));
  QCOMPARE(beeps_, 2);
  QVERIFY(window_->isVisible());
  QCOMPARE(TextOf(window_.get(), "txtK"), QStringLiteral("250"));
  // Still the start-up text, since retyping the stiffness alone does not compute a period.
  QCOMPARE(TextOf(window_.get(), "lblOrgCycle"), QStringLiteral("0"));
}

// The rows give periods of very different written length: 0.36283... with all its digits, about
// 6.3e-15 s for the huge stiffness, and about 2e28 s for 1e25 kN s^2/cm on 1e-30 kN/cm.
void MonoWindowTest::periodMovesNoControl_data() {
  QTest::addColumn<QString>("stiffness");  // kN/cm
  QTest::addColumn<QString>("mass");       // kg
  QTest::addRow("15 digits") << QStringLiteral("300") << QStringLiteral("100000");
  QTest::addRow("tiny, exponent") << QStringLiteral("1e30") << QStringLiteral("100000");
  QTest::addRow("huge, exponent") << QStringLiteral("1e-30") << QStringLiteral("1e30");
}

// The window starts with the short "0"; the period of each row must move nothing.
void MonoWindowTest::periodMovesNoControl() {
  QFETCH(QString, stiffness);
  QFETCH(QString, mass);
  // The geometry is taken once the window is on the screen. Taken earlier, it could still change
  // with the first layout and the comparison would blame the period label.
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  const QMap<QString, QRect> before = sway::gui::testing::ControlGeometry(*window_);
  SetText("txtK", stiffness);
  SetText("txtW", mass);
  Click("cmdCycle");
  QVERIFY(messages_.empty());
  const double period = window_->State().NaturalPeriod;
  QCOMPARE(TextOf(window_.get(), "lblOrgCycle"), QString::fromStdString(sway::FormatNumber(period)));
  QCOMPARE(sway::gui::testing::ControlGeometry(*window_), before);
  // What the label shows reads as the period, to the digits that fit.
  QVERIFY(std::abs(Child<QLabel>("lblOrgCycle")->text().toDouble() - period) <= 1e-3 * period);
}

// Of the external-action radio buttons only the checked one is a tab stop, and it sits at its own
// place in reading order. So optVel comes between the two initial-value boxes, while optSelect
// comes just before cmdWave.
void MonoWindowTest::tabFollowsReadingOrder_data() {
  QTest::addColumn<QString>("option");
  QTest::addColumn<QString>("actions");  // the external-action frame's stops
  QTest::addRow("steady acceleration") << QStringLiteral("optOrgCycle")
      << QStringLiteral("txtFirstDis txtFirstVel optOrgCycle txtOrgCycle txtCacMax txtOrgCycleDis txtDisMax cmdWave");
  QTest::addRow("initial velocity") << QStringLiteral("optVel")
      << QStringLiteral("txtFirstDis optVel txtFirstVel txtOrgCycle txtCacMax txtOrgCycleDis txtDisMax cmdWave");
  QTest::addRow("earthquake") << QStringLiteral("optSelect")
      << QStringLiteral("txtFirstDis txtFirstVel txtOrgCycle txtCacMax txtOrgCycleDis txtDisMax optSelect cmdWave");
}

void MonoWindowTest::tabFollowsReadingOrder() {
  QFETCH(QString, option);
  QFETCH(QString, actions);
  // Checked directly rather than by a click, as only the resulting tab order matters here.
  Child<QRadioButton>(option.toLatin1().constData())->setChecked(true);
  // The stops before and after the frame are the same for each row; only the middle part comes
  // from the data.
  const QString chain = QStringLiteral("txtK txtW txtH txtTs txtTl chkPicture ") + actions +
                        QStringLiteral(" cmdCycle cmdStart cmdSelect cmdSave cmdExit");
  QCOMPARE(sway::gui::testing::TabChain(*window_, *Child<QWidget>("txtK")).join(QLatin1Char(' ')), chain);
}

// The spoken name is the caption without its closing colon: the label reads 剛性(kN/㎝)： and the box
// is announced as 剛性(kN/㎝). The minus-peak box joins its quantity with the column heading, since
// the heading alone would fit several boxes.
void MonoWindowTest::boxesAreAnnouncedByTheirCaptions() {
  const QMap<QString, QString> main = sway::gui::testing::SpokenBoxNames(*window_);
  QCOMPARE(main.value(QStringLiteral("txtK")), QStringLiteral("剛性(kN/㎝)"));
  QCOMPARE(main.value(QStringLiteral("txtFirstVel")), QStringLiteral("初期速度(㎝/s)"));
  QCOMPARE(main.value(QStringLiteral("txtDisMax")), QStringLiteral("定常波最大値(cm)"));
  // Built directly and never shown; the names can be read without a run.
  monosway::PictureWindow display;
  const QMap<QString, QString> shown = sway::gui::testing::SpokenBoxNames(display);
  QCOMPARE(shown.value(QStringLiteral("txtAccMin")), QStringLiteral("応答加速度 ﾏｲﾅｽ最大値"));
  QCOMPARE(shown.value(QStringLiteral("txtVel")), QStringLiteral("応答速度(cm/s)"));
  QCOMPARE(shown.value(QStringLiteral("txtCycle")), QStringLiteral("建物固有周期(s)"));
  for (const QMap<QString, QString>& names : {main, shown}) {
    QStringList seen = names.values();
    seen.removeDuplicates();
    QCOMPARE(seen.size(), names.size());  // no two boxes share a name
    QVERIFY(!seen.contains(QString()));
  }
  // A radio button carries its own text, so it is asked for its name itself instead of through the
  // box captions.
  QAccessibleInterface* option = QAccessible::queryAccessibleInterface(Child<QWidget>("optDis"));
  QCOMPARE(option->text(QAccessible::Name), QStringLiteral("初期変位(㎝)"));
}

// A period is computed first so that the label no longer holds its start-up "0"; otherwise a label
// that was kept and one that was reset would look the same.
void MonoWindowTest::failingPeriodKeepsTheLabel() {
  Click("cmdCycle");
  const QString shown = TextOf(window_.get(), "lblOrgCycle");
  QVERIFY(shown != QStringLiteral("0"));
  SetText("txtK", QStringLiteral("0"));
  Click("cmdCycle");
  QCOMPARE(messages_.size(), std::size_t{1});
  QCOMPARE(messages_[0].icon, MessageIcon::Warning);
  QVERIFY(!messages_[0].text.isEmpty());
  QCOMPARE(TextOf(window_.get(), "lblOrgCycle"), shown);
  // The state keeps the stiffness of the last successful calculation, not the 0 typed in the box,
  // so the inputs in State() still belong to the period shown.
  QCOMPARE(window_->State().K, 300.0);
}

// The first run leaves 1 / 0.01 + 2 = 102 steps to compare against. The second must fail before it
// touches them, hides the main window or opens a display.
void MonoWindowTest::failingRunKeepsTheEarlierResults() {
  Child<QCheckBox>("chkPicture")->setChecked(false);
  SetText("txtTl", QStringLiteral("1"));
  Click("cmdStart");
  QCOMPARE(window_->State().StepCount, 102);
  const double dis50 = window_->State().Dis[50];
  // Drops the first run's end message, so the single message counted below is the failure.
  messages_.clear();

  Child<QCheckBox>("chkPicture")->setChecked(true);
  // At 100 % damping the divisor sqrt(1 - h^2) of the period becomes 0, so there is no natural
  // period and the run cannot start.
  SetText("txtH", QStringLiteral("100"));
  Click("cmdStart");
  QCOMPARE(messages_.size(), std::size_t{1});
  QCOMPARE(messages_[0].icon, MessageIcon::Warning);
  QCOMPARE(window_->State().StepCount, 102);
  QCOMPARE(window_->State().Dis[50], dis50);
  QVERIFY(window_->isVisible());
  QVERIFY(!Timer()->isActive());
  QVERIFY(DisplayGone());
}

// With the animation off the end message comes within the click itself, so no waiting is needed.
// The defaults give 10 / 0.01 + 2 = 1002 steps, and the run also fills in the period label.
void MonoWindowTest::runWithoutAnimationSaysItHasEnded() {
  Child<QCheckBox>("chkPicture")->setChecked(false);
  Click("cmdStart");
  QCOMPARE(messages_.size(), std::size_t{1});
  QCOMPARE(messages_[0].text, kEndText);
  QCOMPARE(messages_[0].title, QStringLiteral("解析終了"));
  QCOMPARE(messages_[0].icon, MessageIcon::Information);
  QCOMPARE(window_->State().StepCount, 1002);
  QCOMPARE(TextOf(window_.get(), "lblOrgCycle"),
           QString::fromStdString(sway::FormatNumber(window_->State().NaturalPeriod)));
  QVERIFY(window_->isVisible());
  QVERIFY(!Timer()->isActive());
  QVERIFY(DisplayGone());
}

void MonoWindowTest::runTakesTheCheckedAction_data() {
  QTest::addColumn<QString>("option");
  QTest::addColumn<int>("kind");
  // The kind travels as an int, since a column of the enum's own type would need it declared to
  // Qt's type system; the test casts it back.
  QTest::addRow("initial displacement") << QStringLiteral("optDis") << static_cast<int>(sway::ExcitationKind::InitialDisplacement);
  QTest::addRow("initial velocity") << QStringLiteral("optVel") << static_cast<int>(sway::ExcitationKind::InitialVelocity);
  QTest::addRow("steady acceleration") << QStringLiteral("optOrgCycle") << static_cast<int>(sway::ExcitationKind::SteadyAcceleration);
  QTest::addRow("steady displacement") << QStringLiteral("optOrgCycleDis") << static_cast<int>(sway::ExcitationKind::SteadyDisplacement);
}

void MonoWindowTest::runTakesTheCheckedAction() {
  QFETCH(QString, option);
  QFETCH(int, kind);
  Child<QRadioButton>(option.toLatin1().constData())->click();
  Child<QCheckBox>("chkPicture")->setChecked(false);
  Click("cmdStart");
  QVERIFY(window_->State().ComputedKind == static_cast<sway::ExcitationKind>(kind));
}

// The stiffness is changed to 400 so that the period computed on the way, 2 pi x 0.05 / 0.9998 =
// 0.31422 s, differs from that of the defaults. The refusal concerns the run, not the period.
void MonoWindowTest::earthquakeWithoutWaveFileIsRefused() {
  Child<QRadioButton>("optSelect")->setChecked(true);
  SetText("txtK", QStringLiteral("400"));
  Click("cmdStart");
  QCOMPARE(messages_.size(), std::size_t{1});
  QCOMPARE(messages_[0].text, QStringLiteral("地震波ファイルが選択されていません。"));
  QCOMPARE(messages_[0].title, QStringLiteral("解析不能"));
  QCOMPARE(messages_[0].icon, MessageIcon::Information);
  // The period of the new stiffness is shown all the same.
  SWAY_COMPARE_NEAR(window_->State().NaturalPeriod, 6.2831853071794 * std::sqrt(1.0 / 400.0) / std::sqrt(1.0 - 0.0004),
                    1e-12);
  QCOMPARE(TextOf(window_.get(), "lblOrgCycle"),
           QString::fromStdString(sway::FormatNumber(window_->State().NaturalPeriod)));
  QVERIFY(window_->isVisible());
  QCOMPARE(VisibleWindows(), 1);
  QVERIFY(!Timer()->isActive());
}

// A network's record chosen in the dialog at twice its size: the run's ground
// is the one the dialog read, at the record's own time step.
void MonoWindowTest::recordChosenInTheDialogRuns() {
  QTemporaryDir folder;
  QVERIFY(folder.isValid() && sway::testing::WriteKnetRecord(folder.path().toStdString()));
  const sway::gui::testing::CurrentFolder current(folder.path());  // the wave dialog opens on the current folder

  Click("cmdWave");
  QWidget* dialog = FindWindow(QStringLiteral("frmWaveSelect"), true);
  QVERIFY(dialog);
  dialog->findChild<QLineEdit*>(QStringLiteral("txtFileName"))->setText(QString::fromLatin1(sway::testing::kKnetFileName));
  dialog->findChild<QLineEdit*>(QStringLiteral("txtScale"))->setText(QStringLiteral("2"));
  dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  QTRY_VERIFY(window_->isVisible());  // once the dialog's worker thread has read the record
  // The dialog has passed the record's step and length on to the main window's boxes; the run
  // below uses them as they stand.
  QCOMPARE(TextOf(window_.get(), "txtTs"), QStringLiteral("0.01"));
  QCOMPARE(TextOf(window_.get(), "txtTl"), QStringLiteral("0.1"));

  Child<QRadioButton>("optSelect")->setChecked(true);
  Child<QCheckBox>("chkPicture")->setChecked(false);
  Click("cmdStart");
  // Counts end messages alone, so anything the dialog may have said while reading the record does
  // not disturb the check.
  QCOMPARE(Ends(), 1);
  const monosway::AnalysisState& state = window_->State();
  QCOMPARE(state.Ts, 0.01);
  // The scale of 2 reaches both the reported peak and the sample it comes from; checking the
  // sample by its index also catches a record shifted by a step.
  QCOMPARE(state.CacPeak, 2.0 * sway::testing::kKnetPeakGal);
  QCOMPARE(state.Cac[sway::testing::kKnetPeakSample], 2.0 * sway::testing::kKnetPeakGal);
}

// Three moments are looked at: the first tick, the end message and the time after it. The values
// are stored in locals and compared afterwards, because the display is gone by then and a failed
// check inside a lambda would not leave the test.
void MonoWindowTest::animationPlaysToItsEnd() {
  SetText("txtTl", QStringLiteral("0.1"));  // 12 steps: ticks for steps 0 to 10
  int ticks = 0;
  QString firstTime;
  int windowsAtFirstTick = 0;
  const QMetaObject::Connection seen = connect(Timer(), &QTimer::timeout, this, [&] {
    // Every tick is counted, but the display is read at the first one alone, where the time must
    // still be 0.
    if (++ticks > 1 || !ShownDisplay()) return;
    firstTime = TextOf(ShownDisplay(), "txtTime");
    windowsAtFirstTick = VisibleWindows();
  });
  struct AtEnd {
    QString time, cycle;
    std::vector<double> peaks;
    QImage dis;
    bool mainHidden = false;
    bool peaksReadOnly = false;
  } atEnd;
  // The end message is raised with the display still open and the main window still hidden, so
  // this is the last chance to read the peaks and the graph.
  onMessage_ = [&](const MessageRequest& request) {
    QWidget* display = ShownDisplay();
    if (request.text != kEndText || !display) return;
    atEnd.time = TextOf(display, "txtTime");
    atEnd.cycle = sway::gui::NumberText(display->findChild<QWidget*>(QStringLiteral("txtCycle")));
    // Maximum and minimum alternate, quantity by quantity, so entry 2q is the maximum and 2q + 1
    // the minimum of history q in the check below. Keep both lists in the same order.
    for (const char* box :
         {"txtCacMax", "txtCacMin", "txtAccMax", "txtAccMin", "txtVelMax", "txtVelMin", "txtDisMax", "txtDisMin"})
      atEnd.peaks.push_back(sway::ParseNumber(TextOf(display, box).toStdString()));
    const QList<QLineEdit*> boxes = display->findChildren<QLineEdit*>(QRegularExpression(QStringLiteral("Max$|Min$")));
    // The count of 8 guards the check: all_of is true for an empty list, so renamed boxes would
    // otherwise pass unnoticed.
    atEnd.peaksReadOnly = boxes.size() == 8 && std::all_of(boxes.begin(), boxes.end(), [](QLineEdit* b) {
                            return b->isReadOnly();
                          });
    atEnd.dis = display->findChild<sway::gui::PictureBox*>(QStringLiteral("pctDis"))->Snapshot();
    atEnd.mainHidden = !window_->isVisible();
  };

  Click("cmdStart");
  QVERIFY(ShownDisplay());
  QVERIFY(!window_->isVisible());
  QVERIFY(Timer()->isActive());
  QCOMPARE(Timer()->interval(), 5);
  QTRY_COMPARE(Ends(), 1);
  // The lambda writes to locals of this test, and from here on the tick count must stand still.
  disconnect(seen);

  const monosway::AnalysisState& state = window_->State();
  QCOMPARE(ticks, 11);
  QCOMPARE(firstTime, QStringLiteral("0"));
  QCOMPARE(windowsAtFirstTick, 1);
  QCOMPARE(atEnd.time, QStringLiteral("0.1"));
  QCOMPARE(atEnd.cycle, QString::fromStdString(sway::FormatNumber(state.NaturalPeriod)));
  QVERIFY(atEnd.mainHidden);
  QVERIFY(atEnd.peaksReadOnly);
  QVERIFY(HasColour(atEnd.dis, QColor(0, 0, 255)));
  // Signed running peaks over the steps shown, 0 to 10.
  const std::vector<double>* histories[] = {&state.Cac, &state.Acc, &state.Vel, &state.Dis};
  for (std::size_t q = 0; q < 4; ++q) {
    const auto first = histories[q]->begin();
    // The running peaks start from 0, so a history that never rises above 0 shows a maximum of 0,
    // and one that never falls below it a minimum of 0. first + 11 is one past step 10, the last
    // step shown.
    const double most = std::max(0.0, *std::max_element(first, first + 11));
    const double least = std::min(0.0, *std::min_element(first, first + 11));
    SWAY_COMPARE_NEAR(atEnd.peaks[2 * q], most, 1e-13);
    SWAY_COMPARE_NEAR(atEnd.peaks[2 * q + 1], least, 1e-13);
  }
  // The index has moved past the last step shown and equals StepCount - 1.
  QCOMPARE(state.StepIndex, 11);
  QVERIFY(window_->isVisible());
  QVERIFY(!Timer()->isActive());
  QTRY_VERIFY(DisplayGone());
  QCOMPARE(VisibleWindows(), 1);
}

// The input is a ground displacement here, so both the graph caption and the value caption, the
// latter with its unit of cm, must stop speaking of acceleration. They are read at the end
// message, the display's last moment.
void MonoWindowTest::steadyDisplacementRetitlesTheInput() {
  Child<QRadioButton>("optOrgCycleDis")->setChecked(true);
  SetText("txtTl", QStringLiteral("0.1"));
  QString graphCaption;
  QString valueCaption;
  onMessage_ = [&](const MessageRequest& request) {
    QWidget* display = ShownDisplay();
    if (request.text != kEndText || !display) return;
    graphCaption = TextOf(display, "lblCac");
    valueCaption = TextOf(display, "lblCac1");
  };
  Click("cmdStart");
  QTRY_COMPARE(Ends(), 1);
  QCOMPARE(graphCaption, QStringLiteral("入力変位"));
  QCOMPARE(valueCaption, QStringLiteral("入力変位(cm)"));
}

void MonoWindowTest::forceStop_data() {
  QTest::addColumn<bool>("yes");
  QTest::addColumn<bool>("byEnter");
  QTest::addRow("yes") << true << false;
  QTest::addRow("no") << false << false;
  QTest::addRow("enter, yes") << true << true;
}

// Runs the default 10 s, 1002 steps at a 5 ms timer, so the animation is still under way when the
// stop is asked for. Yes ends it at once with no end message; No lets it go on from where it was.
void MonoWindowTest::forceStop() {
  QFETCH(bool, yes);
  QFETCH(bool, byEnter);
  Click("cmdStart");
  // Waiting for a few steps makes sure that a playing animation is being stopped, not one that has
  // yet to begin.
  QTRY_VERIFY(window_->State().StepIndex >= 3);
  answer_ = yes ? MessageAnswer::Yes : MessageAnswer::No;
  QWidget* display = ShownDisplay();
  QVERIFY(display);
  if (byEnter)
    QTest::keyClick(display, Qt::Key_Return);
  else
    display->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
  QCOMPARE(messages_.size(), std::size_t{1});
  QCOMPARE(messages_[0].text, kStopText);
  QCOMPARE(messages_[0].title, QStringLiteral("強制終了"));
  QCOMPARE(messages_[0].icon, MessageIcon::Information);
  QCOMPARE(messages_[0].buttons, MessageButtons::YesNo);

  // Read right after the answer, with no events handled in between, so it is the exact step to
  // compare with later.
  const int reached = window_->State().StepIndex;
  if (yes) {
    QCOMPARE(beeps_, 0);
    QVERIFY(window_->isVisible());
    QVERIFY(!Timer()->isActive());
    QTRY_VERIFY(DisplayGone());
    // Six timer intervals of 5 ms: a tick still on its way would move the index within this time.
    QTest::qWait(30);
    QCOMPARE(window_->State().StepIndex, reached);
  } else {
    QCOMPARE(beeps_, 1);
    QVERIFY(ShownDisplay());
    QVERIFY(!window_->isVisible());
    QTRY_VERIFY(window_->State().StepIndex > reached);
    // The animation would go on for several seconds; closing the display ends it without another
    // question, as closeControlStopsTheAnimation checks.
    display->close();
  }
}

// The run ends by itself while the stop question is open. The Yes that follows must then do
// nothing: one end message, no beep, and the step index at its natural end.
void MonoWindowTest::forceStopAnsweredAfterTheEnd() {
  SetText("txtTl", QStringLiteral("0.1"));
  // The end message re-enters the handler while this hook is waiting. The request is the caller's
  // object and not the copy in messages_, so it stays valid when the vector grows. The 5 s
  // deadline keeps a question that is never closed from hanging the test.
  onMessage_ = [&](const MessageRequest& request) {
    if (request.text != kStopText) return;
    // Ticks go on while the question is open, until the end answers it and closes it.
    const QDeadlineTimer deadline(5000);
    while (!request.Closed() && !deadline.hasExpired()) QTest::qWait(5);
  };
  answer_ = MessageAnswer::Yes;
  Click("cmdStart");
  ShownDisplay()->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
  QCOMPARE(Ends(), 1);
  QCOMPARE(window_->State().StepIndex, window_->State().StepCount - 1);
  QCOMPARE(beeps_, 0);
  QVERIFY(window_->isVisible());
  QVERIFY(!Timer()->isActive());
  QTRY_VERIFY(DisplayGone());
}

// The frame's close stops at once and asks nothing, unlike the stop button.
void MonoWindowTest::closeControlStopsTheAnimation() {
  Click("cmdStart");
  QTRY_VERIFY(window_->State().StepIndex >= 1);
  ShownDisplay()->close();
  QVERIFY(messages_.empty());
  QVERIFY(window_->isVisible());
  QVERIFY(!Timer()->isActive());
  QTRY_VERIFY(DisplayGone());
}

void MonoWindowTest::singleStepRunEndsAtOnce() {
  SetText("txtTl", QStringLiteral("-0.01"));  // StepCount = -1 + 2 = 1: nothing to draw
  Click("cmdStart");
  QCOMPARE(window_->State().StepCount, 1);
  QCOMPARE(messages_.size(), std::size_t{1});
  QCOMPARE(messages_[0].text, kEndText);
  QVERIFY(window_->isVisible());
  QVERIFY(!Timer()->isActive());
  QTRY_VERIFY(DisplayGone());
  // No tick has advanced the animation: the run ended before the first step was drawn.
  QCOMPARE(window_->State().StepIndex, 0);
}

// Nothing has been run either, yet the one message shown is about the destination.
void MonoWindowTest::saveWithoutDestination() {
  Click("cmdSave");
  QCOMPARE(messages_.size(), std::size_t{1});
  QCOMPARE(messages_[0].text, QStringLiteral("保存先が選択されていません"));
  QCOMPARE(messages_[0].title, QStringLiteral("データの保存"));
  QCOMPARE(messages_[0].icon, MessageIcon::Information);
}

// Saves the defaults without a run; both files are written all the same, the base name "result"
// being extended by what each one holds.
void MonoWindowTest::saveMovesTheFocusToStiffness() {
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const QString previous = QDir::currentPath();
  QVERIFY(QDir::setCurrent(folder.path()));
  Click("cmdSelect");
  // The current folder matters only while the dialog opens. The files found in the temporary
  // folder below show that the dialog kept that folder after this line restored the old one.
  QDir::setCurrent(previous);
  QWidget* dialog = FindWindow(QStringLiteral("frmSaveSelect"), true);
  QVERIFY(dialog);
  QCOMPARE(VisibleWindows(), 1);
  dialog->findChild<QLineEdit*>(QStringLiteral("txtFileName"))->setText(QStringLiteral("result"));
  dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  QVERIFY(window_->isVisible());

  // Starts from another control, so that finding the focus on the stiffness box proves a move.
  // window_->focusWidget() works even when the window is not the active one.
  Child<QPushButton>("cmdSave")->setFocus();
  Click("cmdSave");
  QCOMPARE(messages_.size(), std::size_t{1});
  QCOMPARE(messages_[0].text, QStringLiteral("保存終了しました。"));
  QCOMPARE(window_->focusWidget(), Child<QLineEdit>("txtK"));
  QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("result(建物パラメータ).csv"))));
  QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("result(時刻暦応答).csv"))));

  // The destination is forgotten after a successful save.
  Click("cmdSave");
  QCOMPARE(messages_.back().text, QStringLiteral("保存先が選択されていません"));
}

// The tools menu opens the spectrum of the wave chosen in the dialog before
// any run, then of the run's ground acceleration with the run's peak beside
// it; the building's marker sits at 2 pi sqrt(M / K) on the 2 % spectrum.
void MonoWindowTest::spectrumOfTheChosenWaveThenOfTheRun() {
  QTemporaryDir root;
  const QByteArray wave = "0.01\n0,50,100,50,0,-50,-100,-50,0\n";
  QFile file(QDir(root.path()).filePath(QStringLiteral("wave.txt")));
  QVERIFY(file.open(QIODevice::WriteOnly) && file.write(wave) == wave.size());
  file.close();
  const sway::gui::testing::CurrentFolder current(root.path());  // where the wave dialog opens
  Click("cmdWave");
  QWidget* dialog = FindWindow(QStringLiteral("frmWaveSelect"), true);
  QVERIFY(dialog);
  dialog->findChild<QLineEdit*>(QStringLiteral("txtFileName"))->setText(QStringLiteral("wave.txt"));
  dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  QTRY_VERIFY(window_->isVisible());
  // Later checks count from here, so messages that belong to choosing the wave do not matter.
  const std::size_t dialogMessages = messages_.size();

  auto* mnuSpectrum = window_->findChild<QAction*>(QStringLiteral("mnuSpectrum"));
  QVERIFY(mnuSpectrum);
  QCOMPARE(mnuSpectrum->text(), QStringLiteral("応答スペクトル(&R)…"));
  const double period[] = {2.0 * std::numbers::pi * std::sqrt(1.0 / 300.0)};  // 100000 kg, 300 kN/cm
  // Shows the spectrum and checks the record's caption and the building's marker on it.
  const auto opened = [&](std::span<const double> ground, const QString& source) -> sway::gui::SpectrumWindow* {
    // Mismatches in this lambda come back as null, because QVERIFY returns without a value and
    // cannot stand in a function that returns a pointer. The callers turn the null into a failure.
    mnuSpectrum->trigger();
    auto* spectrum = window_->findChild<sway::gui::SpectrumWindow*>(QStringLiteral("frmSpectrum"));
    if (!spectrum || !spectrum->isVisible()) return nullptr;
    // The spectrum is computed in the background: wait until it is idle and has curves, since idle
    // alone could also mean that nothing has been computed yet.
    if (!QTest::qWaitFor([&] { return !spectrum->Busy() && !spectrum->Chart().Data().curves.empty(); }, 20000))
      return nullptr;
    const QString record = spectrum->findChild<QLabel*>(QStringLiteral("lblRecord"))->text();
    // The caption must name the source and the number of samples, for example 9 for the first
    // wave. The count is what tells a wave's own samples from a run's steps.
    if (!record.contains(source) || !record.contains(QStringLiteral("%1 個").arg(ground.size()))) return nullptr;
    const sway::gui::SpectrumChartData& data = spectrum->Chart().Data();
    const sway::ResponseSpectrum s = sway::ComputeResponseSpectrum(ground, 0.01, period, 0.02);
    if (data.markers.size() != 1 || std::fabs(data.markers[0].period - period[0]) > 1e-12 ||
        std::fabs(data.markers[0].value - s.displacement[0]) > 1e-12 * s.displacement[0])
      return nullptr;
    return spectrum;
  };
  const double chosen[] = {0, 50, 100, 50, 0, -50, -100, -50, 0};
  sway::gui::SpectrumWindow* spectrum = opened(chosen, QStringLiteral("wave.txt"));
  QVERIFY(spectrum);
  // No run has been made, so the building's line must not speak of a previous analysis.
  QVERIFY(!spectrum->findChild<QLabel*>(QStringLiteral("lblBuilding"))->text().contains(QStringLiteral("前回")));

  Child<QCheckBox>("chkPicture")->setChecked(false);
  Click("cmdStart");  // the steady acceleration wave over the dialog's 0.09 s
  QCOMPARE(messages_.size(), dialogMessages + 1);
  // The dialog set the duration to 0.09 s, so the run has 0.09 / 0.01 + 2 = 11 steps, and the
  // spectrum then shows all 11 values of the input.
  QCOMPARE(window_->State().StepCount, 11);
  QCOMPARE(opened(std::span<const double>(window_->State().Cac.data(), 11), QStringLiteral("定常波(加速度)")),
           spectrum);
  const QString building = spectrum->findChild<QLabel*>(QStringLiteral("lblBuilding"))->text();
  QVERIFY2(building.contains(QStringLiteral("前回の解析の最大変位")), qPrintable(building));

  const QString path = QDir(root.path()).filePath(QStringLiteral("spectrum.csv"));
  // Stands in for the file dialog, which would wait for a person. The save must also stay silent,
  // as the unchanged message count shows.
  spectrum->SetSavePathChooser([&](QWidget*, const QString&, const QString&) { return path; });
  spectrum->findChild<QPushButton*>(QStringLiteral("cmdSaveCsv"))->click();
  QCOMPARE(messages_.size(), dialogMessages + 1);
  QFile csv(path);
  QVERIFY(csv.open(QIODevice::ReadOnly));
  QVERIFY(csv.readAll().contains("\r\n"));

  // A wave chosen after the run is what the spectrum shows; a run of it gives its own samples, not the run's steps.
  const QByteArray second = "0.01\n0,30,60,90,60,30,0,-40,-80,-40,0,10\n";
  QFile secondFile(QDir(root.path()).filePath(QStringLiteral("wave2.txt")));
  QVERIFY(secondFile.open(QIODevice::WriteOnly) && secondFile.write(second) == second.size());
  secondFile.close();
  Click("cmdWave");
  dialog->findChild<QLineEdit*>(QStringLiteral("txtFileName"))->setText(QStringLiteral("wave2.txt"));
  dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  const double chosenSecond[] = {0, 30, 60, 90, 60, 30, 0, -40, -80, -40, 0, 10};
  // Comparing with the first pointer also checks that the same spectrum window is filled again
  // rather than a second one opened.
  QCOMPARE(opened(chosenSecond, QStringLiteral("wave2.txt")), spectrum);
  QVERIFY(spectrum->findChild<QLabel*>(QStringLiteral("lblRecord"))->text().contains(QStringLiteral("「地震波選択」")));
  Child<QRadioButton>("optSelect")->setChecked(true);
  Click("cmdStart");
  // The run of this wave has two steps more than its 12 samples. The caption's count of 12 and the
  // marker value show that the spectrum left those two out.
  QCOMPARE(opened(chosenSecond, QStringLiteral("wave2.txt")), spectrum);
}

void MonoWindowTest::exactOverlay_data() {
  QTest::addColumn<bool>("on");
  QTest::addRow("off") << false;
  QTest::addRow("on") << true;
}

// The step of 0.1 s lies below the 0.2 s stability limit of these inputs, so no question comes up.
// The same action must also appear in the graph's own menu, so that both places switch one
// setting.
void MonoWindowTest::exactOverlay() {
  QFETCH(bool, on);
  auto* toggle = Child<QAction>("mnuExact");
  QVERIFY(toggle && toggle->isCheckable() && !toggle->isChecked());
  toggle->setChecked(on);
  // dt / T = 0.1 / 0.363: the method's curve leaves the exact one by whole pixels within 2 s.
  SetText("txtTs", QStringLiteral("0.1"));
  SetText("txtTl", QStringLiteral("2"));
  struct AtEnd {
    bool grey = false, inGraphMenu = false, statusShown = false, below = false, fits = false;
    QString status;
  } atEnd;
  onMessage_ = [&](const MessageRequest& request) {
    QWidget* display = ShownDisplay();
    if (request.text != kEndText || !display) return;
    auto* dis = display->findChild<sway::gui::PictureBox*>(QStringLiteral("pctDis"));
    // Grey is looked for only in the displacement graph's picture, where the exact curve is
    // expected when the option is on.
    atEnd.grey = HasColour(dis->Snapshot(), QColor(192, 192, 192));
    atEnd.inGraphMenu = dis->contextMenuPolicy() == Qt::ActionsContextMenu && dis->actions().contains(toggle);
    auto* status = display->findChild<QLabel*>(QStringLiteral("lblAccuracy"));
    atEnd.statusShown = status && status->isVisible();
    atEnd.status = status ? status->text() : QString();
    // Below every control; the window grows to hold it only while it is shown.
    atEnd.below = status && status->geometry().top() > dis->geometry().bottom();
    atEnd.fits = status && status->geometry().bottom() < display->height();
  };
  Click("cmdStart");
  QTRY_COMPARE(Ends(), 1);
  QCOMPARE(atEnd.grey, on);
  QVERIFY(atEnd.inGraphMenu);
  QCOMPARE(atEnd.statusShown, on);
  // Holds with the option off as well: the label then still exists at its place, but the window is
  // too short to reach it, so fits is false.
  QVERIFY(atEnd.below);
  QCOMPARE(atEnd.fits, on);
  QCOMPARE(toggle->isChecked(), on);
  if (!on) return;
  // The period error must carry a plus sign, as the linear acceleration method lengthens the
  // period. The displacement difference has to be above 0, since at this coarse step the two
  // curves cannot coincide.
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("^変位の厳密解との差 最大 ([0-9.]+) %　周期誤差 \\+[0-9.]+ %$")).match(atEnd.status);
  QVERIFY2(match.hasMatch(), qPrintable(atEnd.status));
  QVERIFY(match.captured(1).toDouble() > 0.0);
}

void MonoWindowTest::stabilityQuestion_data() {
  QTest::addColumn<QString>("stiffness");
  QTest::addColumn<QString>("timeStep");
  QTest::addColumn<QString>("duration");
  QTest::addColumn<bool>("yes");
  QTest::addColumn<bool>("asked");
  QTest::addColumn<bool>("runs");
  QTest::addColumn<bool>("overflows");
  // K 300 kN/cm, M 1 kN s^2/cm: T = 2 pi / sqrt(300) s, so the limit dt = sqrt(3) / pi x T = 0.2 s.
  const QString k = QStringLiteral("300");
  QTest::addRow("below the limit") << k << QStringLiteral("0.199") << QStringLiteral("1") << false << false << true
                                   << false;
  QTest::addRow("above, answered No") << k << QStringLiteral("0.201") << QStringLiteral("1") << false << true << false
                                      << false;
  QTest::addRow("above, answered Yes") << k << QStringLiteral("0.201") << QStringLiteral("1") << true << true << true
                                       << false;
  // K 1e8 kN/cm: dt / T = 15.9, and the response passes the double range within the 10 s.
  QTest::addRow("above, overflowing") << QStringLiteral("100000000") << QStringLiteral("0.01") << QStringLiteral("10")
                                      << true << true << false << true;
}

// The number of messages follows from the row: no question leaves the end message, a No leaves the
// question, a Yes gives question and end message, and an overflow gives its warning alone. That is
// 1, 1, 2 and 1.
void MonoWindowTest::stabilityQuestion() {
  QFETCH(QString, stiffness);
  QFETCH(QString, timeStep);
  QFETCH(QString, duration);
  QFETCH(bool, yes);
  QFETCH(bool, asked);
  QFETCH(bool, runs);
  QFETCH(bool, overflows);
  answer_ = yes ? MessageAnswer::Yes : MessageAnswer::No;
  Child<QCheckBox>("chkPicture")->setChecked(false);
  SetText("txtK", stiffness);
  SetText("txtTs", timeStep);
  SetText("txtTl", duration);
  Click("cmdStart");
  // A run that would overflow says so before it starts, and nothing follows.
  QCOMPARE(messages_.size(), std::size_t{1} + (asked && runs ? 1 : 0));
  // Present in the overflow warning, which gives no choice, and absent from the question, which
  // ends by asking whether to go on.
  const QString stops = QStringLiteral("解析を中止します");
  if (asked) {
    QCOMPARE(messages_[0].icon, overflows ? MessageIcon::Warning : MessageIcon::Question);
    QCOMPARE(messages_[0].buttons, overflows ? MessageButtons::Ok : MessageButtons::YesNo);
    QCOMPARE(messages_[0].title, QStringLiteral("安定限界の超過"));
    QVERIFY(messages_[0].text.contains(QStringLiteral("解が発散します")));
    QCOMPARE(messages_[0].text.contains(stops), overflows);
    QCOMPARE(messages_[0].text.endsWith(QStringLiteral("このまま解析を実行しますか？")), !overflows);
  }
  // The overflow is foreseen before the run, so the message about a response that has diverged
  // during the calculation must not appear.
  QVERIFY(!messages_.back().text.contains(QStringLiteral("応答が発散したため計算できません")));
  QCOMPARE(messages_.back().text == kEndText, runs);
  // The window is new for each row, so any steps here come from this click.
  QCOMPARE(window_->State().StepCount > 0, runs);
}

void MonoWindowTest::earlierRunDrawnBehind_data() {
  QTest::addColumn<bool>("on");
  QTest::addRow("off") << false;
  QTest::addRow("on") << true;
}

// The comparison on, the earlier run (h = 20 %, 3 s) is drawn in the lighter
// tone where its displacements lie on the current run's axes (2 s), and the
// graph's legend names its damping and duration, in English after a switch;
// off, the display holds no such pixel and no legend.
void MonoWindowTest::earlierRunDrawnBehind() {
  QFETCH(bool, on);
  auto* toggle = Child<QAction>("mnuCompare");
  QVERIFY(toggle && toggle->isCheckable() && !toggle->isChecked());
  toggle->setChecked(on);
  SetText("txtTl", QStringLiteral("3"));
  SetText("txtH", QStringLiteral("20"));
  Child<QCheckBox>("chkPicture")->setChecked(false);
  Click("cmdStart");
  QCOMPARE(Ends(), 1);
  // A copy, because the second run replaces the state's results. Both runs step by 0.01 s, so
  // index k means the same time in each; this one has 302 steps, the next 202.
  const std::vector<double> earlier = window_->State().Dis;

  SetText("txtH", QStringLiteral("2"));
  SetText("txtTl", QStringLiteral("2"));
  Child<QCheckBox>("chkPicture")->setChecked(true);
  struct AtEnd {
    QImage dis;
    QString legend, english;
    QRect legendPlace;
  } atEnd;
  onMessage_ = [&](const MessageRequest& request) {
    QWidget* display = ShownDisplay();
    if (request.text != kEndText || !display) return;
    auto* dis = display->findChild<sway::gui::PictureBox*>(QStringLiteral("pctDis"));
    atEnd.dis = dis->Snapshot();
    // With the comparison off there is no such child, and the two texts stay null as the end of
    // the test expects.
    if (auto* legend = dis->findChild<QWidget*>(QStringLiteral("lblCompare"))) {
      atEnd.legend = legend->accessibleName();
      atEnd.legendPlace = legend->geometry();
      // Switches while the legend is on the screen, so it has to be rewritten in place. Japanese
      // is restored at once, as message texts are compared in Japanese.
      sway::gui::ChooseLanguage(sway::Language::English);
      atEnd.english = legend->accessibleName();
      sway::gui::ChooseLanguage(sway::Language::Japanese);
    }
  };
  Click("cmdStart");
  QTRY_COMPARE(Ends(), 2);

  const monosway::AnalysisState& current = window_->State();
  const sway::plot::Rgb rgb = sway::plot::ComparedToneColor(sway::plot::ComparedTone(sway::plot::kLightBlue, 0));
  const QColor tone(rgb.red, rgb.green, rgb.blue);
  // Scales with the current run's peak, even for values of the earlier run, because that is the
  // axis the earlier curve has to be drawn on.
  const auto y = [&](double dis) { return sway::plot::ValueY(dis, current.DisPeak) / 15.0 + 2; };
  // Looks at the 3 by 3 pixels around the expected point, as cutting the coordinates to whole
  // pixels can miss the line by one.
  const auto toneNear = [&](int x, int row) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (atEnd.dis.pixelColor(x + dx, row + dy) == tone) return true;
    return false;
  };
  int samples = 0, found = 0;
  // Tries steps 20, 25 and so on up to 200, 37 in all. k + 1 stays below StepCount because the
  // neighbour after k is read as well.
  for (int k = 20; k + 1 < current.StepCount; k += 5) {
    const int x = static_cast<int>(sway::plot::StepX(k, current.StepCount) / 15.0 + 2);
    const double at = y(earlier[static_cast<std::size_t>(k)]);
    // Clear of the current run's curve, of the zero line and of the legend.
    bool clear = std::abs(at - (sway::plot::kZeroLevel / 15.0 + 2)) > 3 &&
                 !atEnd.legendPlace.adjusted(-2, -2, 2, 2).contains(x, static_cast<int>(at));
    // The current curve is drawn on top, so the earlier point must be more than 4 pixels away from
    // it at this step and at both neighbours; a steep stretch could otherwise cover it.
    for (int j = k - 1; j <= k + 1; ++j) clear = clear && std::abs(at - y(current.Dis[static_cast<std::size_t>(j)])) > 4;
    if (!clear) continue;
    ++samples;
    found += toneNear(x, static_cast<int>(at)) ? 1 : 0;
  }
  if (!on) {
    QVERIFY(!HasColour(atEnd.dis, tone));
    QVERIFY(atEnd.legend.isNull());
    return;
  }
  // Guards the next check: if hardly any point were clear of the other lines, found == samples
  // would say little, and with none it would hold as 0 == 0.
  QVERIFY2(samples >= 10, qPrintable(QString::number(samples)));
  QCOMPARE(found, samples);
  QCOMPARE(atEnd.legend, QStringLiteral("h = 20 %、解析時間 = 3 s"));
  QCOMPARE(atEnd.english, QStringLiteral("h = 20 %, duration = 3 s"));
}

// Creates the QApplication that the windows need and runs the private slots. The class is declared
// in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(MonoWindowTest)
#include "window_test.moc"
