#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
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
#include <vector>

#include "common/gui/controls.h"
#include "common/gui/message_box.h"
#include "common/gui/picture_box.h"
#include "common/numbers.h"
#include "monosway/main_window.h"
#include "support/qt_tolerance.h"

using sway::gui::MessageAnswer;
using sway::gui::MessageButtons;
using sway::gui::MessageRequest;

namespace {

const QString kEndText = QStringLiteral("終了しました。");
const QString kStopText = QStringLiteral("終了します。");

QWidget* FindWindow(const QString& name, bool visibleOnly) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == name && (!visibleOnly || widget->isVisible())) return widget;
  return nullptr;
}

QWidget* ShownDisplay() { return FindWindow(QStringLiteral("frmPicture"), true); }
bool DisplayGone() { return FindWindow(QStringLiteral("frmPicture"), false) == nullptr; }

int VisibleWindows() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  return static_cast<int>(std::count_if(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); }));
}

QString TextOf(QWidget* window, const char* name) {
  QWidget* control = window->findChild<QWidget*>(QLatin1String(name));
  if (!control) return QStringLiteral("<missing %1>").arg(QLatin1String(name));
  // A number box shows its number rounded to fit; its full text is the one to compare.
  const QString number = sway::gui::NumberText(control);
  return number.isNull() ? control->property("text").toString() : number;
}

bool HasColour(const QImage& image, QColor colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == colour) return true;
  return false;
}

}  // namespace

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
  void failingRunKeepsTheEarlierResults();
  void runWithoutAnimationSaysItHasEnded();
  void earthquakeWithoutWaveFileIsRefused();
  void animationPlaysToItsEnd();
  void steadyDisplacementRetitlesTheInput();
  void forceStop_data();
  void forceStop();
  void forceStopAnsweredAfterTheEnd();
  void closeControlStopsTheAnimation();
  void singleStepRunEndsAtOnce();
  void saveWithoutDestination();
  void saveMovesTheFocusToStiffness();
  void exactOverlay_data();
  void exactOverlay();
  void stabilityQuestion_data();
  void stabilityQuestion();

 private:
  template <typename Control>
  Control* Child(const char* name) const {
    return window_->findChild<Control*>(QLatin1String(name));
  }
  QTimer* Timer() const { return Child<QTimer>("Timer1"); }
  void SetText(const char* box, const QString& text) { Child<QLineEdit>(box)->setText(text); }
  void Click(const char* button) { Child<QPushButton>(button)->click(); }
  int Ends() const {
    return static_cast<int>(std::count_if(messages_.begin(), messages_.end(),
                                          [](const MessageRequest& m) { return m.text == kEndText; }));
  }

  std::unique_ptr<monosway::MainWindow> window_;
  std::vector<MessageRequest> messages_;
  MessageAnswer answer_ = MessageAnswer::No;
  std::function<void(const MessageRequest&)> onMessage_;
  int beeps_ = 0;
};

void MonoWindowTest::init() {
  messages_.clear();
  answer_ = MessageAnswer::No;
  onMessage_ = nullptr;
  beeps_ = 0;
  sway::gui::SetMessageHandler([this](const MessageRequest& request) {
    messages_.push_back(request);
    if (onMessage_) onMessage_(request);
    return request.buttons == MessageButtons::Ok ? MessageAnswer::Ok : answer_;
  });
  sway::gui::SetBeepHandler([this] { ++beeps_; });
  window_ = std::make_unique<monosway::MainWindow>();
  window_->show();
}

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
  QCOMPARE(window_->State().StepCount, 0);
  QVERIFY(!Timer()->isActive());
}

void MonoWindowTest::enterComputesTheNaturalPeriod() {
  QTest::keyClick(Child<QLineEdit>("txtK"), Qt::Key_Return);
  const double period = window_->State().NaturalPeriod;
  SWAY_COMPARE_NEAR(period, 6.2831853071794 * std::sqrt(1.0 / 300.0) / std::sqrt(1.0 - 0.02 * 0.02), 1e-12);
  QCOMPARE(TextOf(window_.get(), "lblOrgCycle"), QString::fromStdString(sway::FormatNumber(period)));
  QVERIFY(messages_.empty());
}

