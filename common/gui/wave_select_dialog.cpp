#include "common/gui/wave_select_dialog.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "common/gui/controls.h"
#include "common/gui/file_lists.h"
#include "common/gui/message_box.h"
#include "common/gui/ground_record_plot.h"
#include "common/gui/window_style.h"
#include "common/gui/zoom.h"
#include "common/records/ground_record.h"
#include "common/text/numbers.h"
#include "common/files/paths.h"
#include "common/text/readable_text.h"
#include "common/records/wave_file.h"

namespace sway::gui {
namespace {

// A text marked for the dialog's context (QT_TRANSLATE_NOOP) in the current language.
QString Tr(const char* source) { return QCoreApplication::translate("WaveSelectDialog", source); }

QString WaveTitle() { return QCoreApplication::translate("WaveSelectDialog", "地震波ファイル"); }

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// A core's text in the current language, rendered again from its key; as it was made when it has none.
QString Said(const std::string& text, const Message& cause) {
  return cause == Message() ? Text(text) : Text(MessageText(cause));
}

// The record's notes (its warnings, then why a run would refuse it) in the current language.
QStringList NotesNow(const RecordForRuns& held, const GroundRecord& read) {
  const GroundRecord& noted = held.fitted ? *held.fitted : read;
  QStringList notes;
  for (std::size_t i = 0; i < noted.warnings.size(); ++i)
    notes << Said(noted.warnings[i], i < noted.warningCauses.size() ? noted.warningCauses[i] : Message());
  if (!held.fits) notes << Said(held.fitted->message, held.fitted->cause);
  return notes;
}
// A measured value to six significant digits, enough to read and compare.
QString Measured(double value) { return QString::fromStdString(FormatSignificant(value, 6)); }

// A label for the record's facts, named; its accessible name is set with the dialog's texts.
QLabel* FactLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// A name longer than the label takes a second line, broken at the last space that lets the first fit,
// rather than more than the panel's width.
QString TwoLines(const QLabel& label, const QString& text) {
  const QFontMetrics metrics = label.fontMetrics();
  const int room = label.contentsRect().width();
  if (metrics.horizontalAdvance(text) <= room) return text;
  for (qsizetype at = text.lastIndexOf(QLatin1Char(' ')); at > 0; at = text.lastIndexOf(QLatin1Char(' '), at - 1))
    if (metrics.horizontalAdvance(text.left(at)) <= room) return text.left(at) + QLatin1Char('\n') + text.mid(at + 1);
  return text;
}

// Devices and pipes would never end or never answer; only plain files are waves.
bool IsSpecialFile(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
         !std::filesystem::is_directory(status);
}

// Past this the panel says the file is still being read.
constexpr int kBusyAfterMs = 300;

RecordReader& InstalledReader() {
  static RecordReader reader;
  return reader;
}

// The size and time of writing a file had when it was read: a file changed since is read again at OK.
struct FileStamp {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type written{};
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path) {
  std::error_code sizeError, timeError;
  return {std::filesystem::file_size(path, sizeError), std::filesystem::last_write_time(path, timeError)};
}

struct ReadRequest {
  std::string path;
  RecordOptions options;

  bool operator==(const ReadRequest& other) const {
    return path == other.path && options.SameReading(other.options);
  }
};

struct ReadResult {
  FileStamp stamp;
  GroundRecord record;
};

// Runs on a worker thread: copies in, a value out, nothing shared with the window.
ReadResult ReadAside(const RecordReader& reader, const ReadRequest& request) {
  ReadResult result;
  result.stamp = StampOf(request.path);
  try {
    result.record = reader ? reader(request.path, request.options) : ReadGroundRecord(request.path, request.options);
  } catch (...) {  // out of memory for a huge file: refused like any unreadable one
    result.record = {};
    result.record.path = request.path;
    result.record.cause = Message{MessageKey::WaveNotRead, {ReadableText(request.path)}};
    result.record.message = MessageText(result.record.cause);
  }
  return result;
}

}  // namespace

void SetRecordReader(RecordReader reader) { InstalledReader() = std::move(reader); }

QString RecordScaleProblem(const QString& text) {
  double scale = 0;
  switch (ReadScale(text.toStdString(), scale)) {
    case ScaleReading::NotNumber:
      return QCoreApplication::translate("WaveSelectDialog", "倍率を数値で入力して下さい。");
    case ScaleReading::TooLarge:
      return QCoreApplication::translate("WaveSelectDialog", "倍率が大きすぎます。倍率を小さくして下さい。");
    case ScaleReading::Number:
      break;
  }
  return {};
}

QString SpecialFileProblem(const std::string& path) {
  if (!IsSpecialFile(path)) return {};
  return QCoreApplication::translate("WaveSelectDialog", "「%1」は通常のファイルではありません。地震波ファイルを選んで下さい。")
      .arg(Text(ReadableText(path)));
}

struct WaveSelectDialog::Parts {
  WaveDialogConfig config;
  QWidget* mainWindow = nullptr;
  QPointer<QLineEdit> txtTs;
  QPointer<QLineEdit> txtTl;
  RecordTaker taker;
  FileChooser chooser;
  QPushButton* okButton = nullptr;
  WaveData data;

