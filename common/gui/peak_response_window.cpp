#include "common/gui/peak_response_window.h"

#include <QCoreApplication>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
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
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/gui/controls.h"
#include "common/gui/kept_settings.h"
#include "common/gui/message_box.h"
#include "common/gui/peak_response_chart.h"
#include "common/gui/window_style.h"
#include "common/gui/zoom.h"
#include "common/text/numbers.h"
#include "common/files/csv_line.h"
#include "common/peak_response/peak_response.h"
#include "common/peak_response/peak_response_view.h"
#include "common/files/file_replacement.h"

namespace sway::gui {
namespace {

constexpr int kDampingBoxes = kSpectrumDampingBoxes;
constexpr int kCurveColors[kDampingBoxes] = {9, 12, 2, 13, 3};  // classic palette
// The earlier records' curves, newest first: colours none of the damping ratios' take.
constexpr std::size_t kMostEarlierRecords = 3;
constexpr int kEarlierColors[kMostEarlierRecords] = {8, 5, 6};

QString SaveTitle() { return QCoreApplication::translate("ResponseSpectrumWindow", "応答スペクトルの保存"); }

QString FromCore(const std::string& text) { return QString::fromStdString(text); }

// The record and the building a window is given, with what follows from them; shared read-only with computations.
struct Inputs {
  SpectrumInputs spectrum;
  // How a wave file was read, for the saved spectra (see SpectrumRecord).
  QString component, unit;
  double scale = 1.0;
};

// What one computation is given and gives back; it runs on a pool thread and shares nothing mutable.
struct Task {
  // Shared ownership keeps the record alive for the worker even after SetInputs has given the
  // window another one.
  std::shared_ptr<const Inputs> inputs;
  std::vector<double> periods;   // with 0 first
  // Ratios, not percent: 5 % is 0.05 here and is multiplied by 100 where it is written out.
  std::vector<double> dampings;  // the curves still missing
  bool withMarkers = false;
  std::uint64_t generation = 0;
  std::shared_ptr<std::atomic<bool>> cancel;  // set by the window to drop the work
};

// Carries the generation and the periods back with the spectra, so that Collect can tell whether
// they still belong to the window's present inputs and grid.
struct Finished {
  std::uint64_t generation = 0;
  bool cancelled = false;  // stopped part-way: nothing of it to keep
  std::vector<double> periods;
  std::vector<std::pair<double, ResponseSpectrum>> curves;
  std::vector<ResponseSpectrum> markers;  // one period each, in the order of the inputs' markers
  bool withMarkers = false;
};

// Computes one spectrum over the whole grid for each missing damping ratio, then, if asked, a
// one-period spectrum for each marker with the marker's own damping. Markers are computed at their
// exact periods, so their values do not depend on how fine the grid is. The cancel flag goes into
// each call so that a long record can be abandoned midway.
Finished Run(const Task& task) {
  const SpectrumInputs& in = task.inputs->spectrum;
  const std::atomic<bool>* cancel = task.cancel.get();
  Finished done{task.generation, false, task.periods, {}, {}, task.withMarkers};
  for (const double h : task.dampings)
    done.curves.emplace_back(
        h, ComputeResponseSpectrum(in.groundAcceleration, in.timeStep, task.periods, h, 0, cancel));
  if (task.withMarkers) {
    for (const sway::SpectrumMarker& m : in.markers) {
      const double period[] = {m.period};
      done.markers.push_back(
          ComputeResponseSpectrum(in.groundAcceleration, in.timeStep, period, m.damping, 0, cancel));
    }
  }
  // Read once, after the last spectrum: if the flag was raised at any earlier moment, some curve
  // may be incomplete, so the whole result is marked as dropped rather than sorted out curve by
  // curve.
  done.cancelled = cancel->load();
  return done;
}

// What the chart, the building's readings and the exports show: one finished set of spectra and its inputs.
struct Picture {
  // The inputs these spectra were computed from, which can be older than the window's current ones
  // while a new computation runs. Chart, CSV and clipboard read them from here, so a caption or
  // record name never gets paired with another record's numbers. Null until the first set is
  // finished.
  std::shared_ptr<const Inputs> inputs;
  std::vector<double> periods;
  std::vector<std::pair<double, ResponseSpectrum>> curves;  // in the order of the damping boxes
  std::vector<ResponseSpectrum> markers;
};

}  // namespace

struct SpectrumWindow::Parts {
  // Starts as an empty object, not null, because Read dereferences it and may be called before
  // SetInputs.
  std::shared_ptr<const Inputs> inputs = std::make_shared<const Inputs>();
  std::uint64_t generation = 0;  // counts SetInputs: a computation of older inputs is dropped

  // Spectra of the current inputs on the current grid, by damping ratio, and the markers' own.
  std::vector<double> cachedPeriods;
  // Keys are compared exactly, which works because lookups use the ratios that Read returns, the
  // same way as those stored. A ratio taken out of its box stays cached, so typing it again on the
  // same grid costs no computation.
  std::map<double, ResponseSpectrum> cache;
  std::vector<ResponseSpectrum> markerSpectra;
  // A flag of its own, because a building without markers gives an empty markerSpectra that is
  // nevertheless complete. It survives a change of the period grid, on which the markers do not
  // depend, and is reset by SetInputs.
  bool markersReady = false;

  Picture shown;
  QFutureWatcher<Finished> watcher;
  // True from the start of a computation until Collect or StopComputation has dealt with it, so it
  // also covers the time between the worker's end and the delivery of its result. At most one
  // computation runs at a time.
  bool running = false;
  // Recompute makes a new flag for each computation; raising an old one therefore cannot stop a
  // later computation.
  std::shared_ptr<std::atomic<bool>> cancel;  // the running computation's

