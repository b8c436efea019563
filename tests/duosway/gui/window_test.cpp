// The two-mass main window and display window, driven through their controls.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <span>

#include "common/gui/controls.h"
#include "common/gui/message_box.h"
#include "common/gui/peak_response_chart.h"
#include "common/gui/peak_response_window.h"
#include "common/gui/picture_box.h"
#include "common/display/plot_geometry.h"
#include "common/text/numbers.h"
#include "common/peak_response/peak_response.h"
#include "common/run/run_checks.h"
#include "duosway/main_window.h"
#include "duosway/picture_window.h"
#include "support/control_geometry.h"
#include "support/current_folder.h"
#include "support/keyboard_walk.h"
#include "support/qt_tolerance.h"
#include "support/sample_records.h"
#include "support/top_levels.h"

using sway::gui::MessageAnswer;
using sway::gui::MessageButtons;
using sway::gui::MessageRequest;
using sway::gui::testing::CurrentFolder;
using sway::testing::TopLevel;

namespace {

// Picks the property a user reads off a widget by its type. Radio buttons, check boxes and push
// buttons share the QAbstractButton branch, group boxes give their title, and what is left, such
// as the main window itself, gives its window title. A null pointer fails each cast and ends as an
// empty string.
QString Text(const QWidget* widget) {
  // A number box or label shows its number rounded to fit; its full text is the one to compare.
  // A caption reads the same on one line or two.
  if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QLabel*>(widget))
    return sway::gui::NumberText(widget).remove(QLatin1Char('\n'));
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) return frame->title();
  return widget ? widget->windowTitle() : QString();
}

// Expected numbers pass through the program's own formatter, so a test can compare whole strings
// with what a box or label holds instead of parsing digits and choosing a tolerance.
QString Formatted(double value) { return QString::fromStdString(sway::FormatNumber(value)); }

// Qt's list of top-level widgets also holds hidden ones, such as the main window while a dialog or
// the display stands in for it, hence the filter. Qt promises no order for that list, so callers
// compare the result with lists of a single window.
QList<QWidget*> VisibleWindows() {
  QList<QWidget*> visible;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible()) visible.append(widget);
  return visible;
}

// Pixels of one palette colour in what a picture box shows.
int CountColor(const sway::gui::PictureBox& box, QRgb color) {
  // A known 32-bit format makes pixel() comparable with qRgb values whatever format the snapshot
  // came in. The comparison below masks off the alpha byte and needs an exact match of red, green
  // and blue, so a blended edge pixel is not counted.
  const QImage image = box.Snapshot().convertToFormat(QImage::Format_RGB32);
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF)) ++count;
  return count;
}

}  // namespace

// Qt Test calls the private slots as test functions in the order declared. A slot ending in _data
// fills the table for the slot of the same name, which then runs once per row. The tests act on
// one main window through its controls, and the message and beep handlers stand in for a user's
// answers.
class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs init before and cleanup after each test function, and for a table-driven test
  // around each row. Rows therefore start from a new main window and empty records, and cannot
  // depend on one another.
  void init();
  void cleanup();

  void mainWindowDefaults_data();
  void mainWindowDefaults();
  void optionsAndTimerAtStart();
  void enterPressesNaturalPeriods_data();
  void enterPressesNaturalPeriods();
  void failingPeriodsKeepTheLabels();
  void periodsMoveNoControl_data();
  void periodsMoveNoControl();
  void tabFollowsReadingOrder_data();
  void tabFollowsReadingOrder();
  void boxesAreAnnouncedByTheirCaptions();
  void exitAnsweredNoBeepsAndChangesNothing();
  void closeControlAsksTheExitQuestion();
  void dialogsReplaceTheMainWindow();
  void runWithoutPictureSaysFinished();
  void runTakesTheCheckedAction_data();
  void runTakesTheCheckedAction();
  void missingWaveStillShowsThePeriods();
  void recordChosenInTheDialogRuns();
  void failedRunStartsNoDisplay_data();
  void failedRunStartsNoDisplay();
  void shortTimeStepTicksEveryMillisecond();
  void saveWritesThenForgetsTheDestination();

  void displayDefaults_data();
  void displayDefaults();
  void displayGeometry();
  void captionsBreakBeforeTheirUnit();
  void animationRunsToItsEnd();
  void forceStopAnswered_data();
  void forceStopAnswered();
  void enterInTheDisplayAsksToStop();
  void closeControlStopsTheAnimation();
  void animationEndingWhileTheQuestionIsOpen();
  void twoStepsEndAtOnce();
  void steadyDisplacementCaptions();
  void spectrumOfTheLastRun();
  void exactOverlay_data();
  void exactOverlay();
  void earlierRunOnEveryGraph();
  void stabilityQuestion_data();
  void stabilityQuestion();

 private:
  // Finds a child by its object name and type. The result is null when the name is unknown or the
  // object is not a T, and T may also be a plain QObject type such as QAction. SetText and Click
  // use the result unchecked, so a misspelt name there crashes instead of failing a check.
  template <typename T = QWidget>
  T* Control(const char* name) const {
    return window_->findChild<T*>(QString::fromLatin1(name));
  }
  void SetText(const char* name, const QString& text) { Control<QLineEdit>(name)->setText(text); }
  // Sends real press and release events, so the call returns after the button's slot has run. A
  // message raised by that slot has then already been answered by the handler, which is why tests
  // check shown_ straight after a click.
  void Click(const char* name) { QTest::mouseClick(Control<QAbstractButton>(name), Qt::LeftButton); }
  // The display exists only around an animation, so it is looked up afresh on each call rather
  // than stored. Tests that must notice its deletion keep the result in a QPointer, which turns
  // null by itself.
  QWidget* Display() const { return TopLevel(QStringLiteral("frmPicture")); }
  template <typename T = QWidget>
  T* DisplayControl(const char* name) const {
    // Guards against a display that is not open, giving null instead of searching through a null
    // parent.
    QWidget* display = Display();
    return display ? display->findChild<T*>(QString::fromLatin1(name)) : nullptr;
  }
  // Starts a run of the given duration with the display ticked.
  void StartAnimation(const QString& duration);
  // Turns true inside the message handler, while the end message is still being answered and the
  // display is still up. Waiting for it therefore does not show that the display has gone; tests
  // wait for that separately.
  bool Ended() const { return endMessages_ > 0; }

  // Owned here and replaced for each test. cleanup destroys it at a chosen moment, before the
  // handlers it reports to are removed.
  std::unique_ptr<duosway::MainWindow> window_;
  // Message requests in the order raised, answered or not. Tests check both the size and the
  // indexes, so an unexpected extra message fails them as well as a missing one.
  QList<MessageRequest> shown_;
  // A test's own answers. While it is empty, the handler set in init says No to a yes/no question
  // and Ok to the rest, so a question that a test does not expect leaves things as they are.
  std::function<MessageAnswer(const MessageRequest&)> answer_;
  int beeps_ = 0;
  int endMessages_ = 0;
};