  // What the chosen file holds, beside the lists.
  QGroupBox* fraRecord = nullptr;
  QLabel* lblFormat = nullptr;
  QLabel* lblHeader = nullptr;
  QComboBox* cboComponent = nullptr;
  QComboBox* cboUnit = nullptr;
  QLineEdit* txtScale = nullptr;
  QLabel* lblTimeStep = nullptr;
  QLabel* lblSamples = nullptr;
  QLabel* lblDuration = nullptr;
  QLabel* lblPeak = nullptr;
  RecordPlot* pctRecord = nullptr;
  QCheckBox* chkCutToFit = nullptr;
  QLabel* lblNotes = nullptr;
  std::string shownPath;  // the file the panel describes
  // The texts set again at a language change: a widget's accessible name, a caption's text and name.
  std::vector<std::pair<QWidget*, const char*>> names;
  std::vector<std::pair<QLabel*, const char*>> captions;

  // The read in hand. Every change of choice counts one up; a read that
  // ends under an older count is dropped. One read runs at a time (a read
  // cannot be stopped halfway), and only the newest choice waits behind it.
  QFutureWatcher<ReadResult> watcher;
  unsigned choice = 0;
  bool running = false;
  unsigned runningChoice = 0;
  ReadRequest runningRequest;
  std::shared_ptr<std::atomic<bool>> runningCancel;  // set: the running read is no longer wanted
  std::optional<ReadRequest> waiting;
  std::optional<std::pair<ReadRequest, ReadResult>> lastRead;
  bool acceptWhenRead = false;
  QTimer busyTimer;

  std::string ChosenPath() const {
    return JoinPath(chooser.Dir1->Path().toStdString(), chooser.File1->NativeName(chooser.txtFileName->text()));
  }

  // A scale that is not a number reads as not-a-number, which every reader of the record refuses.
  RecordOptions Options() const {
    RecordOptions options;
    options.component = static_cast<std::size_t>(std::max(0, cboComponent->currentIndex()));
    options.unit = static_cast<AccelerationUnit>(std::max(0, cboUnit->currentIndex()));
    options.scale = RecordScaleProblem(txtScale->text()).isEmpty() ? ParseNumber(txtScale->text().toStdString())
                                                             : std::numeric_limits<double>::quiet_NaN();
    return options;
  }

  bool ReadingChoice() const { return (running && runningChoice == choice) || waiting.has_value(); }
  const GroundRecord* FreshRead(const ReadRequest& request) const;