  // Stops the running computation, if any, and waits the few milliseconds it takes to end.
  void StopComputation() {
    // Without this guard the first close of a window that has computed nothing would dereference a
    // null cancel flag.
    if (!running) return;
    cancel->store(true);
    watcher.waitForFinished();
    running = false;
  }
  // Replaceable through SetSavePathChooser, so that saving can run without the file dialog. An
  // empty path from it means the user gave up.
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
  QScrollArea* scrSettings = nullptr;
  QWidget* panel = nullptr;  // the settings and commands inside scrSettings
  QGroupBox* fraAxes = nullptr;
  QGroupBox* fraPeriods = nullptr;
  QGroupBox* fraDamping = nullptr;
  std::vector<QLabel*> rowLabels;     // the periods' rows, then the damping boxes'
  std::vector<QPushButton*> buttons;  // the exports, copy and close, top to bottom
  // What the record's caption is made of but its samples, to say it again in another language.
  SpectrumGround ground;

  // While the overlay is on, the records shown before this one, newest first,
  // each with its spectrum at the first damping ratio on the grid it was last drawn on.
  QAction* actOverlay = nullptr;  // mnuOverlay, in the chart's context menu
  std::vector<QAction*> figureActions;  // mnuSavePng2, mnuSavePng4, mnuSavePdf, mnuPrint, there too
  struct EarlierRecord {
    std::shared_ptr<const Inputs> inputs;
    std::vector<double> periods;
    double damping = -1;
    ResponseSpectrum spectrum;
  };
  std::vector<EarlierRecord> earlier;
  // The earlier records' curves in the quantity shown, at the first curve's damping ratio.
  void AddEarlierCurves(SpectrumChartData& chartData) {
    if (shown.curves.empty()) return;
    const double h = shown.curves.front().first;
    for (std::size_t r = 0; r < earlier.size(); ++r) {
      EarlierRecord& kept = earlier[r];
      const SpectrumInputs& in = kept.inputs->spectrum;
      if (kept.periods != shown.periods || kept.damping != h) {
        kept.spectrum = ComputeResponseSpectrum(in.groundAcceleration, in.timeStep, shown.periods, h);
        kept.periods = shown.periods;
        kept.damping = h;
      }
      const SpectrumView view = ShowSpectra(in, shown.periods, {{h, kept.spectrum}}, {}, Quantity(),
                                            chkGravity->isChecked());
      if (view.curves.empty()) continue;
      SpectrumCurve curve;
      curve.legend = QString::fromStdString(SpectrumSourceShown(in.source) + " " + view.curves.front().legend);
      curve.color = kEarlierColors[r];
      curve.values = view.curves.front().values;
      chartData.curves.push_back(std::move(curve));
    }
  }

