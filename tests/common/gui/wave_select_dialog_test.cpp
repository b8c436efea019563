// The input wave dialog: choosing a file, reading it, and what the main window is told.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <vector>
#include <sys/stat.h>

#include "common/gui/file_lists.h"
#include "common/gui/record_plot.h"
#include "common/gui/wave_select_dialog.h"
#include "common/ground_record.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "dialog_testing.h"

using namespace sway::gui;
using namespace sway::gui::testing;

namespace {

const WaveDialogConfig kTwoMass{"地震波ファイル選択", "cmdYes", 50001, true};
const WaveDialogConfig kOneMass{"入力波選択", "cmdOK", 70001, false};

// Records the order in which windows are shown and hidden.
class VisibilityLog : public QObject {
 public:
  QStringList events;

  void Watch(QWidget& window, const QString& name) {
    window.installEventFilter(this);
    names_.insert(&window, name);
  }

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
  explicit Scene(const WaveDialogConfig& config = kTwoMass) {
    root = NormalFolder(temp.path());
    QDir::setCurrent(root);
    ready = WriteFile(root + "/wave.txt", WaveText("0.01", 1000));
    txtTs = new QLineEdit("0.02", &main);
    txtTl = new QLineEdit("20", &main);
    main.show();
    dialog = new WaveSelectDialog(config, &main, txtTs, txtTl);
    name = dialog->findChild<QLineEdit*>("txtFileName");
    dir = dialog->findChild<DirectoryList*>("Dir1");
    files = dialog->findChild<FileList*>("File1");
    ok = dialog->findChild<QPushButton*>(config.okButtonName);
  }

  bool BoxesUntouched() const { return txtTs->text() == "0.02" && txtTl->text() == "20"; }
  bool DialogUp() const { return dialog->isVisible() && !main.isVisible(); }

  QTemporaryDir temp;
  QString root;
  bool ready = false;
  MessageLog messages;
  QWidget main;
  QLineEdit* txtTs;
  QLineEdit* txtTl;
  WaveSelectDialog* dialog;
  QLineEdit* name;
  DirectoryList* dir;
  FileList* files;
  QPushButton* ok;
};

}  // namespace

class WaveSelectDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { startFolder_ = QDir::currentPath(); }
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
    QCOMPARE(label->buddy(), scene.name);
    QVERIFY(scene.dialog->findChild<DriveList*>("Drive1"));
    QCOMPARE(scene.dialog->minimumSize(), scene.dialog->maximumSize());
    QVERIFY(!(scene.dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    QCOMPARE(scene.dir->Path(), scene.root);
    QCOMPARE(Texts(*scene.files), QStringList{"wave.txt"});
    const WaveSelection selection = scene.dialog->Selection();
    QCOMPARE(QString::fromStdString(selection.folder), scene.root);
    QVERIFY(selection.name.empty());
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
    QTest::keyClicks(scene.name, "typed.txt");
    QVERIFY(ClickItem(*scene.files, "wave.txt"));
    QCOMPARE(scene.name->text(), QString("wave.txt"));
  }

  void okWithEmptyNameSaysSoAndStaysOpen() {
    Scene scene;
    scene.dialog->Open();
    scene.ok->click();
    QCOMPARE(scene.messages.shown.size(), 1);
    QCOMPARE(scene.messages.shown[0].icon, MessageIcon::Information);
    QCOMPARE(scene.messages.shown[0].title, QString("解析不能"));
    QCOMPARE(scene.messages.shown[0].text, QString("地震波ファイルが選択されていません。"));
    QVERIFY(scene.DialogUp());
    QVERIFY(scene.BoxesUntouched());
    QVERIFY(scene.dialog->Data().Path.empty());

    QTest::keyClicks(scene.name, "wave.txt");
    scene.ok->click();
    QVERIFY(!scene.dialog->isVisible());
    QCOMPARE(scene.txtTl->text(), QString("10"));
  }

  void okWithWaveSetsTimeBoxesThenSpeaksOverMainWindow() {
    Scene scene;
    scene.dialog->Open();
    QStringList seen;
    scene.messages.onShow = [&](const MessageRequest&) {
      seen.append(scene.main.isVisible() && !scene.dialog->isVisible() ? "over main" : "dialog still up");
      seen.append(scene.txtTs->text() + " " + scene.txtTl->text());
    };
    QVERIFY(ClickItem(*scene.files, "wave.txt"));
    scene.ok->click();

    QCOMPARE(scene.txtTs->text(), QString("0.01"));
    QCOMPARE(scene.txtTl->text(), QString("10"));
    QCOMPARE(scene.messages.shown.size(), 2);
    QCOMPARE(scene.messages.shown[0].icon, MessageIcon::Information);
    QCOMPARE(scene.messages.shown[0].title, QString("分割時間変更禁止"));
    QCOMPARE(scene.messages.shown[0].text, QString("分割時間を変更しないで下さい。"));
    QCOMPARE(scene.messages.shown[1].icon, MessageIcon::Information);
    QCOMPARE(scene.messages.shown[1].title, QString("解析時間の設定"));
    QCOMPARE(scene.messages.shown[1].text, QString("解析時間を 10 秒に設定しました。"));
    QCOMPARE(seen, (QStringList{"over main", "0.01 10", "over main", "0.01 10"}));

    const WaveData& data = scene.dialog->Data();
    QCOMPARE(data.Path, sway::JoinPath(scene.root.toStdString(), "wave.txt"));
    QCOMPARE(data.Count, 1001);
    QCOMPARE(data.Values[0], 0.01);
    const WaveSelection selection = scene.dialog->Selection();
    QCOMPARE(QString::fromStdString(selection.folder), scene.root);
    QCOMPARE(selection.name, std::string("wave.txt"));
  }

  void unusableFileIsRefusedAndDialogStaysUsable_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedInText");
    QTest::addRow("not a number") << "text.txt" << "abc";
    QTest::addRow("folder") << "folder" << "folder";
    QTest::addRow("missing") << "nothere.txt" << "nothere.txt";
    QTest::addRow("no numbers") << "empty.txt" << "empty.txt";
    QTest::addRow("more than the count holds") << "long.txt" << "long.txt";
    QTest::addRow("named pipe") << "pipe" << "pipe";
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
    QVERIFY(QDir(scene.root).mkdir("folder"));
    QCOMPARE(mkfifo(QFile::encodeName(scene.root + "/pipe").constData(), 0600), 0);
    QVERIFY(WriteFile(scene.root + "/earlier.txt", "0.005,1,2,3"));
    scene.dialog->Open();
    scene.name->setText("earlier.txt");
    scene.ok->click();
    scene.txtTs->setText("0.02");
    scene.txtTl->setText("20");
    scene.messages.shown.clear();
    scene.dialog->Open();

    scene.name->setText(name);
    scene.ok->click();
    QCOMPARE(scene.messages.shown.size(), 1);
    QCOMPARE(scene.messages.shown[0].icon, MessageIcon::Warning);
    QCOMPARE(scene.messages.shown[0].title, QString("地震波ファイル"));
    QVERIFY2(scene.messages.shown[0].text.contains(expectedInText), qPrintable(scene.messages.shown[0].text));
    QVERIFY(scene.DialogUp());
    QVERIFY(scene.BoxesUntouched());
    const WaveData& data = scene.dialog->Data();
    QCOMPARE(data.Path, sway::JoinPath(scene.root.toStdString(), "earlier.txt"));
    QCOMPARE(data.Count, 4);
    QCOMPARE(data.Values[0], 0.005);
    QCOMPARE(data.Values[3], 3.0);

    QVERIFY(ClickItem(*scene.files, "wave.txt"));
    scene.ok->click();
    QVERIFY(!scene.dialog->isVisible());
    QCOMPARE(scene.txtTl->text(), QString("10"));
  }

  void numbersBeyondTheValueArrayAreRefused_data() {
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("numbers");
    QTest::addColumn<QString>("duration");  // empty: refused
    QTest::addRow("the runs' limit") << 50001 << 32766 << "327.65";
    QTest::addRow("one past the runs' limit") << 50001 << 32767 << "";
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
    QVERIFY(WriteFile(scene.root + "/many.txt", WaveText("0.01", numbers - 1)));
    scene.dialog->Open();
    scene.name->setText("many.txt");
    scene.ok->click();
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
    auto* cboComponent = scene.dialog->findChild<QComboBox*>("cboComponent");
    auto* cboUnit = scene.dialog->findChild<QComboBox*>("cboUnit");
    auto* txtScale = scene.dialog->findChild<QLineEdit*>("txtScale");
    auto* plot = scene.dialog->findChild<RecordPlot*>("pctRecord");
    QVERIFY(cboComponent && cboUnit && txtScale && plot);
    QCOMPARE(scene.dialog->findChild<QLabel*>("lblFormat")->text(), format);
    QCOMPARE(cboUnit->isEnabled(), unitChoosable);
    QCOMPARE(cboComponent->isEnabled(), format == "気象庁 CSV");
    cboComponent->setCurrentIndex(component);
    cboUnit->setCurrentIndex(unit);
    txtScale->setText(scale);

    // The panel shows the record as it will be read, its peak marked where the trace reaches farthest.
    QCOMPARE(scene.dialog->findChild<QLabel*>("lblSamples")->text(), QString("%1 個").arg(values.size()));
    double peak = 0;
    for (const double value : values) peak = std::max(peak, std::fabs(value));
    const QString peakText = scene.dialog->findChild<QLabel*>("lblPeak")->text();
    QVERIFY2(peakText.startsWith(QString::fromStdString(sway::FormatNumber(peak)) + " cm/s²"), qPrintable(peakText));
    const std::optional<QPointF> mark = plot->PeakMark();
    QVERIFY(mark);
    const QImage image = plot->grab().toImage();
    int topmost = image.height();
    int topmostX = -1;
    bool redNearMark = false;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor colour = image.pixelColor(x, y);
        if (colour.blue() > 100 && colour.red() < 60 && colour.green() < 60 && y < topmost) topmost = y, topmostX = x;
        if (colour.red() > 200 && colour.green() < 80 && QLineF(QPointF(x, y), *mark).length() < 7) redNearMark = true;
      }
    }
    QVERIFY(redNearMark);
    QVERIFY2(std::abs(topmostX - mark->x()) < 5, qPrintable(QString("%1 %2").arg(topmostX).arg(mark->x())));

    scene.ok->click();
    QCOMPARE(scene.txtTs->text(), timeStep);
    const WaveData& data = scene.dialog->Data();
    QCOMPARE(data.Count, values.size() + 1);
    for (qsizetype i = 0; i < values.size(); ++i) QCOMPARE(data.Values[static_cast<std::size_t>(i) + 1], values[i]);
    const WaveSelection selection = scene.dialog->Selection();
    QCOMPARE(selection.options.component, static_cast<std::size_t>(component));
    QCOMPARE(static_cast<int>(selection.options.unit), unit);
    QCOMPARE(selection.options.scale, scale.toDouble());
    // The run reads the file again with the same choice and gets the same accelerations.
    const sway::GroundRecord again = sway::ReadGroundRecord(sway::JoinPath(selection.folder, selection.name),
                                                            selection.options);
    QCOMPARE(again.accelerations, std::vector<double>(data.Values.begin() + 1, data.Values.begin() + data.Count));
  }

  void longRecordIsRefusedUnlessCutByChoice() {
    Scene scene;
    QVERIFY(WriteFile(scene.root + "/long.txt", WaveText("0.01", 32766)));
    scene.dialog->Open();
    QVERIFY(ClickItem(*scene.files, "long.txt"));
    auto* notes = scene.dialog->findChild<QLabel*>("lblNotes");
    QVERIFY(notes->text().contains("32766") && notes->text().contains("32765"));
    scene.ok->click();
    QCOMPARE(scene.messages.shown.size(), 1);
    QVERIFY(scene.messages.shown[0].text.contains("32766"));
    QVERIFY(scene.DialogUp());
    QVERIFY(scene.BoxesUntouched());

    scene.messages.shown.clear();
    scene.dialog->findChild<QCheckBox*>("chkCutToFit")->click();
    QVERIFY(notes->text().contains("327.65 秒"));
    scene.ok->click();
    QCOMPARE(scene.messages.shown.size(), 3);
    QCOMPARE(scene.messages.shown[0].title, QString("地震波ファイル"));
    QVERIFY2(scene.messages.shown[0].text.contains("327.65 秒"), qPrintable(scene.messages.shown[0].text));
    QCOMPARE(scene.messages.shown[2].text, QString("解析時間を 327.65 秒に設定しました。"));
    QCOMPARE(scene.txtTl->text(), QString("327.65"));
    QCOMPARE(scene.dialog->Data().Count, 32766);
    QVERIFY(scene.dialog->Selection().cutToFit);
  }

  void nonUtf8NameIsListedAndRead() {
    Scene scene;
    // 地震.txt in CP932.
    const std::string shiftJis = "\x92\x6E\x90\x6B.txt";
    QVERIFY(static_cast<bool>(std::ofstream(scene.root.toStdString() + "/" + shiftJis) << "0.02\n1\n2\n"));
    scene.dialog->Open();
    QVERIFY(ClickItem(*scene.files, "地震.txt"));
    scene.ok->click();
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
    scene.dir->setCurrentItem(ItemNamed(*scene.dir, "sub"));
    auto* target = scene.dialog->findChild<QWidget*>(control);
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key_Return);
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

    WaveSelection selection = scene.dialog->Selection();
    QCOMPARE(selection.folder, (scene.root + "/観測波").toStdString());
    QCOMPARE(selection.name, std::string("波形.txt"));
    scene.ok->click();
    QCOMPARE(scene.txtTs->text(), QString("0.02"));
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
    QCOMPARE(scene.dialog->Data().Count, 0);
    QCOMPARE(scene.dialog->Selection().name, std::string("wave.txt"));

    scene.main.hide();
    scene.dialog->close();  // already hidden: closing on the way out
    QVERIFY(!scene.main.isVisible());
  }

 private:
  QString startFolder_;
};

QTEST_MAIN(WaveSelectDialogTest)
#include "wave_select_dialog_test.moc"