void WindowTest::init() {
  shown_.clear();
  beeps_ = 0;
  endMessages_ = 0;
  // Dropping the last test's answer matters because those lambdas may capture that test's local
  // variables by reference, and the locals are gone by now.
  answer_ = nullptr;
  // The request is recorded and counted before answer_ runs. An answer that itself waits, with
  // further messages arriving meanwhile, therefore still leaves the list in the order the messages
  // were raised.
  sway::gui::SetMessageHandler([this](const MessageRequest& request) {
    shown_.append(request);
    if (request.text == QStringLiteral("解析終了しました。")) ++endMessages_;
    if (answer_) return answer_(request);
    return request.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
  });
  sway::gui::SetBeepHandler([this] { ++beeps_; });
  // The window is built after both handlers are in place, so nothing it says can open a real box
  // and leave the test waiting for a person.
  window_ = std::make_unique<duosway::MainWindow>();
  window_->show();
  // Mouse and key events need a window that is really on the screen, so the tests do not start
  // until the platform reports it exposed.
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void WindowTest::cleanup() {
  // The window goes first and the handlers last, so a message or beep raised while it is torn down
  // still reaches this object. The handlers hold this, and clearing them keeps them from outliving
  // the test object.
  window_.reset();
  QTest::qWait(0);  // deferred deletions of closed windows
  sway::gui::SetMessageHandler(nullptr);
  sway::gui::SetBeepHandler(nullptr);
}

// Returns once the click has been handled: the run is computed and the display open, while later
// steps wait for the timer and need the event loop. A duration of 0 is the exception, as its end
// message comes within the click.
void WindowTest::StartAnimation(const QString& duration) {
  SetText("txtTl", duration);
  Click("cmdStart");
}

void WindowTest::mainWindowDefaults_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  const std::initializer_list<std::pair<const char*, const char*>> rows{
      {"frmAnalysis", "２質点系振動解析プログラム(加速度法)"},
      {"frmValue", "初期設定"},
      {"lbl1", "一層目"},
      {"lbl2", "二層目"},
      {"lblK", "剛性K(kN/cm)："},
      {"txtK1", "300"},
      {"txtK2", "200"},
      {"lblM", "質量(kg)："},
      {"txtM1", "100000"},
      {"txtM2", "100000"},
      {"lblH1", "1次モード減衰定数(%)："},
      {"txtH1", "2"},
      {"lblH2", "2次モード減衰定数(%)："},
      {"txtH2", "2"},
      {"lblTime", "時間設定"},
      {"lblTs", "分割時間(s)："},
      {"txtTs", "0.01"},
      {"lblTl", "解析時間(s)："},
      {"txtTl", "10"},
      {"frmForce", "外力選択"},
      {"optDis", "初期変位(cm)"},
      {"lbl1Dis", "１層目の初期変位"},
      {"txtLng1", "5"},
      {"lbl2Dis", "２層目の初期変位"},
      {"txtLng2", "10"},
      {"optVel", "初期速度(cm/s)"},
      {"lbl1Vel", "１層目の初期速度"},
      {"txtVel1", "30"},
      {"lbl2Vel", "２層目の初期速度"},
      {"txtVel2", "60"},
      {"optCycle", "定常波(加速度)"},
      {"lblOrg", "定常波周期(s)："},
      {"txtOrgCycle", "2"},
      {"lblCycleMax", "定常波最大値(cm/s2)："},
      {"txtMax", "300"},
      {"optCycleDis", "定常波(変位)"},
      {"lblOrgDis", "定常波周期(s)："},
      {"txtOrgCyCleDis", "1"},
      {"lblCycleDisMax", "定常波最大値(cm)："},
      {"txtDisMax", "1"},
      {"optSelect", "地震波"},
      {"cmdCycle", "固有周期の表示"},
      {"cmdWaveSelect", "地震波選択(&W)"},
      {"cmdStart", "解析開始(&A)"},
      {"cmdSaveSelect", "保存先選択(&C)"},
      {"cmdSave", "保存(&S)"},
      {"cmdExit", "終了(&X)"},
      {"chkPicture", "動画表示"},
      {"lblFirstOrgCycle", "一次固有周期(s)："},
      {"lblOrgCycle1", "0"},
      {"lblSecondOrgCycle", "二次固有周期(s)："},
      {"lblOrgCycle2", "0"},
  };
  // The control's name doubles as the row's tag, so a failure report tells which control has the
  // wrong text.
  for (const auto& [name, text] : rows) QTest::addRow("%s", name) << QString::fromLatin1(name) << QString::fromUtf8(text);
}

void WindowTest::mainWindowDefaults() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  // findChild searches descendants only, so the row naming the main window itself has to be
  // matched against its own object name.
  QWidget* widget = name == window_->objectName() ? window_.get() : window_->findChild<QWidget*>(name);
  QVERIFY2(widget, qPrintable(name));
  QCOMPARE(Text(widget), text);
  if (const auto* edit = qobject_cast<QLineEdit*>(widget)) {
    // Number boxes in the table must also be right-aligned and open to typing. The display's boxes
    // differ: its peak box, for one, is read-only.
    QVERIFY(edit->alignment() & Qt::AlignRight);
    QVERIFY(!edit->isReadOnly());
  }
}