  SpectrumQuantity Quantity() const {
    // Tripartite axes fix the quantity whatever tab is selected; the tab keeps its index and
    // counts again on the other axes.
    if (optTripartite->isChecked()) return SpectrumQuantity::PseudoVelocity;
    // The cast relies on BuildControls adding the tabs in the order of the enum's values 0 to 3.
    // The clamp turns the index -1 of a tab bar without a current tab into 0.
    return static_cast<SpectrumQuantity>(std::clamp(tabQuantity->currentIndex(), 0, 3));
  }
  SpectrumAxes Axes() const {
    return optTripartite->isChecked() ? SpectrumAxes::Tripartite
           : optLog->isChecked()      ? SpectrumAxes::Logarithmic
                                      : SpectrumAxes::Linear;
  }
  // Reads the boxes afresh at each call, so there is no stored copy of the settings to keep in
  // step. Faulty texts come back as messages in errors, which callers check before using the
  // periods and dampings.
  SpectrumSettings Read() const {
    SpectrumSettingsTexts texts{txtPeriodMin->text().toStdString(), txtPeriodMax->text().toStdString(),
                                txtPeriodCount->text().toStdString(), {}};
    for (const QLineEdit* box : txtDamping) texts.dampings.push_back(box->text().toStdString());
    return ReadSpectrumSettings(inputs->spectrum, texts);
  }
  // The shown spectra in the chosen quantity and unit, with their texts.
  SpectrumView View() const {
    // Needs shown.inputs to be set: Redraw checks the pointer itself, CopyToClipboard returns
    // earlier when there are no curves. It uses the shown inputs, not the current ones, to match
    // the spectra beside them.
    return ShowSpectra(shown.inputs->spectrum, shown.periods, shown.curves, shown.markers, Quantity(),
                       chkGravity->isChecked());
  }
};

SpectrumWindow::SpectrumWindow(QWidget* owner) : QWidget(owner, Qt::Window), parts_(new Parts) {
  setObjectName(QStringLiteral("frmSpectrum"));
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
  // A zoom grows the window with its contents, as far as its screen has room.
  FollowZoom(*this, [this](double before) {
    if (isMaximized() || isMinimized()) return;
    resize(QSizeF(QSizeF(size()) * (Zoom() / before)).toSize());
    FitToScreen();
  });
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
    // Kept at 100 %: the same room for the chart at any zoom.
    if (const QSize kept = KeptValue(size).toSize(); kept.isValid()) resize(Zoomed(kept).expandedTo(minimumSizeHint()));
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
  // The watcher was disconnected first, so a result that is already on its way cannot call Collect
  // once Parts is gone.
  parts_->StopComputation();
  delete parts_;
}

void SpectrumWindow::closeEvent(QCloseEvent* event) {
  // Nothing keeps working for a closed window, and nothing holds the program's end.
  parts_->StopComputation();
  if (!isMaximized() && !isMinimized())
    KeepValue(QStringLiteral("spectrum/size"), QSizeF(QSizeF(size()) / Zoom()).toSize());
  ShowStatus();
  event->accept();
}

namespace {

// The room on the window's screen (its owner's, once it has one) for a window and the frame about it.
std::optional<QSize> RoomFor(const QWidget& window) {
  const QScreen* screen = window.parentWidget() ? window.parentWidget()->screen() : window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return std::nullopt;
  // The window manager's frame is unknown before the first showing: room is left for a title bar and borders.
  return screen->availableGeometry().size() - QSize(16, 48);
}

}  // namespace

void SpectrumWindow::FitToScreen() {
  const std::optional<QSize> room = RoomFor(*this);
  if (!room) return;
  resize(size().boundedTo(*room).expandedTo(minimumSizeHint()));
  HoldTexts();
}

void SpectrumWindow::HoldTexts() {
  // The record's and the building's wrapped lines take the height they need at the window's width (and the
  // width it asks for, where the screen's height falls short of that), so that no text lies over the chart.
  QLayout* texts = layout();
  const std::optional<QSize> room = RoomFor(*this);
  if (!texts || !texts->hasHeightForWidth() || !room) return;
  QSize wanted = size();
  if (texts->totalMinimumHeightForWidth(wanted.width()) > std::max(wanted.height(), room->height()))
    wanted.setWidth(std::max(wanted.width(), std::min(room->width(), sizeHint().width())));
  wanted.setHeight(std::max(wanted.height(), std::min(room->height(), texts->totalMinimumHeightForWidth(wanted.width()))));
  if (wanted != size()) resize(wanted);
}

void SpectrumWindow::BuildControls() {
  Parts& p = *parts_;
  // Each control's texts come from Retranslate; here only what it is, its name and its place.
  const auto named = [](QWidget* widget, const char* name) { widget->setObjectName(QString::fromLatin1(name)); };
  auto* layout = new QVBoxLayout(this);
  p.lblRecord = MakeLabel(this, "lblRecord", QString(), Qt::AlignLeft);
  p.lblRecord->setWordWrap(true);
  layout->addWidget(p.lblRecord);

  auto* middle = new QHBoxLayout;
  layout->addLayout(middle);
  auto* left = new QVBoxLayout;
  middle->addLayout(left);
  p.tabQuantity = new QTabBar(this);
  named(p.tabQuantity, "tabQuantity");
  for (int tab = 0; tab < 4; ++tab) p.tabQuantity->addTab(QString());
  left->addWidget(p.tabQuantity);
  p.chart = new SpectrumChart(this);
  left->addWidget(p.chart, 1);
  p.actOverlay = new QAction(p.chart);
  p.actOverlay->setObjectName(QStringLiteral("mnuOverlay"));
  p.actOverlay->setCheckable(true);
  p.chart->addAction(p.actOverlay);
  p.chart->setContextMenuPolicy(Qt::ActionsContextMenu);
  // For print and slides, beside the buttons' saves: sharper PNGs, a PDF and the printer.
  auto* line = new QAction(p.chart);
  line->setSeparator(true);
  p.chart->addAction(line);
  for (const char* name : {"mnuSavePng2", "mnuSavePng4", "mnuSavePdf", "mnuPrint"}) {
    auto* action = new QAction(p.chart);
    action->setObjectName(QString::fromLatin1(name));
    p.chart->addAction(action);
    p.figureActions.push_back(action);
  }
  p.lblStatus = MakeLabel(this, "lblStatus", QString(), Qt::AlignLeft);
  left->addWidget(p.lblStatus);

  // The settings and commands scroll on a screen too low for them; the chart keeps its room.
  p.scrSettings = new QScrollArea(this);
  named(p.scrSettings, "scrSettings");
  p.scrSettings->setFrameShape(QFrame::NoFrame);
  p.scrSettings->setWidgetResizable(true);
  p.scrSettings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  p.panel = new QWidget(p.scrSettings);
  auto* right = new QVBoxLayout(p.panel);
  right->setContentsMargins(0, 0, 0, 0);
  middle->addWidget(p.scrSettings);
  p.fraAxes = new QGroupBox(this);
  named(p.fraAxes, "fraAxes");
  auto* axes = new QVBoxLayout(p.fraAxes);
  p.optLinear = MakeOption(p.fraAxes, "optLinear", QString());
  p.optLog = MakeOption(p.fraAxes, "optLog", QString());
  p.optTripartite = MakeOption(p.fraAxes, "optTripartite", QString());
  for (QRadioButton* option : {p.optLinear, p.optLog, p.optTripartite}) axes->addWidget(option);
  p.optLinear->setChecked(true);
  right->addWidget(p.fraAxes);
  p.chkGravity = new QCheckBox(this);
  named(p.chkGravity, "chkGravity");
  right->addWidget(p.chkGravity);

  p.fraPeriods = new QGroupBox(this);
  named(p.fraPeriods, "fraPeriods");
  auto* periods = new QGridLayout(p.fraPeriods);
  const auto numberRow = [&](QGridLayout* grid, int row, const char* labelName, const char* boxName,
                             const QString& text) {
    QLabel* label = MakeLabel(grid->parentWidget(), labelName, QString(), Qt::AlignLeft);
    QLineEdit* box = MakeNumberBox(grid->parentWidget(), boxName, text);
    FixWidthAt(*box, 64);
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    p.rowLabels.push_back(label);
    return box;
  };
  p.txtPeriodMin = numberRow(periods, 0, "lblPeriodMin", "txtPeriodMin", QStringLiteral("0.02"));
  p.txtPeriodMax = numberRow(periods, 1, "lblPeriodMax", "txtPeriodMax", QStringLiteral("5"));
  p.txtPeriodCount = numberRow(periods, 2, "lblPeriodCount", "txtPeriodCount", QStringLiteral("200"));
  right->addWidget(p.fraPeriods);

  p.fraDamping = new QGroupBox(this);
  named(p.fraDamping, "fraDamping");
  auto* damping = new QGridLayout(p.fraDamping);
  for (int i = 0; i < kDampingBoxes; ++i) {
    const std::string labelName = "lblDamping" + std::to_string(i + 1);
    const std::string boxName = "txtDamping" + std::to_string(i + 1);
    p.txtDamping[i] = numberRow(damping, i, labelName.c_str(), boxName.c_str(), QString());
  }
  right->addWidget(p.fraDamping);
  p.lblErrors = MakeLabel(this, "lblErrors", QString(), Qt::AlignLeft);
  p.lblErrors->setWordWrap(true);
  p.lblErrors->setStyleSheet(QStringLiteral("color: #c00000;"));
  p.lblErrors->hide();
  right->addWidget(p.lblErrors);
  right->addStretch();

  const auto button = [&](const char* name) {
    QPushButton* b = MakeButton(this, name, QString());
    right->addWidget(b);
    p.buttons.push_back(b);
    return b;
  };
  QPushButton* cmdSaveCsv = button("cmdSaveCsv");
  QPushButton* cmdSavePng = button("cmdSavePng");
  QPushButton* cmdSaveSvg = button("cmdSaveSvg");
  QPushButton* cmdCopy = button("cmdCopy");
  QPushButton* cmdClose = button("cmdClose");
  p.scrSettings->setWidget(p.panel);

  p.lblBuilding = MakeLabel(this, "lblBuilding", QString(), Qt::AlignLeft);
  p.lblBuilding->setWordWrap(true);
  p.lblBuilding->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(p.lblBuilding);
  p.tblFloors = new QTableWidget(2, 5, this);
  named(p.tblFloors, "tblFloors");
  p.tblFloors->setEditTriggers(QAbstractItemView::NoEditTriggers);
  p.tblFloors->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 5; ++c) {
      auto* item = new QTableWidgetItem();
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);  // numbers line up by their last digit
      p.tblFloors->setItem(r, c, item);
    }
  layout->addWidget(p.tblFloors);
  p.tblFloors->hide();
  SetTexts();

  connect(p.actOverlay, &QAction::toggled, this, [this](bool on) {
    if (!on) parts_->earlier.clear();  // off: nothing kept
    Redraw();
  });
  connect(p.tabQuantity, &QTabBar::currentChanged, this, &SpectrumWindow::Redraw);
  connect(p.chkGravity, &QCheckBox::toggled, this, &SpectrumWindow::Redraw);
  for (QRadioButton* option : {p.optLinear, p.optLog, p.optTripartite})
    connect(option, &QRadioButton::toggled, this, &SpectrumWindow::Redraw);
  for (QLineEdit* box : {p.txtPeriodMin, p.txtPeriodMax, p.txtPeriodCount})
    connect(box, &QLineEdit::textChanged, this, &SpectrumWindow::Recompute);
  for (QLineEdit* box : p.txtDamping) connect(box, &QLineEdit::textChanged, this, &SpectrumWindow::Recompute);
  // The proposed names are the files' own, the same in every language.
  const auto saveButton = [this](QPushButton* b, const QString& suffix, const QString& filter,
                                 Outcome (SpectrumWindow::*save)(const QString&) const) {
    connect(b, &QPushButton::clicked, this, [this, suffix, filter, save] {
      SaveWithChooser(QStringLiteral("応答スペクトル") + suffix, filter, save);
    });
  };
  saveButton(cmdSaveCsv, QStringLiteral(".csv"), QStringLiteral("CSV (*.csv)"), &SpectrumWindow::SaveCsv);
  saveButton(cmdSavePng, QStringLiteral(".png"), QStringLiteral("PNG (*.png)"), &SpectrumWindow::SavePng);
  saveButton(cmdSaveSvg, QStringLiteral(".svg"), QStringLiteral("SVG (*.svg)"), &SpectrumWindow::SaveSvg);
  connect(cmdCopy, &QPushButton::clicked, this, &SpectrumWindow::CopyToClipboard);
  for (const int f : {0, 1}) {
    const int times = f == 0 ? 2 : 4;
    connect(p.figureActions[static_cast<std::size_t>(f)], &QAction::triggered, this, [this, times] {
      SaveWithChooser(QStringLiteral("応答スペクトル.png"), QStringLiteral("PNG (*.png)"),
                      [this, times](const QString& path) { return SavePngAt(path, times); });
    });
  }
  connect(p.figureActions[2], &QAction::triggered, this, [this] {
    SaveWithChooser(QStringLiteral("応答スペクトル.pdf"), QStringLiteral("PDF (*.pdf)"), &SpectrumWindow::SavePdf);
  });
  connect(p.figureActions[3], &QAction::triggered, this, [this] {
    if (parts_->shown.curves.empty()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) PaintPage(printer);
  });
  connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void SpectrumWindow::SetTexts() {
  Parts& p = *parts_;
  setWindowTitle(QCoreApplication::translate("ResponseSpectrumWindow", "応答スペクトル"));
  setAccessibleName(windowTitle());
  p.lblRecord->setAccessibleName(QCoreApplication::translate("ResponseSpectrumWindow", "記録"));
  p.lblRecord->setAccessibleDescription(QCoreApplication::translate(
      "ResponseSpectrumWindow", "応答スペクトルを求めた地動加速度: その名前、時間刻み、個数、最大値と、ほかの地震波の選び方"));
  p.tabQuantity->setAccessibleName(QCoreApplication::translate("ResponseSpectrumWindow", "応答量"));
  p.actOverlay->setText(QCoreApplication::translate("ResponseSpectrumWindow", "前の記録を重ねる(&R)"));
  for (std::size_t f = 0; f < 2; ++f)
    p.figureActions[f]->setText(
        QCoreApplication::translate("ResponseSpectrumWindow", "PNGで保存 %1倍(&%1)").arg(f == 0 ? 2 : 4));
  p.figureActions[2]->setText(QCoreApplication::translate("ResponseSpectrumWindow", "PDFで保存(&D)"));
  p.figureActions[3]->setText(QCoreApplication::translate("ResponseSpectrumWindow", "印刷(&I)..."));
  int tab = 0;
  for (const auto q : {SpectrumQuantity::Displacement, SpectrumQuantity::PseudoVelocity,
                       SpectrumQuantity::PseudoAcceleration, SpectrumQuantity::AbsoluteAcceleration})
    p.tabQuantity->setTabText(tab++, QString::fromUtf8(NamesOf(q).tab));
  // Longer names than the chart's narrowest width hold the window that wide: a tab is never cut short.
  p.tabQuantity->setMinimumWidth(0);
  const int tabs = p.tabQuantity->sizeHint().width();
  p.tabQuantity->setMinimumWidth(tabs > p.chart->minimumWidth() ? tabs : 0);
  p.chart->setAccessibleDescription(
      QCoreApplication::translate("ResponseSpectrumWindow", "周期ごとの応答の最大値のグラフと、建物の固有周期の位置"));
  p.lblStatus->setAccessibleName(QCoreApplication::translate("ResponseSpectrumWindow", "状態"));
  p.lblStatus->setAccessibleDescription(
      QCoreApplication::translate("ResponseSpectrumWindow", "計算中かどうかと、グラフが設定どおりかどうか"));
  p.scrSettings->setAccessibleName(QCoreApplication::translate("ResponseSpectrumWindow", "設定"));
  const std::pair<QGroupBox*, QString> frames[] = {
      {p.fraAxes, QCoreApplication::translate("ResponseSpectrumWindow", "軸")},
      {p.fraPeriods, QCoreApplication::translate("ResponseSpectrumWindow", "周期")},
      {p.fraDamping, QCoreApplication::translate("ResponseSpectrumWindow", "減衰定数(%)")}};
  for (const auto& [frame, title] : frames) {
    frame->setTitle(title);
    frame->setAccessibleName(title);
  }
  const std::pair<QRadioButton*, QString> options[] = {
      {p.optLinear, QCoreApplication::translate("ResponseSpectrumWindow", "線形(&N)")},
      {p.optLog, QCoreApplication::translate("ResponseSpectrumWindow", "対数(&O)")},
      {p.optTripartite, QCoreApplication::translate("ResponseSpectrumWindow", "三軸図(&T)")}};
  for (const auto& [option, caption] : options) {
    option->setText(caption);
    option->setAccessibleName(SpokenCaption(caption));
  }
  p.chkGravity->setText(QCoreApplication::translate("ResponseSpectrumWindow", "加速度を g で表示(&G)"));
  p.chkGravity->setAccessibleName(QCoreApplication::translate("ResponseSpectrumWindow", "加速度を g で表示"));
  // The number rows' captions, in the order the rows were made: the periods, then the damping boxes.
  QStringList rows{QCoreApplication::translate("ResponseSpectrumWindow", "最短周期(s)"),
                   QCoreApplication::translate("ResponseSpectrumWindow", "最長周期(s)"),
                   QCoreApplication::translate("ResponseSpectrumWindow", "周期の個数")};
  for (int i = 0; i < kDampingBoxes; ++i)
    rows << QCoreApplication::translate("ResponseSpectrumWindow", "減衰定数%1").arg(i + 1);
  for (std::size_t i = 0; i < p.rowLabels.size(); ++i) {
    p.rowLabels[i]->setText(rows[static_cast<int>(i)]);
    p.rowLabels[i]->setAccessibleName(rows[static_cast<int>(i)]);
    p.rowLabels[i]->buddy()->setAccessibleName(rows[static_cast<int>(i)]);
  }
  p.lblErrors->setAccessibleName(QCoreApplication::translate("ResponseSpectrumWindow", "設定の誤り"));
  const QString captions[] = {QCoreApplication::translate("ResponseSpectrumWindow", "CSV保存(&S)…"),
                              QCoreApplication::translate("ResponseSpectrumWindow", "PNG保存(&P)…"),
                              QCoreApplication::translate("ResponseSpectrumWindow", "SVG保存(&V)…"),
                              QCoreApplication::translate("ResponseSpectrumWindow", "コピー(&C)"),
                              QCoreApplication::translate("ResponseSpectrumWindow", "閉じる(&X)")};
  for (std::size_t i = 0; i < p.buttons.size(); ++i) {
    p.buttons[i]->setText(captions[i]);
    p.buttons[i]->setAccessibleName(SpokenCaption(captions[i]));
  }
  p.lblBuilding->setAccessibleName(QCoreApplication::translate("ResponseSpectrumWindow", "建物"));
  p.lblBuilding->setAccessibleDescription(
      QCoreApplication::translate("ResponseSpectrumWindow", "建物の固有周期でのスペクトルの値と、前回の解析の最大変位との比較"));
  p.tblFloors->setAccessibleName(QCoreApplication::translate("ResponseSpectrumWindow", "各層の最大変位"));
  QStringList columns, floors;
  for (const std::string& caption : FloorTableColumns()) columns << FromCore(caption);
  for (const std::string& caption : FloorTableRows()) floors << FromCore(caption);
  p.tblFloors->setHorizontalHeaderLabels(columns);
  p.tblFloors->setVerticalHeaderLabels(floors);
  p.tblFloors->setFixedHeight(p.tblFloors->horizontalHeader()->sizeHint().height() +
                              2 * p.tblFloors->verticalHeader()->defaultSectionSize() + Zoomed(4));
  // The settings' column as wide as its captions, which differ by language.
  p.lblErrors->setMaximumWidth(p.fraDamping->sizeHint().width() + Zoomed(40));
  p.scrSettings->setMinimumWidth(p.panel->sizeHint().width() + p.scrSettings->verticalScrollBar()->sizeHint().width());
}

