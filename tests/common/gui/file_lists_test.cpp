// The drive, directory and file lists: their rows, entering folders, drive failures.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/gui/file_lists.h"
#include "common/gui/kept_settings.h"
#include "common/gui/save_select_dialog.h"
#include "common/gui/wave_select_dialog.h"
#include "dialog_testing.h"

using namespace sway::gui;
using namespace sway::gui::testing;

// Exercises the drive, directory and file lists first alone, then wired together by
// BuildFileChooser and inside the wave and save dialogs, against real folders built in temporary
// directories. The choosers take their first folder from the process's current folder, so a test
// sets that before it builds them, and cleanup puts it back. Expected paths pass through
// NormalFolder, the form in which the lists report a folder. Message boxes and the end of the
// program go through replaceable handlers, which lets the drive failures run without a person to
// answer.
class FileListsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { startFolder_ = QDir::currentPath(); }
  void cleanup() {
    // Runs after each test, also one that failed halfway. By then the test's temporary folder has
    // been removed, and the current folder may have been inside it.
    QDir::setCurrent(startFolder_);
    // driveChangeFailure installs a handler that refers to its local counter, which is gone once
    // that test returns.
    SetProgramEndHandler(nullptr);
  }

  void directoryListShowsAncestorsThenSubfolders() {
    QTemporaryDir temp;
    // The hidden folder and the file written next must both stay out of the rows.
    QVERIFY(QDir(temp.path()).mkpath("a/b") && QDir(temp.path()).mkpath("a/c") &&
            QDir(temp.path()).mkpath("a/.hidden"));
    QVERIFY(WriteFile(temp.filePath("a/f.txt"), "1"));
    const QString folder = NormalFolder(temp.filePath("a"));

    DirectoryList list;
    QSignalSpy changed(&list, &DirectoryList::pathChanged);
    // The detour through b/.. must be resolved before the path is stored and announced, and the
    // whole change must give one signal.
    QCOMPARE(list.SetPath(temp.filePath("a/b/..")), FolderAccess::Ok);
    QCOMPARE(list.Path(), folder);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toString(), folder);

    // Splitting drops the empty part before the first slash, so the root is put back by hand:
    // /tmp/x/a gives the rows /, tmp, x, a.
    QStringList ancestors = folder.split('/', Qt::SkipEmptyParts);
    ancestors.prepend("/");
    QCOMPARE(Texts(list), ancestors + QStringList({"b", "c"}));
    for (int row = 0; row < list.count(); ++row) {
      // An ancestor's depth is its row, and the subfolders all sit one level below the open
      // folder. For /tmp/x/a the ancestors have depths 0 to 3, and b and c both have 4.
      const int depth = row < ancestors.size() ? row : static_cast<int>(ancestors.size());
      QCOMPARE(list.item(row)->data(kFolderDepthRole).toInt(), depth);
    }
    QCOMPARE(list.item(0)->data(kFolderPathRole).toString(), QString("/"));
    QCOMPARE(list.item(list.count() - 1)->data(kFolderPathRole).toString(), folder + "/c");
    // The current row is the open folder itself, the last of the ancestors.
    QCOMPARE(list.currentRow(), ancestors.size() - 1);
  }

  void doubleClickOrEnterOpensRow_data() {
    QTest::addColumn<bool>("useEnter");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("expected");  // below the temporary folder
    QTest::addRow("double click on a subfolder") << false << "b" << "a/b";
    QTest::addRow("Enter on a subfolder") << true << "c" << "a/c";
    // The temporary folder's name is known only at run time, so an empty row stands for it and an
    // empty expected path for the folder itself.
    QTest::addRow("double click on an ancestor") << false << "" << "";
  }

  void doubleClickOrEnterOpensRow() {
    QFETCH(bool, useEnter);
    QFETCH(QString, row);
    QFETCH(QString, expected);
    QTemporaryDir temp;
    QVERIFY(QDir(temp.path()).mkpath("a/b") && QDir(temp.path()).mkpath("a/c"));
    const QString root = NormalFolder(temp.path());
    if (row.isEmpty()) row = QDir(root).dirName();

    DirectoryList list;
    QVERIFY(list.SetPath(root + "/a") == FolderAccess::Ok);
    // ClickItem refuses a list that is not visible.
    list.show();
    if (useEnter) {
      list.setCurrentItem(ItemNamed(list, row));
      QTest::keyClick(&list, Qt::Key_Return);
    } else {
      QVERIFY(ClickItem(list, row, true));
    }
    QCOMPARE(list.Path(), expected.isEmpty() ? root : root + "/" + expected);
  }

  void folderThatCannotBeOpenedChangesNothing() {
    QTemporaryDir temp;
    QVERIFY(QDir(temp.path()).mkpath("a/gone"));
    QVERIFY(WriteFile(temp.filePath("a/plain"), "1"));
    const QString folder = NormalFolder(temp.filePath("a"));
    DirectoryList list;
    QVERIFY(list.SetPath(folder) == FolderAccess::Ok);
    const QStringList rows = Texts(list);
    QSignalSpy failed(&list, &DirectoryList::openFailed);
    QSignalSpy changed(&list, &DirectoryList::pathChanged);
    list.show();

    // Removed after the rows were read, so the list still offers a folder that no longer exists.
    QVERIFY(QDir(folder).rmdir("gone"));
    QVERIFY(ClickItem(list, "gone", true));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), folder + "/gone");
    // A direct call reports the failure by its return value; a plain file counts as not available
    // just as a missing folder does.
    QCOMPARE(list.SetPath(folder + "/missing"), FolderAccess::NotAvailable);
    QCOMPARE(list.SetPath(folder + "/plain"), FolderAccess::NotAvailable);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(list.Path(), folder);
    // The rows are not read again after a failure, so even the vanished folder keeps its row.
    QCOMPARE(Texts(list), rows);
  }

  void fileListShowsFilesByNameInFull() {
    QTemporaryDir temp;
    for (const char* name : {"b.txt", "Z.txt", "a.csv", "A.csv", "地震波_東西方向の観測記録.txt", ".hidden"})
      QVERIFY(WriteFile(temp.filePath(QString::fromUtf8(name)), "1"));
    QVERIFY(QDir(temp.path()).mkdir("folder"));

    FileList list;
    list.SetFolder(temp.path());
    // Names sort without regard to case, which puts Z.txt after b.txt; where they differ in case
    // alone, the capital comes first.
    QCOMPARE(Texts(list), (QStringList{"A.csv", "a.csv", "b.txt", "Z.txt", "地震波_東西方向の観測記録.txt"}));
    list.SetFolder(temp.filePath("missing"));
    // A folder that cannot be read empties the list rather than leave the former folder's files in
    // it.
    QCOMPARE(list.count(), 0);
  }

  void nonUtf8FileNamesAreListedByTheirCp932Reading() {
    QTemporaryDir temp;
    // 地震.txt in CP932, as unpacked from an archive made on a Japanese system; a folder so named stays out.
    const QByteArray shiftJis("\x92\x6E\x90\x6B.txt");
    const std::string folder = QFile::encodeName(temp.path()).toStdString();
    // Written through the standard library, which passes the bytes on unchanged; 0x92 cannot begin
    // a UTF-8 character, so a QString path would not yield this name.
    QVERIFY(static_cast<bool>(std::ofstream(folder + "/" + shiftJis.toStdString()) << "1"));
    QVERIFY(std::filesystem::create_directory(folder + "/\x92\x6E"));
    QVERIFY(WriteFile(temp.filePath("b.txt"), "1"));

    FileList list;
    list.SetFolder(temp.path());
    QCOMPARE(Texts(list), (QStringList{"b.txt", "地震.txt"}));
    // The shown text encoded as UTF-8 names no file in the folder, so opening the file needs the
    // bytes it has on disk.
    QCOMPARE(list.NativeName("地震.txt"), shiftJis.toStdString());
    QCOMPARE(list.NativeName("b.txt"), std::string("b.txt"));
  }

  void homeButtonShowsTheHomeFolder_data() {
    QTest::addColumn<bool>("waveDialog");
    QTest::addRow("wave dialog") << true;
    QTest::addRow("save dialog") << false;
  }

  void homeButtonShowsTheHomeFolder() {
    QFETCH(bool, waveDialog);
    QTemporaryDir temp;
    QVERIFY(QDir(temp.path()).mkpath("home/user") && QDir(temp.path()).mkpath("work"));
    QVERIFY(WriteFile(temp.filePath("home/user/record.csv"), "0.01,1"));
    const QByteArray home = qgetenv("HOME");
    // The home folder is taken from this variable. It differs from the current folder set next, so
    // the click has a change to show.
    qputenv("HOME", QFile::encodeName(temp.filePath("home/user")));
    QDir::setCurrent(temp.filePath("work"));
    QWidget main;
    std::unique_ptr<QWidget> dialog;
    if (waveDialog) {
      dialog = std::make_unique<WaveSelectDialog>(WaveDialogConfig{"地震波ファイル選択", "cmdYes", 50001, true}, &main,
                                                  nullptr, nullptr);
    } else {
      dialog = std::make_unique<SaveSelectDialog>(SaveDialogConfig{"cmdYes", "cmdNo", true}, &main);
    }
    auto* cmdHome = dialog->findChild<QPushButton*>("cmdHome");
    auto* dir = dialog->findChild<DirectoryList*>("Dir1");
    QVERIFY(cmdHome && dir);
    QCOMPARE(cmdHome->text(), QString("ホームフォルダ(&H)"));
    QCOMPARE(dir->Path(), NormalFolder(temp.filePath("work")));
    cmdHome->click();
    // Put back ahead of the last two comparisons, as either would leave the test on failure.
    qputenv("HOME", home);
    QCOMPARE(dir->Path(), NormalFolder(temp.filePath("home/user")));
    QCOMPARE(Texts(*dialog->findChild<FileList*>("File1")), QStringList{"record.csv"});
  }

  // Each dialog opens next session on the folder it last showed, while that folder exists.
  void dialogsOpenOnTheFolderLastShown_data() { homeButtonShowsTheHomeFolder_data(); }

  void dialogsOpenOnTheFolderLastShown() {
    QFETCH(bool, waveDialog);
    QTemporaryDir temp, settings;
    QVERIFY(QDir(temp.path()).mkpath("work") && QDir(temp.path()).mkpath("records"));
    QDir::setCurrent(temp.filePath("work"));
    // Sends the settings to a temporary folder, so that the user's own are neither read nor
    // changed. It has to come before any QSettings object is made, since existing ones keep their
    // path.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    KeepSettingsBetweenSessions(true);
    QWidget main;
    // The return type is spelled out because the two branches make pointers to different classes.
    const auto open = [&]() -> std::unique_ptr<QWidget> {
      if (waveDialog)
        return std::make_unique<WaveSelectDialog>(WaveDialogConfig{"地震波ファイル選択", "cmdYes", 50001, true},
                                                  &main, nullptr, nullptr);
      return std::make_unique<SaveSelectDialog>(SaveDialogConfig{"cmdYes", "cmdNo", true}, &main);
    };
    const auto shown = [](QWidget& dialog) { return dialog.findChild<DirectoryList*>("Dir1")->Path(); };
    {
      // The dialog is destroyed at the end of this block, which closes the first session before
      // the next one opens.
      auto first = open();
      QCOMPARE(shown(*first), NormalFolder(temp.filePath("work")));
      QCOMPARE(first->findChild<DirectoryList*>("Dir1")->SetPath(temp.filePath("records")), FolderAccess::Ok);
    }
    QCOMPARE(shown(*open()), NormalFolder(temp.filePath("records")));
    QVERIFY(QDir(temp.filePath("records")).removeRecursively());
    // The remembered folder is gone, so the dialog falls back to the current folder.
    QCOMPARE(shown(*open()), NormalFolder(temp.filePath("work")));
    KeepSettingsBetweenSessions(false);
  }

  void driveChangeFailure_data() {
    QTest::addColumn<QString>("drive");  // below the temporary folder
    QTest::addColumn<bool>("unexpected");
    QTest::addRow("missing mount") << "gone" << false;
    QTest::addRow("file in place of a mount") << "plain" << false;
    QTest::addRow("symbolic link loop") << "loop" << true;
  }

  void driveChangeFailure() {
    QFETCH(QString, drive);
    QFETCH(bool, unexpected);
    QTemporaryDir temp;
    const QString root = NormalFolder(temp.path());
    QVERIFY(QDir(root).mkpath("start/sub"));
    QVERIFY(WriteFile(root + "/start/wave.txt", "1"));
    QVERIFY(WriteFile(root + "/plain", "1"));
    // A link to itself exists but can never be resolved, which is a different error from a missing
    // folder and takes the unexpected branch.
    QVERIFY(QFile::link(root + "/loop", root + "/loop"));
    QVERIFY(QDir::setCurrent(root + "/start"));
    int ended = 0;
    SetProgramEndHandler([&] { ++ended; });
    // Answers the box at once; a real one would wait for a click.
    MessageLog messages;

    QWidget window;
    const FileChooser chooser = BuildFileChooser(window);
    QCOMPARE(chooser.Dir1->Path(), root + "/start");
    QCOMPARE(Texts(*chooser.File1), QStringList{"wave.txt"});
    chooser.Drive1->SetDrives({{root, "temp"}, {root + "/" + drive, "bad"}});
    // The first drive holds the current folder, so it is already selected and the next line is a
    // real change.
    QCOMPARE(chooser.Drive1->currentIndex(), 0);
    chooser.Drive1->setCurrentIndex(1);

    QCOMPARE(messages.shown.size(), 1);
    const MessageRequest& shown = messages.shown.first();
    if (unexpected) {
      QCOMPARE(shown.icon, MessageIcon::Error);
      QCOMPARE(shown.title, QString("強制終了"));
      QCOMPARE(shown.text, QString("予期しないエラーが発生しました。強制終了します。"));
    } else {
      QCOMPARE(shown.icon, MessageIcon::Warning);
      QCOMPARE(shown.title, QString("フロッピー未搬入"));
      QCOMPARE(shown.text, QString("フロッピーディスクをセットして下さい。"));
    }
    // An absent drive only warns; the unexpected error also asks, once, for the program to end.
    QCOMPARE(ended, unexpected ? 1 : 0);
    // The drive box stays on the drive that failed, while the directory and file lists keep the
    // last good folder.
    QCOMPARE(chooser.Drive1->currentIndex(), 1);
    QCOMPARE(chooser.Dir1->Path(), root + "/start");
    QCOMPARE(chooser.File1->Folder(), root + "/start");
    QCOMPARE(Texts(*chooser.File1), QStringList{"wave.txt"});
  }

  void driveChangeGoesToFolderLastShownThere() {
    QTemporaryDir temp;
    const QString root = NormalFolder(temp.path());
    QVERIFY(QDir(root).mkpath("d1/sub") && QDir(root).mkpath("d2"));
    QVERIFY(QDir::setCurrent(root + "/d1/sub"));
    MessageLog messages;
    QWidget window;
    const FileChooser chooser = BuildFileChooser(window);
    chooser.Drive1->SetDrives({{root + "/d1", "d1"}, {root + "/d2", "d2"}});
    chooser.Dir1->SetPath(root + "/d1/sub");

    chooser.Drive1->setCurrentIndex(1);
    // Nothing has been shown on d2 yet, so its root opens.
    QCOMPARE(chooser.Dir1->Path(), root + "/d2");
    chooser.Drive1->setCurrentIndex(0);
    QCOMPARE(chooser.Dir1->Path(), root + "/d1/sub");

    chooser.Drive1->setCurrentIndex(1);
    // Removed while d2 is shown, so the folder remembered for d1 has gone stale by the time the
    // user returns.
    QVERIFY(QDir(root).rmdir("d1/sub"));
    chooser.Drive1->setCurrentIndex(0);
    // The drive's own root takes the place of the lost folder, and without a message.
    QCOMPARE(chooser.Dir1->Path(), root + "/d1");
    QVERIFY(messages.shown.isEmpty());
  }

  void driveListFollowsTheShownFolder() {
    QTemporaryDir temp;
    const QString root = NormalFolder(temp.path());
    QVERIFY(QDir(root).mkpath("x"));
    QVERIFY(QDir::setCurrent(root + "/x"));
    DriveList drives;
    QSignalSpy changed(&drives, &DriveList::driveChanged);
    drives.SetDrives({{"/", "/"}, {root, "temp"}});
    // The current folder lies below both roots; the longer, more specific one wins over /.
    QCOMPARE(drives.CurrentDrive(), root);
    drives.NoteFolder(QDir::rootPath() + "usr");
    QCOMPARE(drives.CurrentDrive(), QString("/"));
    // Each drive keeps its own last folder, so noting one on / leaves the other's as it was.
    QCOMPARE(drives.FolderOn(root), root + "/x");
    QCOMPARE(drives.FolderOn("/"), QDir::rootPath() + "usr");
    // Following a folder moves the selection silently; the signal is kept for a change of drive.
    QCOMPARE(changed.count(), 0);
  }

  void browsableDrivesHoldRootAndNoSystemMounts() {
    const QList<DriveEntry> drives = BrowsableDrives();
    QVERIFY(!drives.isEmpty());
    QStringList roots;
    for (const DriveEntry& drive : drives) {
      QVERIFY2(QFileInfo(drive.rootPath).isDir(), qPrintable(drive.rootPath));
      for (const char* system : {"/proc", "/sys", "/dev"}) {
        // The slash is added before the prefix test so that a mount such as /devices is not
        // mistaken for one below /dev.
        QVERIFY2(drive.rootPath != system && !drive.rootPath.startsWith(QString(system) + "/"),
                 qPrintable(drive.rootPath));
      }
      QVERIFY(!roots.contains(drive.rootPath));
      roots.append(drive.rootPath);
    }
    QVERIFY(roots.contains(QDir::rootPath()));
    const QString home = NormalFolder(QStorageInfo(QDir::homePath()).rootPath());
    // The drive that holds the home folder leads the list, but it may be absent from it, so the
    // order is checked only when it is there.
    if (roots.contains(home)) QCOMPARE(roots.first(), home);
  }

 private:
  QString startFolder_;
};

QTEST_MAIN(FileListsTest)
#include "file_lists_test.moc"