void MonoWindowTest::exitAnsweredNoChangesNothing() {
  SetText("txtK", QStringLiteral("250"));
  answer_ = MessageAnswer::No;
  Click("cmdExit");
  QCOMPARE(messages_.size(), std::size_t{1});
  QCOMPARE(messages_[0].text, QStringLiteral("終了しますか？"));
  QCOMPARE(messages_[0].title, QStringLiteral("プログラムの終了"));
  QCOMPARE(messages_[0].icon, MessageIcon::Question);
  QCOMPARE(messages_[0].buttons, MessageButtons::YesNo);
  QCOMPARE(beeps_, 1);

  // The window frame's close asks the same question.
  window_->close();
  QCOMPARE(messages_.size(), std::size_t{2});
  QCOMPARE(messages_[1].text, QStringLiteral("終了しますか？"));
  QCOMPARE(beeps_, 2);
  QVERIFY(window_->isVisible());
  QCOMPARE(TextOf(window_.get(), "txtK"), QStringLiteral("250"));
  QCOMPARE(TextOf(window_.get(), "lblOrgCycle"), QStringLiteral("0"));
}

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
  QCOMPARE(window_->State().K, 300.0);
}

void MonoWindowTest::failingRunKeepsTheEarlierResults() {
  Child<QCheckBox>("chkPicture")->setChecked(false);
  SetText("txtTl", QStringLiteral("1"));
  Click("cmdStart");
  QCOMPARE(window_->State().StepCount, 102);
  const double dis50 = window_->State().Dis[50];
  messages_.clear();

  Child<QCheckBox>("chkPicture")->setChecked(true);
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

void MonoWindowTest::animationPlaysToItsEnd() {
  SetText("txtTl", QStringLiteral("0.1"));  // 12 steps: ticks for steps 0 to 10
  int ticks = 0;
  QString firstTime;
  int windowsAtFirstTick = 0;
  const QMetaObject::Connection seen = connect(Timer(), &QTimer::timeout, this, [&] {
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
  onMessage_ = [&](const MessageRequest& request) {
    QWidget* display = ShownDisplay();
    if (request.text != kEndText || !display) return;
    atEnd.time = TextOf(display, "txtTime");
    atEnd.cycle = sway::gui::NumberText(display->findChild<QWidget*>(QStringLiteral("txtCycle")));
    for (const char* box :
         {"txtCacMax", "txtCacMin", "txtAccMax", "txtAccMin", "txtVelMax", "txtVelMin", "txtDisMax", "txtDisMin"})
      atEnd.peaks.push_back(sway::ParseNumber(TextOf(display, box).toStdString()));
    const QList<QLineEdit*> boxes = display->findChildren<QLineEdit*>(QRegularExpression(QStringLiteral("Max$|Min$")));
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
    const double most = std::max(0.0, *std::max_element(first, first + 11));
    const double least = std::min(0.0, *std::min_element(first, first + 11));
    SWAY_COMPARE_NEAR(atEnd.peaks[2 * q], most, 1e-13);
    SWAY_COMPARE_NEAR(atEnd.peaks[2 * q + 1], least, 1e-13);
  }
  QCOMPARE(state.StepIndex, 11);
  QVERIFY(window_->isVisible());
  QVERIFY(!Timer()->isActive());
  QTRY_VERIFY(DisplayGone());
  QCOMPARE(VisibleWindows(), 1);
}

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

void MonoWindowTest::forceStop() {
  QFETCH(bool, yes);
  QFETCH(bool, byEnter);
  Click("cmdStart");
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

  const int reached = window_->State().StepIndex;
  if (yes) {
    QCOMPARE(beeps_, 0);
    QVERIFY(window_->isVisible());
    QVERIFY(!Timer()->isActive());
    QTRY_VERIFY(DisplayGone());
    QTest::qWait(30);
    QCOMPARE(window_->State().StepIndex, reached);
  } else {
    QCOMPARE(beeps_, 1);
    QVERIFY(ShownDisplay());
    QVERIFY(!window_->isVisible());
    QTRY_VERIFY(window_->State().StepIndex > reached);
    display->close();
  }
}

void MonoWindowTest::forceStopAnsweredAfterTheEnd() {
  SetText("txtTl", QStringLiteral("0.1"));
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
  QCOMPARE(window_->State().StepIndex, 0);
}

void MonoWindowTest::saveWithoutDestination() {
  Click("cmdSave");
  QCOMPARE(messages_.size(), std::size_t{1});
  QCOMPARE(messages_[0].text, QStringLiteral("保存先が選択されていません"));
  QCOMPARE(messages_[0].title, QStringLiteral("データの保存"));
  QCOMPARE(messages_[0].icon, MessageIcon::Information);
}

void MonoWindowTest::saveMovesTheFocusToStiffness() {
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const QString previous = QDir::currentPath();
  QVERIFY(QDir::setCurrent(folder.path()));
  Click("cmdSelect");
  QDir::setCurrent(previous);
  QWidget* dialog = FindWindow(QStringLiteral("frmSaveSelect"), true);
  QVERIFY(dialog);
  QCOMPARE(VisibleWindows(), 1);
  dialog->findChild<QLineEdit*>(QStringLiteral("txtFileName"))->setText(QStringLiteral("result"));
  dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  QVERIFY(window_->isVisible());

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

void MonoWindowTest::exactOverlay_data() {
  QTest::addColumn<bool>("on");
  QTest::addRow("off") << false;
  QTest::addRow("on") << true;
}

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
  QVERIFY(atEnd.below);
  QCOMPARE(atEnd.fits, on);
  QCOMPARE(toggle->isChecked(), on);
  if (!on) return;
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("^変位の厳密解との差 最大 ([0-9.]+) %　周期誤差 \\+[0-9.]+ %$")).match(atEnd.status);
  QVERIFY2(match.hasMatch(), qPrintable(atEnd.status));
  QVERIFY(match.captured(1).toDouble() > 0.0);
}

void MonoWindowTest::stabilityQuestion_data() {
  QTest::addColumn<QString>("timeStep");
  QTest::addColumn<bool>("yes");
  QTest::addColumn<bool>("asked");
  QTest::addColumn<bool>("runs");
  // K 300 kN/cm, M 1 kN s^2/cm: T = 2 pi / sqrt(300) s, so the limit dt = sqrt(3) / pi x T = 0.2 s.
  QTest::addRow("below the limit") << QStringLiteral("0.199") << false << false << true;
  QTest::addRow("above, answered No") << QStringLiteral("0.201") << false << true << false;
  QTest::addRow("above, answered Yes") << QStringLiteral("0.201") << true << true << true;
}

void MonoWindowTest::stabilityQuestion() {
  QFETCH(QString, timeStep);
  QFETCH(bool, yes);
  QFETCH(bool, asked);
  QFETCH(bool, runs);
  answer_ = yes ? MessageAnswer::Yes : MessageAnswer::No;
  Child<QCheckBox>("chkPicture")->setChecked(false);
  SetText("txtTs", timeStep);
  SetText("txtTl", QStringLiteral("1"));
  Click("cmdStart");
  QCOMPARE(messages_.size(), std::size_t{1} + (asked && runs ? 1 : 0));
  if (asked) {
    QCOMPARE(messages_[0].icon, MessageIcon::Question);
    QCOMPARE(messages_[0].buttons, MessageButtons::YesNo);
    QCOMPARE(messages_[0].title, QStringLiteral("安定限界の超過"));
    QVERIFY(messages_[0].text.contains(QStringLiteral("解が発散します")));
  }
  QCOMPARE(messages_.back().text == kEndText, runs);
  QCOMPARE(window_->State().StepCount > 0, runs);
}

QTEST_MAIN(MonoWindowTest)
#include "window_test.moc"