void SpectrumWindow::SetInputs(const SpectrumRecord& record, const SpectrumBuilding& building) {
  Parts& p = *parts_;
  // Another record while the overlay is on: the one shown until now is kept behind it.
  const SpectrumInputs& was = p.inputs->spectrum;
  if (p.actOverlay->isChecked() && !was.groundAcceleration.empty() &&
      (was.source != record.source.toStdString() || was.timeStep != record.timeStep ||
       was.groundAcceleration != record.groundAcceleration)) {
    p.earlier.insert(p.earlier.begin(), Parts::EarlierRecord{p.inputs, {}, -1, {}});
    if (p.earlier.size() > kMostEarlierRecords) p.earlier.resize(kMostEarlierRecords);
  }
  auto inputs = std::make_shared<Inputs>();
  inputs->spectrum = MakeSpectrumInputs(
      {record.source.toStdString(), record.timeStep, record.groundAcceleration, record.origin.toStdString(),
       record.originCause},
      building);
  p.ground = {record.source.toStdString(), record.timeStep, {}, record.origin.toStdString(), record.originCause};
  inputs->component = record.component;
  inputs->unit = record.unit;
  inputs->scale = record.scale;
  if (p.running) p.cancel->store(true);  // its inputs are gone; Collect starts the new ones
  p.inputs = inputs;
  ++p.generation;
  p.cache.clear();
  p.cachedPeriods.clear();
  p.markerSpectra.clear();
  p.markersReady = false;

  const std::vector<std::string>& texts = inputs->spectrum.dampingTexts;
  for (std::size_t i = 0; i < p.txtDamping.size(); ++i) {
    const QSignalBlocker quiet(p.txtDamping[i]);
    p.txtDamping[i]->setText(i < texts.size() ? FromCore(texts[i]) : QString());
  }
  p.lblRecord->setText(FromCore(inputs->spectrum.caption));
  HoldTexts();
  Recompute();
}

void SpectrumWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    Parts& p = *parts_;
    SetTexts();
    // The record's caption and every text the spectra show, said again; nothing is computed again.
    if (!p.inputs->spectrum.caption.empty()) {
      SpectrumGround ground = p.ground;
      ground.acceleration = p.inputs->spectrum.groundAcceleration;
      p.lblRecord->setText(FromCore(MakeSpectrumInputs(std::move(ground), p.inputs->spectrum.building).caption));
    }
    Redraw();
    // Texts of another length take other lines: the window grows to the height they need beside the
    // chart's, the chart as small as it goes where the screen (FitToScreen's room) is lower, rather than
    // lay the chart over them.
    layout()->activate();
    const int whole = layout()->totalHeightForWidth(width());
    const int least = whole - (p.chart->sizeHint().height() - p.chart->minimumHeight());
    int needed = whole;
    if (const QScreen* shown = screen()) needed = std::clamp(shown->availableGeometry().height() - 48, least, whole);
    if (needed > height()) resize(width(), needed);
  }
  QWidget::changeEvent(event);
}

// Runs twice for a new setting: first it starts a computation of what is missing, then Collect
// calls it again and it finds everything cached. With 0.05 cached and 0.02 added, the task holds
// 0.02 alone, and the second pass assembles both curves in the order of the settings.
void SpectrumWindow::Recompute() {
  Parts& p = *parts_;
  const SpectrumSettings settings = p.Read();
  if (!settings.errors.empty()) {
    ShowStatus();  // the chart keeps the last spectra it could show
    return;
  }
  // Typing during a computation starts nothing more, so quick edits cannot pile up work; the
  // settings that count are those in the boxes when the result arrives.
  if (p.running) return;  // Collect computes again with the settings of then
  // Cached curves hold one value per period of the old grid and would not line up with the new
  // one. The marker spectra stay valid.
  if (settings.periods != p.cachedPeriods) {
    p.cache.clear();
    p.cachedPeriods = settings.periods;
  }
  p.cancel = std::make_shared<std::atomic<bool>>(false);
  Task task{p.inputs, settings.periods, {}, !p.markersReady, p.generation, p.cancel};
  for (const double h : settings.dampings)
    if (!p.cache.count(h)) task.dampings.push_back(h);
  // Nothing is missing, so the picture is put together at once on this thread, without a visit to
  // the pool.
  if (task.dampings.empty() && !task.withMarkers) {
    Picture picture{p.inputs, settings.periods, {}, p.markerSpectra};
    for (const double h : settings.dampings) picture.curves.emplace_back(h, p.cache.at(h));
    p.shown = std::move(picture);
    Redraw();
    emit spectraShown();
    return;
  }
  // Set before ShowStatus, which reads it to show the computing message, and before the start, so
  // that a further call returns early.
  p.running = true;
  ShowStatus();
  // The lambda holds its own copy of the task; the worker never reaches into Parts.
  p.watcher.setFuture(QtConcurrent::run([task] { return Run(task); }));
}