  void BuildRecordPanel(QWidget& dialog);
  void SetTexts(QWidget& dialog);
  void ShowRecord();
  void ShowRead(const GroundRecord& record);
  void ClearFacts(const QString& note);
  void ForgetChoice();
  void RequestRead(const ReadRequest& request);
  void StartRead(const ReadRequest& request);
  void StopWaitingToAccept();
};

void WaveSelectDialog::Parts::BuildRecordPanel(QWidget& dialog) {
  fraRecord = new QGroupBox(&dialog);
  fraRecord->setObjectName(QStringLiteral("fraRecord"));
  FixWidthAt(*fraRecord, 330);
  auto* column = new QVBoxLayout(fraRecord);
  auto* form = new QFormLayout;
  column->addLayout(form);
  auto addRow = [&](const char* captionName, const char* caption, QWidget* field) {
    auto* label = new QLabel(fraRecord);
    label->setObjectName(QString::fromLatin1(captionName));
    label->setBuddy(field);
    captions.emplace_back(label, caption);
    form->addRow(label, field);
  };
  auto fact = [&](const char* name, const char* spoken) {
    QLabel* label = FactLabel(fraRecord, name);
    names.emplace_back(label, spoken);
    return label;
  };
  lblFormat = fact("lblFormat", QT_TRANSLATE_NOOP("WaveSelectDialog", "形式"));
  addRow("lblFormatCaption", QT_TRANSLATE_NOOP("WaveSelectDialog", "形式："), lblFormat);
  lblHeader = fact("lblHeader", QT_TRANSLATE_NOOP("WaveSelectDialog", "観測記録"));
  addRow("lblHeaderCaption", QT_TRANSLATE_NOOP("WaveSelectDialog", "観測記録："), lblHeader);
  cboComponent = new QComboBox(fraRecord);
  cboComponent->setObjectName(QStringLiteral("cboComponent"));
  names.emplace_back(cboComponent, QT_TRANSLATE_NOOP("WaveSelectDialog", "成分"));
  addRow("lblComponent", QT_TRANSLATE_NOOP("WaveSelectDialog", "成分(&C)："), cboComponent);
  cboUnit = new QComboBox(fraRecord);
  cboUnit->setObjectName(QStringLiteral("cboUnit"));
  names.emplace_back(cboUnit, QT_TRANSLATE_NOOP("WaveSelectDialog", "単位"));
  // Rows in the order of AccelerationUnit, named with the dialog's texts.
  for (int row = 0; row < 4; ++row) cboUnit->addItem(QString());
  addRow("lblUnit", QT_TRANSLATE_NOOP("WaveSelectDialog", "単位(&U)："), cboUnit);
  txtScale = new QLineEdit(QStringLiteral("1"), fraRecord);
  txtScale->setObjectName(QStringLiteral("txtScale"));
  names.emplace_back(txtScale, QT_TRANSLATE_NOOP("WaveSelectDialog", "倍率"));
  txtScale->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FixWidthAt(*txtScale, 80);
  addRow("lblScale", QT_TRANSLATE_NOOP("WaveSelectDialog", "倍率(&S)："), txtScale);
  lblTimeStep = fact("lblTimeStep", QT_TRANSLATE_NOOP("WaveSelectDialog", "分割時間"));
  addRow("lblTimeStepCaption", QT_TRANSLATE_NOOP("WaveSelectDialog", "分割時間："), lblTimeStep);
  lblSamples = fact("lblSamples", QT_TRANSLATE_NOOP("WaveSelectDialog", "データ数"));
  addRow("lblSamplesCaption", QT_TRANSLATE_NOOP("WaveSelectDialog", "データ数："), lblSamples);
  lblDuration = fact("lblDuration", QT_TRANSLATE_NOOP("WaveSelectDialog", "継続時間"));
  addRow("lblDurationCaption", QT_TRANSLATE_NOOP("WaveSelectDialog", "継続時間："), lblDuration);
  lblPeak = fact("lblPeak", QT_TRANSLATE_NOOP("WaveSelectDialog", "最大加速度"));
  // The second line says when the file names no unit and how its numbers were taken.
  lblPeak->setWordWrap(true);
  addRow("lblPeakCaption", QT_TRANSLATE_NOOP("WaveSelectDialog", "最大加速度："), lblPeak);
  pctRecord = new RecordPlot(fraRecord);
  column->addWidget(pctRecord);
  chkCutToFit = new QCheckBox(fraRecord);
  chkCutToFit->setObjectName(QStringLiteral("chkCutToFit"));
  column->addWidget(chkCutToFit);
  lblNotes = fact("lblNotes", QT_TRANSLATE_NOOP("WaveSelectDialog", "注意"));
  lblNotes->setWordWrap(true);
  lblNotes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  column->addWidget(lblNotes);
  // Their lines' room, in the font of the zoom now.
  const auto fitLines = [this] {
    for (const auto& [label, lines] : {std::pair{lblHeader, 2}, std::pair{lblPeak, 2}, std::pair{lblNotes, 5}})
      label->setFixedHeight(label->fontMetrics().lineSpacing() * lines + Zoomed(2));
  };
  fitLines();
  FollowZoom(*fraRecord, [fitLines](double) { fitLines(); });
  column->addStretch();

  // Beside the lists; a row below them takes the panel's extra height so the lists keep their places.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    grid->addWidget(fraRecord, 0, 2, 5, 1);
    grid->setRowStretch(4, 1);
  }
  SetTexts(dialog);
  ClearFacts({});
}

