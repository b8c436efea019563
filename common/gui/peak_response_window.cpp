#include "common/gui/peak_response_window.h"

#include <QCoreApplication>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgGenerator>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>

#include "common/gui/controls.h"
#include "common/gui/kept_settings.h"
#include "common/gui/message_box.h"
#include "common/gui/peak_response_chart.h"
#include "common/gui/window_style.h"
#include "common/records/ground_record.h"
#include "common/text/numbers.h"
#include "common/files/csv_line.h"
#include "common/peak_response/peak_response.h"
#include "common/files/file_replacement.h"

namespace sway::gui {
namespace {

constexpr int kDampingBoxes = 5;
constexpr int kCurveColors[kDampingBoxes] = {9, 12, 2, 13, 3};      // classic palette
constexpr double kShortestAllowed = 0.005, kLongestAllowed = 50.0;  // s
constexpr int kMostPeriods = 1000;

QString SaveTitle() { return QCoreApplication::translate("ResponseSpectrumWindow", "応答スペクトルの保存"); }

// A value to show: four significant digits, written as every number of the programs is.
QString Shown(double value) {
  if (!std::isfinite(value)) return QStringLiteral("—");
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 3);
  double rounded = value;
  std::from_chars(text, written.ptr, rounded);
  return FormattedNumber(rounded);
}

QString Percent(double ratio) { return FormattedNumber(std::round(ratio * 1e4) / 100.0 + 0.0); }  // + 0: never "-0"

// (estimate - actual) / actual in per cent, two decimals.
QString Difference(double estimate, double actual) {
  if (!(actual != 0.0) || !std::isfinite(estimate / actual)) return QStringLiteral("—");
  return FormattedNumber(std::round((estimate / actual - 1.0) * 1e4) / 100.0 + 0.0);
}

struct QuantityInfo {
  QString tab, title, symbol, unit;
  bool acceleration;
};
const QuantityInfo kQuantities[] = {
    {QCoreApplication::translate("ResponseSpectrumWindow", "変位 Sd"), QCoreApplication::translate("ResponseSpectrumWindow", "相対変位応答スペクトル"), QStringLiteral("Sd"), QStringLiteral("cm"),
     false},
    {QCoreApplication::translate("ResponseSpectrumWindow", "擬似速度 pSv"), QCoreApplication::translate("ResponseSpectrumWindow", "擬似速度応答スペクトル"), QStringLiteral("pSv"),
     QStringLiteral("cm/s"), false},
    {QCoreApplication::translate("ResponseSpectrumWindow", "擬似加速度 pSa"), QCoreApplication::translate("ResponseSpectrumWindow", "擬似加速度応答スペクトル"), QStringLiteral("pSa"),
     QStringLiteral("cm/s2"), true},
    {QCoreApplication::translate("ResponseSpectrumWindow", "絶対加速度 Sa"), QCoreApplication::translate("ResponseSpectrumWindow", "絶対加速度応答スペクトル"), QStringLiteral("Sa"),
     QStringLiteral("cm/s2"), true},
};

const std::vector<double>& Values(const ResponseSpectrum& s, SpectrumQuantity q) {
  switch (q) {
    case SpectrumQuantity::Displacement:
      return s.displacement;
    case SpectrumQuantity::PseudoVelocity:
      return s.pseudoVelocity;
    case SpectrumQuantity::PseudoAcceleration:
      return s.pseudoAcceleration;
    case SpectrumQuantity::AbsoluteAcceleration:
      break;
  }
  return s.absoluteAcceleration;
}

// A building's natural period and damping, where the spectrum is read for it.
struct MarkerSpec {
  double period;   // s
  double damping;  // ratio
  QString label;
};

// The record and the building a window is given, with what follows from them; shared read-only with computations.
struct Inputs {
  SpectrumRecord record;
  double peakGround = 0;  // cm/s^2
  SpectrumBuilding building;
  std::array<Mode, 2> modes{};      // two masses
  std::vector<MarkerSpec> markers;  // empty when the building has no natural period to show
};

// What one computation is given and gives back; it runs on a pool thread and shares nothing mutable.
struct Task {
  std::shared_ptr<const Inputs> inputs;
  std::vector<double> periods;   // with 0 first
  std::vector<double> dampings;  // the curves still missing
  bool withMarkers = false;
  std::uint64_t generation = 0;
  std::shared_ptr<std::atomic<bool>> cancel;  // set by the window to drop the work
};

struct Finished {
  std::uint64_t generation = 0;
  bool cancelled = false;  // stopped part-way: nothing of it to keep
  std::vector<double> periods;
  std::vector<std::pair<double, ResponseSpectrum>> curves;
  std::vector<ResponseSpectrum> markers;  // one period each, in the order of the inputs' markers
  bool withMarkers = false;
};

Finished Run(const Task& task) {
  const SpectrumRecord& record = task.inputs->record;
  const std::atomic<bool>* cancel = task.cancel.get();
  Finished done{task.generation, false, task.periods, {}, {}, task.withMarkers};
  for (const double h : task.dampings)
    done.curves.emplace_back(
        h, ComputeResponseSpectrum(record.groundAcceleration, record.timeStep, task.periods, h, 0, cancel));
  if (task.withMarkers) {
    for (const MarkerSpec& m : task.inputs->markers) {
      const double period[] = {m.period};
      done.markers.push_back(
          ComputeResponseSpectrum(record.groundAcceleration, record.timeStep, period, m.damping, 0, cancel));
    }
  }
  done.cancelled = cancel->load();
  return done;
}

// What the chart, the building's readings and the exports show: one finished set of spectra and its inputs.
struct Picture {
  std::shared_ptr<const Inputs> inputs;
  std::vector<double> periods;
  std::vector<std::pair<double, ResponseSpectrum>> curves;  // in the order of the damping boxes
  std::vector<ResponseSpectrum> markers;
};

struct Settings {
  std::vector<double> periods;  // 0, then the grid
  std::vector<double> dampings;
  QStringList errors;  // why nothing can be computed, every one
};

}  // namespace