// Called on the window's thread by the watcher's finished signal, so it can touch the cache
// without a lock. The running flag is cleared first because Recompute, called from here, would
// otherwise return at once.
void SpectrumWindow::Collect() {
  Parts& p = *parts_;
  p.running = false;
  const Finished done = p.watcher.result();
  if (done.cancelled) {
    // Stopped for new inputs, or for a closed window: new inputs start afresh, a closed window waits for them.
    if (isVisible()) Recompute();
    return;
  }
  // The cancel flag alone is not enough: SetInputs may raise it just after the worker has read it,
  // and the result then arrives as not cancelled though its inputs are gone. The generation, say 3
  // against a current 4, catches that case.
  if (done.generation == p.generation) {
    if (done.withMarkers) {
      p.markerSpectra = done.markers;
      p.markersReady = true;
    }
    if (done.periods == p.cachedPeriods)
      for (const auto& [h, spectrum] : done.curves) p.cache.insert_or_assign(h, spectrum);
  }
  // Called even when the result was dropped or the settings have changed since; it shows the
  // spectra if they are complete and otherwise starts the next computation.
  Recompute();
}

// Setting errors take precedence over the computing message, because the chart will not follow the
// settings until they are corrected.
void SpectrumWindow::ShowStatus() {
  const SpectrumSettings settings = parts_->Read();
  QStringList errors;
  for (const std::string& error : settings.errors) errors << FromCore(error);
  parts_->lblErrors->setText(errors.join(QLatin1Char('\n')));
  parts_->lblErrors->setVisible(!errors.isEmpty());
  parts_->lblStatus->setText(!errors.isEmpty()   ? FromCore(settings.status)
                             : parts_->running ? QCoreApplication::translate("ResponseSpectrumWindow", "計算中…")
                                               : QString());
}