// Every text of the dialog but its title (its owner's caption) and the record's facts, in the current language.
void WaveSelectDialog::Parts::SetTexts(QWidget& dialog) {
  SetFileChooserTexts(chooser);
  okButton->setText(QCoreApplication::translate("WaveSelectDialog", "選択する(&Y)"));
  fraRecord->setTitle(QCoreApplication::translate("WaveSelectDialog", "記録の内容"));
  fraRecord->setAccessibleName(fraRecord->title());
  for (const auto& [label, caption] : captions) {
    label->setText(Tr(caption));
    label->setAccessibleName(label->text());
  }
  for (const auto& [widget, name] : names) widget->setAccessibleName(Tr(name));
  // The trace's own name, in its own context: it is part of this dialog and follows its language.
  pctRecord->setAccessibleName(QCoreApplication::translate("GroundRecordPlot", "記録の波形"));
  // Rows in the order of AccelerationUnit; the first says the file's own unit once a record is shown.
  const AccelerationUnit units[] = {AccelerationUnit::FromFile, AccelerationUnit::Gal,
                                    AccelerationUnit::MetresPerSecondSquared, AccelerationUnit::G};
  for (int row = 0; row < 4; ++row) cboUnit->setItemText(row, Text(UnitName(units[row])));
  chkCutToFit->setText(
      QCoreApplication::translate("WaveSelectDialog", "長い記録は解析できる最初の%1個に切り詰める(&K)").arg(kMostRecordSamples));
  chkCutToFit->setAccessibleName(SpokenCaption(chkCutToFit->text()));
  dialog.updateGeometry();
}

void WaveSelectDialog::Parts::ClearFacts(const QString& note) {
  for (QLabel* label : {lblFormat, lblHeader, lblTimeStep, lblSamples, lblDuration, lblPeak}) label->clear();
  const QSignalBlocker quiet(cboComponent);
  cboComponent->clear();
  cboComponent->setEnabled(false);
  cboUnit->setEnabled(false);
  pctRecord->Clear();
  lblNotes->setStyleSheet(note.isEmpty() ? QString() : QStringLiteral("color: #c00000;"));
  lblNotes->setText(note);
}

// The last read of this choice when the file has not changed since; null otherwise.
const GroundRecord* WaveSelectDialog::Parts::FreshRead(const ReadRequest& request) const {
  if (!lastRead || !(lastRead->first == request) || !(StampOf(request.path) == lastRead->second.stamp)) return nullptr;
  return &lastRead->second.record;
}

// The choice now needs no read: whatever is being read for an older one is dropped when it ends.
void WaveSelectDialog::Parts::ForgetChoice() {
  ++choice;
  waiting.reset();
}

void WaveSelectDialog::Parts::StopWaitingToAccept() {
  acceptWhenRead = false;
  okButton->setEnabled(true);
}

void WaveSelectDialog::Parts::RequestRead(const ReadRequest& request) {
  ++choice;
  waiting.reset();
  if (running) {
    runningCancel->store(true);  // the last choice's read ends soon, and this one follows it
    waiting = request;
  } else {
    StartRead(request);
  }
  if (!busyTimer.isActive()) busyTimer.start();
}

void WaveSelectDialog::Parts::StartRead(const ReadRequest& request) {
  running = true;
  runningChoice = choice;
  runningRequest = request;
  runningCancel = std::make_shared<std::atomic<bool>>(false);
  ReadRequest cancellable = request;
  cancellable.options.cancel = runningCancel.get();
  watcher.setFuture(QtConcurrent::run(
      [reader = InstalledReader(), cancellable, flag = runningCancel] { return ReadAside(reader, cancellable); }));
}