struct SpectrumWindow::Parts {
  std::shared_ptr<const Inputs> inputs = std::make_shared<const Inputs>();
  std::uint64_t generation = 0;  // counts SetInputs: a computation of older inputs is dropped

  // Spectra of the current inputs on the current grid, by damping ratio, and the markers' own.
  std::vector<double> cachedPeriods;
  std::map<double, ResponseSpectrum> cache;
  std::vector<ResponseSpectrum> markerSpectra;
  bool markersReady = false;

  Picture shown;
  QFutureWatcher<Finished> watcher;
  bool running = false;
  std::shared_ptr<std::atomic<bool>> cancel;  // the running computation's

  // Stops the running computation, if any, and waits the few milliseconds it takes to end.
  void StopComputation() {
    if (!running) return;
    cancel->store(true);
    watcher.waitForFinished();
    running = false;
  }
  SavePathChooser chooser;

  QLabel* lblRecord = nullptr;
  QTabBar* tabQuantity = nullptr;
  QCheckBox* chkGravity = nullptr;
  QRadioButton* optLinear = nullptr;
  QRadioButton* optLog = nullptr;
  QRadioButton* optTripartite = nullptr;
  QLineEdit* txtPeriodMin = nullptr;
  QLineEdit* txtPeriodMax = nullptr;
  QLineEdit* txtPeriodCount = nullptr;
  std::array<QLineEdit*, kDampingBoxes> txtDamping{};
  SpectrumChart* chart = nullptr;
  QLabel* lblStatus = nullptr;
  QLabel* lblErrors = nullptr;
  QLabel* lblBuilding = nullptr;
  QTableWidget* tblFloors = nullptr;

  SpectrumQuantity Quantity() const {
    if (optTripartite->isChecked()) return SpectrumQuantity::PseudoVelocity;
    return static_cast<SpectrumQuantity>(std::clamp(tabQuantity->currentIndex(), 0, 3));
  }
  SpectrumAxes Axes() const {
    return optTripartite->isChecked() ? SpectrumAxes::Tripartite
           : optLog->isChecked()      ? SpectrumAxes::Logarithmic
                                      : SpectrumAxes::Linear;
  }
  // cm/s^2 per unit shown for this quantity: g where asked for an acceleration.
  double Scale(SpectrumQuantity q) const {
    return chkGravity->isChecked() && kQuantities[static_cast<int>(q)].acceleration ? kGalPerG : 1.0;
  }
  QString Unit(SpectrumQuantity q) const {
    return Scale(q) == 1.0 ? kQuantities[static_cast<int>(q)].unit : QStringLiteral("g");
  }

  Settings Read() const {
    Settings s;
    const SpectrumRecord& record = inputs->record;
    if (record.groundAcceleration.empty() || !(record.timeStep > 0.0) || !std::isfinite(record.timeStep))
      s.errors << QCoreApplication::translate("ResponseSpectrumWindow", "地動加速度の記録がないため応答スペクトルを計算できません。");
    const double shortest = ParseNumber(txtPeriodMin->text().toStdString());
    const double longest = ParseNumber(txtPeriodMax->text().toStdString());
    const double count = ParseNumber(txtPeriodCount->text().toStdString());
    if (!(shortest >= kShortestAllowed && longest <= kLongestAllowed && shortest < longest))
      s.errors << QCoreApplication::translate("ResponseSpectrumWindow", "周期の範囲は %1 秒以上 %2 秒以下で、最短を最長より小さくして下さい。")
                      .arg(FormattedNumber(kShortestAllowed), FormattedNumber(kLongestAllowed));
    if (!(count >= 2 && count <= kMostPeriods) || count != std::floor(count))
      s.errors << QCoreApplication::translate("ResponseSpectrumWindow", "周期の個数は 2 以上 %1 以下の整数にして下さい。").arg(kMostPeriods);
    bool dampingWrong = false;
    for (QLineEdit* box : txtDamping) {
      if (box->text().trimmed().isEmpty()) continue;
      const double percent = ParseNumber(box->text().toStdString());
      if (!(percent >= 0.0 && percent < 100.0)) {
        dampingWrong = true;
        continue;
      }
      const double h = percent / 100.0;
      if (std::find(s.dampings.begin(), s.dampings.end(), h) == s.dampings.end()) s.dampings.push_back(h);
    }
    if (dampingWrong) {
      s.errors << QCoreApplication::translate("ResponseSpectrumWindow", "減衰定数は 0 % 以上 100 % 未満にして下さい。");
    } else if (s.dampings.empty()) {
      s.errors << QCoreApplication::translate("ResponseSpectrumWindow", "減衰定数を一つ以上入力して下さい。");
    }
    if (s.errors.isEmpty()) {
      s.periods = LogPeriodGrid(shortest, longest, static_cast<int>(count));
      s.periods.insert(s.periods.begin(), 0.0);
    }
    return s;
  }
};

