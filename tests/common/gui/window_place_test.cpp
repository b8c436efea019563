// Windows open where the user left them, centred the first time, and never partly off the screen.
#include <QApplication>
#include <QScreen>
#include <QTest>

#include "common/gui/window_style.h"

using namespace sway::gui;

namespace {

QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }

}  // namespace

class WindowPlaceTest : public QObject {
  Q_OBJECT

 private slots:
  void firstShownCentredOnItsParentOrTheScreen() {
    QWidget main;
    main.resize(300, 200);
    ApplyFixedWindowStyle(main);
    main.show();
    QCOMPARE(main.frameGeometry().center(), Screen().center());

    main.move(40, 60);
    QWidget dialog(&main, Qt::Window);
    dialog.resize(120, 80);
    ApplyFixedWindowStyle(dialog);
    main.hide();
    dialog.show();
    QCOMPARE(dialog.frameGeometry().center(), main.frameGeometry().center());
  }

  void shownAgainWhereItWasLeft() {
    QWidget main;
    main.resize(300, 200);
    ApplyFixedWindowStyle(main);
    main.show();
    main.move(123, 77);  // the user drags it
    QWidget dialog(&main, Qt::Window);
    ApplyFixedWindowStyle(dialog);
    for (int round = 0; round < 2; ++round) {
      dialog.show();
      main.hide();
      dialog.move(dialog.pos() + QPoint(30, 20));
      main.show();
      dialog.hide();
      QCOMPARE(main.pos(), QPoint(123, 77));
    }
    const QPoint dialogLeftAt = dialog.pos();
    dialog.show();
    QCOMPARE(dialog.pos(), dialogLeftAt);
    // A window the program places while it is hidden opens there.
    dialog.hide();
    dialog.move(10, 20);
    dialog.show();
    QCOMPARE(dialog.pos(), QPoint(10, 20));
  }

  void neverPartlyOffTheScreen_data() {
    QTest::addColumn<QPoint>("asked");
    QTest::addColumn<QSize>("size");
    const QRect screen = Screen();
    QTest::addRow("below and right") << screen.bottomRight() - QPoint(50, 20) << QSize(200, 100);
    QTest::addRow("above and left") << screen.topLeft() - QPoint(60, 40) << QSize(200, 100);
    QTest::addRow("bottom edge off") << QPoint(100, screen.bottom() - 60) << QSize(200, 100);
    QTest::addRow("larger than the screen") << QPoint(30, 30) << screen.size() + QSize(100, 100);
  }

  void neverPartlyOffTheScreen() {
    QFETCH(QPoint, asked);
    QFETCH(QSize, size);
    const QRect screen = Screen();
    QWidget window;
    window.resize(size);
    KeepWindowPlace(window);
    window.move(asked);
    window.show();
    const QRect frame = window.frameGeometry();
    if (size.width() <= screen.width()) {
      QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1,%2").arg(frame.x()).arg(frame.y())));
    } else {
      QCOMPARE(frame.topLeft(), screen.topLeft());  // the title bar stays reachable
    }
    // Dragged partly off the screen and hidden behind a dialog, it comes back wholly on it.
    window.move(screen.bottomRight() - QPoint(20, 20));
    window.hide();
    window.show();
    if (size.width() <= screen.width()) QVERIFY(screen.contains(window.frameGeometry()));
  }
};

QTEST_MAIN(WindowPlaceTest)
#include "window_place_test.moc"