// Shows the chosen file with the chosen component, unit and scale, from the
// last read when the file is unchanged, otherwise once a read on a worker
// thread brings it; a file that is not yet a readable plain file shows nothing.
void WaveSelectDialog::Parts::ShowRecord() {
  StopWaitingToAccept();
  const std::string path = ChosenPath();
  const bool anotherFile = path != shownPath;
  if (anotherFile) {
    // Another file: its own component, unit and a scale of 1 until chosen otherwise.
    shownPath = path;
    const QSignalBlocker quietUnit(cboUnit);
    const QSignalBlocker quietScale(txtScale);
    cboUnit->setCurrentIndex(0);
    txtScale->setText(QStringLiteral("1"));
    const QSignalBlocker quietComponent(cboComponent);
    cboComponent->setCurrentIndex(0);
  }
  std::error_code error;
  if (chooser.txtFileName->text().isEmpty() || !std::filesystem::is_regular_file(path, error)) {
    ForgetChoice();
    ClearFacts({});
    return;
  }
  const QString scaleProblem = RecordScaleProblem(txtScale->text());
  if (!scaleProblem.isEmpty()) {
    // The facts that do not depend on the scale stay; the peak and the trace wait for a number.
    ForgetChoice();
    lblPeak->clear();
    pctRecord->Clear();
    lblNotes->setStyleSheet(QStringLiteral("color: #c00000;"));
    lblNotes->setText(scaleProblem);
    return;
  }
  const ReadRequest request{path, Options()};
  if (const GroundRecord* known = FreshRead(request)) {
    ForgetChoice();
    ShowRead(*known);
    return;
  }
  // The last file's facts go at once; the same file's stay until its new reading replaces them.
  if (anotherFile) ClearFacts({});
  RequestRead(request);
}

void WaveSelectDialog::Parts::ShowRead(const GroundRecord& record) {
  if (!record.ok()) {
    ClearFacts(Said(record.message, record.cause));
    return;
  }
  const QString unitInFile = record.namedUnit ? Text(UnitName(*record.namedUnit)) : QCoreApplication::translate("WaveSelectDialog", "記載なし");
  lblFormat->setText(TwoLines(*lblFormat, Text(FormatName(record.format))));
  // Where and which way on the first line, when and how strong on the second.
  QStringList where, when;
  if (!record.station.empty()) where << QCoreApplication::translate("WaveSelectDialog", "観測点 ") + Text(record.station);
  if (!record.direction.empty()) where << QCoreApplication::translate("WaveSelectDialog", "方向 ") + Text(record.direction);
  if (!record.event.empty()) where << QCoreApplication::translate("WaveSelectDialog", "地震 ") + Text(record.event);
  if (!record.originTime.empty()) when << QCoreApplication::translate("WaveSelectDialog", "時刻 ") + Text(record.originTime);
  if (record.headerPeak) when << QCoreApplication::translate("WaveSelectDialog", "最大 %1 gal").arg(FormattedNumber(*record.headerPeak));
  // A line longer than the label ends in "…"; the whole of it is in the tip and read out.
  const QString whole = where.join(QCoreApplication::translate("WaveSelectDialog", "　")) + QLatin1Char('\n') + when.join(QCoreApplication::translate("WaveSelectDialog", "　"));
  const QFontMetrics metrics = lblHeader->fontMetrics();
  QStringList lines;
  for (const QString& line : whole.split(QLatin1Char('\n')))
    lines << metrics.elidedText(line, Qt::ElideRight, lblHeader->contentsRect().width());
  lblHeader->setText(lines.join(QLatin1Char('\n')));
  lblHeader->setToolTip(lines.join(QLatin1Char('\n')) == whole ? QString() : whole);
  lblHeader->setAccessibleDescription(whole);
  {
    const QSignalBlocker quiet(cboComponent);
    const int chosen = std::max(0, cboComponent->currentIndex());
    cboComponent->clear();
    for (const std::string& name : record.components) cboComponent->addItem(Text(name));
    if (record.components.empty()) cboComponent->addItem(QCoreApplication::translate("WaveSelectDialog", "1成分"));
    cboComponent->setCurrentIndex(std::min(chosen, cboComponent->count() - 1));
    cboComponent->setEnabled(record.components.size() > 1);
  }
  cboUnit->setItemText(0, QCoreApplication::translate("WaveSelectDialog", "ファイルのとおり: %1").arg(unitInFile));
  cboUnit->setEnabled(record.format == RecordFormat::TimeAccelerationColumns || !record.namedUnit);

  const std::size_t samples = record.accelerations.size();
  const RecordPeak peak = PeakAcceleration(record.accelerations);
  lblTimeStep->setText(QCoreApplication::translate("WaveSelectDialog", "%1 秒").arg(FormattedNumber(record.timeStep)));
  lblSamples->setText(QCoreApplication::translate("WaveSelectDialog", "%1 個").arg(samples));
  lblDuration->setText(QCoreApplication::translate("WaveSelectDialog", "%1 秒")
                           .arg(FormattedNumber(record.timeStep * static_cast<double>(samples))));
  QString peakText = QCoreApplication::translate("WaveSelectDialog", "%1 cm/s²（%2 g）")
                         .arg(Measured(std::fabs(peak.value)), Measured(std::fabs(peak.value) / kGalPerG));
  // A file without a unit is read as cm/s² unless a unit is chosen: the peak is where that shows.
  if (!record.namedUnit) {
    peakText += cboUnit->currentIndex() == 0 ? QCoreApplication::translate("WaveSelectDialog", "\n単位の記載なし：cm/s² とみなしました")
                                             : QCoreApplication::translate("WaveSelectDialog", "\n単位の記載なし：選んだ単位で読みました");
  }
  lblPeak->setText(peakText);

  // A record that fits is shown as it is, without a copy of its values.
  const RecordForRuns held = HoldForRuns(record, chkCutToFit->isChecked());
  const GroundRecord& shown = held.Shown(record);
  pctRecord->SetRecord(shown.accelerations, shown.timeStep);
  const QStringList notes = NotesNow(held, record);
  lblNotes->setStyleSheet(held.fits ? QString() : QStringLiteral("color: #c00000;"));
  lblNotes->setText(notes.join(QLatin1Char('\n')));
}

