// The input wave dialog: choosing a file, reading it, and what the main window is told.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>

#include "common/gui/file_lists.h"
#include "common/gui/wave_select_dialog.h"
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
    QTest::addRow("the count's limit") << 50001 << 32767 << "327.66";
    QTest::addRow("one past the count's limit") << 50001 << 32768 << "";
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