SpectrumWindow::SpectrumWindow(QWidget* owner) : QWidget(owner, Qt::Window), parts_(new Parts) {
  setObjectName(QStringLiteral("frmSpectrum"));
  setWindowTitle(QCoreApplication::translate("ResponseSpectrumWindow", "応答スペクトル"));
  setAccessibleName(windowTitle());
  parts_->chooser = [](QWidget* parent, const QString& proposal, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, SaveTitle(), proposal, filter);
  };
  BuildControls();
  connect(&parts_->watcher, &QFutureWatcher<Finished>::finished, this, &SpectrumWindow::Collect);
  // Sized by the user, the chart taking the room; opened wholly on the screen.
  setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  adjustSize();
  KeepWindowPlace(*this);
  KeepChoices();
}

void SpectrumWindow::KeepChoices() {
  Parts& p = *parts_;
  // What the user chose last session: the quantity, the axes, g, the period range and the window's size.
  // The damping list is the building's own and is not kept.
  const QString quantity = QStringLiteral("spectrum/quantity"), axes = QStringLiteral("spectrum/axes"),
                gravity = QStringLiteral("spectrum/gravity"), size = QStringLiteral("spectrum/size");
  {
    // Set before any record is shown: nothing to redraw or compute yet.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (QObject* control : std::initializer_list<QObject*>{p.tabQuantity, p.optLinear, p.optLog, p.optTripartite,
                                                            p.chkGravity, p.txtPeriodMin, p.txtPeriodMax,
                                                            p.txtPeriodCount})
      quiet.push_back(std::make_unique<QSignalBlocker>(control));
    const int tab = KeptValue(quantity, p.tabQuantity->currentIndex()).toInt();
    if (tab >= 0 && tab < p.tabQuantity->count()) p.tabQuantity->setCurrentIndex(tab);
    if (auto* option = findChild<QRadioButton*>(KeptValue(axes).toString())) option->setChecked(true);
    p.chkGravity->setChecked(KeptValue(gravity, p.chkGravity->isChecked()).toBool());
    for (QLineEdit* box : {p.txtPeriodMin, p.txtPeriodMax, p.txtPeriodCount})
      box->setText(KeptValue(QStringLiteral("spectrum/") + box->objectName(), box->text()).toString());
    if (const QSize kept = KeptValue(size).toSize(); kept.isValid()) resize(kept.expandedTo(minimumSizeHint()));
  }
  connect(p.tabQuantity, &QTabBar::currentChanged, this, [quantity](int tab) { KeepValue(quantity, tab); });
  for (QRadioButton* option : {p.optLinear, p.optLog, p.optTripartite})
    connect(option, &QRadioButton::toggled, this, [axes, option](bool on) {
      if (on) KeepValue(axes, option->objectName());
    });
  connect(p.chkGravity, &QCheckBox::toggled, this, [gravity](bool on) { KeepValue(gravity, on); });
  for (QLineEdit* box : {p.txtPeriodMin, p.txtPeriodMax, p.txtPeriodCount})
    connect(box, &QLineEdit::textChanged, this,
            [box](const QString& text) { KeepValue(QStringLiteral("spectrum/") + box->objectName(), text); });
}

SpectrumWindow::~SpectrumWindow() {
  // A computation still running owns copies of everything it reads; it is stopped and its result dropped.
  parts_->watcher.disconnect(this);
  parts_->StopComputation();
  delete parts_;
}

void SpectrumWindow::closeEvent(QCloseEvent* event) {
  // Nothing keeps working for a closed window, and nothing holds the program's end.
  parts_->StopComputation();
  if (!isMaximized() && !isMinimized()) KeepValue(QStringLiteral("spectrum/size"), size());
  ShowStatus();
  event->accept();
}

void SpectrumWindow::FitToScreen() {
  const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  // The window manager's frame is unknown before the first showing: room is left for a title bar and borders.
  const QSize room = screen->availableGeometry().size() - QSize(16, 48);
  resize(size().boundedTo(room).expandedTo(minimumSizeHint()));
}