void WaveSelectDialog::ReadFinished() {
  Parts& p = *parts_;
  p.running = false;
  ReadResult result = p.watcher.future().takeResult();  // moved, not copied: a record may be long
  if (p.runningChoice != p.choice || p.runningCancel->load()) {
    // A newer choice came meanwhile, or the dialog closed: this reading is stale and never shown.
    if (p.waiting) {
      const ReadRequest next = *p.waiting;
      p.waiting.reset();
      p.StartRead(next);
    } else {
      p.busyTimer.stop();
    }
    return;
  }
  p.busyTimer.stop();
  p.lastRead.emplace(p.runningRequest, std::move(result));
  p.ShowRead(p.lastRead->second.record);
  if (p.acceptWhenRead) {
    p.StopWaitingToAccept();
    Accept();
  }
}

WaveSelectDialog::WaveSelectDialog(const WaveDialogConfig& config, QWidget* mainWindow, QLineEdit* txtTs,
                                   QLineEdit* txtTl)
    : QWidget(mainWindow, Qt::Window), parts_(new Parts) {
  parts_->config = config;
  parts_->mainWindow = mainWindow;
  parts_->txtTs = txtTs;
  parts_->txtTl = txtTl;
  parts_->data.Values.assign(config.capacity, 0.0);

  setObjectName(QStringLiteral("frmWaveSelect"));
  setWindowTitle(config.caption);
  parts_->chooser = BuildFileChooser(*this);
  parts_->okButton = new QPushButton(this);
  parts_->okButton->setObjectName(config.okButtonName);
  parts_->chooser.buttonRow->addWidget(parts_->okButton);
  SetDefaultButton(*this, *parts_->okButton);
  connect(parts_->okButton, &QPushButton::clicked, this, &WaveSelectDialog::Accept);

  parts_->BuildRecordPanel(*this);
  const auto show = [this] { parts_->ShowRecord(); };
  connect(parts_->chooser.txtFileName, &QLineEdit::textChanged, this, show);
  connect(parts_->chooser.Dir1, &DirectoryList::pathChanged, this, show);
  connect(parts_->cboComponent, &QComboBox::currentIndexChanged, this, show);
  connect(parts_->cboUnit, &QComboBox::currentIndexChanged, this, show);
  connect(parts_->txtScale, &QLineEdit::textChanged, this, show);
  connect(parts_->chkCutToFit, &QCheckBox::toggled, this, show);
  connect(&parts_->watcher, &QFutureWatcher<ReadResult>::finished, this, &WaveSelectDialog::ReadFinished);
  parts_->busyTimer.setSingleShot(true);
  parts_->busyTimer.setInterval(kBusyAfterMs);
  connect(&parts_->busyTimer, &QTimer::timeout, this, [this] {
    if (!parts_->ReadingChoice()) return;
    parts_->lblNotes->setStyleSheet(QString());
    parts_->lblNotes->setText(QCoreApplication::translate("WaveSelectDialog", "読み込み中…"));
  });
  ApplyFixedWindowStyle(*this);
}