void SpectrumWindow::Redraw() {
  Parts& p = *parts_;
  ShowStatus();
  p.tabQuantity->setEnabled(!p.optTripartite->isChecked());
  if (!p.shown.inputs) return;
  const SpectrumView view = p.View();

  SpectrumChartData chartData;
  chartData.periods = view.periods;
  chartData.axes = p.Axes();
  chartData.title = FromCore(view.title);
  chartData.valueAxis = FromCore(view.valueAxis);
  chartData.accelerationUnit = view.accelerationUnit;
  chartData.accelerationUnitName = FromCore(view.accelerationUnitName);
  for (std::size_t i = 0; i < view.curves.size(); ++i) {
    SpectrumCurve curve;
    curve.legend = FromCore(view.curves[i].legend);
    // Beside earlier records, the current one's curves are named by their record too.
    if (!p.earlier.empty())
      curve.legend = QString::fromStdString(SpectrumSourceShown(p.shown.inputs->spectrum.source) + " ") + curve.legend;
    curve.color = kCurveColors[i % kDampingBoxes];
    curve.values = view.curves[i].values;
    chartData.curves.push_back(std::move(curve));
  }
  p.AddEarlierCurves(chartData);
  chartData.note = FromCore(view.note);
  for (const SpectrumMarkerView& m : view.markers) chartData.markers.push_back({m.period, m.value, FromCore(m.label)});
  p.chart->SetData(std::move(chartData));
  ShowBuilding(view);
}

// The building beside its spectrum: the readings at its natural periods and the last run's peaks against them.
void SpectrumWindow::ShowBuilding(const SpectrumView& view) {
  Parts& p = *parts_;
  QStringList lines;
  for (const std::string& line : view.building) lines << FromCore(line);
  p.tblFloors->setVisible(view.floorTable);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 5; ++c) p.tblFloors->item(r, c)->setText(FromCore(view.floorCells[r][c]));
  p.lblBuilding->setText(lines.join(QLatin1Char('\n')));
  HoldTexts();
}

bool SpectrumWindow::Busy() const { return parts_->running; }

const SpectrumChart& SpectrumWindow::Chart() const { return *parts_->chart; }

void SpectrumWindow::SetSavePathChooser(SavePathChooser chooser) { parts_->chooser = std::move(chooser); }