void SpectrumWindow::BuildControls() {
  Parts& p = *parts_;
  const auto named = [](QWidget* widget, const char* name, const QString& caption) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAccessibleName(caption);
  };
  auto* layout = new QVBoxLayout(this);
  p.lblRecord = MakeLabel(this, "lblRecord", QString(), Qt::AlignLeft);
  p.lblRecord->setAccessibleName(QCoreApplication::translate("ResponseSpectrumWindow", "記録"));
  p.lblRecord->setAccessibleDescription(
      QCoreApplication::translate("ResponseSpectrumWindow", "応答スペクトルを求めた地動加速度: その名前、時間刻み、個数、最大値と、ほかの地震波の選び方"));
  p.lblRecord->setWordWrap(true);
  layout->addWidget(p.lblRecord);

  auto* middle = new QHBoxLayout;
  layout->addLayout(middle);
  auto* left = new QVBoxLayout;
  middle->addLayout(left);
  p.tabQuantity = new QTabBar(this);
  named(p.tabQuantity, "tabQuantity", QCoreApplication::translate("ResponseSpectrumWindow", "応答量"));
  for (const QuantityInfo& q : kQuantities) p.tabQuantity->addTab(q.tab);
  left->addWidget(p.tabQuantity);
  p.chart = new SpectrumChart(this);
  p.chart->setAccessibleDescription(QCoreApplication::translate("ResponseSpectrumWindow", "周期ごとの応答の最大値のグラフと、建物の固有周期の位置"));
  left->addWidget(p.chart, 1);
  p.lblStatus = MakeLabel(this, "lblStatus", QString(), Qt::AlignLeft);
  p.lblStatus->setAccessibleName(QCoreApplication::translate("ResponseSpectrumWindow", "状態"));
  p.lblStatus->setAccessibleDescription(QCoreApplication::translate("ResponseSpectrumWindow", "計算中かどうかと、グラフが設定どおりかどうか"));
  left->addWidget(p.lblStatus);

  // The settings and commands scroll on a screen too low for them; the chart keeps its room.
  auto* scrSettings = new QScrollArea(this);
  named(scrSettings, "scrSettings", QCoreApplication::translate("ResponseSpectrumWindow", "設定"));
  scrSettings->setFrameShape(QFrame::NoFrame);
  scrSettings->setWidgetResizable(true);
  scrSettings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* panel = new QWidget(scrSettings);
  auto* right = new QVBoxLayout(panel);
  right->setContentsMargins(0, 0, 0, 0);
  middle->addWidget(scrSettings);
  auto* fraAxes = new QGroupBox(QCoreApplication::translate("ResponseSpectrumWindow", "軸"), this);
  named(fraAxes, "fraAxes", fraAxes->title());
  auto* axes = new QVBoxLayout(fraAxes);
  p.optLinear = MakeOption(fraAxes, "optLinear", QCoreApplication::translate("ResponseSpectrumWindow", "線形(&N)"));
  p.optLog = MakeOption(fraAxes, "optLog", QCoreApplication::translate("ResponseSpectrumWindow", "対数(&O)"));
  p.optTripartite = MakeOption(fraAxes, "optTripartite", QCoreApplication::translate("ResponseSpectrumWindow", "三軸図(&T)"));
  for (QRadioButton* option : {p.optLinear, p.optLog, p.optTripartite}) {
    option->setAccessibleName(SpokenCaption(option->text()));
    axes->addWidget(option);
  }
  p.optLinear->setChecked(true);
  right->addWidget(fraAxes);
  p.chkGravity = new QCheckBox(QCoreApplication::translate("ResponseSpectrumWindow", "加速度を g で表示(&G)"), this);
  named(p.chkGravity, "chkGravity", QCoreApplication::translate("ResponseSpectrumWindow", "加速度を g で表示"));
  right->addWidget(p.chkGravity);

  auto* fraPeriods = new QGroupBox(QCoreApplication::translate("ResponseSpectrumWindow", "周期"), this);
  named(fraPeriods, "fraPeriods", fraPeriods->title());
  auto* periods = new QGridLayout(fraPeriods);
  const auto numberRow = [&](QGridLayout* grid, int row, const char* labelName, const QString& caption,
                             const char* boxName, const QString& text) {
    QLabel* label = MakeLabel(grid->parentWidget(), labelName, caption, Qt::AlignLeft);
    QLineEdit* box = MakeNumberBox(grid->parentWidget(), boxName, text);
    label->setAccessibleName(caption);
    box->setAccessibleName(caption);
    box->setFixedWidth(64);
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    return box;
  };
  p.txtPeriodMin =
      numberRow(periods, 0, "lblPeriodMin", QCoreApplication::translate("ResponseSpectrumWindow", "最短周期(s)"), "txtPeriodMin", QStringLiteral("0.02"));
  p.txtPeriodMax =
      numberRow(periods, 1, "lblPeriodMax", QCoreApplication::translate("ResponseSpectrumWindow", "最長周期(s)"), "txtPeriodMax", QStringLiteral("5"));
  p.txtPeriodCount =
      numberRow(periods, 2, "lblPeriodCount", QCoreApplication::translate("ResponseSpectrumWindow", "周期の個数"), "txtPeriodCount", QStringLiteral("200"));
  right->addWidget(fraPeriods);

  auto* fraDamping = new QGroupBox(QCoreApplication::translate("ResponseSpectrumWindow", "減衰定数(%)"), this);
  named(fraDamping, "fraDamping", fraDamping->title());
  auto* damping = new QGridLayout(fraDamping);
  for (int i = 0; i < kDampingBoxes; ++i) {
    const std::string labelName = "lblDamping" + std::to_string(i + 1);
    const std::string boxName = "txtDamping" + std::to_string(i + 1);
    p.txtDamping[i] =
        numberRow(damping, i, labelName.c_str(), QCoreApplication::translate("ResponseSpectrumWindow", "減衰定数%1").arg(i + 1), boxName.c_str(), QString());
  }
  right->addWidget(fraDamping);
  p.lblErrors = MakeLabel(this, "lblErrors", QString(), Qt::AlignLeft);
  p.lblErrors->setAccessibleName(QCoreApplication::translate("ResponseSpectrumWindow", "設定の誤り"));
  p.lblErrors->setWordWrap(true);
  p.lblErrors->setStyleSheet(QStringLiteral("color: #c00000;"));
  p.lblErrors->setMaximumWidth(fraDamping->sizeHint().width() + 40);
  p.lblErrors->hide();
  right->addWidget(p.lblErrors);
  right->addStretch();

  const auto button = [&](const char* name, const QString& caption) {
    QPushButton* b = MakeButton(this, name, caption);
    b->setAccessibleName(SpokenCaption(caption));
    right->addWidget(b);
    return b;
  };
  QPushButton* cmdSaveCsv = button("cmdSaveCsv", QCoreApplication::translate("ResponseSpectrumWindow", "CSV保存(&S)…"));
  QPushButton* cmdSavePng = button("cmdSavePng", QCoreApplication::translate("ResponseSpectrumWindow", "PNG保存(&P)…"));
  QPushButton* cmdSaveSvg = button("cmdSaveSvg", QCoreApplication::translate("ResponseSpectrumWindow", "SVG保存(&V)…"));
  QPushButton* cmdCopy = button("cmdCopy", QCoreApplication::translate("ResponseSpectrumWindow", "コピー(&C)"));
  QPushButton* cmdClose = button("cmdClose", QCoreApplication::translate("ResponseSpectrumWindow", "閉じる(&X)"));
  scrSettings->setWidget(panel);
  scrSettings->setMinimumWidth(panel->sizeHint().width() + scrSettings->verticalScrollBar()->sizeHint().width());

  p.lblBuilding = MakeLabel(this, "lblBuilding", QString(), Qt::AlignLeft);
  p.lblBuilding->setAccessibleName(QCoreApplication::translate("ResponseSpectrumWindow", "建物"));
  p.lblBuilding->setAccessibleDescription(
      QCoreApplication::translate("ResponseSpectrumWindow", "建物の固有周期でのスペクトルの値と、前回の解析の最大変位との比較"));
  p.lblBuilding->setWordWrap(true);
  p.lblBuilding->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(p.lblBuilding);
  p.tblFloors = new QTableWidget(2, 5, this);
  named(p.tblFloors, "tblFloors", QCoreApplication::translate("ResponseSpectrumWindow", "各層の最大変位"));
  p.tblFloors->setHorizontalHeaderLabels({QStringLiteral("SRSS (cm)"), QStringLiteral("CQC (cm)"),
                                          QCoreApplication::translate("ResponseSpectrumWindow", "解析 (cm)"), QCoreApplication::translate("ResponseSpectrumWindow", "差 SRSS (%)"),
                                          QCoreApplication::translate("ResponseSpectrumWindow", "差 CQC (%)")});
  p.tblFloors->setVerticalHeaderLabels({QCoreApplication::translate("ResponseSpectrumWindow", "1層"), QCoreApplication::translate("ResponseSpectrumWindow", "2層")});
  p.tblFloors->setEditTriggers(QAbstractItemView::NoEditTriggers);
  p.tblFloors->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  p.tblFloors->setFixedHeight(p.tblFloors->horizontalHeader()->sizeHint().height() +
                              2 * p.tblFloors->verticalHeader()->defaultSectionSize() + 4);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 5; ++c) {
      auto* item = new QTableWidgetItem();
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);  // numbers line up by their last digit
      p.tblFloors->setItem(r, c, item);
    }
  layout->addWidget(p.tblFloors);
  p.tblFloors->hide();

  connect(p.tabQuantity, &QTabBar::currentChanged, this, &SpectrumWindow::Redraw);
  connect(p.chkGravity, &QCheckBox::toggled, this, &SpectrumWindow::Redraw);
  for (QRadioButton* option : {p.optLinear, p.optLog, p.optTripartite})
    connect(option, &QRadioButton::toggled, this, &SpectrumWindow::Redraw);
  for (QLineEdit* box : {p.txtPeriodMin, p.txtPeriodMax, p.txtPeriodCount})
    connect(box, &QLineEdit::textChanged, this, &SpectrumWindow::Recompute);
  for (QLineEdit* box : p.txtDamping) connect(box, &QLineEdit::textChanged, this, &SpectrumWindow::Recompute);
  const auto saveButton = [this](QPushButton* b, const QString& suffix, const QString& filter,
                                 Outcome (SpectrumWindow::*save)(const QString&) const) {
    connect(b, &QPushButton::clicked, this,
            [this, suffix, filter, save] { SaveWithChooser(QCoreApplication::translate("ResponseSpectrumWindow", "応答スペクトル") + suffix, filter, save); });
  };
  saveButton(cmdSaveCsv, QStringLiteral(".csv"), QStringLiteral("CSV (*.csv)"), &SpectrumWindow::SaveCsv);
  saveButton(cmdSavePng, QStringLiteral(".png"), QStringLiteral("PNG (*.png)"), &SpectrumWindow::SavePng);
  saveButton(cmdSaveSvg, QStringLiteral(".svg"), QStringLiteral("SVG (*.svg)"), &SpectrumWindow::SaveSvg);
  connect(cmdCopy, &QPushButton::clicked, this, &SpectrumWindow::CopyToClipboard);
  connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void SpectrumWindow::SetInputs(const SpectrumRecord& record, const SpectrumBuilding& building) {
  Parts& p = *parts_;
  auto inputs = std::make_shared<Inputs>();
  inputs->record = record;
  inputs->peakGround = std::fabs(PeakAcceleration(record.groundAcceleration).value);
  inputs->building = building;
  std::vector<double> dampings;
  if (const auto* one = std::get_if<OneMassBuilding>(&building)) {
    if (one->period > 0.0 && std::isfinite(one->period) && one->damping >= 0.0 && one->damping < 1.0)
      inputs->markers.push_back({one->period, one->damping, QStringLiteral("T")});
    dampings.push_back(one->damping);
  } else if (const auto* two = std::get_if<TwoMassBuilding>(&building)) {
    inputs->modes = TwoStoryModes(two->building);
    for (int n = 0; n < 2; ++n) {
      const double period = 2.0 * std::numbers::pi / std::sqrt(inputs->modes[n].omegaSquared);
      if (period > 0.0 && std::isfinite(period) && two->damping[n] >= 0.0 && two->damping[n] < 1.0)
        inputs->markers.push_back({period, two->damping[n], QStringLiteral("T%1").arg(n + 1)});
    }
    if (inputs->markers.size() < 2) inputs->markers.clear();
    dampings.push_back(two->damping[0]);
  }
  dampings.push_back(0.05);
  if (p.running) p.cancel->store(true);  // its inputs are gone; Collect starts the new ones
  p.inputs = inputs;
  ++p.generation;
  p.cache.clear();
  p.cachedPeriods.clear();
  p.markerSpectra.clear();
  p.markersReady = false;

  QStringList texts;
  for (const double h : dampings) {
    const QString text = FormattedNumber(h * 100.0);
    if (h >= 0.0 && h < 1.0 && !texts.contains(text)) texts << text;
  }
  for (int i = 0; i < kDampingBoxes; ++i) {
    const QSignalBlocker quiet(p.txtDamping[i]);
    p.txtDamping[i]->setText(i < texts.size() ? texts[i] : QString());
  }
  QString caption = QCoreApplication::translate("ResponseSpectrumWindow", "記録: %1　時間刻み %2 s　%3 個　最大地動加速度 %4 cm/s2 (%5 g)")
                        .arg(record.source, FormattedNumber(record.timeStep),
                             QString::number(record.groundAcceleration.size()), Shown(inputs->peakGround),
                             Shown(inputs->peakGround / kGalPerG));
  if (!record.origin.isEmpty()) caption += QLatin1Char('\n') + record.origin;
  p.lblRecord->setText(caption);
  Recompute();
}

