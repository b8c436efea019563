// The save destination dialog: keeping, discarding and closing, and the base path.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "common/gui/file_lists.h"
#include "common/gui/save_select_dialog.h"
#include "dialog_testing.h"

using namespace sway::gui;
using namespace sway::gui::testing;

namespace {

// Drives a SaveDestination and the SaveSelectDialog it owns over a plain main window, checking
// which window is up, what the dialog remembers and which base path it gives. Each test builds a
// Scene, works the dialog's controls and then asks Scene::Dialog() again: the same object means
// the choice was kept, another object means it was discarded. Scene moves the process's current
// folder to a temporary one, so the folder noted at the start is put back after each test.
const SaveDialogConfig kTwoMass{"cmdYes", "cmdNo", true};
const SaveDialogConfig kOneMass{"Command1", "Command2", false};

// A temporary current folder with an earlier result file and a subfolder,
// a stand-in main window, and the destination it owns.
struct Scene {
  // The destination is built before this body changes the current folder, yet the tests expect the
  // dialog to start on root. They count on the dialog taking its folder no earlier than the
  // Dialog() calls made afterwards.
  explicit Scene(const SaveDialogConfig& chosen = kTwoMass) : config(chosen), destination(chosen, &main) {
    root = NormalFolder(temp.path());
    QDir::setCurrent(root);
    // The subfolder is made once the write has succeeded, so ready means that both are in place.
    ready = WriteFile(root + "/old(建物パラメータ).csv", "1") && QDir(root).mkdir("sub");
    main.show();
  }

  SaveSelectDialog& Dialog() { return destination.Dialog(); }
  template <typename T>
  T* Find(const QString& name) {
    // Looks in the dialog of the moment, so after a discard it finds the new dialog's child. Null
    // when no child has that type and name.
    return Dialog().findChild<T*>(name);
  }
  QPushButton* SelectButton() { return Find<QPushButton>(config.selectButtonName); }
  QPushButton* DiscardButton() { return Find<QPushButton>(config.discardButtonName); }
  bool MainBack() { return main.isVisible() && !Dialog().isVisible(); }

  SaveDialogConfig config;
  QTemporaryDir temp;
  QString root;
  bool ready = false;
  MessageLog messages;
  // Declared before destination, which is given its address: main is built first and destroyed
  // after it.
  QWidget main;
  SaveDestination destination;
};

}  // namespace

class SaveSelectDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { startFolder_ = QDir::currentPath(); }
  // Runs after each test and data row, when the row's Scene has already removed the folder that
  // was current.
  void cleanup() { QDir::setCurrent(startFolder_); }

  void opensInPlaceOfMainWindowWithItsButtons_data() {
    QTest::addColumn<bool>("twoMass");
    QTest::addColumn<bool>("hidesMainFirst");
    QTest::addRow("two-mass") << true << true;
    QTest::addRow("one-mass") << false << false;
  }

  void opensInPlaceOfMainWindowWithItsButtons() {
    QFETCH(bool, twoMass);
    QFETCH(bool, hidesMainFirst);
    Scene scene(twoMass ? kTwoMass : kOneMass);
    QVERIFY(scene.ready);
    bool mainHiddenWhenShown = false;
    // Sees the dialog's Show event before the dialog does and notes whether main is hidden by
    // then. Returning false passes the event on.
    struct ShowWatch : QObject {
      QWidget* main = nullptr;
      bool* mainHidden = nullptr;
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) *mainHidden = !main->isVisible();
        return false;
      }
    } watch;
    watch.main = &scene.main;
    watch.mainHidden = &mainHiddenWhenShown;
    scene.Dialog().installEventFilter(&watch);
    scene.destination.Open();
    QCOMPARE(mainHiddenWhenShown, hidesMainFirst);
    // Needed beside the comparison above: had no Show event come, the flag would still be false
    // and the one-mass row would match.
    QVERIFY(scene.Dialog().isVisible() && !scene.main.isVisible());

    QCOMPARE(scene.Dialog().windowTitle(), QString("保存先選択"));
    QPushButton* select = scene.SelectButton();
    QPushButton* discard = scene.DiscardButton();
    QVERIFY(select && discard);
    QCOMPARE(select->text(), QString("選択する(&Y)"));
    QCOMPARE(discard->text(), QString("選択しない(&N)"));
    QVERIFY(select->isDefault() && !discard->isDefault());
    QCOMPARE(select->y(), discard->y());
    QVERIFY(select->x() < discard->x());
    QVERIFY(select->x() < scene.Dialog().width() / 2);
    QCOMPARE(scene.Find<QLabel>("lblFileName")->text(), QString("ファイル名(&N)："));
    QCOMPARE(scene.Find<DirectoryList>("Dir1")->Path(), scene.root);
    QVERIFY(scene.Dialog().FileName().isEmpty());
  }

  void selectKeepsFolderAndWholeClickedName() {
    Scene scene;
    scene.destination.Open();
    SaveSelectDialog* dialog = &scene.Dialog();
    QVERIFY(ClickItem(*scene.Find<FileList>("File1"), "old(建物パラメータ).csv"));
    scene.SelectButton()->click();

    QVERIFY(scene.MainBack());
    // The same address shows that selecting hid the dialog without replacing it.
    QCOMPARE(&scene.Dialog(), dialog);
    QCOMPARE(scene.Dialog().FileName(), QString("old(建物パラメータ).csv"));
    QCOMPARE(QString::fromStdString(scene.Dialog().SaveBasePath()), scene.root + "/old(建物パラメータ).csv");
    scene.destination.Open();
    QCOMPARE(scene.Dialog().FileName(), QString("old(建物パラメータ).csv"));
  }

  void discardForgetsFolderAndName_data() {
    QTest::addColumn<bool>("byButton");
    QTest::addRow("discard button") << true;
    QTest::addRow("after a save") << false;
  }

  void discardForgetsFolderAndName() {
    QFETCH(bool, byButton);
    Scene scene;
    scene.destination.Open();
    // Turns null when the dialog is deleted, so it can still be asked after the destination has
    // let go of it.
    QPointer<SaveSelectDialog> old = &scene.Dialog();
    // Leaves root, so that finding root again below shows a fresh dialog and not just an emptied
    // name box.
    QVERIFY(ClickItem(*scene.Find<DirectoryList>("Dir1"), "sub", true));
    scene.Find<QLineEdit>("txtFileName")->setText("test");
    if (byButton) {
      scene.DiscardButton()->click();
      QVERIFY(scene.main.isVisible());
    } else {
      scene.SelectButton()->click();
      scene.destination.Discard();
    }
    QVERIFY(!old->isVisible());
    // The old dialog is still alive here, so a new one cannot have been given its address.
    QVERIFY(&scene.Dialog() != old.data());
    QVERIFY(scene.Dialog().FileName().isEmpty());
    QCOMPARE(scene.Find<DirectoryList>("Dir1")->Path(), scene.root);
    QCOMPARE(QString::fromStdString(scene.Dialog().SaveBasePath()), scene.root + "/");
    // The deletion waits for the event loop, which this test does not return to, so it is carried
    // out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old.isNull());
  }

  void frameCloseKeepsChoiceLikeSelect() {
    Scene scene;
    scene.destination.Open();
    SaveSelectDialog* dialog = &scene.Dialog();
    scene.Find<QLineEdit>("txtFileName")->setText("test");
    QVERIFY(dialog->close());
    QVERIFY(scene.MainBack());
    QCOMPARE(&scene.Dialog(), dialog);
    QCOMPARE(scene.Dialog().FileName(), QString("test"));
  }

  void enterPressesFocusedOrDefaultButton_data() {
    QTest::addColumn<bool>("onDiscardButton");
    QTest::addRow("in the name box: select") << false;
    QTest::addRow("on the discard button: discard") << true;
  }

  void enterPressesFocusedOrDefaultButton() {
    QFETCH(bool, onDiscardButton);
    Scene scene;
    scene.destination.Open();
    SaveSelectDialog* dialog = &scene.Dialog();
    auto* name = scene.Find<QLineEdit>("txtFileName");
    name->setText("test");
    // The key goes to the named widget itself. The cast gives both branches one pointer type.
    QTest::keyClick(onDiscardButton ? static_cast<QWidget*>(scene.DiscardButton()) : name, Qt::Key_Return);
    QVERIFY(scene.main.isVisible());
    QCOMPARE(&scene.Dialog() == dialog, !onDiscardButton);
    QCOMPARE(scene.Dialog().FileName(), onDiscardButton ? QString() : QString("test"));
  }

  void basePathHasOneSeparator_data() {
    QTest::addColumn<bool>("atRoot");
    QTest::addRow("file-system root") << true;
    QTest::addRow("a folder") << false;
  }

  void basePathHasOneSeparator() {
    QFETCH(bool, atRoot);
    Scene scene;
    if (atRoot) QCOMPARE(scene.Find<DirectoryList>("Dir1")->SetPath(QDir::rootPath()), FolderAccess::Ok);
    scene.Find<QLineEdit>("txtFileName")->setText("test");
    // The root already ends in a separator, so "/" and "test" give "/test", while a folder such as
    // "/tmp/x" needs one added: "/tmp/x/test".
    QCOMPARE(QString::fromStdString(scene.Dialog().SaveBasePath()),
             atRoot ? QDir::rootPath() + "test" : scene.root + "/test");
  }

  void consultedBeforeOpeningIsFreshAndHidden() {
    Scene scene;
    // Open() has not been called: asking for the dialog must build it without showing it or hiding
    // main.
    QVERIFY(scene.Dialog().FileName().isEmpty());
    QVERIFY(!scene.Dialog().isVisible());
    QVERIFY(scene.main.isVisible());
  }

 private:
  QString startFolder_;
};

QTEST_MAIN(SaveSelectDialogTest)
#include "save_select_dialog_test.moc"
