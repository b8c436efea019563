// The dialogs and the response spectrum window in English at the screen's
// scale factor: every caption has the room it needs, and a picture of each.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "support/caption_room.h"
#include "common/gui/animation_dialog.h"
#include "common/gui/file_lists.h"
#include "common/gui/language.h"
#include "common/gui/peak_response_chart.h"
#include "common/gui/peak_response_sources.h"
#include "common/gui/peak_response_window.h"
#include "common/gui/save_select_dialog.h"
#include "common/gui/wave_select_dialog.h"
#include "common/gui/window_style.h"
#include "dialog_testing.h"
#include "support/high_dpi.h"

using namespace sway;
using namespace sway::gui;
using sway::testing::Screenshot;

namespace {

// Puts one caption on each line, so a failed comparison prints every caption at fault. An empty
// list joins to an empty string, which compares equal to QString().
QString Joined(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

}  // namespace

// The single test opens four windows under one parent, fills them in Japanese, switches the
// language, and only then measures and pictures them.
class DialogsEnglishLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this once, before the first test. The current folder becomes the temporary one,
  // so the test can name wave.txt without a path.
  void initTestCase() {
    PrepareApplication(*qApp);
    QVERIFY(temp_.isValid());
    const QString root = NormalFolder(temp_.path());
    QVERIFY(
        sway::gui::testing::WriteFile(root + QStringLiteral("/wave.txt"), sway::gui::testing::WaveText("0.01", 2000)));
    QVERIFY(QDir(root).mkdir(QStringLiteral("records")));
    QDir::setCurrent(root);
  }

  void cleanup() { ChooseLanguage(Language::Japanese); }

  // English switched to live in windows made in Japanese, as a user who switches sees them.
  void englishCaptionsHaveTheirRoom() {
    // The line edits are declared after their parent, so they are destroyed first and main never
    // deletes objects that live on the stack.
    QWidget main;
    QLineEdit txtTs(&main), txtTl(&main);
    main.show();

    auto* wave = new WaveSelectDialog({QStringLiteral("地震波ファイル選択"), QStringLiteral("cmdYes"), 50001, true},
                                      &main, &txtTs, &txtTl);
    wave->Open();
    wave->findChild<QLineEdit*>(QStringLiteral("txtFileName"))->setText(QStringLiteral("wave.txt"));
    // An idle dialog alone does not prove that the record was read, so the sample label must be
    // filled as well.
    QTRY_VERIFY(!wave->Reading() && !wave->findChild<QLabel*>(QStringLiteral("lblSamples"))->text().isEmpty());
    auto* save = new SaveSelectDialog({QStringLiteral("cmdYes"), QStringLiteral("cmdNo"), true}, &main);
    save->show();
    std::vector<double> ground;
    // A decaying sine of 1000 samples: at 0.01 s each it lasts about 10 s, and its amplitude falls
    // from 200 to about 10.
    for (int k = 0; k < 1000; ++k) ground.push_back(200.0 * std::sin(0.3 * k) * std::exp(-0.003 * k));
    SpectrumWindow* spectrum = ShowSpectrumWindow(
        &main, RunSpectrumRecord(ExcitationKind::SteadyAcceleration, {}, {}, 0.01, ground),
        TwoMassBuilding{{100.0, 100.0, 1.0, 1.0}, {0.02, 0.02}, std::array<double, 2>{1.0, 1.6}});
    QTRY_VERIFY(!spectrum->Busy() && !spectrum->Chart().Data().curves.empty());

    auto* animation = new AnimationDialog(QSize(852, 585), QSize(284, 233), {}, &main);
    animation->show();

    ChooseLanguage(Language::English);
    // Layout changes arrive as posted events. Running them here makes the check below measure the
    // English geometry, not the one left from Japanese.
    for (QWidget* window : std::initializer_list<QWidget*>{wave, save, spectrum, animation}) {
      QVERIFY(QTest::qWaitForWindowExposed(window));
      QApplication::processEvents();
    }
    // QCOMPARE leaves the test at the first failure, so the pictures are taken only when all four
    // windows pass.
    QCOMPARE(Joined(sway::gui::testing::CaptionsWithoutRoom(*wave)), QString());
    QCOMPARE(Joined(sway::gui::testing::CaptionsWithoutRoom(*save)), QString());
    QCOMPARE(Joined(sway::gui::testing::CaptionsWithoutRoom(*spectrum)), QString());
    QCOMPARE(Joined(sway::gui::testing::CaptionsWithoutRoom(*animation)), QString());
    Screenshot(*wave, QStringLiteral("wave-dialog-en"));
    Screenshot(*save, QStringLiteral("save-dialog-en"));
    Screenshot(*spectrum, QStringLiteral("peak-response-en"));
    Screenshot(*animation, QStringLiteral("animation-dialog-en"));
  }

 private:
  // Qt replaces the XXXXXX with a unique ending and removes the folder when the test object is
  // destroyed.
  QTemporaryDir temp_{QDir::tempPath() + QStringLiteral("/waves-XXXXXX")};
};

QTEST_MAIN(DialogsEnglishLayoutTest)
#include "dialogs_english_layout_test.moc"