void SpectrumWindow::Recompute() {
  Parts& p = *parts_;
  const Settings settings = p.Read();
  if (!settings.errors.isEmpty()) {
    ShowStatus();  // the chart keeps the last spectra it could show
    return;
  }
  if (p.running) return;  // Collect computes again with the settings of then
  if (settings.periods != p.cachedPeriods) {
    p.cache.clear();
    p.cachedPeriods = settings.periods;
  }
  p.cancel = std::make_shared<std::atomic<bool>>(false);
  Task task{p.inputs, settings.periods, {}, !p.markersReady, p.generation, p.cancel};
  for (const double h : settings.dampings)
    if (!p.cache.count(h)) task.dampings.push_back(h);
  if (task.dampings.empty() && !task.withMarkers) {
    Picture picture{p.inputs, settings.periods, {}, p.markerSpectra};
    for (const double h : settings.dampings) picture.curves.emplace_back(h, p.cache.at(h));
    p.shown = std::move(picture);
    Redraw();
    emit spectraShown();
    return;
  }
  p.running = true;
  ShowStatus();
  p.watcher.setFuture(QtConcurrent::run([task] { return Run(task); }));
}

void SpectrumWindow::Collect() {
  Parts& p = *parts_;
  p.running = false;
  const Finished done = p.watcher.result();
  if (done.cancelled) {
    // Stopped for new inputs, or for a closed window: new inputs start afresh, a closed window waits for them.
    if (isVisible()) Recompute();
    return;
  }
  if (done.generation == p.generation) {
    if (done.withMarkers) {
      p.markerSpectra = done.markers;
      p.markersReady = true;
    }
    if (done.periods == p.cachedPeriods)
      for (const auto& [h, spectrum] : done.curves) p.cache.insert_or_assign(h, spectrum);
  }
  Recompute();
}

