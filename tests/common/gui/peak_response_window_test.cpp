// The response spectrum window: opened for each program's building, markers at its natural periods, edits, export.
#include "common/gui/peak_response_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <numbers>

#include "common/exact_solutions.h"
#include "common/gui/message_box.h"
#include "common/gui/peak_response_chart.h"
#include "common/response_spectrum.h"
#include "dialog_testing.h"
#include "support/qt_tolerance.h"

using namespace sway;
using namespace sway::gui;

Q_DECLARE_METATYPE(sway::gui::SpectrumBuilding)

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kStep = 0.01;

// 20 s of a decaying two-tone shaking, 250 cm/s^2 at most: long enough to hold every peak the tests read.
SpectrumRecord Record() {
  SpectrumRecord record{QStringLiteral("観測波.txt"), kStep, {}};
  for (int k = 0; k < 2000; ++k) {
    const double t = k * kStep;
    record.groundAcceleration.push_back(250.0 * std::exp(-0.25 * t) *
                                        (0.7 * std::sin(2.0 * kPi * t / 0.9) + 0.3 * std::sin(2.0 * kPi * t / 0.3)));
  }
  return record;
}

// The peak of a one-mass run over the record by the exact step: what the spectrum must give at its period.
double RunPeak(const SpectrumRecord& record, double period, double damping) {
  const ExactStepper stepper({2.0 * kPi / period, damping}, record.timeStep);
  Motion m;
  double peak = 0;
  const std::vector<double>& g = record.groundAcceleration;
  for (std::size_t i = 1; i < g.size(); ++i) {
    m = stepper.Step(m, -g[i - 1], -g[i]);
    peak = std::max(peak, std::fabs(m.displacement));
  }
  return peak;
}

const TwoStory kUniform{100.0, 100.0, 1.0, 1.0};  // w^2 = 100 (3 -+ sqrt 5) / 2

template <typename T = QWidget>
T* In(const QWidget& window, const char* name) {
  return window.findChild<T*>(QString::fromLatin1(name));
}

bool Settled(const SpectrumWindow& window) { return !window.Busy() && !window.Chart().Data().curves.empty(); }

}  // namespace

class SpectrumWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void opensWithMarkersAtTheNaturalPeriods_data() {
    QTest::addColumn<SpectrumBuilding>("building");
    QTest::addColumn<QList<double>>("periods");
    QTest::addColumn<QList<double>>("dampings");
    const SpectrumRecord record = Record();
    QTest::addRow("one mass") << SpectrumBuilding(OneMassBuilding{0.8, 0.02, RunPeak(record, 0.8, 0.02)})
                              << QList<double>{0.8} << QList<double>{0.02};
    QTest::addRow("two masses") << SpectrumBuilding(TwoMassBuilding{kUniform, {0.02, 0.05}, {{1.0, 2.0}}})
                                << QList<double>{2.0 * kPi / std::sqrt(50.0 * (3.0 - std::sqrt(5.0))),
                                                 2.0 * kPi / std::sqrt(50.0 * (3.0 + std::sqrt(5.0)))}
                                << QList<double>{0.02, 0.05};
  }

  void opensWithMarkersAtTheNaturalPeriods() {
    QFETCH(SpectrumBuilding, building);
    QFETCH(QList<double>, periods);
    QFETCH(QList<double>, dampings);
    QWidget owner;
    const SpectrumRecord record = Record();
    SpectrumWindow* window = ShowSpectrumWindow(&owner, record, building);
    QVERIFY(window->isVisible());
    QCOMPARE(window->objectName(), QStringLiteral("frmSpectrum"));
    QTRY_VERIFY_WITH_TIMEOUT(Settled(*window), 20000);
    QVERIFY(In<QLabel>(*window, "lblRecord")->text().contains(QStringLiteral("観測波.txt")));

    // Curves of the building's own damping (the first mode's) and 5 %, from 0 s and over the default grid.
    const SpectrumChartData& data = window->Chart().Data();
    QCOMPARE(data.periods.size(), std::size_t{201});
    QCOMPARE(data.periods.front(), 0.0);
    QCOMPARE(data.curves.size(), std::size_t{2});
    QCOMPARE(data.curves[0].legend, QStringLiteral("h = 2 %"));
    QCOMPARE(data.curves[1].legend, QStringLiteral("h = 5 %"));

    // Each marker sits at its natural period, on the spectrum of its own damping there, inside the plot.
    QCOMPARE(data.markers.size(), std::size_t(periods.size()));
    for (int n = 0; n < periods.size(); ++n) {
      SWAY_COMPARE_NEAR(data.markers[n].period, periods[n], 1e-12);
      const double period[] = {periods[n]};
      const ResponseSpectrum s = ComputeResponseSpectrum(record.groundAcceleration, kStep, period, dampings[n]);
      SWAY_COMPARE_NEAR(data.markers[n].value, s.displacement[0], 1e-12);
      const std::optional<QPointF> at = ChartPoint(data, data.markers[n].period, data.markers[n].value);
      QVERIFY(at && ChartPlotArea().contains(*at));
    }

    if (std::holds_alternative<OneMassBuilding>(building)) {
      // The run's peak is the spectrum's value: a spectrum is the peaks of many one-mass runs.
      QVERIFY2(In<QLabel>(*window, "lblBuilding")->text().contains(QStringLiteral("差 0 %")),
               qPrintable(In<QLabel>(*window, "lblBuilding")->text()));
    } else {
      // Floor estimates beside the run's peaks 1 and 2 cm, the difference in per cent.
      const auto* table = In<QTableWidget>(*window, "tblFloors");
      QVERIFY(table->isVisible());
      const FloorPeakEstimate e =
          EstimateFloorPeaks(TwoStoryModes(kUniform), {0.02, 0.05}, {data.markers[0].value, data.markers[1].value});
      for (int floor = 0; floor < 2; ++floor) {
        SWAY_COMPARE_NEAR(table->item(floor, 0)->text().toDouble(), e.srss[floor], 1e-3);
        SWAY_COMPARE_NEAR(table->item(floor, 1)->text().toDouble(), e.cqc[floor], 1e-3);
        QCOMPARE(table->item(floor, 2)->text(), QString::number(floor + 1));
        QVERIFY(std::fabs(table->item(floor, 4)->text().toDouble() - (e.cqc[floor] / (floor + 1) - 1.0) * 100.0) <=
                0.006);
      }
    }
    QCOMPARE(ShowSpectrumWindow(&owner, record, building), window);  // one window per owner
  }

  // Damping, range and axes are taken as typed; a range that cannot be computed
  // is said and leaves the chart as it was.
  void editsRedrawTheChart() {
    QWidget owner;
    SpectrumWindow* window = ShowSpectrumWindow(&owner, Record(), OneMassBuilding{0.5, 0.05, std::nullopt});
    QTRY_VERIFY_WITH_TIMEOUT(Settled(*window), 20000);
    QCOMPARE(window->Chart().Data().curves.size(), std::size_t{1});  // own damping is 5 %: one curve

    In<QLineEdit>(*window, "txtDamping2")->setText(QStringLiteral("20"));
    In<QLineEdit>(*window, "txtPeriodCount")->setText(QStringLiteral("50"));
    QTRY_VERIFY_WITH_TIMEOUT(Settled(*window) && window->Chart().Data().curves.size() == 2, 20000);
    QCOMPARE(window->Chart().Data().periods.size(), std::size_t{51});
    QCOMPARE(window->Chart().Data().curves[1].legend, QStringLiteral("h = 20 %"));

    In<QLineEdit>(*window, "txtPeriodMin")->setText(QStringLiteral("0"));
    QVERIFY(!In<QLabel>(*window, "lblStatus")->text().isEmpty());
    QCOMPARE(window->Chart().Data().periods.size(), std::size_t{51});

    In<QRadioButton>(*window, "optTripartite")->click();
    const SpectrumChartData& data = window->Chart().Data();
    QCOMPARE(data.axes, SpectrumAxes::Tripartite);
    const double period[] = {0.5};
    const ResponseSpectrum s = ComputeResponseSpectrum(Record().groundAcceleration, kStep, period, 0.05);
    SWAY_COMPARE_NEAR(data.markers[0].value, s.pseudoVelocity[0], 1e-12);  // tripartite charts pSv
  }

  void exportsWriteTheSpectraAndTheChart() {
    QWidget owner;
    SpectrumWindow* window = ShowSpectrumWindow(&owner, Record(), OneMassBuilding{0.8, 0.02, std::nullopt});
    QTRY_VERIFY_WITH_TIMEOUT(Settled(*window), 20000);
    QTemporaryDir folder;
    QString extension;
    window->SetSavePathChooser([&](QWidget*, const QString&, const QString&) {
      return folder.filePath(QStringLiteral("spectrum.") + extension);
    });
    testing::MessageLog messages;
    for (const char* kind : {"Csv", "Png", "Svg"}) {
      extension = QString::fromLatin1(kind).toLower();
      In<QPushButton>(*window, (std::string("cmdSave") + kind).c_str())->click();
    }
    QVERIFY(messages.shown.isEmpty());

    QFile csv(folder.filePath(QStringLiteral("spectrum.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    QCOMPARE(lines.size(),
             6 + 1 + 201 + 1);  // heading lines, column titles, T = 0 and 200 periods, after the last CR LF
    QCOMPARE(lines[0], QByteArray("\"\x89\x9e\x93\x9a\x83X\x83y\x83N\x83g\x83\x8b\"\r"));  // "応答スペクトル" in CP932
    QCOMPARE(lines[6].count(','), 8);  // period, then Sd, pSv, pSa, Sa for 2 % and 5 %
    QVERIFY(lines[7].startsWith("0,0,0,"));
    for (int i = 0; i < lines.size() - 1; ++i) QVERIFY(lines[i].endsWith('\r'));

    QFile png(folder.filePath(QStringLiteral("spectrum.png")));
    QVERIFY(png.open(QIODevice::ReadOnly));
    QVERIFY(png.readAll().startsWith("\x89PNG"));
    QFile svg(folder.filePath(QStringLiteral("spectrum.svg")));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QVERIFY(svg.readAll().contains("<svg"));

    In<QPushButton>(*window, "cmdCopy")->click();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied && copied->hasImage());
    QVERIFY(copied->text().count(QLatin1Char('\n')) == 202);
  }
};

QTEST_MAIN(SpectrumWindowTest)
#include "peak_response_window_test.moc"
