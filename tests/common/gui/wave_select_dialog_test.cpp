// The input wave dialog: choosing a file, reading it, and what the main window is told.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QDeadlineTimer>
#include <QMutex>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <vector>
#include <sys/stat.h>

#include "common/gui/file_lists.h"
#include "common/gui/ground_record_plot.h"
#include "common/gui/wave_select_dialog.h"
#include "common/records/ground_record.h"
#include "common/text/numbers.h"
#include "common/files/paths.h"
#include "dialog_testing.h"

using namespace sway::gui;
using namespace sway::gui::testing;

namespace {

const WaveDialogConfig kTwoMass{"地震波ファイル選択", "cmdYes", 50001, true};
// Differs from the two-mass dialog in its caption, the name of its OK button, the size of its
// value array and the order in which the two windows change places.
const WaveDialogConfig kOneMass{"入力波選択", "cmdOK", 70001, false};

// Records the order in which windows are shown and hidden.
class VisibilityLog : public QObject {
 public:
  QStringList events;

  // The name is kept under the window's address, which is what eventFilter receives as the watched
  // object.
  void Watch(QWidget& window, const QString& name) {
    window.installEventFilter(this);
    names_.insert(&window, name);
  }

  // Adds entries such as "main hidden" in the order the events arrive, and returns false so that
  // the window still handles them.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) events.append(names_.value(watched) + " shown");
    if (event->type() == QEvent::Hide) events.append(names_.value(watched) + " hidden");
    return false;
  }

 private:
  QHash<QObject*, QString> names_;
};

// A temporary current folder holding wave.txt (0.01 then 1000 values), a
// stand-in main window with its time boxes, and the dialog over it.
struct Scene {
  // The order matters: the folder is made current and filled before the dialog is built, because
  // the dialog starts on the current folder and lists its files.
  explicit Scene(const WaveDialogConfig& config = kTwoMass) {
    root = NormalFolder(temp.path());
    QDir::setCurrent(root);
    // The step 0.01 with 1000 values lasts 1000 x 0.01 = 10 s, so accepting this file puts "0.01"
    // and "10" in the boxes.
    ready = WriteFile(root + "/wave.txt", WaveText("0.01", 1000));
    // Both starting texts differ from what wave.txt gives, so a write to either box shows. The
    // boxes are children of main and are deleted with it.
    txtTs = new QLineEdit("0.02", &main);
    txtTl = new QLineEdit("20", &main);
    main.show();
    dialog = new WaveSelectDialog(config, &main, txtTs, txtTl);
    name = dialog->findChild<QLineEdit*>("txtFileName");
    dir = dialog->findChild<DirectoryList*>("Dir1");
    files = dialog->findChild<FileList*>("File1");
    // The button is looked up under the name its configuration gives, as the two dialogs name it
    // differently.
    ok = dialog->findChild<QPushButton*>(config.okButtonName);
  }

  bool BoxesUntouched() const { return txtTs->text() == "0.02" && txtTl->text() == "20"; }
  // The chosen file is read on a worker thread; these wait for it.
  [[nodiscard]] bool Settled() const { return QTest::qWaitFor([this] { return !dialog->Reading(); }, 10000); }
  // A click during a read is answered when the read ends, so the wait belongs to the press. False
  // means that the dialog was still reading after 10 s, not that the file was refused.
  [[nodiscard]] bool Ok() const {
    ok->click();
    return Settled();
  }
  // Both halves are needed: the dialog takes the main window's place, so exactly one of them may
  // be up.
  bool DialogUp() const { return dialog->isVisible() && !main.isVisible(); }

  // Declared first and so destroyed last: the folder outlives the main window.
  QTemporaryDir temp;
  QString root;
  bool ready = false;
  MessageLog messages;
  QWidget main;
  QLineEdit* txtTs;
  QLineEdit* txtTl;
  // Plain pointers into the dialog: once a test deletes the dialog, this one, the four below and
  // Settled() must not be used.
  WaveSelectDialog* dialog;
  QLineEdit* name;
  DirectoryList* dir;
  FileList* files;
  QPushButton* ok;
};

// Installs a reader that holds the files named until the test lets them
// through, so that a read can be caught in the middle. A held read gives up
// after a while, so that a window that waits for it on its own thread
// shows as a failure rather than a hang.
class HeldReads {
 public:
  // The names are stored without the lock because no reader that shares the state is installed
  // yet.
  explicit HeldReads(std::set<std::string> names) : state_(std::make_shared<State>()) {
    state_->held = std::move(names);
    // The reader holds its own reference to the state, so a worker still inside it can go on using
    // the mutex after this object is gone.
    SetRecordReader([state = state_](const std::string& path, const sway::RecordOptions& options) {
      // Leaves "wave.txt" of "/tmp/x/wave.txt". Without a slash, npos + 1 wraps to 0 and the whole
      // path is the name.
      const std::string name = path.substr(path.find_last_of('/') + 1);
      QMutexLocker lock(&state->mutex);
      if (state->held.count(name)) {
        // Noted under the lock before the wait begins, so once Entered() is true the read has
        // reached the hold.
        state->entered.insert(name);
        state->changed.wakeAll();
        // One deadline for the whole loop: a wake-up meant for another file does not start the 4 s
        // again.
        const QDeadlineTimer deadline(4000);
        // A wake-up says that something changed, not that this file was let through, so the name
        // is looked up again each time.
        while (state->held.count(name)) {
          if (!state->changed.wait(&state->mutex, deadline)) {
            // The read then goes ahead as usual. The flag is what tells a test that it ended by
            // time and not by release.
            state->gaveUp = true;
            break;
          }
        }
      }
      // Reading happens outside the lock, so that Entered() on the window's thread and other reads
      // are not blocked by it.
      lock.unlock();
      return sway::ReadGroundRecord(path, options);
    });
  }
  // Release comes first, or the wait at the end would last until the held reads gave up. The
  // reader is taken out before that wait, so that reads started later do not pass through it.
  ~HeldReads() {
    Release();
    SetRecordReader(nullptr);
    QThreadPool::globalInstance()->waitForDone();
  }