WaveSelectDialog::WaveSelectDialog(const WaveDialogConfig& config, QWidget* mainWindow, RecordTaker taker)
    : WaveSelectDialog(config, mainWindow, nullptr, nullptr) {
  parts_->taker = std::move(taker);
}

WaveSelectDialog::~WaveSelectDialog() {
  // A read still running owns copies of what it reads; it is stopped and its result dropped.
  parts_->watcher.disconnect(this);
  if (parts_->running) parts_->runningCancel->store(true);
  delete parts_;
}

void WaveSelectDialog::Open() {
  // A folder read again shows the chosen record through pathChanged; otherwise it is shown here.
  if (!parts_->chooser.Dir1->Refresh()) parts_->ShowRecord();
  QWidget* mainWindow = parts_->mainWindow;
  if (parts_->config.hideMainFirst && mainWindow) mainWindow->hide();
  show();
  activateWindow();
  if (!parts_->config.hideMainFirst && mainWindow) mainWindow->hide();
}

WaveSelection WaveSelectDialog::Selection() const {
  const FileChooser& chooser = parts_->chooser;
  return {chooser.Dir1->Path().toStdString(), chooser.File1->NativeName(chooser.txtFileName->text()),
          parts_->Options(), parts_->chkCutToFit->isChecked()};
}

std::optional<ChosenRecord> WaveSelectDialog::CurrentChoice(bool read) const {
  const Parts& p = *parts_;
  if (p.chooser.txtFileName->text().isEmpty()) return std::nullopt;
  const ReadRequest request{p.ChosenPath(), p.Options()};
  ChosenRecord chosen{{}, request.options, p.chkCutToFit->isChecked()};
  if (const GroundRecord* known = p.ReadingChoice() ? nullptr : p.FreshRead(request)) {
    chosen.record = *known;
  } else if (read) {
    chosen.record = ReadGroundRecord(request.path, request.options);
  }
  chosen.record.path = request.path;
  return chosen;
}

const WaveData& WaveSelectDialog::Data() const { return parts_->data; }

bool WaveSelectDialog::Reading() const { return parts_->ReadingChoice(); }

void WaveSelectDialog::Accept() {
  Parts& p = *parts_;
  if (p.chooser.txtFileName->text().isEmpty()) {
    ShowMessage(this, MessageIcon::Information, QCoreApplication::translate("WaveSelectDialog", "解析不能"),
                QCoreApplication::translate("WaveSelectDialog", "地震波ファイルが選択されていません。"));
    return;
  }
  // A typed folder is gone into, and a typed path to a file shows the file's folder, its name left to read.
  if (EnterTypedFolder(p.chooser)) return;
  const std::string path = p.ChosenPath();
  const QString special = SpecialFileProblem(path);
  if (!special.isEmpty()) {
    ShowMessage(this, MessageIcon::Warning, WaveTitle(), special);
    return;
  }
  const QString scaleProblem = RecordScaleProblem(p.txtScale->text());
  if (!scaleProblem.isEmpty()) {
    ShowMessage(this, MessageIcon::Warning, WaveTitle(), scaleProblem);
    p.txtScale->setFocus();
    p.txtScale->selectAll();
    return;
  }

  const ReadRequest request{path, p.Options()};
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) {
    // The record comes from the worker thread: the one in hand, or a new one if the file has changed.
    const GroundRecord* known = p.ReadingChoice() ? nullptr : p.FreshRead(request);
    if (!known) {
      if (!p.ReadingChoice()) p.RequestRead(request);
      p.acceptWhenRead = true;
      p.okButton->setEnabled(false);
      return;
    }
    AcceptRecord(*known);
    return;
  }
  // Nothing to read (missing, or not a plain file): the reader says why at once.
  AcceptRecord(ReadAside(InstalledReader(), request).record);
}