namespace {

// Turns the result of an atomic write into an Outcome. A read-only file and a read-only folder
// share one message, since the user lacks permission either way; other failures carry the cause
// the writer reports.
Outcome WriteBytes(const QString& path, std::string_view bytes) {
  const FileWriteResult written = WriteFileAtomically(path.toStdString(), bytes);
  if (written.ok()) return Outcome::Success();
  if (written.status == FileWriteStatus::ReadOnlyFile || written.status == FileWriteStatus::ReadOnlyFolder)
    return Outcome::Failure(QCoreApplication::translate("ResponseSpectrumWindow", "「%1」に書き込む権限がありません。").arg(path).toStdString(),
                            SaveTitle().toStdString());
  // Both arguments go into a single arg call, so a path that itself contains %2 is not mistaken
  // for the place of the cause.
  return Outcome::Failure(
      QCoreApplication::translate("ResponseSpectrumWindow", "「%1」を保存できませんでした。%2").arg(path, QString::fromStdString(written.cause)).toStdString(),
      SaveTitle().toStdString());
}

// Said in the language of the moment it is shown.
Outcome NothingToSave() {
  return Outcome::Failure(
      QCoreApplication::translate("ResponseSpectrumWindow", "保存する応答スペクトルがありません。").toStdString(),
      SaveTitle().toStdString(), MessageIcon::Information);
}

// The chart at twice its logical size (or times it), for a sharp picture on paper and on high-density screens.
QImage ChartImage(const SpectrumChartData& data, int times = 2) {
  QImage image(static_cast<int>(times * kChartWidth), static_cast<int>(times * kChartHeight), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintSpectrumChart(painter, QRectF(0, 0, image.width(), image.height()), data);
  return image;
}

}  // namespace

Outcome SpectrumWindow::SaveCsv(const QString& path) const {
  const Picture& shown = parts_->shown;
  if (shown.curves.empty()) return NothingToSave();
  const Inputs& inputs = *shown.inputs;
  const SpectrumInputs& record = inputs.spectrum;
  std::string bytes;
  try {
    WriteCsvLine(bytes, {"応答スペクトル"});
    WriteCsvLine(bytes, {"記録", record.source});
    WriteCsvLine(bytes, {"時間刻み(s)", record.timeStep});
    WriteCsvLine(bytes, {"データ数", static_cast<double>(record.groundAcceleration.size())});
    WriteCsvLine(bytes, {"最大地動加速度(cm/s2)", record.peakGround});
    // How the file was read, so that the numbers can be traced back to it.
    const bool steady = inputs.component.isEmpty();
    WriteCsvLine(bytes, {"成分", steady ? std::string("なし") : inputs.component.toStdString()});
    WriteCsvLine(bytes, {"ファイルの単位", steady ? std::string("なし") : inputs.unit.toStdString()});
    WriteCsvLine(bytes, {"倍率", inputs.scale});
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

Outcome SpectrumWindow::SavePng(const QString& path) const { return SavePngAt(path, 2); }

Outcome SpectrumWindow::SaveSvg(const QString& path) const {
  if (parts_->shown.curves.empty()) return NothingToSave();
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

Outcome SpectrumWindow::SavePngAt(const QString& path, int times) const {
  if (parts_->shown.curves.empty()) return NothingToSave();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!ChartImage(parts_->chart->Data(), times).save(&buffer, "PNG"))
    return Outcome::Failure(
        QCoreApplication::translate("ResponseSpectrumWindow", "PNG 画像を作れませんでした。").toStdString(),
        SaveTitle().toStdString());
  return WriteBytes(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void SpectrumWindow::PaintPage(QPagedPaintDevice& page) const {
  QPainter painter(&page);
  const double scale = std::min(page.width() / kChartWidth, page.height() / kChartHeight);
  PaintSpectrumChart(painter, QRectF(0, 0, scale * kChartWidth, scale * kChartHeight), parts_->chart->Data());
}

Outcome SpectrumWindow::SavePdf(const QString& path) const {
  if (parts_->shown.curves.empty()) return NothingToSave();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setTitle(parts_->chart->Data().title);
    pdf.setPageOrientation(QPageLayout::Landscape);
    pdf.setResolution(300);
    PaintPage(pdf);
  }
  return WriteBytes(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// Unlike the CSV, the text holds just the quantity and unit on display, g included, with one
// column per curve after the period. Without spectra the clipboard keeps what it had.
void SpectrumWindow::CopyToClipboard() const {
  const Parts& p = *parts_;
  const Picture& shown = p.shown;
  if (shown.curves.empty()) return;
  // The picture for documents, the numbers of the quantity shown for spreadsheets (tab-separated).
  const SpectrumView view = p.View();
  QString text = QCoreApplication::translate("ResponseSpectrumWindow", "周期(s)");
  for (const SpectrumCurveView& curve : view.curves)
    text += QStringLiteral("\t%1(%2) h=%3%")
                .arg(FromCore(view.symbol), FromCore(view.unit), FormattedNumber(curve.damping * 100.0));
  text += QLatin1Char('\n');
  for (std::size_t i = 0; i < view.periods.size(); ++i) {
    text += FormattedNumber(view.periods[i]);
    for (const SpectrumCurveView& curve : view.curves) text += QLatin1Char('\t') + FormattedNumber(curve.values[i]);
    text += QLatin1Char('\n');
  }
  auto* mime = new QMimeData;
  mime->setImageData(ChartImage(p.chart->Data()));
  mime->setText(text);
  // The clipboard takes ownership of the data object, so it is not deleted here.
  QApplication::clipboard()->setMimeData(mime);
}

void SpectrumWindow::SaveWithChooser(const QString& proposal, const QString& filter,
                                     Outcome (SpectrumWindow::*save)(const QString&) const) {
  SaveWithChooser(proposal, filter, [this, save](const QString& path) { return (this->*save)(path); });
}

void SpectrumWindow::SaveWithChooser(const QString& proposal, const QString& filter,
                                     const std::function<Outcome(const QString&)>& save) {
  const QString path = parts_->chooser ? parts_->chooser(this, proposal, filter) : QString();
  if (path.isEmpty()) return;
  const Outcome outcome = save(path);
  if (!outcome) ShowOutcome(this, outcome);
}

// Keeps one spectrum window per owner: a second call finds it among the direct children by the
// name the constructor sets and gives it the new inputs. Without an owner each call makes a new
// window, which deletes itself on closing because nobody else would.
SpectrumWindow* ShowSpectrumWindow(QWidget* owner, const SpectrumRecord& record, const SpectrumBuilding& building) {
  SpectrumWindow* window =
      owner ? owner->findChild<SpectrumWindow*>(QStringLiteral("frmSpectrum"), Qt::FindDirectChildrenOnly) : nullptr;
  if (!window) {
    window = new SpectrumWindow(owner);
    if (!owner) window->setAttribute(Qt::WA_DeleteOnClose);
  }
  window->SetInputs(record, building);
  // Fitted before the first showing and again when a closed window is reopened; a window already
  // open keeps the size the user gave it.
  if (!window->isVisible()) window->FitToScreen();
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace sway::gui