  // Names are not removed from this set on release, so this answers whether the file was ever
  // reached, not whether it is held now.
  bool Entered(const std::string& name) const {
    QMutexLocker lock(&state_->mutex);
    return state_->entered.count(name) > 0;
  }
  // Without a name it lets through every held file. A released name stays free for later reads
  // too. All waiting workers are woken, since they may be waiting for different names.
  void Release(const std::string& name = {}) {
    QMutexLocker lock(&state_->mutex);
    if (name.empty()) state_->held.clear(); else state_->held.erase(name);
    state_->changed.wakeAll();
  }
  bool GaveUp() const {
    QMutexLocker lock(&state_->mutex);
    return state_->gaveUp;
  }

 private:
  // Shared between the test's thread and the workers. Once the reader is installed, the mutex
  // guards both sets and the flag.
  struct State {
    mutable QMutex mutex;
    QWaitCondition changed;
    std::set<std::string> held, entered;
    bool gaveUp = false;
  };
  std::shared_ptr<State> state_;
};

}  // namespace

class WaveSelectDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { startFolder_ = QDir::currentPath(); }
  // Runs after each data row as well, when that row's Scene and its temporary folder are already
  // gone.
  void cleanup() { QDir::setCurrent(startFolder_); }

  void startsEmptyOnCurrentFolder_data() {
    QTest::addColumn<bool>("twoMass");
    QTest::addRow("two-mass") << true;
    QTest::addRow("one-mass") << false;
  }

  void startsEmptyOnCurrentFolder() {
    QFETCH(bool, twoMass);
    const WaveDialogConfig& config = twoMass ? kTwoMass : kOneMass;
    Scene scene(config);
    QVERIFY(scene.ready && scene.ok && scene.name && scene.dir && scene.files);
    QCOMPARE(scene.dialog->windowTitle(), config.caption);
    QCOMPARE(scene.ok->text(), QString("選択する(&Y)"));
    QVERIFY(scene.ok->isDefault());
    const auto* label = scene.dialog->findChild<QLabel*>("lblFileName");
    QVERIFY(label);
    QCOMPARE(label->text(), QString("ファイル名(&N)："));
    // The buddy is what makes the label's access key, N, move to the name box.
    QCOMPARE(label->buddy(), scene.name);
    QVERIFY(scene.dialog->findChild<DriveList*>("Drive1"));
    // Equal smallest and largest sizes mean that the window cannot be resized.
    QCOMPARE(scene.dialog->minimumSize(), scene.dialog->maximumSize());
    QVERIFY(!(scene.dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    QCOMPARE(scene.dir->Path(), scene.root);
    QCOMPARE(Texts(*scene.files), QStringList{"wave.txt"});
    const WaveSelection selection = scene.dialog->Selection();
    QCOMPARE(QString::fromStdString(selection.folder), scene.root);
    QVERIFY(selection.name.empty());
    // The value array has its full size before any file is read, 50001 or 70001 entries, so its
    // size says nothing about the record. Count does that.
    QCOMPARE(scene.dialog->Data().Values.size(), config.capacity);
  }

  void openShowsDialogInPlaceOfMainWindow_data() {
    QTest::addColumn<bool>("twoMass");
    QTest::addColumn<QStringList>("order");
    QTest::addRow("two-mass hides first") << true << QStringList{"main hidden", "dialog shown"};
    QTest::addRow("one-mass shows first") << false << QStringList{"dialog shown", "main hidden"};
  }

  void openShowsDialogInPlaceOfMainWindow() {
    QFETCH(bool, twoMass);
    const WaveDialogConfig& config = twoMass ? kTwoMass : kOneMass;
    QFETCH(QStringList, order);
    Scene scene(config);
    // Watching starts after Scene has shown main, so that first showing is not in the log.
    VisibilityLog log;
    log.Watch(scene.main, "main");
    log.Watch(*scene.dialog, "dialog");
    scene.dialog->Open();
    QCOMPARE(log.events, order);
    QVERIFY(scene.DialogUp());
  }

  void fileClickReplacesTypedName() {
    Scene scene;
    scene.dialog->Open();
    // Real key presses leave the cursor behind the typed text, so a click that inserted the name
    // instead of replacing the text would show.
    QTest::keyClicks(scene.name, "typed.txt");
    QVERIFY(ClickItem(*scene.files, "wave.txt"));
    QCOMPARE(scene.name->text(), QString("wave.txt"));
  }

  void okWithEmptyNameSaysSoAndStaysOpen() {
    Scene scene;
    scene.dialog->Open();
    // With no name there is nothing to read, and the message comes as information, where an
    // unusable file gives a warning.
    QVERIFY(scene.Ok());
    QCOMPARE(scene.messages.shown.size(), 1);
    QCOMPARE(scene.messages.shown[0].icon, MessageIcon::Information);
    QCOMPARE(scene.messages.shown[0].title, QString("解析不能"));
    QCOMPARE(scene.messages.shown[0].text, QString("地震波ファイルが選択されていません。"));
    QVERIFY(scene.DialogUp());
    QVERIFY(scene.BoxesUntouched());
    QVERIFY(scene.dialog->Data().Path.empty());

    // The same dialog goes on without being reopened, so the message has left it in working order.
    QTest::keyClicks(scene.name, "wave.txt");
    QVERIFY(scene.Ok());
    QVERIFY(!scene.dialog->isVisible());
    QCOMPARE(scene.txtTl->text(), QString("10"));
  }

  void okWithWaveSetsTimeBoxesThenSpeaksOverMainWindow() {
    Scene scene;
    scene.dialog->Open();
    QStringList seen;
    // Runs at the moment a message is asked for, which catches the order of steps: the windows
    // must have changed places and the boxes must be filled before the user is told.
    scene.messages.onShow = [&](const MessageRequest&) {
      seen.append(scene.main.isVisible() && !scene.dialog->isVisible() ? "over main" : "dialog still up");
      seen.append(scene.txtTs->text() + " " + scene.txtTl->text());
    };
    QVERIFY(ClickItem(*scene.files, "wave.txt"));
    QVERIFY(scene.Ok());

    QCOMPARE(scene.txtTs->text(), QString("0.01"));
    QCOMPARE(scene.txtTl->text(), QString("10"));
    // What was set and what must stay, in one message.
    QCOMPARE(scene.messages.shown.size(), 1);
    QCOMPARE(scene.messages.shown[0].icon, MessageIcon::Information);
    QCOMPARE(scene.messages.shown[0].title, QString("解析時間の設定"));
    QCOMPARE(scene.messages.shown[0].text, QString("解析時間を 10 秒に設定しました。\n分割時間を変更しないで下さい。"));
    QCOMPARE(seen, (QStringList{"over main", "0.01 10"}));

    const WaveData& data = scene.dialog->Data();
    QCOMPARE(data.Path, sway::JoinPath(scene.root.toStdString(), "wave.txt"));
    // The count includes the time step, which is stored in front of the accelerations: 1 + 1000.
    QCOMPARE(data.Count, 1001);
    QCOMPARE(data.Values[0], 0.01);
    const WaveSelection selection = scene.dialog->Selection();
    QCOMPARE(QString::fromStdString(selection.folder), scene.root);
    QCOMPARE(selection.name, std::string("wave.txt"));
  }

  void unusableFileIsRefusedAndDialogStaysUsable_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedInText");
    // The message quotes the offending word here. In the other rows it has to name the file.
    QTest::addRow("not a number") << "text.txt" << "abc";
    QTest::addRow("missing") << "nothere.txt" << "nothere.txt";
    QTest::addRow("no numbers") << "empty.txt" << "empty.txt";
    // The step and 32767 values make 32768 numbers, above the 32766 that are still accepted.
    QTest::addRow("more than the count holds") << "long.txt" << "long.txt";
    QTest::addRow("named pipe") << "pipe" << "pipe";
    // The step 1e306 is a valid number, but 1000 times that is 1e309, beyond the largest double of
    // about 1.8e308.
    QTest::addRow("duration beyond range") << "huge.txt" << "huge.txt";
  }

  void unusableFileIsRefusedAndDialogStaysUsable() {
    QFETCH(QString, name);
    QFETCH(QString, expectedInText);
    Scene scene;
    QVERIFY(WriteFile(scene.root + "/text.txt", "0.01\n1\nabc\n"));
    QVERIFY(WriteFile(scene.root + "/empty.txt", ""));
    QVERIFY(WriteFile(scene.root + "/long.txt", WaveText("0.01", 32767)));
    QVERIFY(WriteFile(scene.root + "/huge.txt", WaveText("1e306", 1000)));
    // Opening a pipe for reading blocks until someone writes to it, so it has to be refused
    // without being opened that way, or Settled() would run out of time.
    QCOMPARE(mkfifo(QFile::encodeName(scene.root + "/pipe").constData(), 0600), 0);
    // Accepted first, so that the refusal below has earlier data it could spoil.
    QVERIFY(WriteFile(scene.root + "/earlier.txt", "0.005,1,2,3"));
    scene.dialog->Open();
    scene.name->setText("earlier.txt");
    QVERIFY(scene.Ok());
    // The accepted file has filled the boxes and left a message. Both are reset so that the checks
    // below see the refusal alone.
    scene.txtTs->setText("0.02");
    scene.txtTl->setText("20");
    scene.messages.shown.clear();
    scene.dialog->Open();

    scene.name->setText(name);
    QVERIFY(scene.Ok());
    QCOMPARE(scene.messages.shown.size(), 1);
    QCOMPARE(scene.messages.shown[0].icon, MessageIcon::Warning);
    QCOMPARE(scene.messages.shown[0].title, QString("地震波ファイル"));
    QVERIFY2(scene.messages.shown[0].text.contains(expectedInText), qPrintable(scene.messages.shown[0].text));
    QVERIFY(scene.DialogUp());
    QVERIFY(scene.BoxesUntouched());
    const WaveData& data = scene.dialog->Data();
    // The earlier record must survive whole: its path, its count of 4 (the step and three values)
    // and the values themselves.
    QCOMPARE(data.Path, sway::JoinPath(scene.root.toStdString(), "earlier.txt"));
    QCOMPARE(data.Count, 4);
    QCOMPARE(data.Values[0], 0.005);
    QCOMPARE(data.Values[3], 3.0);

    // Choosing a usable file after the refusal is accepted as if nothing had happened.
    QVERIFY(ClickItem(*scene.files, "wave.txt"));
    QVERIFY(scene.Ok());
    QVERIFY(!scene.dialog->isVisible());
    QCOMPARE(scene.txtTl->text(), QString("10"));
  }

  void numbersBeyondTheValueArrayAreRefused_data() {
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("numbers");
    QTest::addColumn<QString>("duration");  // empty: refused
    // The step and 32765 values give 32765 x 0.01 = 327.65 s. This limit holds although the array
    // has room for 50001.
    QTest::addRow("the runs' limit") << 50001 << 32766 << "327.65";
    QTest::addRow("one past the runs' limit") << 50001 << 32767 << "";
    // Here the array is the tighter limit: the step and 99 values fill its 100 places and last
    // 0.99 s.
    QTest::addRow("a small array filled") << 100 << 100 << "0.99";
    QTest::addRow("one past a small array") << 100 << 101 << "";
  }

  void numbersBeyondTheValueArrayAreRefused() {
    QFETCH(int, capacity);
    QFETCH(int, numbers);
    QFETCH(QString, duration);
    WaveDialogConfig config = kTwoMass;
    config.capacity = static_cast<std::size_t>(capacity);
    Scene scene(config);
    // One less, because the step WaveText writes first counts as one of the numbers.
    QVERIFY(WriteFile(scene.root + "/many.txt", WaveText("0.01", numbers - 1)));
    scene.dialog->Open();
    scene.name->setText("many.txt");
    QVERIFY(scene.Ok());
    if (duration.isEmpty()) {
      QVERIFY(scene.DialogUp());
      QVERIFY(scene.BoxesUntouched());
      QCOMPARE(scene.messages.shown.size(), 1);
    } else {
      QCOMPARE(scene.txtTl->text(), duration);
      QCOMPARE(scene.dialog->Data().Count, numbers);
    }
  }

  void choiceIsWhatOkReads_data() {
    // Raw bytes, since the first row's text is not UTF-8 and has to reach the file unchanged.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("component");
    QTest::addColumn<int>("unit");  // row of cboUnit, in the order of AccelerationUnit
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("unitChoosable");
    QTest::addColumn<QString>("timeStep");
    QTest::addColumn<QList<double>>("values");
    // Shift_JIS text: the station name is 東京 in CP932.
    QTest::addRow("JMA, east-west")
        << QByteArray("SITE CODE= \x93\x8C\x8B\x9E\r\nSAMPLING RATE= 100Hz\r\nUNIT  = gal(cm/s/s)\r\n"
                      "INITIAL TIME = 2001 02 03 04 05 06\r\n NS, EW, UD\r\n1.0, -2.0, 0.5\r\n3.0, 4.0, -0.5\r\n"
                      "-5.0, 0.25, 7.0\r\n")
        << 1 << 0 << "1" << "気象庁 CSV" << false << "0.01" << QList<double>{-2, 4, 0.25};
    // Row 3 is g, so each value is multiplied by 980.665 and then by 0.5: 0.1 gives 49.03325 and
    // -0.2 gives -98.0665. The step 0.02 comes from the time column.
    QTest::addRow("columns in g, halved") << QByteArray("time,acc\n0,0.1\n0.02,0.4\n0.04,-0.2\n") << 0 << 3 << "0.5"
                                          << "時刻と加速度の列" << true << "0.02"
                                          << QList<double>{49.03325, 196.133, -98.0665};
  }

  void choiceIsWhatOkReads() {
    QFETCH(QByteArray, file);
    QFETCH(int, component);
    QFETCH(int, unit);
    QFETCH(QString, scale);
    QFETCH(QString, format);
    QFETCH(bool, unitChoosable);
    QFETCH(QString, timeStep);
    QFETCH(QList<double>, values);
    Scene scene;
    QVERIFY(WriteFile(scene.root + "/record.csv", file));
    scene.dialog->Open();
    QVERIFY(ClickItem(*scene.files, "record.csv"));
    // The format label and the enabled state of the boxes depend on what was read, so the read has
    // to end first.
    QVERIFY(scene.Settled());
    auto* cboComponent = scene.dialog->findChild<QComboBox*>("cboComponent");
    auto* cboUnit = scene.dialog->findChild<QComboBox*>("cboUnit");
    auto* txtScale = scene.dialog->findChild<QLineEdit*>("txtScale");
    auto* plot = scene.dialog->findChild<RecordPlot*>("pctRecord");
    QVERIFY(cboComponent && cboUnit && txtScale && plot);
    QCOMPARE(scene.dialog->findChild<QLabel*>("lblFormat")->text(), format);
    QCOMPARE(cboUnit->isEnabled(), unitChoosable);
    // In these rows only the JMA file has several components to choose from.
    QCOMPARE(cboComponent->isEnabled(), format == "気象庁 CSV");
    cboComponent->setCurrentIndex(component);
    cboUnit->setCurrentIndex(unit);
    txtScale->setText(scale);
    QVERIFY(scene.Settled());

    // The panel shows the record as it will be read, its peak marked where the trace reaches farthest.
    QCOMPARE(scene.dialog->findChild<QLabel*>("lblSamples")->text(), QString("%1 個").arg(values.size()));
    // The peak is the largest magnitude whatever its sign: 4 in the first row, 196.133 in the
    // second.
    double peak = 0;
    for (const double value : values) peak = std::max(peak, std::fabs(value));
    const QString peakText = scene.dialog->findChild<QLabel*>("lblPeak")->text();
    QVERIFY2(peakText.startsWith(QString::fromStdString(sway::FormatNumber(peak)) + " cm/s²"), qPrintable(peakText));
    const std::optional<QPointF> mark = plot->PeakMark();
    QVERIFY(mark);
    const QImage image = plot->grab().toImage();
    // The topmost trace pixel stands for the peak because both rows peak on the positive side. A
    // row with a negative peak would need the lowest pixel instead.
    int topmost = image.height();
    int topmostX = -1;
    bool redNearMark = false;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor colour = image.pixelColor(x, y);
        // Dark blue is taken for the trace. The strict comparison keeps the leftmost pixel of the
        // topmost row that has one.
        if (colour.blue() > 100 && colour.red() < 60 && colour.green() < 60 && y < topmost) topmost = y, topmostX = x;
        // The mark is red and may be drawn around its point, so any red pixel within 7 pixels
        // counts.
        if (colour.red() > 200 && colour.green() < 80 && QLineF(QPointF(x, y), *mark).length() < 7) redNearMark = true;
      }
    }
    QVERIFY(redNearMark);
    // A few pixels of play allow for the width of the line and rounding.
    QVERIFY2(std::abs(topmostX - mark->x()) < 5, qPrintable(QString("%1 %2").arg(topmostX).arg(mark->x())));

    QVERIFY(scene.Ok());
    QCOMPARE(scene.txtTs->text(), timeStep);
    const WaveData& data = scene.dialog->Data();
    QCOMPARE(data.Count, values.size() + 1);
    // Shifted by one because Values[0] holds the time step.
    for (qsizetype i = 0; i < values.size(); ++i) QCOMPARE(data.Values[static_cast<std::size_t>(i) + 1], values[i]);
    const WaveSelection selection = scene.dialog->Selection();
    QCOMPARE(selection.options.component, static_cast<std::size_t>(component));
    QCOMPARE(static_cast<int>(selection.options.unit), unit);
    QCOMPARE(selection.options.scale, scale.toDouble());
    // The run reads the file again with the same choice and gets the same accelerations.
    const sway::GroundRecord again = sway::ReadGroundRecord(sway::JoinPath(selection.folder, selection.name),
                                                            selection.options);
    // The accelerations occupy places 1 to Count - 1. The array goes on beyond that, so the range
    // ends at Count.
    QCOMPARE(again.accelerations, std::vector<double>(data.Values.begin() + 1, data.Values.begin() + data.Count));
  }

  void longRecordIsRefusedUnlessCutByChoice() {
    Scene scene;
    // With the step this makes 32767 numbers, one more than the runs take, so 32765 accelerations
    // fit and one is too many.
    QVERIFY(WriteFile(scene.root + "/long.txt", WaveText("0.01", 32766)));
    scene.dialog->Open();
    QVERIFY(ClickItem(*scene.files, "long.txt"));
    QVERIFY(scene.Settled());
    auto* notes = scene.dialog->findChild<QLabel*>("lblNotes");
    // The user is told before pressing OK, with both the number found and the number that fits.
    QVERIFY(notes->text().contains("32766") && notes->text().contains("32765"));
    QVERIFY(scene.Ok());
    QCOMPARE(scene.messages.shown.size(), 1);
    QVERIFY(scene.messages.shown[0].text.contains("32766"));
    QVERIFY(scene.DialogUp());
    QVERIFY(scene.BoxesUntouched());

    scene.messages.shown.clear();
    scene.dialog->findChild<QCheckBox*>("chkCutToFit")->click();
    // Checked without waiting, so ticking the box has to change the note at once. The duration
    // left is 32765 x 0.01 = 327.65 s.
    QVERIFY(notes->text().contains("327.65 秒"));
    QVERIFY(scene.Ok());
    // The cut is announced first, then the duration that was set.
    QCOMPARE(scene.messages.shown.size(), 2);
    QCOMPARE(scene.messages.shown[0].title, QString("地震波ファイル"));
    QVERIFY2(scene.messages.shown[0].text.contains("327.65 秒"), qPrintable(scene.messages.shown[0].text));
    QVERIFY(scene.messages.shown[1].text.startsWith("解析時間を 327.65 秒に設定しました。"));
    QCOMPARE(scene.txtTl->text(), QString("327.65"));
    QCOMPARE(scene.dialog->Data().Count, 32766);
    QVERIFY(scene.dialog->Selection().cutToFit);
  }

  void nonUtf8NameIsListedAndRead() {
    Scene scene;
    // 地震.txt in CP932.
    const std::string shiftJis = "\x92\x6E\x90\x6B.txt";
    // Written through the standard stream, which takes the name as bytes. The stream is a
    // temporary, so the file is closed before the dialog opens.
    QVERIFY(static_cast<bool>(std::ofstream(scene.root.toStdString() + "/" + shiftJis) << "0.02\n1\n2\n"));
    scene.dialog->Open();
    // The list shows the decoded name, while the selection and the path checked below keep the
    // bytes the file has on disk.
    QVERIFY(ClickItem(*scene.files, "地震.txt"));
    QVERIFY(scene.Ok());
    QCOMPARE(scene.txtTl->text(), QString("0.04"));
    QCOMPARE(scene.dialog->Selection().name, shiftJis);
    QCOMPARE(scene.dialog->Data().Path, sway::JoinPath(scene.root.toStdString(), shiftJis));
  }

  void enterPressesOkUnlessTheFolderListTakesIt_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("pressesOk");
    QTest::addRow("name box") << "txtFileName" << true;
    QTest::addRow("file list") << "File1" << true;
    QTest::addRow("drive list") << "Drive1" << true;
    QTest::addRow("directory list") << "Dir1" << false;
  }

  void enterPressesOkUnlessTheFolderListTakesIt() {
    QFETCH(QString, control);
    QFETCH(bool, pressesOk);
    Scene scene;
    QVERIFY(QDir(scene.root).mkdir("sub"));
    scene.dialog->Open();
    // Gives Enter a folder to open in the directory list. In the other rows it must stay unopened.
    scene.dir->setCurrentItem(ItemNamed(*scene.dir, "sub"));
    auto* target = scene.dialog->findChild<QWidget*>(control);
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key_Return);
    // The name box is empty, so a pressed OK shows itself by the message about a missing choice.
    QCOMPARE(scene.messages.shown.size(), pressesOk ? 1 : 0);
    if (pressesOk) QCOMPARE(scene.messages.shown[0].title, QString("解析不能"));
    QCOMPARE(scene.dir->Path(), pressesOk ? scene.root : scene.root + "/sub");
  }

  void selectionFollowsEnteredSubfolderAndLastsAcrossOpenings() {
    Scene scene;
    QVERIFY(QDir(scene.root).mkdir("観測波"));
    QVERIFY(WriteFile(scene.root + "/観測波/波形.txt", "0.02,1,2,3\n"));
    scene.dialog->Open();
    QVERIFY(ClickItem(*scene.dir, "観測波", true));
    QCOMPARE(Texts(*scene.files), QStringList{"波形.txt"});
    QVERIFY(ClickItem(*scene.files, "波形.txt"));

    // Taken before OK: the selection follows the lists and does not wait for a file to be
    // accepted.
    WaveSelection selection = scene.dialog->Selection();
    QCOMPARE(selection.folder, (scene.root + "/観測波").toStdString());
    QCOMPARE(selection.name, std::string("波形.txt"));
    QVERIFY(scene.Ok());
    QCOMPARE(scene.txtTs->text(), QString("0.02"));
    // Three values at a step of 0.02 last 0.06 s.
    QCOMPARE(scene.txtTl->text(), QString("0.06"));

    scene.dialog->Open();
    QCOMPARE(scene.dir->Path(), scene.root + "/観測波");
    QCOMPARE(scene.name->text(), QString("波形.txt"));
  }

  void frameCloseBringsMainWindowBackAndKeepsChoice() {
    Scene scene;
    scene.dialog->Open();
    scene.name->setText("wave.txt");
    QVERIFY(scene.dialog->close());
    QVERIFY(scene.main.isVisible());
    QVERIFY(!scene.dialog->isVisible());
    QVERIFY(scene.messages.shown.isEmpty());
    QVERIFY(scene.BoxesUntouched());
    // Naming a file and closing does not accept it: the data stay empty while the selection keeps
    // the name.
    QCOMPARE(scene.dialog->Data().Count, 0);
    QCOMPARE(scene.dialog->Selection().name, std::string("wave.txt"));

    // With both windows hidden, as when the program ends, a second close must not bring main back.
    scene.main.hide();
    scene.dialog->close();  // already hidden: closing on the way out
    QVERIFY(!scene.main.isVisible());
  }

  void scaleReadsLikeEveryBoxOrIsRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("scale");  // 0: refused
    QTest::addColumn<QString>("message");
    // The leading number counts and what follows it is dropped, so "2x" is 2. Text without a
    // leading number is refused.
    QTest::addRow("trailing letter") << "2x" << 2.0 << "";
    QTest::addRow("trailing word") << "1.5tr" << 1.5 << "";
    QTest::addRow("full-width") << "０．５" << 0.5 << "";
    QTest::addRow("letters") << "abc" << 0.0 << "倍率を数値で入力して下さい。";
    QTest::addRow("empty") << "" << 0.0 << "倍率を数値で入力して下さい。";
    // A number too large for a double gets a message of its own, apart from text that is no
    // number.
    QTest::addRow("beyond range") << "1e400" << 0.0 << "倍率が大きすぎます。倍率を小さくして下さい。";
  }

  void scaleReadsLikeEveryBoxOrIsRefused() {
    QFETCH(QString, typed);
    QFETCH(double, scale);
    QFETCH(QString, message);
    Scene scene;
    scene.dialog->Open();
    QVERIFY(ClickItem(*scene.files, "wave.txt"));
    QVERIFY(scene.Settled());
    auto* txtScale = scene.dialog->findChild<QLineEdit*>("txtScale");
    txtScale->setText(typed);
    QVERIFY(scene.Settled());
    // Moves the focus away from the scale box, so that finding it there after the refusal shows
    // that OK put it there.
    scene.name->setFocus();
    QVERIFY(scene.Ok());
    if (scale != 0.0) {
      QVERIFY(scene.messages.shown.size() == 1 && !scene.dialog->isVisible());
      // With "2x" the stored value is -3 x 2 = -6. Place 0 is the step, which the scale does not
      // touch.
      QCOMPARE(scene.dialog->Data().Values[1], -3.0 * scale);  // wave.txt's first acceleration is -3
      QCOMPARE(scene.dialog->Selection().options.scale, scale);
      return;
    }
    // Refused where the user looks, and at OK with the box to put right.
    QCOMPARE(scene.dialog->findChild<QLabel*>("lblNotes")->text(), message);
    QCOMPARE(scene.messages.shown.size(), 1);
    QCOMPARE(scene.messages.shown[0].icon, MessageIcon::Warning);
    QCOMPARE(scene.messages.shown[0].title, QString("地震波ファイル"));
    QCOMPARE(scene.messages.shown[0].text, message);
    QVERIFY(scene.DialogUp());
    QVERIFY(scene.BoxesUntouched());
    // Asks the dialog for its own focus child, which does not depend on the window being the
    // active one.
    QCOMPARE(scene.dialog->focusWidget(), txtScale);
    // A run that reads the selection as it stands refuses it too, rather than taking the scale as 0.
    const WaveSelection selection = scene.dialog->Selection();
    QVERIFY(!sway::ReadGroundRecord(sway::JoinPath(selection.folder, selection.name), selection.options).ok());
  }

  // An AT2 file's event line is no time: it heads the facts, cut to the label with the whole in its tip.
  void eventLineHeadsTheFactsWhole() {
    Scene scene;
    const QString event = QStringLiteral("IMPERIAL VALLEY 5/19/40 0439, EL CENTRO ARRAY #9, 180 (USGS STATION 117), "
                                         "NORTH-SOUTH COMPONENT OF THE GROUND ACCELERATION");
    QVERIFY(WriteFile(scene.root + "/record.at2",
                      "PEER STRONG MOTION DATABASE RECORD\n" + event.toLatin1() +
                          "\nACCELERATION TIME SERIES IN UNITS OF G\nNPTS=    3, DT=   .0100 SEC\n0.1 0.2 -0.1\n"));
    scene.dialog->Open();
    QVERIFY(ClickItem(*scene.files, "record.at2"));
    QVERIFY(scene.Settled());
    const auto* header = scene.dialog->findChild<QLabel*>("lblHeader");
    const QStringList lines = header->text().split('\n');
    QVERIFY2(lines[0].startsWith(QStringLiteral("地震 IMPERIAL VALLEY")), qPrintable(header->text()));
    // value(1) gives an empty string when there is no second line, so the check also holds for a
    // one-line header.
    QVERIFY(!lines.value(1).contains(QStringLiteral("時刻")));
    // Measured with the label's own font, so the line is known to fit whatever font the machine
    // has.
    QVERIFY(header->fontMetrics().horizontalAdvance(lines[0]) <= header->contentsRect().width());
    QVERIFY(header->accessibleDescription().contains(event));
    if (lines[0].endsWith(QChar(0x2026))) QVERIFY(header->toolTip().contains(event));
    // Read out without the access key's marker.
    QCOMPARE(scene.dialog->findChild<QCheckBox*>("chkCutToFit")->accessibleName(),
             scene.dialog->findChild<QCheckBox*>("chkCutToFit")->text().remove('&'));
  }

  void missingUnitIsToldBesideThePeak_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("note");  // the peak's second line
    // Neither the file nor the user names a unit, so the values are taken as cm/s² and the label
    // says so.
    QTest::addRow("columns without unit") << QByteArray("time,acc\n0,1\n0.01,-2\n") << 0
                                          << "単位の記載なし：cm/s² とみなしました";
    // The user's choice now decides, yet the note stays, because the file itself still names no
    // unit.
    QTest::addRow("columns without unit, chosen") << QByteArray("time,acc\n0,1\n0.01,-2\n") << 3
                                                  << "単位の記載なし：選んだ単位で読みました";
    // The heading states gal, so there is nothing to point out.
    QTest::addRow("columns in gal") << QByteArray("time,acc(gal)\n0,1\n0.01,-2\n") << 0 << "";
    QTest::addRow("own format") << QByteArray("0.01\n1\n-2\n") << 0 << "";
  }

  void missingUnitIsToldBesideThePeak() {
    QFETCH(QByteArray, file);
    QFETCH(int, unit);
    QFETCH(QString, note);
    Scene scene;
    QVERIFY(WriteFile(scene.root + "/record.csv", file));
    scene.dialog->Open();
    QVERIFY(ClickItem(*scene.files, "record.csv"));
    QVERIFY(scene.Settled());
    scene.dialog->findChild<QComboBox*>("cboUnit")->setCurrentIndex(unit);
    QVERIFY(scene.Settled());
    // The first line is the peak, which ends in its value in g, and the note follows only when
    // there is one.
    const QStringList lines = scene.dialog->findChild<QLabel*>("lblPeak")->text().split('\n');
    QVERIFY2(lines[0].endsWith(" g）"), qPrintable(lines[0]));
    QCOMPARE(lines.size() > 1 ? lines[1] : QString(), note);
  }

  void typedPathIsFollowed_data() {
    QTest::addColumn<QString>("typed");  // "@" stands for the temporary root
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");   // left in the box; not empty: it is then accepted
    QTest::addRow("relative folder") << "観測" << "/観測" << "";
    QTest::addRow("absolute folder") << "@/観測" << "/観測" << "";
    QTest::addRow("with separator") << "観測/" << "/観測" << "";
    QTest::addRow("parent") << ".." << "" << "";
    QTest::addRow("relative file") << "観測/inner.txt" << "/観測" << "inner.txt";
    QTest::addRow("absolute file") << "@/観測/inner.txt" << "/観測" << "inner.txt";
  }

  void typedPathIsFollowed() {
    QFETCH(QString, typed);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    Scene scene;
    QVERIFY(QDir(scene.root).mkpath("観測/奥"));
    QVERIFY(WriteFile(scene.root + "/観測/inner.txt", "0.02\n1\n2\n"));
    scene.dialog->Open();
    // Starts one level down, so that ".." leads back to the temporary root instead of out of it.
    if (typed == "..") QVERIFY(ClickItem(*scene.dir, "観測", true));
    // Rows without "@" are left unchanged and are followed from the folder the dialog shows.
    scene.name->setText(typed.replace("@", scene.root));
    QTest::keyClick(scene.name, Qt::Key_Return);
    QVERIFY(scene.Settled());
    QCOMPARE(scene.dir->Path(), scene.root + folder);
    // A folder is entered and nothing more: no message, an empty name box, and the dialog stays up
    // for choosing a file in it.
    if (name.isEmpty()) {
      QVERIFY2(scene.messages.shown.isEmpty(), qPrintable(scene.messages.shown.value(0).text));
      QVERIFY(scene.name->text().isEmpty());
      QVERIFY(scene.DialogUp());
      return;
    }
    QCOMPARE(scene.dialog->Selection().name, name.toStdString());
    // A file is followed and accepted by the same Enter: two values at a step of 0.02 last 0.04 s.
    QCOMPARE(scene.txtTl->text(), QString("0.04"));
  }

  void slowReadLeavesTheWindowLiveAndOkWaitsForIt() {
    Scene scene;
    // Installed before a file is named, since naming it starts the read. Declared after the Scene,
    // it is also taken down first, while the dialog still exists.
    HeldReads reads({"wave.txt"});
    scene.dialog->Open();
    scene.name->setText("wave.txt");
    // The read is held, yet the window answers and says it is reading.
    QVERIFY(QTest::qWaitFor([&] { return reads.Entered("wave.txt"); }, 3000));
    auto* notes = scene.dialog->findChild<QLabel*>("lblNotes");
    // Tried repeatedly, because the note may appear some time after the read has begun.
    QTRY_COMPARE_WITH_TIMEOUT(notes->text(), QString("読み込み中…"), 3000);
    QVERIFY(scene.dialog->Reading());
    // Pressed during the read, OK is remembered: the button goes grey, and neither a message nor a
    // change of windows comes yet.
    scene.ok->click();
    QVERIFY(!scene.ok->isEnabled());
    QVERIFY(scene.DialogUp());
    QVERIFY(scene.messages.shown.isEmpty());

    reads.Release();
    QVERIFY(scene.Settled());
    // Had the window's thread waited for the worker, the hold would have ended by its 4 s limit
    // and this would fail.
    QVERIFY(!reads.GaveUp());
    QVERIFY(!scene.dialog->isVisible());
    QCOMPARE(scene.messages.shown.size(), 1);
    QCOMPARE(scene.dialog->Data().Count, 1001);
    QVERIFY(scene.ok->isEnabled());
  }

  void staleReadIsNeverShown() {
    Scene scene;
    QVERIFY(WriteFile(scene.root + "/three.txt", WaveText("0.01", 3)));
    QVERIFY(WriteFile(scene.root + "/five.txt", WaveText("0.01", 5)));
    HeldReads reads({"three.txt", "five.txt"});
    scene.dialog->Open();
    auto* samples = scene.dialog->findChild<QLabel*>("lblSamples");
    scene.name->setText("three.txt");
    QVERIFY(QTest::qWaitFor([&] { return reads.Entered("three.txt"); }, 3000));
    // The first read is inside its hold when the name changes, so its result is out of date before
    // it arrives. OK then refers to the new name.
    scene.name->setText("five.txt");
    scene.ok->click();
    // The older read ends while the newer one is held: its record must not show, nor be accepted.
    reads.Release("three.txt");
    QVERIFY(QTest::qWaitFor([&] { return reads.Entered("five.txt"); }, 3000));
    // Gives the finished first read time to reach the window. Without it the label could be empty
    // just because nothing had arrived yet.
    QTest::qWait(50);
    QVERIFY2(samples->text().isEmpty(), qPrintable(samples->text()));
    QVERIFY(scene.DialogUp());
    reads.Release("five.txt");
    QVERIFY(scene.Settled());
    QCOMPARE(samples->text(), QString("5 個"));
    // The step and the five values of the newer file, so the pending OK took the right record.
    QCOMPARE(scene.dialog->Data().Count, 6);
    QVERIFY(!reads.GaveUp());
  }

  // A long read that nobody waits for any more is told to stop: the next choice shows without waiting behind it.
  void nextChoiceCancelsTheLast() {
    Scene scene;
    // The file is tiny. What makes its read long is the reader installed below.
    QVERIFY(WriteFile(scene.root + "/huge.txt", WaveText("0.01", 3)));
    QVERIFY(WriteFile(scene.root + "/five.txt", WaveText("0.01", 5)));
    // Counted on worker threads and read by the test, hence atomic. The reader shares it, so it
    // lasts as long as either needs it.
    auto cancelSeen = std::make_shared<std::atomic<int>>(0);
    SetRecordReader([cancelSeen](const std::string& path, const sway::RecordOptions& options) {
      if (path.ends_with("huge.txt")) {
        // As a reader of millions of lines does: on until told to stop (or 4 s, to fail rather than hang).
        const QDeadlineTimer deadline(4000);
        while (!(options.cancel && options.cancel->load()) && !deadline.hasExpired()) QThread::msleep(1);
        // Checked again after the loop, because the loop also ends at its deadline, which must not
        // count as a cancel.
        if (options.cancel && options.cancel->load()) ++*cancelSeen;
      }
      return sway::ReadGroundRecord(path, options);
    });
    scene.dialog->Open();
    auto* samples = scene.dialog->findChild<QLabel*>("lblSamples");
    scene.name->setText("huge.txt");
    // Lets the read of huge.txt get under way, so that the next choice has something to cancel.
    QTest::qWait(50);
    QElapsedTimer chosen;
    chosen.start();
    scene.name->setText("five.txt");
    QVERIFY(QTest::qWaitFor([&] { return samples->text() == QString("5 個"); }, 3000));
    // Well under the 4 s after which the long read would have ended by itself, so the quick answer
    // is due to the cancel.
    QVERIFY2(chosen.elapsed() < 2000, qPrintable(QString::number(chosen.elapsed())));
    QCOMPARE(cancelSeen->load(), 1);
    // Closing the dialog stops its read too: the program's end never waits behind it.
    scene.name->setText("huge.txt");
    QTest::qWait(50);
    QVERIFY(scene.dialog->close());
    QVERIFY(QTest::qWaitFor([&] { return cancelSeen->load() == 2; }, 3000));
    SetRecordReader(nullptr);
    // Waits for the workers, so that none is still running when the next test begins.
    QThreadPool::globalInstance()->waitForDone();
  }

  void closingOrDeletingMidReadNeitherWaitsNorFails() {
    // Held by pointer and declared before both HeldReads, so the window outlives them and their
    // waits at the end.
    auto scene = std::make_unique<Scene>();
    HeldReads reads({"wave.txt"});
    scene->dialog->Open();
    scene->name->setText("wave.txt");
    // Pressed while the read is still to come, so an acceptance is pending when the dialog closes.
    scene->ok->click();
    QVERIFY(QTest::qWaitFor([&] { return reads.Entered("wave.txt"); }, 3000));
    QVERIFY(scene->dialog->close());
    QVERIFY(scene->main.isVisible());
    // Closed: the OK pressed before is forgotten when the read ends.
    reads.Release();
    // The late result must be dropped without a sign: no message and no change to the boxes.
    QVERIFY(scene->Settled());
    QVERIFY(scene->messages.shown.isEmpty());
    QVERIFY(scene->BoxesUntouched());

    QVERIFY(WriteFile(scene->root + "/other.txt", WaveText("0.01", 3)));
    // Replaces the reader of the first hold, which has been released already. A new file name
    // keeps the two reads apart.
    HeldReads again({"other.txt"});
    scene->dialog->Open();
    scene->name->setText("other.txt");
    QVERIFY(QTest::qWaitFor([&] { return again.Entered("other.txt"); }, 3000));
    // The worker is still held at this point, so its result will come back to a dialog that no
    // longer exists.
    delete scene->dialog;
    QCoreApplication::processEvents();
    again.Release();
    // The worker ends first, then the events are processed, so that anything it posted for the
    // deleted dialog is delivered inside this test.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QVERIFY(!reads.GaveUp() && !again.GaveUp());
  }

  // The choice as it stands, OK pressed or not: none until a file is named,
  // then the named file as read with the component, unit and scale shown.
  void currentChoiceIsWhatTheDialogShows() {
    Scene scene;
    scene.dialog->Open();
    QVERIFY(!scene.dialog->CurrentChoice());
    QTest::keyClicks(scene.name, "wave.txt");
    auto* scale = scene.dialog->findChild<QLineEdit*>("txtScale");
    scale->setText("2");
    // The typed name and the new scale may each start a read. The choice is looked at when the
    // last of them is done.
    QVERIFY(scene.Settled());
    const std::optional<sway::ChosenRecord> choice = scene.dialog->CurrentChoice();
    QVERIFY(choice && choice->record.ok());
    QCOMPARE(choice->record.path, sway::JoinPath(scene.root.toStdString(), "wave.txt"));
    QCOMPARE(choice->options.scale, 2.0);
    QCOMPARE(choice->record.accelerations.size(), std::size_t{1000});
    QCOMPARE(choice->record.accelerations[0], -6.0);  // wave.txt's first acceleration is -3
    // Asking for the choice accepts nothing: the boxes stay and no message appears.
    QVERIFY(scene.BoxesUntouched());
    QVERIFY(scene.messages.shown.isEmpty());
  }

  // Built with a taker, OK hands it the record and writes no box: the taker
  // answers the texts, and the message says the duration it answered.
  void okHandsTheRecordToItsTaker() {
    Scene scene;
    std::vector<sway::GroundRecord> taken;
    // A second dialog over the same main window, built with a function in place of the two boxes.
    // The Scene's own dialog stays unopened.
    WaveSelectDialog dialog(kTwoMass, &scene.main,
                            [&](sway::GroundRecord record, const sway::RecordOptions&, bool, sway::RecordBoxTexts& boxes) {
                              taken.push_back(std::move(record));
                              // Unlike the 0.01 and 10 that wave.txt would give, so the message
                              // can be traced to this answer.
                              boxes = {"0.5", "7"};
                              return sway::Outcome::Success();
                            });
    dialog.Open();
    QTest::keyClicks(dialog.findChild<QLineEdit*>("txtFileName"), "wave.txt");
    dialog.findChild<QPushButton*>(kTwoMass.okButtonName)->click();
    // Waits for this dialog to close, since Settled() watches the Scene's own.
    QVERIFY(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 10000));
    QCOMPARE(taken.size(), std::size_t{1});
    QCOMPARE(taken[0].accelerations.size(), std::size_t{1000});
    QVERIFY(scene.BoxesUntouched());
    QCOMPARE(scene.messages.shown.size(), 1);
    QVERIFY(scene.messages.shown[0].text.startsWith("解析時間を 7 秒に設定しました。"));
  }

 private:
  QString startFolder_;
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(WaveSelectDialogTest)
#include "wave_select_dialog_test.moc"