void SpectrumWindow::ShowStatus() {
  const Settings settings = parts_->Read();
  parts_->lblErrors->setText(settings.errors.join(QLatin1Char('\n')));
  parts_->lblErrors->setVisible(!settings.errors.isEmpty());
  parts_->lblStatus->setText(
      !settings.errors.isEmpty() ? QCoreApplication::translate("ResponseSpectrumWindow", "設定に誤りがあるため、グラフは前回の計算のままです。")
      : parts_->running          ? QCoreApplication::translate("ResponseSpectrumWindow", "計算中…")
                                 : QString());
}

void SpectrumWindow::Redraw() {
  Parts& p = *parts_;
  ShowStatus();
  p.tabQuantity->setEnabled(!p.optTripartite->isChecked());
  const Picture& picture = p.shown;
  if (!picture.inputs) return;
  const Inputs& inputs = *picture.inputs;
  const SpectrumQuantity q = p.Quantity();
  const double scale = p.Scale(q);
  const QuantityInfo& info = kQuantities[static_cast<int>(q)];

  SpectrumChartData chartData;
  chartData.periods = picture.periods;
  chartData.axes = p.Axes();
  chartData.title = info.title;
  chartData.valueAxis = QStringLiteral("%1 (%2)").arg(info.symbol, p.Unit(q));
  chartData.accelerationUnit = p.chkGravity->isChecked() ? kGalPerG : 1.0;
  chartData.accelerationUnitName = p.chkGravity->isChecked() ? QStringLiteral("g") : QStringLiteral("cm/s2");
  std::size_t refined = 0;
  for (std::size_t i = 0; i < picture.curves.size(); ++i) {
    const auto& [h, spectrum] = picture.curves[i];
    SpectrumCurve curve;
    curve.legend = QStringLiteral("h = %1 %").arg(FormattedNumber(h * 100.0));
    curve.color = kCurveColors[i % kDampingBoxes];
    for (const double v : Values(spectrum, q)) curve.values.push_back(v / scale);
    chartData.curves.push_back(std::move(curve));
    refined = spectrum.refinedPeriods;
  }
  if (refined > 0)
    chartData.note = QCoreApplication::translate("ResponseSpectrumWindow", "T < %1 s の %2 周期は記録を細かい時間刻みに線形補間して計算")
                         .arg(FormattedNumber(kStepsPerPeriod * inputs.record.timeStep))
                         .arg(refined);
  for (std::size_t i = 0; i < inputs.markers.size() && i < picture.markers.size(); ++i) {
    const MarkerSpec& m = inputs.markers[i];
    chartData.markers.push_back({m.period, Values(picture.markers[i], q)[0] / scale, m.label});
  }
  p.chart->SetData(std::move(chartData));
  ShowBuilding();
}

