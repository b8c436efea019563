// Drive, folder and file lists with which the dialogs choose a folder and a file.
#pragma once

#include <QComboBox>
#include <QHash>
#include <QList>
#include <QListWidget>
#include <QString>
#include <functional>
#include <string>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sway::gui {

// One browsable volume: its mount point and what the drive list shows for it.
struct DriveEntry {
  QString rootPath;
  QString label;
};

// The file-system root and the mounted volumes a user can browse, without
// the kernel's pseudo file systems and the system's private mounts. The home
// folder's volume comes first when it is not the root, then the root.
QList<DriveEntry> BrowsableDrives();

// How reading a folder went: fine; the drive or folder is gone, not ready or
// not readable (what a user can put right); or anything else.
enum class FolderAccess { Ok, NotAvailable, Unexpected };

// The folder that a path names, written the way the lists show it: absolute,
// without "." or "..", and without a trailing separator except at the root.
QString NormalFolder(const QString& path);

// Drive1: the volumes, with the one holding the program's current folder chosen.
// Remembers the folder last shown on each drive, which is where going back
// to that drive leads.
class DriveList : public QComboBox {
  Q_OBJECT

 public:
  explicit DriveList(QWidget* parent = nullptr);

  // Replaces the volumes without a change signal, choosing the drive of the
  // program's current folder, which becomes the folder that drive leads to.
  void SetDrives(const QList<DriveEntry>& drives);

  QString CurrentDrive() const;  // mount point of the chosen drive

  // The folder to show when the drive at root is chosen: the one last shown there, else the root.
  QString FolderOn(const QString& root) const;

  // The directory list now shows folder: choose its drive (no change signal) and remember it.
  void NoteFolder(const QString& folder);

 signals:
  void driveChanged(const QString& root);

 private:
  int IndexHolding(const QString& folder) const;

  QHash<QString, QString> lastFolder_;
};

// What each Dir1 row holds besides its text: the folder's path and its depth below the root.
inline constexpr int kFolderPathRole = Qt::UserRole;
inline constexpr int kFolderDepthRole = Qt::UserRole + 1;

// Dir1: the path from the root down, one indented row per folder, then the
// current folder's subfolders one step deeper. A double click or Enter on a
// row makes it the current folder.
class DirectoryList : public QListWidget {
  Q_OBJECT

 public:
  explicit DirectoryList(QWidget* parent = nullptr);

  QString Path() const { return path_; }

  // Shows folder and emits pathChanged; if it cannot be read nothing changes.
  FolderAccess SetPath(const QString& folder);

  // Reads the current folder again (another program may have changed it);
  // true when it could, and so emitted pathChanged.
  bool Refresh();

 signals:
  void pathChanged(const QString& path);
  // A row was opened but its folder could not be read; the list is unchanged.
  void openFailed(const QString& folder);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OpenRow(QListWidgetItem* item);

  QString path_;
};

// What a File1 row holds besides its text: the name's bytes, for a name that is not UTF-8.
inline constexpr int kNativeNameRole = Qt::UserRole + 2;

// File1: every file of its folder by name; a click hands over the name. A
// name that is not UTF-8 (a Shift_JIS name from an archive) is listed by its
// CP932 reading.
class FileList : public QListWidget {
  Q_OBJECT

 public:
  explicit FileList(QWidget* parent = nullptr);

  QString Folder() const { return folder_; }
  void SetFolder(const QString& folder);  // an unreadable folder shows no files

  // The file-system name of the listed file shown as shown (its bytes when
  // it is listed by its CP932 reading); otherwise shown itself in UTF-8.
  std::string NativeName(const QString& shown) const;

 signals:
  void fileClicked(const QString& name);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString folder_;
};

// What ends the program after an unexpected drive failure. By default every
// window is hidden and the event loop left; a test installs its own; null
// restores the default.
void SetProgramEndHandler(std::function<void()> handler);

// The controls both file dialogs share, laid out with the name label at top
// left, the name box to its right, the drive list under the label with the
// directory list under it, the file list under the name box, and a row for
// the dialog's buttons at the bottom left with the home folder button at its
// right. The lists start on the folder the window (by its control name) last
// showed when settings are kept, else on the current folder, and are wired: drive →
// directory list → file list → name box; the home button → directory list.
struct FileChooser {
  QLabel* lblFileName = nullptr;
  QLineEdit* txtFileName = nullptr;
  DriveList* Drive1 = nullptr;
  DirectoryList* Dir1 = nullptr;
  FileList* File1 = nullptr;
  QHBoxLayout* buttonRow = nullptr;
  QPushButton* cmdHome = nullptr;  // shows the home folder
};

FileChooser BuildFileChooser(QWidget& window);

// The chooser's captions (and the names read out) in the current language:
// set when it is built, and again by its dialog at a language change.
void SetFileChooserTexts(const FileChooser& chooser);

// What the name box holds when it is a path rather than a name: absolute,
// relative to the folder shown, or from the home folder ("~/"). A folder is
// shown and the box emptied (a folder that cannot be read is reported), and
// true is returned: nothing is left to open. A file in a folder has its
// folder shown and only its name left in the box, and false is returned, as
// for a plain name.
bool EnterTypedFolder(const FileChooser& chooser);

}  // namespace sway::gui