void WaveSelectDialog::AcceptRecord(GroundRecord record) {
  const std::string path = parts_->ChosenPath();
  // Read aside first so that a refused file leaves the last good wave as it was.
  const bool longer = record.ok() && !FitsRuns(record);
  if (!FitRecordToRuns(record, parts_->chkCutToFit->isChecked())) {
    ShowMessage(this, MessageIcon::Warning, WaveTitle(), Text(record.message));
    return;
  }
  WaveData& wave = parts_->data;
  const std::size_t count = record.accelerations.size() + 1;
  if (count > wave.Values.size()) {
    ShowMessage(this, MessageIcon::Warning, WaveTitle(),
                QCoreApplication::translate("WaveSelectDialog", "地震波ファイル%1の数値が多すぎます（%2個まで）。")
                    .arg(Text(QuotedPath(path)))
                    .arg(wave.Values.size()));
    return;
  }
  const double timeStep = record.timeStep;
  const double durationSeconds = timeStep * static_cast<double>(count - 1);
  if (!std::isfinite(durationSeconds)) {
    ShowMessage(this, MessageIcon::Warning, WaveTitle(),
                QCoreApplication::translate("WaveSelectDialog", "地震波ファイル「%1」の分割時間が大きすぎて解析時間を計算できません。")
                    .arg(Text(ReadableText(path))));
    return;
  }
  wave.Values[0] = timeStep;
  std::copy(record.accelerations.begin(), record.accelerations.end(), wave.Values.begin() + 1);
  wave.Path = path;
  wave.Count = static_cast<int>(count);

  RecordBoxTexts boxes{FormatNumber(timeStep), FormatNumber(durationSeconds)};
  const std::string cutNote = longer ? record.warnings.back() : std::string();
  if (parts_->taker) {
    const Outcome taken = parts_->taker(std::move(record), parts_->Options(), parts_->chkCutToFit->isChecked(), boxes);
    if (!taken) {
      ShowOutcome(this, taken);
      return;
    }
  } else {
    if (parts_->txtTs) parts_->txtTs->setText(Text(boxes.timeStep));
    if (parts_->txtTl) parts_->txtTl->setText(Text(boxes.duration));
  }
  const QString duration = Text(boxes.duration);

  hide();
  QWidget* mainWindow = parts_->mainWindow;
  if (mainWindow) mainWindow->show();
  // A cut is never silent: it says how much of the record is kept.
  if (longer) ShowMessage(mainWindow, MessageIcon::Information, WaveTitle(), Text(cutNote));
  // What was set and what must stay as set, in one message.
  ShowMessage(mainWindow, MessageIcon::Information, QCoreApplication::translate("WaveSelectDialog", "解析時間の設定"),
              QCoreApplication::translate("WaveSelectDialog", "解析時間を %1 秒に設定しました。\n分割時間を変更しないで下さい。")
                  .arg(duration));
}

void WaveSelectDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    parts_->SetTexts(*this);
    parts_->fraRecord->layout()->activate();  // the captions' new widths first: the facts are fitted to what is left
    // The facts shown again in the new language from the reading in hand; a read under way shows in it when done.
    if (!parts_->ReadingChoice() && !parts_->acceptWhenRead) parts_->ShowRecord();
  }
  QWidget::changeEvent(event);
}

void WaveSelectDialog::closeEvent(QCloseEvent* event) {
  // Only a visible dialog is being closed by the user; a hidden one closed on
  // the way out must not bring the main window back.
  const bool byUser = isVisible();
  parts_->StopWaitingToAccept();  // a read in hand ends unseen; nothing is accepted behind the user's back
  // Nobody waits for it any more: it stops, and the program's end never waits behind a huge file.
  if (parts_->running) parts_->runningCancel->store(true);
  parts_->waiting.reset();
  event->accept();
  if (byUser && parts_->mainWindow) parts_->mainWindow->show();
}

}  // namespace sway::gui
