// The response spectrum window: opened for each program's building, markers at its natural periods, edits, export.
#include "common/gui/peak_response_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "common/exact/exact_solutions.h"
#include "common/gui/peak_response_sources.h"
#include "common/gui/kept_settings.h"
#include "common/gui/message_box.h"
#include "common/files/csv_line.h"
#include "common/gui/peak_response_chart.h"
#include "common/peak_response/peak_response.h"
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
      QVERIFY(table->item(0, 0)->textAlignment() & Qt::AlignRight);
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

    // What a screen reader says of the texts and the chart beyond their names.
    for (const char* name : {"lblRecord", "lblStatus", "lblBuilding", "pctSpectrum"})
      QVERIFY2(!In(*window, name)->accessibleDescription().isEmpty(), name);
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
    // Every error at once, in the error colour, beside the settings rather than under the chart.
    In<QLineEdit>(*window, "txtPeriodCount")->setText(QStringLiteral("1"));
    In<QLineEdit>(*window, "txtDamping1")->setText(QStringLiteral("150"));
    const auto* errors = In<QLabel>(*window, "lblErrors");
    QVERIFY(errors->isVisible());
    QCOMPARE(errors->text().count(QLatin1Char('\n')), 2);
    QVERIFY(errors->styleSheet().contains(QStringLiteral("#c00000")));
    QVERIFY(errors->mapTo(window, QPoint()).x() >= In(*window, "fraDamping")->mapTo(window, QPoint()).x());
    In<QLineEdit>(*window, "txtPeriodCount")->setText(QStringLiteral("50"));
    In<QLineEdit>(*window, "txtDamping1")->setText(QStringLiteral("5"));

    In<QRadioButton>(*window, "optTripartite")->click();
    const SpectrumChartData& data = window->Chart().Data();
    QCOMPARE(data.axes, SpectrumAxes::Tripartite);
    const double period[] = {0.5};
    const ResponseSpectrum s = ComputeResponseSpectrum(Record().groundAcceleration, kStep, period, 0.05);
    SWAY_COMPARE_NEAR(data.markers[0].value, s.pseudoVelocity[0], 1e-12);  // tripartite charts pSv

    // The lines' names stay clear of the legend and of each other, displacements and accelerations alike.
    const std::vector<ChartLabel> labels = TripartiteLabels(data);
    int accelerations = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      QVERIFY2(!labels[i].box.intersects(ChartLegendBox(data)), qPrintable(labels[i].text));
      QVERIFY(ChartPlotArea().contains(labels[i].box));
      for (std::size_t j = 0; j < i; ++j) QVERIFY(!labels[i].box.intersects(labels[j].box));
      if (labels[i].text.endsWith(QStringLiteral("cm/s2"))) ++accelerations;
    }
    QVERIFY(accelerations >= 3);
    QVERIFY(labels.size() - accelerations >= 3);
  }

  // A line of constant Sd entering the plot under the legend is named further down, below the legend.
  // Periods 0.1 to 10 s and pSv 1 to 10 cm/s: the 10 cm line enters at 2 pi s, beneath the legend.
  void tripartiteNameUnderTheLegendGoesBelowIt() {
    SpectrumChartData data;
    data.axes = SpectrumAxes::Tripartite;
    data.periods = {0.1, 1.0, 10.0};
    data.curves = {{QStringLiteral("h = 5 %"), 9, {1.5, 5.0, 9.0}}};
    const QRectF legend = ChartLegendBox(data);
    const std::vector<ChartLabel> labels = TripartiteLabels(data);
    const auto named = std::find_if(labels.begin(), labels.end(), [](const ChartLabel& l) { return l.text == "10 cm"; });
    QVERIFY(named != labels.end());
    QVERIFY(named->box.top() >= legend.bottom());
    QVERIFY(named->box.right() > legend.left());  // still beside its line, under the legend's corner
  }

  // The window opens within the screen's free area and can be made larger, the chart taking the room.
  void fitsTheScreenAndGivesTheChartTheRoom() {
    QWidget owner;
    SpectrumWindow* window = ShowSpectrumWindow(&owner, Record(), OneMassBuilding{0.5, 0.05, std::nullopt});
    const QRect area = window->screen()->availableGeometry();
    QVERIFY2(window->width() <= area.width() && window->height() <= area.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(window->width()).arg(window->height())));
    QVERIFY(window->minimumSize() != window->maximumSize());
    const QSize chart = In(*window, "pctSpectrum")->size();
    window->resize(window->size() + QSize(300, 200));
    QTRY_VERIFY(In(*window, "pctSpectrum")->width() >= chart.width() + 250);
    QVERIFY(In(*window, "pctSpectrum")->height() >= chart.height() + 150);
  }

  // Opened with a two-mass building's readings and floor table, within the screen's free area, every
  // text lies clear of the chart (also run on a 1366 x 768 screen and on 1600 x 1000 at 1.5x).
  void opensWithEveryTextClearOfTheChart() {
    QWidget owner;
    SpectrumWindow* window =
        ShowSpectrumWindow(&owner, Record(), TwoMassBuilding{kUniform, {0.02, 0.05}, {{1.0, 2.0}}});
    QTRY_VERIFY_WITH_TIMEOUT(Settled(*window), 20000);
    const QRect area = window->screen()->availableGeometry();
    QVERIFY2(window->width() <= area.width() && window->height() <= area.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(window->width()).arg(window->height())));
    const QRect chart(In(*window, "pctSpectrum")->mapTo(window, QPoint()), In(*window, "pctSpectrum")->size());
    for (const char* name : {"lblRecord", "lblBuilding", "tblFloors"}) {
      const QWidget* text = In(*window, name);
      const QRect placed(text->mapTo(window, QPoint()), text->size());
      QVERIFY2(!placed.intersects(chart), name);
      QVERIFY2(window->rect().contains(placed), name);
    }
  }

  // The quantity, the axes, g, the period range and the size come back next session; the damping list
  // is the building's own. With keeping off, a new window starts from its defaults.
  void choicesKeptBetweenSessions() {
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    KeepSettingsBetweenSessions(true);
    const OneMassBuilding building{0.5, 0.05, std::nullopt};
    {
      QWidget owner;
      SpectrumWindow* window = ShowSpectrumWindow(&owner, Record(), building);
      In<QTabBar>(*window, "tabQuantity")->setCurrentIndex(2);
      In<QRadioButton>(*window, "optLog")->click();
      In<QCheckBox>(*window, "chkGravity")->click();
      In<QLineEdit>(*window, "txtPeriodMax")->setText(QStringLiteral("3"));
      In<QLineEdit>(*window, "txtDamping2")->setText(QStringLiteral("20"));
      window->resize(window->minimumSizeHint() + QSize(40, 30));
      window->close();
    }
    const auto opened = [&](QWidget& owner) {
      SpectrumWindow* window = ShowSpectrumWindow(&owner, Record(), building);
      return std::tuple{In<QTabBar>(*window, "tabQuantity")->currentIndex(),
                        In<QRadioButton>(*window, "optLog")->isChecked(),
                        In<QCheckBox>(*window, "chkGravity")->isChecked(),
                        In<QLineEdit>(*window, "txtPeriodMax")->text(), In<QLineEdit>(*window, "txtDamping2")->text(),
                        window->size() == window->minimumSizeHint() + QSize(40, 30)};
    };
    {
      QWidget owner;
      QCOMPARE(opened(owner), std::tuple(2, true, true, QStringLiteral("3"), QString(), true));
    }
    KeepSettingsBetweenSessions(false);
    QWidget owner;
    QCOMPARE(opened(owner), std::tuple(0, false, false, QStringLiteral("5"), QString(), false));
  }

  // Closing the window stops its computation there and then; shown again, it computes afresh.
  void closingStopsTheComputation() {
    QWidget owner;
    SpectrumRecord longRecord{QStringLiteral("長い記録"), kStep, {}};
    for (int k = 0; k < 32765; ++k) longRecord.groundAcceleration.push_back(200.0 * std::sin(0.37 * k));
    SpectrumWindow window(&owner);
    In<QLineEdit>(window, "txtPeriodMin")->setText(QStringLiteral("0.005"));
    In<QLineEdit>(window, "txtPeriodMax")->setText(QStringLiteral("50"));
    In<QLineEdit>(window, "txtPeriodCount")->setText(QStringLiteral("1000"));
    window.show();
    window.SetInputs(longRecord, OneMassBuilding{0.5, 0.05, std::nullopt});
    QVERIFY(window.Busy());
    window.close();
    QVERIFY(!window.Busy());

    In<QLineEdit>(window, "txtPeriodCount")->setText(QStringLiteral("20"));
    window.show();
    window.SetInputs(Record(), OneMassBuilding{0.5, 0.05, std::nullopt});
    QTRY_VERIFY_WITH_TIMEOUT(Settled(window), 20000);
    const double period[] = {0.5};
    const ResponseSpectrum s = ComputeResponseSpectrum(Record().groundAcceleration, kStep, period, 0.05);
    SWAY_COMPARE_NEAR(window.Chart().Data().markers[0].value, s.displacement[0], 1e-12);
  }

  // The overlay on, each record shown before is drawn behind the current
  // one, newest first and three at most, in its own colour and named by its
  // file in the legend; the same record again keeps nothing; off, only the
  // current record's curves remain. The records are one wave scaled by 1 to
  // 5, so an earlier curve is the current one's in proportion.
  void overlayDrawsTheEarlierRecords() {
    QWidget owner;
    SpectrumWindow window(&owner);
    In<QLineEdit>(window, "txtPeriodCount")->setText(QStringLiteral("20"));
    window.show();
    auto* overlay = window.findChild<QAction*>(QStringLiteral("mnuOverlay"));
    QVERIFY(overlay && overlay->isCheckable() && !overlay->isChecked());
    QVERIFY(window.Chart().actions().contains(overlay));
    const auto show = [&](int scale) {
      SpectrumRecord record = Record();
      record.source = QStringLiteral("波%1.txt").arg(scale);
      for (double& a : record.groundAcceleration) a *= scale;
      window.SetInputs(record, OneMassBuilding{0.5, 0.05, std::nullopt});
      return QTest::qWaitFor([&] { return Settled(window); }, 20000);
    };
    QVERIFY(show(1));
    const std::size_t own = window.Chart().Data().curves.size();
    QVERIFY(show(2));
    QCOMPARE(window.Chart().Data().curves.size(), own);  // off: nothing kept

    overlay->setChecked(true);
    for (int scale = 3; scale <= 6; ++scale) QVERIFY(show(scale));
    QVERIFY(show(6));  // the same record again
    const std::vector<SpectrumCurve>& curves = window.Chart().Data().curves;
    QCOMPARE(curves.size(), own + 3);
    const std::vector<double>& current = curves[0].values;
    QCOMPARE(curves[0].legend, QStringLiteral("波6.txt h = 5 %"));
    for (std::size_t r = 0; r < 3; ++r) {
      const SpectrumCurve& earlier = curves[own + r];
      const int scale = 5 - static_cast<int>(r);
      QCOMPARE(earlier.legend, QStringLiteral("波%1.txt h = 5 %").arg(scale));
      QVERIFY(earlier.color != curves[0].color);
      QCOMPARE(earlier.values.size(), current.size());
      for (std::size_t i = 0; i < current.size(); ++i)
        SWAY_COMPARE_NEAR(earlier.values[i], current[i] * scale / 6.0, 1e-9 * (1 + current[i]));
    }
    overlay->setChecked(false);
    QCOMPARE(window.Chart().Data().curves.size(), own);
    QCOMPARE(window.Chart().Data().curves[0].legend, QStringLiteral("h = 5 %"));
  }

  // A wave longer than a run holds is refused, or cut to its first part as the dialog's box says, as a run does.
  void chosenWaveIsHeldToWhatARunHolds() {
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("long.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray text = "0.01\n";
    for (int k = 0; k < 40000; ++k) text += k % 2 ? "1," : "-1,";
    text += "0\n";
    QVERIFY(file.write(text) == text.size());
    file.close();
    testing::MessageLog messages;
    QWidget parent;
    WaveSelection refused(folder.path().toStdString(), "long.txt", {}, false);
    QVERIFY(!ChosenWaveSpectrumRecord(&parent, refused));
    QCOMPARE(messages.shown.size(), 1);
    WaveSelection cut(folder.path().toStdString(), "long.txt", {}, true);
    const std::optional<SpectrumRecord> record = ChosenWaveSpectrumRecord(&parent, cut);
    QVERIFY(record);
    QCOMPARE(record->groundAcceleration.size(), kMostRecordSamples);
    QCOMPARE(messages.shown.size(), 1);
  }

  // What the spectrum's file writes of a record (its name, its unit) is the same in every language.
  void theRecordAsTheFileNamesItInEveryLanguage() {
    SetCurrentLanguage(Language::English);
    RecordOptions options;
    options.unit = AccelerationUnit::MetresPerSecondSquared;
    const double ground[] = {1.0, -2.0};
    const SpectrumRecord wave = RunSpectrumRecord(ExcitationKind::EarthquakeWave, "/w/el.txt", options, 0.01, ground);
    options.unit = AccelerationUnit::Gal;
    const SpectrumRecord gal = RunSpectrumRecord(ExcitationKind::EarthquakeWave, "/w/el.txt", options, 0.01, ground);
    const SpectrumRecord steady =
        RunSpectrumRecord(ExcitationKind::SteadyDisplacement, "", options, 0.01, ground);
    SetCurrentLanguage(Language::Japanese);
    // In the file's own words, which CP932 can hold (the dialog's ² it cannot).
    QCOMPARE(wave.unit, QStringLiteral("m/s2"));
    QCOMPARE(gal.unit, QStringLiteral("cm/s2(gal)"));
    QCOMPARE(steady.source, QStringLiteral("定常波(変位)"));
    QVERIFY(steady.origin.startsWith(QStringLiteral("This is the ground acceleration of the last analysis.")));
  }

  void exportsWriteTheSpectraAndTheChart() {
    QWidget owner;
    SpectrumRecord record = Record();
    record.component = QStringLiteral("1");
    record.unit = QStringLiteral("gal");
    record.scale = 2.5;
    SpectrumWindow* window = ShowSpectrumWindow(&owner, record, OneMassBuilding{0.8, 0.02, std::nullopt});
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
             9 + 1 + 201 + 1);  // heading lines, column titles, T = 0 and 200 periods, after the last CR LF
    QCOMPARE(lines[0], QByteArray("\"\x89\x9e\x93\x9a\x83X\x83y\x83N\x83g\x83\x8b\"\r"));  // "応答スペクトル" in CP932
    QCOMPARE(lines[3], QByteArray::fromStdString(EncodeCp932("\"データ数\",2000\r")));
    QCOMPARE(lines[5], QByteArray::fromStdString(EncodeCp932("\"成分\",\"1\"\r")));
    QCOMPARE(lines[6], QByteArray::fromStdString(EncodeCp932("\"ファイルの単位\",\"gal\"\r")));
    QCOMPARE(lines[7], QByteArray::fromStdString(EncodeCp932("\"倍率\",2.5\r")));
    QCOMPARE(lines[9].count(','), 8);  // period, then Sd, pSv, pSa, Sa for 2 % and 5 %
    QVERIFY(lines[10].startsWith("0,0,0,"));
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

  // The chart's menu, for print: PNG at 2x and 4x the chart's size, and a PDF of one page, as the printer gets it.
  void chartsMenuWritesFiguresForPrint() {
    QWidget owner;
    SpectrumWindow* window = ShowSpectrumWindow(&owner, Record(), OneMassBuilding{0.8, 0.02, std::nullopt});
    QTRY_VERIFY_WITH_TIMEOUT(Settled(*window), 20000);
    QTemporaryDir folder;
    QString name;
    window->SetSavePathChooser([&](QWidget*, const QString&, const QString&) { return folder.filePath(name); });
    testing::MessageLog messages;
    for (const char* command : {"mnuSavePng2", "mnuSavePng4", "mnuSavePdf"}) {
      name = QString::fromLatin1(command);
      auto* action = window->findChild<QAction*>(name);
      QVERIFY(action && !action->text().isEmpty());
      QVERIFY(window->Chart().actions().contains(action));
      action->trigger();
    }
    QVERIFY(messages.shown.isEmpty());
    const QImage twice(folder.filePath("mnuSavePng2")), fourTimes(folder.filePath("mnuSavePng4"));
    QCOMPARE(fourTimes.size(), QSize(4 * 760, 4 * 460));
    QCOMPARE(twice.size(), QSize(2 * 760, 2 * 460));
    // The same chart, only finer: four times the pixels of each colour, give or take the lines' edges.
    std::map<QRgb, qint64> atTwo, atFour;
    for (const auto& [image, counted] : {std::pair{&twice, &atTwo}, std::pair{&fourTimes, &atFour}})
      for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x) ++(*counted)[image->pixel(x, y)];
    QVERIFY(atTwo.size() > 2);
    QVERIFY(atFour[qRgb(255, 255, 255)] > 3 * atTwo[qRgb(255, 255, 255)]);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("printed.pdf"));
    window->PaintPage(printer);
    for (const char* file : {"mnuSavePdf", "printed.pdf"}) {
      QFile pdf(folder.filePath(QString::fromLatin1(file)));
      QVERIFY(pdf.open(QIODevice::ReadOnly));
      const QByteArray bytes = pdf.readAll();
      QVERIFY(bytes.startsWith("%PDF-"));
      QCOMPARE(bytes.count("/Type /Pages"), 1);
      QVERIFY(bytes.count("/Type /Page") == 2);  // the page tree and its one page
    }
  }
};

QTEST_MAIN(SpectrumWindowTest)
#include "peak_response_window_test.moc"
