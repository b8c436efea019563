// The input wave and save destination dialogs at the screen's scale factor:
// drawn at the device's resolution, in proportion, with Japanese glyphs.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "common/gui/file_lists.h"
#include "common/gui/save_select_dialog.h"
#include "common/gui/wave_select_dialog.h"
#include "common/gui/window_style.h"
#include "dialog_testing.h"
#include "support/high_dpi.h"

using namespace sway::gui;
using namespace sway::testing;

namespace {

// A button's caption, measured inside its bevel, and the whole window.
void CheckScales(QWidget& dialog, const QString& name, const QString& buttonName) {
  // A window can only be captured once the window system has exposed it, so the wait comes first.
  // A check that fails in this helper returns from the helper alone; the calling test is marked
  // failed but runs on.
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  const QPixmap shot = Screenshot(dialog, name);
  QCOMPARE(shot.devicePixelRatio(), ScaleFactor());
  QVERIFY(InProportion(shot.width(), dialog.width(), 1));
  QVERIFY(InProportion(shot.height(), dialog.height(), 1));

  auto* button = dialog.findChild<QPushButton*>(buttonName);
  QVERIFY(button);
  const TextInk ink = MeasureText(*button, button->text(), 4);
  // The last argument grows with the ink: 100 device pixels of caption give 2 + 10 = 12, where the
  // window's sides above get 1.
  QVERIFY2(InProportion(ink.device.width(), ink.logical.width(), 2 + 0.1 * ink.device.width()),
           qPrintable(QStringLiteral("ink %1 px wide for %2 px of text").arg(ink.device.width()).arg(ink.logical.width())));
  QCOMPARE(MissingGlyphs(dialog), QString());
}

}  // namespace

class DialogsHighDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    sway::gui::PrepareApplication(*qApp);
    QVERIFY(temp_.isValid());
    // A folder as a lecturer's might look: two records and a subfolder.
    const QString root = NormalFolder(temp_.path());
    // The short name testing means sway::gui::testing here, reached through the using-directive
    // for sway::gui; sway::testing does not answer to it, as sway itself is not opened.
    QVERIFY(testing::WriteFile(root + QStringLiteral("/地震波1.txt"), testing::WaveText("0.01", 100)));
    QVERIFY(testing::WriteFile(root + QStringLiteral("/sine.txt"), testing::WaveText("0.02", 100)));
    QVERIFY(QDir(root).mkdir(QStringLiteral("記録")));
    QDir::setCurrent(root);
  }

  void waveDialogScales() {
    QWidget main;
    // Declared after main, both boxes are destroyed before it and leave its child list; the other
    // way round main would delete objects that live on the stack.
    QLineEdit txtTs(QStringLiteral("0.01"), &main);
    QLineEdit txtTl(QStringLiteral("10"), &main);
    main.show();
    auto* dialog = new WaveSelectDialog({QStringLiteral("地震波ファイル選択"), QStringLiteral("cmdYes"), 50001, true},
                                        &main, &txtTs, &txtTl);
    dialog->Open();
    CheckScales(*dialog, QStringLiteral("wave-dialog"), QStringLiteral("cmdYes"));
  }

  void saveDialogScales() {
    QWidget main;
    main.show();
    auto* dialog = new SaveSelectDialog({QStringLiteral("cmdYes"), QStringLiteral("cmdNo"), true}, &main);
    dialog->show();
    // The name must be one of those given to the dialog's config, since CheckScales finds the
    // button by it.
    CheckScales(*dialog, QStringLiteral("save-dialog"), QStringLiteral("cmdNo"));
  }

 private:
  // The Japanese name puts Japanese text into the directory list's rows as well as the file
  // list's.
  QTemporaryDir temp_{QDir::tempPath() + QStringLiteral("/地震波データ-XXXXXX")};
};

QTEST_MAIN(DialogsHighDpiTest)
#include "dialogs_high_dpi_test.moc"
