// The two-mass program walked end to end: a wave chosen, an earthquake run played back, its results saved twice.
#include <QObject>
#include <QTest>
#include <vector>

#include "duosway/main_window.h"
#include "support/end_to_end_walk.h"

// The two-mass main window's controls and messages, and its result files.
const sway::gui::testing::EndToEndProgram<duosway::MainWindow> kProgram{
    .wave = {"cmdWaveSelect", "cmdYes"},
    .destination = {"cmdSaveSelect", "cmdYes"},
    .endMessage = QStringLiteral("解析終了しました。"),
    .ticks = 9,  // steps 1 to StepCount - 2
    .parameterLines = {QStringLiteral(R"-(" ","一層目","二層目")-"), QStringLiteral(R"-("剛性(kN/cm)",300,200)-"),
                       QStringLiteral(R"-("質量(kg)",100000,100000)-"), QStringLiteral(R"-("")-"),
                       QStringLiteral(R"-("1次モード減衰定数",0.02)-"), QStringLiteral(R"-("2次モード減衰定数",0.02)-"),
                       QStringLiteral(R"-("")-")},
    .periods = {{"lblOrgCycle1", QStringLiteral(R"-("一次固有周期(s)",)-")},
                {"lblOrgCycle2", QStringLiteral(R"-("二次固有周期(s)",)-")}},
    .historyHeading =
        QStringLiteral(R"-("時刻(s)","入力加速度(cm/s2)","応答加速度(下層)(cm/s2)","応答速度(下層)(cm/s)",)-"
                       R"-("応答変位(下層)(cm)","応答加速度(上層)(cm/s2)","応答速度(上層)(cm/s)","応答変位(上層)(cm)")-"),
    .historyFields = 8,
    // The k-th acceleration of the wave falls on step k; step 0 is at rest.
    .inputs = {"0", "0", "50", "100", "50", "0", "-50", "-100", "-50", "0"},
    .responses =
        [](duosway::MainWindow& window, std::size_t step) {
          const duosway::AnalysisState& s = window.State();
          return std::vector<double>{s.Acc1[step], s.Vel1[step], s.Dis1[step],
                                     s.Acc2[step], s.Vel2[step], s.Dis2[step]};
        },
    .noDestination = {QStringLiteral("保存先が選択されていません。"), QStringLiteral("保存先未選択"),
                      MessageIcon::Warning},
};

class EndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void earthquakeRunAnimatedAndSaved() { sway::gui::testing::EndToEndWalk(kProgram).Run(); }
};

QTEST_MAIN(EndToEndTest)
#include "end_to_end_test.moc"
