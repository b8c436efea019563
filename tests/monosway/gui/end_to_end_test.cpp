// The one-mass program walked end to end: a wave chosen, an earthquake run played back, its results saved twice.
#include <QApplication>
#include <QObject>
#include <QTest>
#include <vector>

#include "monosway/main_window.h"
#include "support/end_to_end_walk.h"

// The one-mass main window's controls and messages, and its result files.
const sway::gui::testing::EndToEndProgram<monosway::MainWindow> kProgram{
    .wave = {"cmdWave", "cmdOK"},
    .destination = {"cmdSelect", "Command1"},
    .endMessage = QStringLiteral("終了しました。"),
    .ticks = 10,  // steps 0 to StepCount - 2
    .parameterLines = {QStringLiteral(R"-("剛性(kN/cm)",300)-"), QStringLiteral(R"-("質量(kg)",100000)-"),
                       QStringLiteral(R"-("減衰定数",0.02)-")},
    .periods = {{"lblOrgCycle", QStringLiteral(R"-("建物固有周期(s)",)-")}},
    .historyHeading =
        QStringLiteral(R"-("時刻(s)","入力加速度(cm/s2)","応答加速度(cm/s2)","応答速度(cm/s)","応答変位(cm)")-"),
    .historyFields = 5,
    // The wave moves one place down: its first acceleration is the input at time 0.
    .inputs = {"0", "50", "100", "50", "0", "-50", "-100", "-50", "0", "0"},
    .responses =
        [](monosway::MainWindow& window, std::size_t step) {
          const monosway::AnalysisState& s = window.State();
          return std::vector<double>{s.Acc[step], s.Vel[step], s.Dis[step]};
        },
    .noDestination = {QStringLiteral("保存先が選択されていません"), QStringLiteral("データの保存"),
                      MessageIcon::Information},
};

class EndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  // As the program itself: the main window hides behind every other window.
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
  void earthquakeRunAnimatedAndSaved() { sway::gui::testing::EndToEndWalk(kProgram).Run(); }
};

QTEST_MAIN(EndToEndTest)
#include "end_to_end_test.moc"