// The building beside its spectrum: the readings at its natural periods and the last run's peaks against them.
void SpectrumWindow::ShowBuilding() {
  Parts& p = *parts_;
  const Inputs& inputs = *p.shown.inputs;
  const std::vector<ResponseSpectrum>& at = p.shown.markers;
  const bool ready = !inputs.markers.empty() && at.size() == inputs.markers.size();
  const auto reading = [&](std::size_t i) {
    const ResponseSpectrum& r = at[i];
    return QStringLiteral("Sd = %1 cm, pSv = %2 cm/s, pSa = %3 cm/s2 (%4 g)")
        .arg(Shown(r.displacement[0]), Shown(r.pseudoVelocity[0]), Shown(r.pseudoAcceleration[0]),
             Shown(r.pseudoAcceleration[0] / kGalPerG));
  };
  QStringList lines;
  p.tblFloors->setVisible(std::holds_alternative<TwoMassBuilding>(inputs.building));
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 5; ++c) p.tblFloors->item(r, c)->setText(QString());
  if (const auto* one = std::get_if<OneMassBuilding>(&inputs.building)) {
    if (!ready) {
      lines << QCoreApplication::translate("ResponseSpectrumWindow", "建物の固有周期または減衰定数が正しくないため、建物の位置は示せません。");
    } else {
      lines << QCoreApplication::translate("ResponseSpectrumWindow", "建物: 固有周期 T = %1 s, 減衰定数 h = %2 %: ")
                       .arg(Shown(one->period), Percent(one->damping)) +
                   reading(0);
      const double sd = at[0].displacement[0];
      lines << (one->peakDisplacement
                    ? QCoreApplication::translate("ResponseSpectrumWindow", "前回の解析の最大変位 %1 cm, スペクトルの Sd %2 cm: 差 %3 %")
                          .arg(Shown(*one->peakDisplacement), Shown(sd), Difference(sd, *one->peakDisplacement))
                    : QCoreApplication::translate("ResponseSpectrumWindow", "解析を行うと、その最大変位をここでスペクトルの Sd と比べます。"));
    }
  } else if (const auto* two = std::get_if<TwoMassBuilding>(&inputs.building)) {
    if (!ready) {
      lines << QCoreApplication::translate("ResponseSpectrumWindow", "建物の固有周期を計算できないため、建物の位置は示せません。");
    } else {
      for (std::size_t n = 0; n < 2; ++n) {
        const Mode& mode = inputs.modes[n];
        lines << QCoreApplication::translate("ResponseSpectrumWindow", "%1次: T%1 = %2 s, h%1 = %3 %, 刺激関数 (1層, 2層) = (%4, %5): ")
                         .arg(n + 1)
                         .arg(Shown(inputs.markers[n].period), Percent(inputs.markers[n].damping),
                              Shown(mode.participation * mode.shape[0]), Shown(mode.participation * mode.shape[1])) +
                     reading(n);
      }
      const FloorPeakEstimate e =
          EstimateFloorPeaks(inputs.modes, two->damping, {at[0].displacement[0], at[1].displacement[0]});
      for (int floor = 0; floor < 2; ++floor) {
        const std::optional<double> actual =
            two->peakDisplacements ? std::optional<double>((*two->peakDisplacements)[floor]) : std::nullopt;
        const QString cells[] = {Shown(e.srss[floor]), Shown(e.cqc[floor]), actual ? Shown(*actual) : QString(),
                                 actual ? Difference(e.srss[floor], *actual) : QString(),
                                 actual ? Difference(e.cqc[floor], *actual) : QString()};
        for (int c = 0; c < 5; ++c) p.tblFloors->item(floor, c)->setText(cells[c]);
      }
      lines << (two->peakDisplacements
                    ? QCoreApplication::translate("ResponseSpectrumWindow", 
                          "各層の最大変位: 刺激関数 × Sd の二乗和平方根 (SRSS) と CQC による推定と前回の解析")
                    : QCoreApplication::translate("ResponseSpectrumWindow", "各層の最大変位の推定 (解析を行うと、その最大変位と比べます)"));
    }
  }
  p.lblBuilding->setText(lines.join(QLatin1Char('\n')));
}

bool SpectrumWindow::Busy() const { return parts_->running; }

const SpectrumChart& SpectrumWindow::Chart() const { return *parts_->chart; }

void SpectrumWindow::SetSavePathChooser(SavePathChooser chooser) { parts_->chooser = std::move(chooser); }