void WindowTest::optionsAndTimerAtStart() {
  for (const char* name : {"optDis", "optVel", "optCycleDis", "optSelect"})
    QVERIFY2(!Control<QRadioButton>(name)->isChecked(), name);
  QVERIFY(Control<QRadioButton>("optCycle")->isChecked());
  QVERIFY(Control<QCheckBox>("chkPicture")->isChecked());
  // The default button is the one Enter presses from another control in the window.
  // enterPressesNaturalPeriods rests on this.
  QVERIFY(Control<QPushButton>("cmdCycle")->isDefault());
  const auto* timer = window_->findChild<QTimer*>(QStringLiteral("Timer1"));
  QVERIFY(timer);
  QVERIFY(!timer->isActive());
  // Qt's ordinary coarse timer may stray by about 5 % to save wake-ups. The animation advances one
  // step per tick, so the timer has to be the precise kind.
  QCOMPARE(timer->timerType(), Qt::PreciseTimer);
  QVERIFY(!(window_->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
  // Equal minimum and maximum sizes mean the window cannot be resized, which goes with the missing
  // minimise and maximise buttons checked above.
  QCOMPARE(window_->minimumSize(), window_->maximumSize());

  Click("optDis");  // one group: choosing one clears the others
  QVERIFY(Control<QRadioButton>("optDis")->isChecked());
  QVERIFY(!Control<QRadioButton>("optCycle")->isChecked());
}

void WindowTest::enterPressesNaturalPeriods_data() {
  QTest::addColumn<QString>("focus");
  // The focus starts on text boxes, an option and the check box, because each kind of control
  // could swallow Enter itself instead of passing it on to the default button.
  for (const char* name : {"txtK1", "txtTl", "txtDisMax", "optSelect", "chkPicture"})
    QTest::addRow("%s", name) << QString::fromLatin1(name);
}

void WindowTest::enterPressesNaturalPeriods() {
  QFETCH(QString, focus);
  QWidget* widget = window_->findChild<QWidget*>(focus);
  widget->setFocus();
  QTest::keyClick(widget, Qt::Key_Return);
  QVERIFY(shown_.isEmpty());
  const duosway::AnalysisState& state = window_->State();
  QCOMPARE(Text(Control("lblOrgCycle1")), Formatted(state.NaturalPeriod1));
  QCOMPARE(Text(Control("lblOrgCycle2")), Formatted(state.NaturalPeriod2));
  // The default building has w1 = 10 and w2 = sqrt(600) 1/s, and 2 % damping lengthens each period
  // by 1 / sqrt(1 - 0.02^2). This gives about 0.6284 s and 0.2566 s, which the looser checks below
  // find again in the label texts as 0.63 and 0.26.
  SWAY_COMPARE_NEAR(state.NaturalPeriod1, 6.2831853071794 / (10 * std::sqrt(1 - 0.02 * 0.02)), 1e-12);
  SWAY_COMPARE_NEAR(state.NaturalPeriod2, 6.2831853071794 / (std::sqrt(600.0) * std::sqrt(1 - 0.02 * 0.02)), 1e-12);
  QVERIFY(std::abs(Text(Control("lblOrgCycle1")).toDouble() - 0.63) < 0.005);
  QVERIFY(std::abs(Text(Control("lblOrgCycle2")).toDouble() - 0.26) < 0.005);
  QCOMPARE(state.StepCount, 0);  // periods only: no run
}

void WindowTest::failingPeriodsKeepTheLabels() {
  // A good calculation comes first so that the labels hold real periods. With their starting "0"
  // the test could not tell labels that were kept from labels that were reset. It raises no
  // message, so the failure further down is the first one shown.
  Click("cmdCycle");
  const QString first = Text(Control("lblOrgCycle1"));
  const QString second = Text(Control("lblOrgCycle2"));
  SetText("txtM1", QStringLiteral("0"));
  Click("cmdCycle");
  QCOMPARE(shown_.size(), 1);
  QCOMPARE(shown_[0].title, QStringLiteral("解析不能"));
  QCOMPARE(shown_[0].icon, MessageIcon::Warning);
  QCOMPARE(Text(Control("lblOrgCycle1")), first);
  QCOMPARE(Text(Control("lblOrgCycle2")), second);
  QVERIFY(window_->isVisible());
}

// With equal floors w1^2 = (K / M) (3 - sqrt(5)) / 2, and 1 kg is 1e-5 kN s^2/cm. The first row
// has K / M = 1e7, so w1 is about 1954 1/s and T1 about 0.0032 s, a number with many digits. The
// other two give about 3.2e-17 s and 3.2e28 s, which need an exponent.
void WindowTest::periodsMoveNoControl_data() {
  QTest::addColumn<QString>("stiffness");  // both stories, kN/cm
  QTest::addColumn<QString>("mass");       // both stories, kg
  QTest::addRow("15 digits") << QStringLiteral("100") << QStringLiteral("1");
  QTest::addRow("tiny, exponent") << QStringLiteral("1e30") << QStringLiteral("1");
  QTest::addRow("huge, exponent") << QStringLiteral("1e-30") << QStringLiteral("1e30");
}

// The window starts with the short "0"; the periods of each row must move nothing.
void WindowTest::periodsMoveNoControl() {
  QFETCH(QString, stiffness);
  QFETCH(QString, mass);
  // Taken while the labels still show their short starting text. A label that grew with its
  // number, or pushed a neighbour along, would show up as a changed rectangle in the comparison
  // after the click.
  const QMap<QString, QRect> before = sway::gui::testing::ControlGeometry(*window_);
  for (const char* box : {"txtK1", "txtK2"}) SetText(box, stiffness);
  for (const char* box : {"txtM1", "txtM2"}) SetText(box, mass);
  Click("cmdCycle");
  QVERIFY(shown_.isEmpty());
  QCOMPARE(Text(Control("lblOrgCycle1")), Formatted(window_->State().NaturalPeriod1));
  QCOMPARE(Text(Control("lblOrgCycle2")), Formatted(window_->State().NaturalPeriod2));
  QCOMPARE(sway::gui::testing::ControlGeometry(*window_), before);
  // What the label shows reads as the period, to the digits that fit.
  const double shown = Control<QLabel>("lblOrgCycle1")->text().toDouble();
  QVERIFY(std::abs(shown - window_->State().NaturalPeriod1) <= 1e-3 * window_->State().NaturalPeriod1);
}

// Exclusive radio buttons share one tab stop, which is the checked one. Each row's list therefore
// names a single option, standing at its own place in the reading order: optCycle after the
// velocity boxes, optDis first and optSelect last.
void WindowTest::tabFollowsReadingOrder_data() {
  QTest::addColumn<QString>("option");
  QTest::addColumn<QString>("actions");  // the external-action frame's stops
  QTest::addRow("steady acceleration") << QStringLiteral("optCycle")
      << QStringLiteral("txtLng1 txtLng2 txtVel1 txtVel2 optCycle txtOrgCycle txtMax txtOrgCyCleDis txtDisMax");
  QTest::addRow("initial displacement") << QStringLiteral("optDis")
      << QStringLiteral("optDis txtLng1 txtLng2 txtVel1 txtVel2 txtOrgCycle txtMax txtOrgCyCleDis txtDisMax");
  QTest::addRow("earthquake") << QStringLiteral("optSelect")
      << QStringLiteral("txtLng1 txtLng2 txtVel1 txtVel2 txtOrgCycle txtMax txtOrgCyCleDis txtDisMax optSelect");
}

void WindowTest::tabFollowsReadingOrder() {
  QFETCH(QString, option);
  QFETCH(QString, actions);
  Control<QRadioButton>(option.toLatin1().constData())->setChecked(true);
  const QString chain = QStringLiteral("txtK1 txtK2 txtM1 txtM2 txtH1 txtH2 txtTs txtTl ") + actions +
                        QStringLiteral(" cmdCycle cmdWaveSelect cmdStart cmdSaveSelect cmdSave cmdExit chkPicture");
  QCOMPARE(sway::gui::testing::TabChain(*window_, *Control("txtK1")).join(QLatin1Char(' ')), chain);
}

void WindowTest::boxesAreAnnouncedByTheirCaptions() {
  const QMap<QString, QString> main = sway::gui::testing::SpokenBoxNames(*window_);
  // A box's spoken name joins the captions that apply to it, here the row caption without its
  // colon and the column heading. The row caption alone would give txtK1 and txtK2 the same name.
  QCOMPARE(main.value(QStringLiteral("txtK2")), QStringLiteral("剛性K(kN/cm) 二層目"));
  QCOMPARE(main.value(QStringLiteral("txtTs")), QStringLiteral("分割時間(s)"));
  QCOMPARE(main.value(QStringLiteral("txtOrgCyCleDis")), QStringLiteral("定常波(変位) 定常波周期(s)"));
  // A display can be built without a run, and its boxes must already carry their names then.
  duosway::PictureWindow display;
  const QMap<QString, QString> shown = sway::gui::testing::SpokenBoxNames(display);
  QCOMPARE(shown.value(QStringLiteral("txtAccMax1")), QStringLiteral("応答加速度 一層目最大値"));
  QCOMPARE(shown.value(QStringLiteral("txtCacMax")), QStringLiteral("入力加速度 最大値"));
  QCOMPARE(shown.value(QStringLiteral("txtCycle2")), QStringLiteral("２次固有周期(s)"));
  for (const QMap<QString, QString>& names : {main, shown}) {
    QStringList seen = names.values();
    seen.removeDuplicates();
    // removeDuplicates shortens the list if two boxes share a name, so equal sizes prove the names
    // distinct. The check after it rejects a box with no name at all, which this one would let
    // through once.
    QCOMPARE(seen.size(), names.size());  // no two boxes share a name
    QVERIFY(!seen.contains(QString()));
  }
  // Buttons and options keep their captions.
  QAccessibleInterface* start = QAccessible::queryAccessibleInterface(Control("cmdStart"));
  // The button's text is "解析開始(&A)"; the accessible name leaves out the ampersand that marks the
  // access key.
  QCOMPARE(start->text(QAccessible::Name), QStringLiteral("解析開始(A)"));
  QAccessibleInterface* option = QAccessible::queryAccessibleInterface(Control("optSelect"));
  QCOMPARE(option->text(QAccessible::Name), QStringLiteral("地震波"));
}

void WindowTest::exitAnsweredNoBeepsAndChangesNothing() {
  Click("cmdCycle");
  SetText("txtK1", QStringLiteral("123"));
  // A copy, not a reference, so the last check compares the state after the question with what it
  // was before. The natural periods were computed first to give the copy something other than
  // starting values.
  const duosway::AnalysisState before = window_->State();
  Click("cmdExit");
  QCOMPARE(shown_.size(), 1);
  QCOMPARE(shown_[0].text, QStringLiteral("終了しますか？"));
  QCOMPARE(shown_[0].title, QStringLiteral("プログラムの終了"));
  QCOMPARE(shown_[0].icon, MessageIcon::Question);
  QCOMPARE(shown_[0].buttons, MessageButtons::YesNo);
  QCOMPARE(beeps_, 1);
  QVERIFY(window_->isVisible());
  QCOMPARE(Text(Control("txtK1")), QStringLiteral("123"));
  QVERIFY(window_->State() == before);
}

void WindowTest::closeControlAsksTheExitQuestion() {
  // close() returns false when the window refuses the close event, which is what the default
  // answer No must lead to. The second half of the test answers Yes and expects the same call to
  // succeed.
  QVERIFY(!window_->close());
  QCOMPARE(shown_.size(), 1);
  QCOMPARE(shown_[0].text, QStringLiteral("終了しますか？"));
  QCOMPARE(beeps_, 1);
  QVERIFY(window_->isVisible());

  answer_ = [](const MessageRequest&) { return MessageAnswer::Yes; };
  QVERIFY(window_->close());
  QVERIFY(!window_->isVisible());
}

void WindowTest::dialogsReplaceTheMainWindow() {
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  QTest::keyClick(window_.get(), Qt::Key_W, Qt::AltModifier);  // an access key clicks after a short flash
  QTRY_VERIFY(TopLevel(QStringLiteral("frmWaveSelect")) && !window_->isVisible());
  QWidget* wave = TopLevel(QStringLiteral("frmWaveSelect"));
  QCOMPARE(wave->windowTitle(), QStringLiteral("地震波ファイル選択"));
  QVERIFY(wave->findChild<QPushButton*>(QStringLiteral("cmdYes")));
  QCOMPARE(VisibleWindows(), QList<QWidget*>{wave});
  wave->close();
  QVERIFY(window_->isVisible());

  // The main window has just come back from hiding, and an access key is delivered to the active
  // window. Without this wait the Alt+C below could go nowhere.
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  QTest::keyClick(window_.get(), Qt::Key_C, Qt::AltModifier);
  QTRY_VERIFY(TopLevel(QStringLiteral("frmSaveSelect")) && !window_->isVisible());
  QWidget* save = TopLevel(QStringLiteral("frmSaveSelect"));
  QCOMPARE(VisibleWindows(), QList<QWidget*>{save});
  QTest::mouseClick(save->findChild<QPushButton*>(QStringLiteral("cmdNo")), Qt::LeftButton);
  QVERIFY(window_->isVisible());
  QVERIFY(shown_.isEmpty());
}

void WindowTest::runWithoutPictureSaysFinished() {
  Control<QCheckBox>("chkPicture")->setChecked(false);
  Click("cmdStart");
  QCOMPARE(shown_.size(), 1);
  QCOMPARE(shown_[0].text, QStringLiteral("解析終了しました。"));
  QCOMPARE(shown_[0].title, QStringLiteral("解析終了"));
  QCOMPARE(shown_[0].icon, MessageIcon::Information);
  QVERIFY(!Display());
  QVERIFY(window_->isVisible());
  // StepCount is the duration over the time step, plus 2: 10 / 0.01 + 2 = 1002. The other tests
  // follow the same rule, with 0.05 s giving 7 and 0 s giving 2.
  QCOMPARE(window_->State().StepCount, 1002);
  QCOMPARE(Text(Control("lblOrgCycle1")), Formatted(window_->State().NaturalPeriod1));
  QVERIFY(!window_->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
}

void WindowTest::runTakesTheCheckedAction_data() {
  QTest::addColumn<QString>("option");
  // The enum travels through the table as an int, which Qt Test can store and print without
  // registering a type. The earthquake option has no row because it needs a wave first;
  // recordChosenInTheDialogRuns covers it.
  QTest::addColumn<int>("kind");
  QTest::addRow("initial displacement") << QStringLiteral("optDis") << static_cast<int>(sway::ExcitationKind::InitialDisplacement);
  QTest::addRow("initial velocity") << QStringLiteral("optVel") << static_cast<int>(sway::ExcitationKind::InitialVelocity);
  QTest::addRow("steady acceleration") << QStringLiteral("optCycle") << static_cast<int>(sway::ExcitationKind::SteadyAcceleration);
  QTest::addRow("steady displacement") << QStringLiteral("optCycleDis") << static_cast<int>(sway::ExcitationKind::SteadyDisplacement);
}

void WindowTest::runTakesTheCheckedAction() {
  QFETCH(QString, option);
  QFETCH(int, kind);
  Click(option.toLatin1().constData());
  Control<QCheckBox>("chkPicture")->setChecked(false);
  Click("cmdStart");
  QVERIFY(window_->State().ComputedKind == static_cast<sway::ExcitationKind>(kind));
}

void WindowTest::missingWaveStillShowsThePeriods() {
  Click("optSelect");
  Click("cmdStart");
  QCOMPARE(shown_.size(), 1);
  QCOMPARE(shown_[0].text, QStringLiteral("地震波ファイルが選択されていません。"));
  QCOMPARE(shown_[0].title, QStringLiteral("解析不能"));
  QVERIFY(!Display());
  // The periods depend on the building alone, so they are stored and shown although the run is
  // refused for want of a wave. Moving the wave check ahead of them would break this.
  QVERIFY(window_->State().NaturalPeriod1 > 0);
  QCOMPARE(Text(Control("lblOrgCycle1")), Formatted(window_->State().NaturalPeriod1));
}

// A network's record chosen in the dialog at twice its size: the run's ground
// is the one the dialog read, the k-th acceleration on step k.
void WindowTest::recordChosenInTheDialogRuns() {
  QTemporaryDir folder;
  QVERIFY(folder.isValid() && sway::testing::WriteKnetRecord(folder.path().toStdString()));
  // Declared after the temporary folder, so it is destroyed before the folder is. It has to be in
  // force before the click that opens the dialog.
  const CurrentFolder current(folder.path());  // the wave dialog opens on the current folder

  Click("cmdWaveSelect");
  QWidget* dialog = TopLevel(QStringLiteral("frmWaveSelect"));
  QVERIFY(dialog);
  dialog->findChild<QLineEdit*>(QStringLiteral("txtFileName"))->setText(QString::fromLatin1(sway::testing::kKnetFileName));
  dialog->findChild<QLineEdit*>(QStringLiteral("txtScale"))->setText(QStringLiteral("2"));
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdYes")), Qt::LeftButton);
  QTRY_VERIFY(window_->isVisible());  // once the dialog's worker thread has read the record
  QCOMPARE(Text(Control("txtTs")), QStringLiteral("0.01"));
  QCOMPARE(Text(Control("txtTl")), QStringLiteral("0.1"));

  Click("optSelect");
  Control<QCheckBox>("chkPicture")->setChecked(false);
  Click("cmdStart");
  QCOMPARE(shown_.last().text, QStringLiteral("解析終了しました。"));
  const duosway::AnalysisState& state = window_->State();
  QCOMPARE(state.CacPeak, 2.0 * sway::testing::kKnetPeakGal);
  // Sample k of the record lands on step k + 1, since step 0 is the state at rest. That is why the
  // last check wants 0 there; QCOMPARE on doubles allows a tiny relative difference, but against
  // 0.0 it accepts nothing but zero.
  QCOMPARE(state.Cac[sway::testing::kKnetPeakSample + 1], 2.0 * sway::testing::kKnetPeakGal);
  QCOMPARE(state.Cac[0], 0.0);
}

void WindowTest::failedRunStartsNoDisplay_data() {
  QTest::addColumn<QString>("timeStep");
  QTest::addColumn<QString>("message");
  QTest::addRow("zero time step") << QStringLiteral("0") << QString::fromUtf8(sway::cause::kZeroTimeStep);
  // 1e6 s x 2500 ms/s is beyond the timer's range: refused before the run.
  QTest::addRow("interval beyond the timer") << QStringLiteral("1e6") << QString::fromUtf8(sway::cause::kTimerRange);
}

void WindowTest::failedRunStartsNoDisplay() {
  QFETCH(QString, timeStep);
  QFETCH(QString, message);
  // A successful run without the display leaves a full set of results behind. The failing run that
  // follows must not disturb them, so an input has to be checked before anything is overwritten.
  Control<QCheckBox>("chkPicture")->setChecked(false);
  Click("cmdStart");
  const duosway::AnalysisState before = window_->State();
  Control<QCheckBox>("chkPicture")->setChecked(true);
  SetText("txtTs", timeStep);
  SetText("txtTl", QStringLiteral("0"));
  Click("cmdStart");
  // The first message is the end of the good run and the second is the refusal, so the second is
  // the one examined.
  QCOMPARE(shown_.size(), 2);
  QCOMPARE(shown_[1].text, message);
  QCOMPARE(shown_[1].title, QStringLiteral("解析不能"));
  QVERIFY(!Display());
  QVERIFY(window_->isVisible());
  QVERIFY(!window_->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
  // The building boxes are not touched between the two clicks, so periods computed again would
  // compare equal. What this catches is a change to the step count, the histories or the peaks.
  QVERIFY(window_->State() == before);
}

void WindowTest::shortTimeStepTicksEveryMillisecond() {
  SetText("txtTs", QStringLiteral("0.0001"));  // 0.25 ms would round to a timer that never fires
  StartAnimation(QStringLiteral("0.0005"));
  // The interval is 2500 ms for each second of time step: 0.01 s gives 25 ms, while 0.0001 s gives
  // 0.25 ms and is raised to 1. A zero interval would differ from 1 here even if the animation
  // still finished.
  QCOMPARE(window_->findChild<QTimer*>(QStringLiteral("Timer1"))->interval(), 1);
  QTRY_VERIFY_WITH_TIMEOUT(Ended(), 5000);
  // 0.0005 / 0.0001 + 2 = 7 steps, and a finished animation leaves StepIndex on the last of them,
  // 6.
  QCOMPARE(window_->State().StepIndex, 6);
}

void WindowTest::saveWritesThenForgetsTheDestination() {
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const CurrentFolder current(folder.path());  // the save dialog opens on the current folder
  Click("cmdSave");
  QCOMPARE(shown_.size(), 1);
  QCOMPARE(shown_[0].text, QStringLiteral("保存先が選択されていません。"));
  QCOMPARE(shown_[0].title, QStringLiteral("保存先未選択"));
  QCOMPARE(shown_[0].icon, MessageIcon::Warning);

  Control<QCheckBox>("chkPicture")->setChecked(false);
  // Saving needs results as well as a destination, so a run comes first. Its end message is the
  // second one shown, and the save dialog adds none, which makes the saved message the third.
  Click("cmdStart");
  Click("cmdSaveSelect");
  QWidget* dialog = TopLevel(QStringLiteral("frmSaveSelect"));
  QVERIFY(dialog);
  dialog->findChild<QLineEdit*>(QStringLiteral("txtFileName"))->setText(QStringLiteral("test"));
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdYes")), Qt::LeftButton);
  QVERIFY(window_->isVisible());
  Click("cmdSave");

  QCOMPARE(shown_.size(), 3);
  QCOMPARE(shown_[2].text, QStringLiteral("保存終了しました。"));
  QCOMPARE(shown_[2].title, QStringLiteral("データの保存"));
  QVERIFY(QFile::exists(folder.filePath(QStringLiteral("test(建物パラメータ).csv"))));
  QVERIFY(QFile::exists(folder.filePath(QStringLiteral("test(時刻暦応答).csv"))));

  Click("cmdSave");  // the destination is forgotten after a successful save
  QCOMPARE(shown_.size(), 4);
  QCOMPARE(shown_[3].text, QStringLiteral("保存先が選択されていません。"));
}

void WindowTest::displayDefaults_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  const std::initializer_list<std::pair<const char*, const char*>> rows{
      {"lblCac", "入力加速度(cm/s2)"},   {"lblAcc", "応答加速度(cm/s2)"},  {"lblVel", "応答速度(cm/s)"},
      {"lblDis", "応答変位(cm)"},        {"lblCacMax", "最大値"},          {"lblAccMax1", "一層目最大値"},
      {"lblAccMax2", "二層目最大値"},    {"lblVelMax1", "一層目最大値"},   {"lblVelMax2", "二層目最大値"},
      {"lblDisMax1", "一層目最大値"},    {"lblDisMax2", "二層目最大値"},   {"fraValue", "現在の値"},
      {"lblDisplayTime", "現在の時刻(s)"}, {"txtTime", "0"},               {"lblDisplayCac", "入力加速度"},
      {"txtCac", "0"},                   {"lblDisplayAcc1", "応答加速度①"}, {"txtAcc1", "0"},
      {"lblDisplayAcc2", "応答加速度②"}, {"txtAcc2", "0"},                {"lblDisplayVel1", "応答速度①"},
      {"txtVel1", "0"},                  {"lblDisplayVel2", "応答速度②"},  {"txtVel2", "0"},
      {"lblDisplayDis1", "応答変位①"},   {"txtDis1", "0"},                 {"lblDisplayDis2", "応答変位②"},
      {"txtDis2", "0"},                  {"lblBlueLine", "青線：一層目の応答"}, {"lblRedLine", "赤線：二層目の応答"},
      {"lblCycle1", "１次固有周期(s)："}, {"lblCycle2", "２次固有周期(s)："}, {"cmdExit", "強制終了"},
  };
  for (const auto& [name, text] : rows) QTest::addRow("%s", name) << QString::fromLatin1(name) << QString::fromUtf8(text);
}

void WindowTest::displayDefaults() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  // Built on its own, with no run behind it, so the texts are those the window gives itself. The
  // captions for the steady displacement wave are checked in steadyDisplacementCaptions.
  duosway::PictureWindow display;
  QCOMPARE(display.windowTitle(), QStringLiteral("動画表示"));
  auto* widget = display.findChild<QWidget*>(name);
  QVERIFY2(widget, qPrintable(name));
  QCOMPARE(Text(widget), text);
}

// Places are given in twips and converted by the program's own TwipRect, so expected and actual
// rectangles are rounded the same way. The four graphs share a left edge and a size and lie 2160
// twips apart: 120, 2280, 4440, 6600.
void WindowTest::displayGeometry() {
  using sway::gui::TwipRect;
  duosway::PictureWindow display;
  QCOMPARE(display.size(), TwipRect(0, 0, 12780, 8775).size());
  const std::initializer_list<std::pair<const char*, QRect>> placed{
      {"pctCac", TwipRect(1680, 120, 7335, 2055)}, {"pctAcc", TwipRect(1680, 2280, 7335, 2055)},
      {"pctVel", TwipRect(1680, 4440, 7335, 2055)}, {"pctDis", TwipRect(1680, 6600, 7335, 2055)},
      {"pctFig", TwipRect(9120, 120, 3495, 3735)},
  };
  for (const auto& [name, rect] : placed) QCOMPARE(display.findChild<QWidget*>(QString::fromLatin1(name))->geometry(), rect);
  // Both captions are 495 twips high, room for two lines. The one-line caption of the steady
  // displacement wave is 255 high instead, as steadyDisplacementCaptions checks.
  QCOMPARE(display.findChild<QWidget*>(QStringLiteral("lblCac"))->size(), TwipRect(0, 0, 1455, 495).size());
  QCOMPARE(display.findChild<QWidget*>(QStringLiteral("lblAcc"))->size(), TwipRect(0, 0, 1455, 495).size());
  QVERIFY(display.findChild<QPushButton*>(QStringLiteral("cmdExit"))->isDefault());
}

void WindowTest::captionsBreakBeforeTheirUnit() {
  duosway::PictureWindow display;
  for (const char* name : {"lblCac", "lblAcc", "lblVel", "lblDis"}) {
    const auto* caption = display.findChild<QLabel*>(QLatin1String(name));
    QVERIFY(caption->wordWrap());
    const QStringList lines = caption->text().split(QLatin1Char('\n'));
    // A caption short enough for its box may stay on one line, so both forms are accepted here.
    // The check after the loop pins one caption that must break.
    QVERIFY2(lines.size() <= 2, name);
    if (lines.size() == 2) {  // the unit whole on the second line
      QVERIFY2(!lines[0].contains(QLatin1Char('(')) && lines[1].startsWith(QLatin1Char('(')), name);
      QVERIFY2(lines[1].endsWith(QLatin1Char(')')), name);
    }
    for (const QString& line : lines)  // each line fits, so word wrap breaks no further
      QVERIFY2(caption->fontMetrics().horizontalAdvance(line) <= caption->contentsRect().width(), name);
  }
  // "入力加速度(cm/s2)" needs two lines in its box.
  QCOMPARE(display.findChild<QLabel*>(QStringLiteral("lblCac"))->text(), QStringLiteral("入力加速度\n(cm/s2)"));
}

void WindowTest::animationRunsToItsEnd() {
  QStringList peaksAtEnd;
  QString timeAtEnd;
  std::array<int, 4> blue{};
  int red = 0;
  int figure = 0;
  QStringList visibleAtEnd;
  // Boxes, graphs and visible windows are read inside the answer because the display is closed
  // once the end message has been answered. The values are kept in locals and checked after the
  // wait.
  answer_ = [&](const MessageRequest& request) {
    if (request.text == QStringLiteral("解析終了しました。")) {
      for (const char* box : {"txtCacMax", "txtAccMax1", "txtAccMax2", "txtVelMax1", "txtVelMax2", "txtDisMax1",
                              "txtDisMax2"})
        peaksAtEnd << sway::gui::NumberText(DisplayControl<QLineEdit>(box));
      timeAtEnd = DisplayControl<QLineEdit>("txtTime")->text();
      std::size_t g = 0;
      for (const char* graph : {"pctCac", "pctAcc", "pctVel", "pctDis"})
        blue[g++] = CountColor(*DisplayControl<sway::gui::PictureBox>(graph), qRgb(0, 0, 255));
      red = CountColor(*DisplayControl<sway::gui::PictureBox>("pctAcc"), qRgb(255, 0, 0));
      figure = CountColor(*DisplayControl<sway::gui::PictureBox>("pctFig"), qRgb(255, 0, 0));
      for (const QWidget* visible : VisibleWindows()) visibleAtEnd << visible->objectName();
    }
    return MessageAnswer::Ok;
  };
  StartAnimation(QStringLiteral("0.05"));  // StepCount 7: ticks for steps 1 to 5
  QPointer<QWidget> display = Display();
  QVERIFY(display);
  // The display replaces the main window for as long as the animation lasts, so it must be the one
  // window to be seen right after the start.
  QCOMPARE(VisibleWindows(), QList<QWidget*>{display.data()});
  QCOMPARE(window_->findChild<QTimer*>(QStringLiteral("Timer1"))->interval(), 25);
  QCOMPARE(sway::gui::NumberText(DisplayControl<QLineEdit>("txtCycle1")), Formatted(window_->State().NaturalPeriod1));
  QCOMPARE(sway::gui::NumberText(DisplayControl<QLineEdit>("txtCycle2")), Formatted(window_->State().NaturalPeriod2));

  QTRY_VERIFY_WITH_TIMEOUT(Ended(), 5000);
  QTRY_VERIFY(display.isNull());
  QCOMPARE(endMessages_, 1);
  QCOMPARE(shown_.size(), 1);
  QCOMPARE(shown_[0].title, QStringLiteral("解析終了"));
  QCOMPARE(visibleAtEnd, QStringList{QStringLiteral("frmPicture")});
  QVERIFY(window_->isVisible());
  QVERIFY(!window_->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());

  const duosway::AnalysisState& state = window_->State();
  QCOMPARE(state.StepIndex, 6);
  // The last step drawn is 5, at 5 x 0.01 = 0.05 s. StepIndex has by then moved on to 6, the last
  // index of the 7 steps, and that step is not shown.
  QCOMPARE(timeAtEnd, QStringLiteral("0.05"));
  // The order must match the list of peak boxes read in the answer, as the two lists are compared
  // entry by entry.
  const std::array<const std::vector<double>*, 7> series{&state.Cac,  &state.Acc1, &state.Acc2, &state.Vel1,
                                                         &state.Vel2, &state.Dis1, &state.Dis2};
  QStringList expected;
  for (const auto* history : series) {
    double peak = 0;
    // The display's peaks grow with the steps it plays, so the expected ones cover steps 1 to 5 by
    // absolute value. The state's own peaks may include step 6, which the animation does not
    // reach.
    for (std::size_t k = 1; k <= 5; ++k) peak = std::max(peak, std::abs((*history)[k]));
    expected << Formatted(peak);
  }
  QCOMPARE(peaksAtEnd, expected);
  // The blue line has to appear on each of the four graphs. Red is looked for on the acceleration
  // graph and, as the upper mass, in the figure; the input graph has no second floor to draw.
  for (int count : blue) QVERIFY(count > 0);
  QVERIFY(red > 0);
  QVERIFY(figure > 0);
}

void WindowTest::forceStopAnswered_data() {
  QTest::addColumn<bool>("yes");
  QTest::addRow("yes") << true;
  QTest::addRow("no") << false;
}

void WindowTest::forceStopAnswered() {
  QFETCH(bool, yes);
  answer_ = [yes](const MessageRequest& request) {
    if (request.buttons == MessageButtons::YesNo) return yes ? MessageAnswer::Yes : MessageAnswer::No;
    return MessageAnswer::Ok;
  };
  // 1000 steps at 25 ms take about 25 s to play, so the question is sure to fall in the middle of
  // the animation.
  StartAnimation(QStringLiteral("10"));
  QPointer<QWidget> display = Display();
  QVERIFY(display);
  auto* timer = window_->findChild<QTimer*>(QStringLiteral("Timer1"));
  // Waits until some steps have been played, so that the stop interrupts a running animation and
  // not one that is about to start.
  QTRY_VERIFY_WITH_TIMEOUT(window_->State().StepIndex >= 3, 5000);
  QCOMPARE(VisibleWindows(), QList<QWidget*>{display.data()});
  QTest::mouseClick(DisplayControl<QPushButton>("cmdExit"), Qt::LeftButton);
  QCOMPARE(shown_.size(), 1);
  QCOMPARE(shown_[0].text, QStringLiteral("終了しますか？"));
  // The words of the question are the same as for leaving the program. The title and the icon,
  // Information instead of Question, tell the two apart.
  QCOMPARE(shown_[0].title, QStringLiteral("強制終了"));
  QCOMPARE(shown_[0].icon, MessageIcon::Information);
  // Read right after the answer, with no events processed in between, so it is the step at which
  // the animation stopped or from which it goes on.
  const int reached = window_->State().StepIndex;
  if (yes) {
    QCOMPARE(beeps_, 0);
    QVERIFY(!timer->isActive());
    QVERIFY(window_->isVisible());
    QTRY_VERIFY(display.isNull());
    // 100 ms is time for about four ticks of 25 ms. A timer that was still running would have
    // moved StepIndex past the value kept above.
    QTest::qWait(100);
    QCOMPARE(window_->State().StepIndex, reached);
    QVERIFY(!Ended());
  } else {
    QCOMPARE(beeps_, 1);
    QVERIFY(timer->isActive());
    QVERIFY(!window_->isVisible());
    // Asking for two more steps shows that the timer keeps going after a No, and not merely that
    // one tick was already waiting.
    QTRY_VERIFY_WITH_TIMEOUT(window_->State().StepIndex > reached + 1, 5000);
    QVERIFY(display);
    QVERIFY(display->isVisible());
  }
}

void WindowTest::enterInTheDisplayAsksToStop() {
  StartAnimation(QStringLiteral("10"));
  // The focus is in a box, not on the button. Enter still asks because cmdExit is the display's
  // default button, as displayGeometry checks.
  QLineEdit* box = DisplayControl<QLineEdit>("txtTime");
  QVERIFY(box);
  QTest::keyClick(box, Qt::Key_Return);
  QCOMPARE(shown_.size(), 1);
  QCOMPARE(shown_[0].text, QStringLiteral("終了しますか？"));
  QCOMPARE(beeps_, 1);  // answered No: the animation goes on
  QVERIFY(Display());
}

void WindowTest::closeControlStopsTheAnimation() {
  StartAnimation(QStringLiteral("10"));
  QPointer<QWidget> display = Display();
  QTRY_VERIFY_WITH_TIMEOUT(window_->State().StepIndex >= 2, 5000);
  // Unlike cmdExit, the window's close control asks nothing: it stops the timer and brings the
  // main window back at once, and no message may follow. The display object itself is deleted a
  // little later, hence the wait for the pointer.
  QVERIFY(display->close());
  QVERIFY(window_->isVisible());
  QVERIFY(!window_->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
  QTRY_VERIFY(display.isNull());
  QVERIFY(shown_.isEmpty());
  const int reached = window_->State().StepIndex;
  QTest::qWait(100);
  QCOMPARE(window_->State().StepIndex, reached);

  Click("cmdStart");  // a new display opens afresh
  QVERIFY(Display());
  // The first display had already gathered peaks, so the "0" shows that the second one starts with
  // its own boxes and takes nothing over.
  QCOMPARE(DisplayControl<QLineEdit>("txtCacMax")->text(), QStringLiteral("0"));
}

void WindowTest::animationEndingWhileTheQuestionIsOpen() {
  int questions = 0;
  bool endedWhileAsking = false;
  // Called again while it is still running: the end message arrives during the wait below. That
  // inner call returns Ok on its first line, while the outer one holds the question open.
  answer_ = [&](const MessageRequest& request) {
    if (request.buttons != MessageButtons::YesNo) return MessageAnswer::Ok;
    ++questions;
    // Ticks go on while the question is open: the end answers it and closes it.
    endedWhileAsking = QTest::qWaitFor([&request] { return request.Closed(); }, 5000);
    return MessageAnswer::Yes;
  };
  StartAnimation(QStringLiteral("0.05"));
  QPointer<QWidget> display = Display();
  // This call returns after the whole animation has played, since the five ticks of 25 ms run
  // inside the answer's wait.
  QTest::mouseClick(DisplayControl<QPushButton>("cmdExit"), Qt::LeftButton);
  QCOMPARE(questions, 1);
  QVERIFY(endedWhileAsking);
  QCOMPARE(endMessages_, 1);
  QCOMPARE(window_->State().StepIndex, 6);
  QVERIFY(window_->isVisible());
  QTRY_VERIFY(display.isNull());
  QCOMPARE(VisibleWindows(), QList<QWidget*>{window_.get()});
}

void WindowTest::twoStepsEndAtOnce() {
  StartAnimation(QStringLiteral("0"));  // StepCount 2: no segment to draw
  // Checked with no waiting, so the end message must come from within the click on cmdStart and
  // not from a first tick. StepIndex then stands on 1, the last index of two steps.
  QCOMPARE(endMessages_, 1);
  QVERIFY(window_->isVisible());
  QTRY_VERIFY(!Display());
  QCOMPARE(window_->State().StepIndex, 1);
  QVERIFY(!window_->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
}

void WindowTest::steadyDisplacementCaptions() {
  Click("optCycleDis");
  StartAnimation(QStringLiteral("10"));
  QTRY_VERIFY_WITH_TIMEOUT(window_->State().StepIndex >= 2, 5000);
  auto* caption = DisplayControl<QLabel>("lblCac");
  QCOMPARE(caption->text(), QStringLiteral("入力変位(cm)"));
  // "入力変位(cm)" fits on one line, so the label takes a one-line height instead of the two-line one
  // it has for the input acceleration.
  QCOMPARE(caption->height(), sway::gui::TwipsToPixels(255));
  QCOMPARE(DisplayControl<QLabel>("lblDisplayCac")->text(), QStringLiteral("入力変位"));
  QVERIFY(DisplayControl<QLineEdit>("txtCacMax")->isReadOnly());
}

// The tools menu opens the spectrum of the run's ground acceleration with the
// typed building's modes on it; before any run, with no wave chosen, it says
// so and how to choose one.
void WindowTest::spectrumOfTheLastRun() {
  auto* mnuSpectrum = window_->findChild<QAction*>(QStringLiteral("mnuSpectrum"));
  QVERIFY(mnuSpectrum);
  QCOMPARE(mnuSpectrum->text(), QStringLiteral("応答スペクトル(&R)…"));
  mnuSpectrum->trigger();
  QCOMPARE(shown_.size(), 1);
  QVERIFY(shown_[0].text.startsWith(QStringLiteral("地震波ファイルが選択されていません。\n")));
  QVERIFY(shown_[0].text.contains(QStringLiteral("「地震波選択」")));
  QVERIFY(!window_->findChild<sway::gui::SpectrumWindow*>());

  Control<QCheckBox>("chkPicture")->setChecked(false);
  Click("cmdStart");  // the steady acceleration wave
  QCOMPARE(shown_.size(), 2);
  mnuSpectrum->trigger();
  QCOMPARE(shown_.size(), 2);
  auto* spectrum = window_->findChild<sway::gui::SpectrumWindow*>(QStringLiteral("frmSpectrum"));
  QVERIFY(spectrum && spectrum->isVisible());
  // The curves are computed in the background. Both conditions are needed: not being busy does not
  // by itself show that there is a result to look at.
  QTRY_VERIFY_WITH_TIMEOUT(!spectrum->Busy() && !spectrum->Chart().Data().curves.empty(), 20000);
  const QString record = spectrum->findChild<QLabel*>(QStringLiteral("lblRecord"))->text();
  QVERIFY2(record.contains(QStringLiteral("定常波(加速度)")) && record.contains(QStringLiteral("1002 個")),
           qPrintable(record));
  QVERIFY2(record.contains(QStringLiteral("前回の解析")) && record.contains(QStringLiteral("「地震波選択」")),
           qPrintable(record));

  // K = 300 and 200 kN/cm, 1 kN*s^2/cm a floor: w^4 - 700 w^2 + 60000 = 0, w^2 = 100 and 600 1/s^2, each mode 2 %.
  const duosway::AnalysisState& state = window_->State();
  // The ground motion is taken from the run's own 1002 steps, so the values computed here and
  // those in the window start from the same numbers.
  const std::span<const double> ground(state.Cac.data(), 1002);
  const sway::gui::SpectrumChartData& data = spectrum->Chart().Data();
  QCOMPARE(data.markers.size(), std::size_t{2});
  for (int n = 0; n < 2; ++n) {
    // The markers stand at the undamped periods, 2 pi / 10 and 2 pi / sqrt(600) s. The damped
    // NaturalPeriod1 is longer by 2 parts in 10000, which the 1e-12 tolerance would reject. It is
    // an array of one because the spectrum function takes a list of periods.
    const double period[] = {2.0 * std::numbers::pi / std::sqrt(n == 0 ? 100.0 : 600.0)};
    SWAY_COMPARE_NEAR(data.markers[n].period, period[0], 1e-12);
    const sway::ResponseSpectrum s = sway::ComputeResponseSpectrum(ground, 0.01, period, 0.02);
    SWAY_COMPARE_NEAR(data.markers[n].value, s.displacement[0], 1e-12);
  }
  // The run's floor peaks beside the estimates.
  const auto* floors = spectrum->findChild<QTableWidget*>(QStringLiteral("tblFloors"));
  // The table cell is read back from its text, which holds a rounded number, so the comparison
  // allows one part in a thousand.
  SWAY_COMPARE_NEAR(floors->item(0, 2)->text().toDouble(), state.Dis1Peak, 1e-3 * state.Dis1Peak);
  SWAY_COMPARE_NEAR(floors->item(1, 2)->text().toDouble(), state.Dis2Peak, 1e-3 * state.Dis2Peak);

  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("spectrum.csv"));
  // The chooser takes the place of a file dialog and returns a path in the temporary folder, so
  // the click saves without asking. The message count must stay at 2, as a successful save here
  // says nothing.
  spectrum->SetSavePathChooser([&](QWidget*, const QString&, const QString&) { return path; });
  QTest::mouseClick(spectrum->findChild<QPushButton*>(QStringLiteral("cmdSaveCsv")), Qt::LeftButton);
  QCOMPARE(shown_.size(), 2);
  QFile csv(path);
  QVERIFY(csv.open(QIODevice::ReadOnly));
  QVERIFY(csv.readAll().contains("\r\n"));
}

void WindowTest::exactOverlay_data() {
  QTest::addColumn<bool>("on");
  QTest::addRow("off") << false;
  QTest::addRow("on") << true;
}

void WindowTest::exactOverlay() {
  QFETCH(bool, on);
  auto* toggle = Control<QAction>("mnuExact");
  QVERIFY(toggle && toggle->isCheckable() && !toggle->isChecked());
  toggle->setChecked(on);
  // dt / T2 = 0.05 / 0.257: both floors' curves leave the exact ones by whole pixels.
  SetText("txtTs", QStringLiteral("0.05"));
  int grey = -1;
  bool inGraphMenu = false, statusShown = false, below = false, fits = false;
  QString status;
  answer_ = [&](const MessageRequest& request) {
    if (request.text == QStringLiteral("解析終了しました。")) {
      auto* dis = DisplayControl<sway::gui::PictureBox>("pctDis");
      // This grey has to be absent from the displacement graph while the overlay is off, since the
      // off row expects a count of 0. Drawing a grid or an axis in the same grey would break that
      // row.
      grey = CountColor(*dis, qRgb(192, 192, 192));
      // The graph's own context menu offers the very action of the main window's menu, so both
      // switch one setting. It must be there with the overlay on or off.
      inGraphMenu = dis->contextMenuPolicy() == Qt::ActionsContextMenu && dis->actions().contains(toggle);
      auto* line = DisplayControl<QLabel>("lblAccuracy");
      statusShown = line && line->isVisible();
      status = line ? line->text() : QString();
      // Below every control; the window grows to hold it only while it is shown.
      below = line && line->geometry().top() > DisplayControl("cmdExit")->geometry().bottom();
      // With the overlay off the label still has its place below the controls, but the window is
      // not tall enough to reach it. This is why below holds in both rows and fits in the on row
      // alone.
      fits = line && line->geometry().bottom() < Display()->height();
    }
    return MessageAnswer::Ok;
  };
  StartAnimation(QStringLiteral("0.6"));
  QTRY_VERIFY_WITH_TIMEOUT(Ended(), 10000);
  QCOMPARE(grey > 0, on);
  QVERIFY(inGraphMenu);
  QCOMPARE(statusShown, on);
  QVERIFY(below);
  QCOMPARE(fits, on);
  QCOMPARE(toggle->isChecked(), on);
  if (!on) return;
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("^変位の厳密解との差 最大 ([0-9.]+) %　周期誤差 1次 \\+[0-9.]+ %　2次 \\+[0-9.]+ %$"))
          .match(status);
  QVERIFY2(match.hasMatch(), qPrintable(status));
  QVERIFY(match.captured(1).toDouble() > 0.0);
}

// With the comparison on, each response graph draws the earlier run (K1 =
// 400) behind the current one in the lighter tones of both floors' colours,
// and every graph's legend names the stiffness and the periods it gave.
void WindowTest::earlierRunOnEveryGraph() {
  // The comparison is switched on before the first run, and K1 is put back to 300 afterwards. The
  // second run thus differs from the first in one value, and the legend needs to name that one
  // alone.
  Control<QAction>("mnuCompare")->setChecked(true);
  SetText("txtK1", QStringLiteral("400"));
  StartAnimation(QStringLiteral("0.6"));
  QTRY_COMPARE_WITH_TIMEOUT(endMessages_, 1, 10000);
  SetText("txtK1", QStringLiteral("300"));
  // Asks the plotting code for the tone it gives to a compared run, here at index 0, and turns it
  // into a QRgb for CountColor. The test then holds even if the shade is changed.
  const auto tone = [](int colour) {
    const sway::plot::Rgb rgb = sway::plot::ComparedToneColor(sway::plot::ComparedTone(colour, 0));
    return qRgb(rgb.red, rgb.green, rgb.blue);
  };
  const char* graphs[] = {"pctCac", "pctAcc", "pctVel", "pctDis"};
  std::vector<std::pair<int, int>> tones;  // lower and upper floor's tone, per graph
  QStringList legends;
  // Set after the first run has ended, so the pixels and legends come from the second run. They
  // are read in its end message, while the display is still open.
  answer_ = [&](const MessageRequest& request) {
    if (request.text != QStringLiteral("解析終了しました。")) return MessageAnswer::Ok;
    for (const char* name : graphs) {
      auto* graph = DisplayControl<sway::gui::PictureBox>(name);
      tones.emplace_back(CountColor(*graph, tone(sway::plot::kLightBlue)), CountColor(*graph, tone(sway::plot::kLightRed)));
      auto* legend = graph->findChild<QWidget*>(QStringLiteral("lblCompare"));
      // A missing or hidden legend is recorded as an empty string. It then fails the pattern below
      // with a clear report instead of crashing inside the answer.
      legends << (legend && legend->isVisible() ? legend->accessibleName() : QString());
    }
    return MessageAnswer::Ok;
  };
  StartAnimation(QStringLiteral("0.6"));
  QTRY_COMPARE_WITH_TIMEOUT(endMessages_, 2, 10000);
  QCOMPARE(tones.size(), std::size_t{4});
  // The input is the same steady wave in both runs: its earlier curve lies under the current one.
  for (std::size_t g = 1; g < 4; ++g) {
    QVERIFY2(tones[g].first > 0, graphs[g]);
    QVERIFY2(tones[g].second > 0, graphs[g]);
  }
  // The input graph is included here although its tones are not checked: its legend has to name
  // the earlier run like the others.
  for (const QString& legend : legends)
    QVERIFY2(QRegularExpression(QStringLiteral("^K1 = 400 kN/cm、T1 = [0-9.]+ s、T2 = [0-9.]+ s$")).match(legend).hasMatch(),
             qPrintable(legend));
}

void WindowTest::stabilityQuestion_data() {
  QTest::addColumn<QString>("stiffness");
  QTest::addColumn<QString>("timeStep");
  QTest::addColumn<QString>("duration");
  QTest::addColumn<bool>("yes");
  QTest::addColumn<bool>("asked");
  QTest::addColumn<bool>("runs");
  QTest::addColumn<bool>("overflows");
  // K1 300, K2 200 kN/cm, M1 = M2 = 1 kN s^2/cm: w2^2 = 600 /s^2, T2 = 2 pi / sqrt(600) s,
  // so the limit dt = sqrt(3) / pi x T2 = 0.14142 s.
  const QString k1 = QStringLiteral("300");
  // The limit equals sqrt(12 / 600) = sqrt(0.02) = 0.141421 s. The steps 0.1414 and 0.1415 lie
  // just on either side of it, so a small error in the limit would turn one of the rows.
  QTest::addRow("below the limit") << k1 << QStringLiteral("0.1414") << QStringLiteral("1") << false << false << true
                                   << false;
  QTest::addRow("above, answered No") << k1 << QStringLiteral("0.1415") << QStringLiteral("1") << false << true
                                      << false << false;
  QTest::addRow("above, answered Yes") << k1 << QStringLiteral("0.1415") << QStringLiteral("1") << true << true
                                       << true << false;
  // K1 1e8 kN/cm: dt / T2 about 16, and the response passes the double range within the 10 s.
  QTest::addRow("above, overflowing") << QStringLiteral("100000000") << QStringLiteral("0.01") << QStringLiteral("10")
                                      << true << true << false << true;
}

void WindowTest::stabilityQuestion() {
  QFETCH(QString, stiffness);
  QFETCH(QString, timeStep);
  QFETCH(QString, duration);
  QFETCH(bool, yes);
  QFETCH(bool, asked);
  QFETCH(bool, runs);
  QFETCH(bool, overflows);
  answer_ = [yes](const MessageRequest& request) {
    if (request.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    return yes ? MessageAnswer::Yes : MessageAnswer::No;
  };
  Control<QCheckBox>("chkPicture")->setChecked(false);
  SetText("txtK1", stiffness);
  SetText("txtTs", timeStep);
  SetText("txtTl", duration);
  Click("cmdStart");
  // A run that would overflow says so before it starts, and nothing follows.
  QCOMPARE(shown_.size(), 1 + (asked && runs ? 1 : 0));
  if (asked) {
    QCOMPARE(shown_[0].icon, overflows ? MessageIcon::Warning : MessageIcon::Question);
    // An overflowing run is refused with a plain Ok, so that row's Yes is never used. The other
    // rows above the limit leave the choice to the user.
    QCOMPARE(shown_[0].buttons, overflows ? MessageButtons::Ok : MessageButtons::YesNo);
    QCOMPARE(shown_[0].title, QStringLiteral("安定限界の超過"));
    QVERIFY(shown_[0].text.contains(QStringLiteral("解が発散します")));
    QCOMPARE(shown_[0].text.contains(QStringLiteral("解析を中止します")), overflows);
    QCOMPARE(shown_[0].text.endsWith(QStringLiteral("このまま解析を実行しますか？")), !overflows);
  }
  // The message for a run that diverged while being computed must not appear, because the overflow
  // is to be found beforehand.
  QVERIFY(!shown_.back().text.contains(QStringLiteral("応答が発散したため計算できません")));
  QCOMPARE(endMessages_, runs ? 1 : 0);
  // A run that was declined or refused must leave the new window's step count at 0, so no
  // half-made results are there to be saved.
  QCOMPARE(window_->State().StepCount > 0, runs);
}

// Supplies main with a QApplication, which widgets need. The include after it brings in the
// meta-object code for a Q_OBJECT class declared in a .cpp file; without it the program would not
// link.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
