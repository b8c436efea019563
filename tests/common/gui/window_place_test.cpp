// Windows open where the user left them, centred the first time, and never partly off the screen.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "common/gui/kept_settings.h"
#include "common/gui/window_style.h"

using namespace sway::gui;

namespace {

// The available area leaves out space the desktop reserves, such as a task bar. It is read afresh
// at each call and needs the application object, so it can be used only from inside a test.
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

    // Moved away from the screen's centre, so that a dialog centred on its parent can be told from
    // one centred on the screen.
    main.move(40, 60);
    QWidget dialog(&main, Qt::Window);
    dialog.resize(120, 80);
    ApplyFixedWindowStyle(dialog);
    // The parent is hidden before the dialog first opens, so its last place must still serve for
    // the centring.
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
    // The two windows take turns being visible. The second round starts from places already
    // restored once, so a shift that adds up at each hide and show would be noticed.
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
    // On a 1920 by 1080 area at the origin, bottomRight is (1919, 1079). The asked corner is then
    // (1869, 1059), and a 200 pixel wide window would reach x = 2068.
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
    // Width alone picks the branch, because the one oversized row exceeds the screen in both
    // directions.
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

  // A named window opens next session where it was left, wholly on the screen; keeping off, nothing carries over.
  void keptBetweenSessionsWhenKeeping_data() {
    QTest::addColumn<bool>("keeping");
    QTest::addColumn<QPoint>("leftAt");
    QTest::addRow("kept") << true << QPoint(123, 77);
    QTest::addRow("kept, screen since smaller") << true << Screen().bottomRight() + QPoint(500, 400);
    QTest::addRow("keeping off") << false << QPoint(123, 77);
  }

  void keptBetweenSessionsWhenKeeping() {
    QFETCH(bool, keeping);
    QFETCH(QPoint, leftAt);
    QTemporaryDir settings;
    // The path applies only to QSettings objects created later, so it is set before keeping is
    // switched on and before a window is made.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    KeepSettingsBetweenSessions(keeping);
    {
      // The block destroys the first window before the next is built. The shared object name links
      // the two.
      QWidget session;
      session.setObjectName(QStringLiteral("frmKept"));
      session.resize(300, 200);
      ApplyFixedWindowStyle(session);
      session.show();
      session.move(leftAt);  // the user drags it, off the screen perhaps, and ends the program
      session.close();
    }
    QWidget next;
    next.setObjectName(QStringLiteral("frmKept"));
    next.resize(300, 200);
    ApplyFixedWindowStyle(next);
    next.show();
    // Switched off before the checks, because a failing QCOMPARE returns at once and would leave
    // keeping on for later tests.
    KeepSettingsBetweenSessions(false);
    if (!keeping) {
      QCOMPARE(next.frameGeometry().center(), Screen().center());
    } else if (Screen().contains(QRect(leftAt, next.frameGeometry().size()))) {
      QCOMPARE(next.pos(), leftAt);
    } else {
      QVERIFY(Screen().contains(next.frameGeometry()));
      // A centred window would also be wholly on the screen, so this tells a kept place that was
      // pulled back from one that was dropped.
      QVERIFY(next.frameGeometry().center() != Screen().center());
    }
  }

  // On a desktop the window manager frames a window only once it is on the screen: the frame still
  // goes where the window was kept, or centred and on the screen, and each showing again keeps it there.
  void framedWhereItWasPlaced() {
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    KeepSettingsBetweenSessions(true);
    const QPoint leftAt(123, 77);
    KeepValue(QStringLiteral("places/frmFramed"), leftAt);
    QWidget main;
    main.setObjectName(QStringLiteral("frmFramed"));
    main.resize(300, 200);
    ApplyFixedWindowStyle(main);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QTRY_COMPARE(main.frameGeometry().topLeft(), leftAt);

    // Taller than the room above the window's centre: opened from the screen's top, title bar and all.
    QWidget dialog(&main, Qt::Window);
    dialog.resize(200, 400);
    ApplyFixedWindowStyle(dialog);
    main.hide();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE(dialog.frameGeometry().top(), Screen().top());
    dialog.hide();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QTRY_COMPARE(main.frameGeometry().topLeft(), leftAt);
    main.hide();
    QCOMPARE(KeptValue(QStringLiteral("places/frmFramed")).toPoint(), leftAt);
    KeepSettingsBetweenSessions(false);
  }

  void keptFolderOnlyWhileItExists() {
    QTemporaryDir settings, folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    KeepSettingsBetweenSessions(true);
    QCOMPARE(KeptFolder(QStringLiteral("folders/wave"), QStringLiteral("/start")), QStringLiteral("/start"));
    KeepFolder(QStringLiteral("folders/wave"), folder.path());
    QCOMPARE(KeptFolder(QStringLiteral("folders/wave"), QStringLiteral("/start")), QDir::cleanPath(folder.path()));
    // The key stays written while the folder it names is gone, so the fallback must be returned
    // again.
    folder.remove();
    QCOMPARE(KeptFolder(QStringLiteral("folders/wave"), QStringLiteral("/start")), QStringLiteral("/start"));
    KeepSettingsBetweenSessions(false);
  }
};

QTEST_MAIN(WindowPlaceTest)
#include "window_place_test.moc"
