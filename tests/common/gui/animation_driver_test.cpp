// One question at a time: the end of an animation answers the open force-stop question and waits for any
// other dialog; every box sits on its window; late steps catch up with the clock.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "common/gui/animation_driver.h"
#include "common/gui/message_box.h"
#include "common/gui/window_style.h"

using namespace sway::gui;

namespace {

const AnimationMessages kMessages{QStringLiteral("解析終了しました。"), QStringLiteral("解析終了"),
                                  QStringLiteral("終了しますか？"), QStringLiteral("強制終了")};

// The message boxes a person would see, in the order they came up, and where
// each stood over the window it speaks for. The end message is answered; a
// question left open for seconds is answered No, so that a fault fails the
// test rather than hang it.
class BoxWatcher : public QObject {
 public:
  BoxWatcher() {
    timer_.setInterval(2);
    connect(&timer_, &QTimer::timeout, this, &BoxWatcher::Look);
    timer_.start();
  }

  struct Seen {
    QString text;
    bool questionStillShown;  // whether the force-stop question was on the screen too
    QPoint offCentre;         // its centre less its parent window's centre
  };
  QList<Seen> seen;

 private:
  void Look() {
    if (question_ && question_->isVisible() && asked_.hasExpired(3000)) question_->done(QMessageBox::No);
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box == last_) return;
    last_ = box;
    if (box->text() == kMessages.stopText) {
      question_ = box;
      asked_.start();
    }
    const QWidget* over = box->parentWidget()->window();
    seen.append({box->text(), question_ && question_ != box && question_->isVisible(),
                 box->frameGeometry().center() - over->frameGeometry().center()});
    if (box->text() == kMessages.endText) box->accept();
  }

  QTimer timer_;
  QPointer<QMessageBox> last_;
  QPointer<QMessageBox> question_;
  QElapsedTimer asked_;
};

// A shown main window with its timer and driver, and a 400 x 300 px display
// for the driver to play.
struct Stage {
  explicit Stage(const QRect& mainGeometry) : driver(timer, main, kMessages) {
    main.setGeometry(mainGeometry);
    main.show();
    display->resize(400, 300);
  }

  QWidget main;
  QTimer timer;
  AnimationDriver driver;
  BoxWatcher watcher;
  QPointer<QWidget> display = new QWidget;
};

}  // namespace

class AnimationDriverTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    PrepareApplication(*qApp);
    SetBeepHandler([this] { ++beeps_; });
  }

  void endWhileTheQuestionIsOpenTakesItsPlace() {
    Stage stage({100, 100, 300, 200});
    int ticks = 0;
    stage.driver.Start(stage.display, 5, [&ticks] { return ++ticks >= 40; });
    // The user presses the force-stop button and leaves the question open.
    QTimer::singleShot(0, &stage.driver, &AnimationDriver::RequestStop);
    QTRY_VERIFY_WITH_TIMEOUT(!stage.driver.IsRunning() && stage.main.isVisible(), 10000);

    const QList<BoxWatcher::Seen>& seen = stage.watcher.seen;
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].text, kMessages.stopText);
    QCOMPARE(seen[1].text, kMessages.endText);
    QVERIFY2(!seen[1].questionStillShown, "the end message came up beside the question");
    for (const BoxWatcher::Seen& box : seen) QVERIFY(box.offCentre.manhattanLength() <= 4);
    QCOMPARE(ticks, 40);
    QCOMPARE(beeps_, 0);
    QTRY_VERIFY(stage.display.isNull());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }

  void endWaitsForADialogOpenOverTheDisplay() {
    // A figure's file dialog is open when the last step comes: the end message,
    // which closes the display and every dialog on it, waits until it is done.
    Stage stage({100, 100, 300, 200});
    QPointer<QDialog> dialog;
    int ticks = 0;
    stage.driver.Start(stage.display, 5, [&] {
      if (++ticks == 5) {
        dialog = new QDialog(stage.display);
        dialog->setModal(true);
        dialog->open();
      }
      return ticks >= 20;
    });
    QTRY_VERIFY_WITH_TIMEOUT(!stage.driver.IsRunning(), 10000);
    QTest::qWait(400);
    QVERIFY(stage.watcher.seen.isEmpty());
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(!stage.display.isNull());
    dialog->accept();
    QTRY_COMPARE_WITH_TIMEOUT(stage.watcher.seen.size(), 1, 5000);
    QCOMPARE(stage.watcher.seen[0].text, kMessages.endText);
    QTRY_VERIFY(stage.display.isNull());
    QVERIFY(stage.main.isVisible());
  }

  void displayAndEndMessageOpenOverTheMainWindow() {
    // With nothing to show (StepCount 1 or 2) the end message comes at once,
    // before any window system could have placed the display.
    Stage stage({150, 120, 300, 200});
    QRect displayFrame;
    QTimer::singleShot(1, [&] { displayFrame = stage.display ? stage.display->frameGeometry() : QRect(); });
    stage.driver.Start(stage.display, 5, [] { return true; }, true);

    const QList<BoxWatcher::Seen>& seen = stage.watcher.seen;
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, kMessages.endText);
    QVERIFY(seen[0].offCentre.manhattanLength() <= 4);
    QCOMPARE(displayFrame.center(), stage.main.frameGeometry().center());
    QVERIFY(stage.main.isVisible());
    QTRY_VERIFY(stage.display.isNull());
  }

  void lateStepsCatchUpWithTheClock() {
    // One step holds the program up for six intervals; the steps it kept back
    // follow at once, so the last step comes when the clock says it is due,
    // not six intervals late, and never ahead of it.
    Stage stage({100, 100, 300, 200});
    constexpr int kInterval = 40, kSteps = 12;
    QElapsedTimer clock;
    qint64 lastMs = 0;
    int ticks = 0;
    stage.driver.Start(stage.display, kInterval, [&] {
      if (++ticks == 1) clock.start();
      if (ticks == 3) QThread::msleep(6 * kInterval);
      lastMs = clock.elapsed();
      return ticks >= kSteps;
    });
    QTRY_VERIFY_WITH_TIMEOUT(!stage.driver.IsRunning(), 10000);
    QCOMPARE(ticks, kSteps);
    QVERIFY2(lastMs >= (kSteps - 2) * kInterval, qPrintable(QString::number(lastMs)));
    QVERIFY2(lastMs < (kSteps - 1) * kInterval + 5 * kInterval / 2, qPrintable(QString::number(lastMs)));
  }

 private:
  int beeps_ = 0;
};

QTEST_MAIN(AnimationDriverTest)
#include "animation_driver_test.moc"