namespace {

Outcome WriteBytes(const QString& path, std::string_view bytes) {
  const FileWriteResult written = WriteFileAtomically(path.toStdString(), bytes);
  if (written.ok()) return Outcome::Success();
  if (written.status == FileWriteStatus::ReadOnlyFile || written.status == FileWriteStatus::ReadOnlyFolder)
    return Outcome::Failure(QCoreApplication::translate("ResponseSpectrumWindow", "「%1」に書き込む権限がありません。").arg(path).toStdString(),
                            SaveTitle().toStdString());
  return Outcome::Failure(
      QCoreApplication::translate("ResponseSpectrumWindow", "「%1」を保存できませんでした。%2").arg(path, QString::fromStdString(written.cause)).toStdString(),
      SaveTitle().toStdString());
}

const Outcome kNothingToSave =
    Outcome::Failure(QCoreApplication::translate("ResponseSpectrumWindow", "保存する応答スペクトルがありません。").toStdString(),
                     SaveTitle().toStdString(), MessageIcon::Information);

// The chart at twice its logical size, for a sharp picture on paper and on high-density screens.
QImage ChartImage(const SpectrumChartData& data) {
  QImage image(static_cast<int>(2 * kChartWidth), static_cast<int>(2 * kChartHeight), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintSpectrumChart(painter, QRectF(0, 0, image.width(), image.height()), data);
  return image;
}

}  // namespace

Outcome SpectrumWindow::SaveCsv(const QString& path) const {
  const Picture& shown = parts_->shown;
  if (shown.curves.empty()) return kNothingToSave;
  const Inputs& inputs = *shown.inputs;
  std::string bytes;
  try {
    WriteCsvLine(bytes, {"応答スペクトル"});
    WriteCsvLine(bytes, {"記録", inputs.record.source.toStdString()});
    WriteCsvLine(bytes, {"時間刻み(s)", inputs.record.timeStep});
    WriteCsvLine(bytes, {"データ数", static_cast<double>(inputs.record.groundAcceleration.size())});
    WriteCsvLine(bytes, {"最大地動加速度(cm/s2)", inputs.peakGround});
    // How the file was read, so that the numbers can be traced back to it.
    const SpectrumRecord& record = inputs.record;
    const bool steady = record.component.isEmpty();
    WriteCsvLine(bytes, {"成分", steady ? std::string("なし") : record.component.toStdString()});
    WriteCsvLine(bytes, {"ファイルの単位", steady ? std::string("なし") : record.unit.toStdString()});
    WriteCsvLine(bytes, {"倍率", record.scale});
    WriteCsvLine(bytes, {""});
    std::vector<CsvItem> heading{std::string("周期(s)")};
    for (const auto& [h, spectrum] : shown.curves) {
      const std::string damping = " h=" + FormatNumber(h * 100.0) + "%";
      for (const char* column : {"Sd(cm)", "pSv(cm/s)", "pSa(cm/s2)", "Sa(cm/s2)"})
        heading.emplace_back(column + damping);
    }
    WriteCsvLine(bytes, heading);
    for (std::size_t i = 0; i < shown.periods.size(); ++i) {
      std::vector<CsvItem> row{shown.periods[i]};
      for (const auto& [h, s] : shown.curves)
        for (const std::vector<double>* values :
             {&s.displacement, &s.pseudoVelocity, &s.pseudoAcceleration, &s.absoluteAcceleration})
          row.emplace_back((*values)[i]);
      WriteCsvLine(bytes, row);
    }
  } catch (const CsvLineError&) {
    return Outcome::Failure(
        QCoreApplication::translate(
            "ResponseSpectrumWindow", "記録の名前に保存できない文字があるため、CSV ファイルを保存できません。")
            .toStdString(),
                            SaveTitle().toStdString());
  }
  return WriteBytes(path, bytes);
}

Outcome SpectrumWindow::SavePng(const QString& path) const {
  if (parts_->shown.curves.empty()) return kNothingToSave;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!ChartImage(parts_->chart->Data()).save(&buffer, "PNG"))
    return Outcome::Failure(
        QCoreApplication::translate("ResponseSpectrumWindow", "PNG 画像を作れませんでした。").toStdString(),
        SaveTitle().toStdString());
  return WriteBytes(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

Outcome SpectrumWindow::SaveSvg(const QString& path) const {
  if (parts_->shown.curves.empty()) return kNothingToSave;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(static_cast<int>(kChartWidth), static_cast<int>(kChartHeight)));
  svg.setViewBox(QRectF(0, 0, kChartWidth, kChartHeight));
  svg.setTitle(parts_->chart->Data().title);
  {
    QPainter painter(&svg);
    PaintSpectrumChart(painter, QRectF(0, 0, kChartWidth, kChartHeight), parts_->chart->Data());
  }
  return WriteBytes(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void SpectrumWindow::CopyToClipboard() const {
  const Parts& p = *parts_;
  const Picture& shown = p.shown;
  if (shown.curves.empty()) return;
  // The picture for documents, the numbers of the quantity shown for spreadsheets (tab-separated).
  const SpectrumQuantity q = p.Quantity();
  QString text = QCoreApplication::translate("ResponseSpectrumWindow", "周期(s)");
  for (const auto& [h, s] : shown.curves)
    text += QStringLiteral("\t%1(%2) h=%3%").arg(kQuantities[static_cast<int>(q)].symbol, p.Unit(q), FormattedNumber(h * 100.0));
  text += QLatin1Char('\n');
  for (std::size_t i = 0; i < shown.periods.size(); ++i) {
    text += FormattedNumber(shown.periods[i]);
    for (const auto& [h, s] : shown.curves) text += QLatin1Char('\t') + FormattedNumber(Values(s, q)[i] / p.Scale(q));
    text += QLatin1Char('\n');
  }
  auto* mime = new QMimeData;
  mime->setImageData(ChartImage(p.chart->Data()));
  mime->setText(text);
  QApplication::clipboard()->setMimeData(mime);
}

void SpectrumWindow::SaveWithChooser(const QString& proposal, const QString& filter,
                                     Outcome (SpectrumWindow::*save)(const QString&) const) {
  const QString path = parts_->chooser ? parts_->chooser(this, proposal, filter) : QString();
  if (path.isEmpty()) return;
  const Outcome outcome = (this->*save)(path);
  if (!outcome) ShowOutcome(this, outcome);
}

SpectrumWindow* ShowSpectrumWindow(QWidget* owner, const SpectrumRecord& record, const SpectrumBuilding& building) {
  SpectrumWindow* window =
      owner ? owner->findChild<SpectrumWindow*>(QStringLiteral("frmSpectrum"), Qt::FindDirectChildrenOnly) : nullptr;
  if (!window) {
    window = new SpectrumWindow(owner);
    if (!owner) window->setAttribute(Qt::WA_DeleteOnClose);
  }
  window->SetInputs(record, building);
  if (!window->isVisible()) window->FitToScreen();
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace sway::gui
