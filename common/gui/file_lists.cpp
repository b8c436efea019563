/*
 * Lists drives, folders and files and links the three lists into a file picker. Choosing a drive
 * emits driveChanged, which leads to DirectoryList::SetPath; a successful SetPath emits
 * pathChanged, and that fills the file list, moves the drive box to match and keeps the folder for
 * next time. DriveList blocks its own signals while it follows, so the circle ends there.
 * ReadFolder supplies the contents and tells failures the user can put right from unexpected ones,
 * which end the program when met in a drive change. File names that are not valid UTF-8 keep their
 * bytes beside the shown text.
 */
#include "common/gui/file_lists.h"

#include "common/gui/kept_settings.h"

#include <QCoreApplication>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStringList>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "common/gui/message_box.h"
#include "common/gui/zoom.h"
#include "common/text/readable_text.h"

namespace sway::gui {
namespace {

namespace fs = std::filesystem;

constexpr int kPathRole = kFolderPathRole;
constexpr int kDepthRole = kFolderDepthRole;
constexpr int kIndentPixels = 12;

// Compares without case first and uses case only to break ties: A comes before b, while ABC and
// abc still have a fixed order, ABC first.
bool NameBefore(const QString& a, const QString& b) {
  const int folded = QString::compare(a, b, Qt::CaseInsensitive);
  return folded != 0 ? folded < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

// Errors a user can put right by inserting a disk, mounting a volume or
// asking for access; everything else is beyond what the dialogs expect.
FolderAccess Classify(const std::error_code& error) {
  switch (error.value()) {
    case ENOENT:
    case ENOTDIR:
    case EACCES:
    case EPERM:
    case ENODEV:
    case ENXIO:
    case EIO:
    case ENOTCONN:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
#ifdef ESTALE
    case ESTALE:
#endif
#ifdef EHOSTDOWN
    case EHOSTDOWN:
#endif
      return FolderAccess::NotAvailable;
    default:
      return FolderAccess::Unexpected;
  }
}

// A file as the list shows it, and its name's bytes where the text would not give them back.
struct ListedFile {
  QString shown;
  // Empty when shown encodes back to the same bytes; FileList::SetFolder stores it on the row only
  // when it is filled.
  QByteArray native;
};

struct FolderContents {
  QStringList folders;
  QList<ListedFile> files;
};

bool Hidden(const std::string& raw) { return raw.empty() || raw.front() == '.'; }

// Whether a name survives the round trip through text (a name that is not
// UTF-8, such as a Shift_JIS one from an archive, does not).
bool RoundTrips(const std::string& raw, QString& text) {
  text = QFile::decodeName(QByteArray::fromStdString(raw));
  return QFile::encodeName(text).toStdString() == raw;
}

// Collects into a local result and hands it over only on success, so a folder that fails halfway
// leaves contents as it was.
FolderAccess ReadFolder(const QString& folder, FolderContents& contents) {
  const fs::path native(QFile::encodeName(folder).toStdString());
  std::error_code error;
  fs::directory_iterator entry(native, fs::directory_options::none, error);
  FolderContents found;
  // The error-code forms are used so that a failed open or step ends the loop and is classified
  // below instead of throwing.
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    const std::string raw = entry->path().filename().native();
    if (Hidden(raw)) continue;
    QString name;
    const bool roundTrips = RoundTrips(raw, name);
    std::error_code typeError;
    // Both type tests follow symbolic links, so a link to a folder is listed as a folder. An entry
    // that matches neither, such as a dangling link, a socket or one whose type cannot be read, is
    // left out.
    if (entry->is_directory(typeError)) {
      // A folder name that does not survive as text is dropped, because folders are carried on as
      // QString paths, which would no longer lead to it.
      if (roundTrips) found.folders.append(name);
    } else if (entry->is_regular_file(typeError)) {
      // A name that is not UTF-8 is shown by its CP932 reading and opened by its bytes.
      if (roundTrips) {
        found.files.append({name, {}});
      } else {
        found.files.append({QString::fromStdString(ReadableText(raw)), QByteArray::fromStdString(raw)});
      }
    }
  }
  if (error) return Classify(error);
  std::sort(found.folders.begin(), found.folders.end(), NameBefore);
  std::sort(found.files.begin(), found.files.end(),
            [](const ListedFile& a, const ListedFile& b) { return NameBefore(a.shown, b.shown); });
  contents = std::move(found);
  return FolderAccess::Ok;
}

QString Child(const QString& folder, const QString& name) {
  // A folder that already ends in a slash gets no second one: / and home give /home.
  return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

bool Holds(const QString& root, const QString& folder) {
  if (folder == root) return true;
  // The slash keeps whole names apart: /media/a holds /media/a/x but not /media/ab. The root /
  // stays / and so holds every absolute path.
  const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
  return folder.startsWith(prefix);
}

bool IsPseudoFileSystem(const QByteArray& type) {
  static const QList<QByteArray> kPseudo = {
      "proc",     "sysfs",      "devtmpfs", "devpts",    "cgroup",   "cgroup2",  "securityfs",
      "debugfs",  "tracefs",    "pstore",   "bpf",       "mqueue",   "hugetlbfs", "configfs",
      "fusectl",  "autofs",     "binfmt_misc", "efivarfs", "nsfs",   "rpc_pipefs", "selinuxfs",
      "overlay",  "squashfs",   "ramfs"};
  return kPseudo.contains(type);
}

// Mount points under these belong to the system, not to the user's files.
bool IsSystemMount(const QString& root, const QByteArray& type) {
  // Must come before the loop, as /run in the list below would otherwise claim these disks.
  if (root.startsWith(QLatin1String("/run/media/"))) return false;  // removable disks
  static const QStringList kPrivate = {QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev"),
                                       QStringLiteral("/run"),  QStringLiteral("/boot"), QStringLiteral("/snap"),
                                       QStringLiteral("/var/lib/docker"), QStringLiteral("/var/snap")};
  for (const QString& place : kPrivate) {
    // Asks whether the system place contains the mount, so a mount deeper under /sys counts as
    // well as /sys itself.
    if (Holds(place, root)) return true;
  }
  // Memory-backed folders are the system's scratch space; /tmp is the one a user may look into.
  return type == "tmpfs" && root != QLatin1String("/tmp");
}

QString DriveLabel(const QStorageInfo& volume, const QString& root) {
  const QString name = volume.name();
  // The volume name is added only if it says more than the path: /media/usb named DATA becomes
  // /media/usb [DATA].
  return name.isEmpty() || name == root ? root : root + QStringLiteral(" [") + name + QLatin1Char(']');
}

// Indents each directory row by its depth, keeping the row's text the bare folder name.
class IndentDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem shifted(option);
    shifted.rect.adjust(Indent(index), 0, 0, 0);
    QStyledItemDelegate::paint(painter, shifted, index);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Grows by the same indent as the painting, 36 pixels at depth 3, or the horizontal scroll bar
    // would stop short of the ends of deep rows.
    size.rwidth() += Indent(index);
    return size;
  }

 private:
  static int Indent(const QModelIndex& index) { return index.data(kDepthRole).toInt() * kIndentPixels; }
};

std::function<void()>& EndHandler() {
  static std::function<void()> handler;
  return handler;
}

void EndProgram() {
  // A set handler replaces the whole ending, the hiding of windows and the exit code included.
  if (EndHandler()) {
    EndHandler()();
    return;
  }
  // Hiding rather than closing: a close would run the windows' own close
  // handling (questions, showing the main window) on the way out.
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  // exit only asks the event loop to stop; control still returns to the caller.
  QCoreApplication::exit(1);
}

// Ok shows nothing, so the result of SetPath can be passed straight on.
void ShowDriveFailure(QWidget& window, FolderAccess access) {
  if (access == FolderAccess::NotAvailable) {
    ShowMessage(&window, MessageIcon::Warning, QCoreApplication::translate("FileLists", "フロッピー未搬入"),
                QCoreApplication::translate("FileLists", "フロッピーディスクをセットして下さい。"));
  } else if (access == FolderAccess::Unexpected) {
    ShowMessage(&window, MessageIcon::Error, QCoreApplication::translate("FileLists", "強制終了"),
                QCoreApplication::translate("FileLists", "予期しないエラーが発生しました。強制終了します。"));
    EndProgram();
  }
}

// Enter that reached the window untaken presses the default button.

}  // namespace

// The file system root leads the sorted rest, then the volume with the home folder moves to the
// front. With mounts /data and /home, and the home folder on the latter, the order is /home, /,
// /data. If the home volume was filtered out or is the root itself, / stays first.
QList<DriveEntry> BrowsableDrives() {
  QList<DriveEntry> drives;
  QString homeRoot = QStorageInfo(QDir::homePath()).rootPath();
  const QString fileSystemRoot = QDir::rootPath();
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    const QString root = NormalFolder(volume.rootPath());
    // The root is skipped here and prepended below, so it is listed once and without passing the
    // filters, even when it is an overlay.
    if (!volume.isValid() || root == fileSystemRoot) continue;
    if (IsPseudoFileSystem(volume.fileSystemType()) || IsSystemMount(root, volume.fileSystemType())) continue;
    if (!QFileInfo(root).isDir()) continue;  // a single file mounted over another
    if (std::any_of(drives.begin(), drives.end(), [&](const DriveEntry& d) { return d.rootPath == root; }))
      continue;
    drives.append({root, DriveLabel(volume, root)});
  }
  std::sort(drives.begin(), drives.end(),
            [](const DriveEntry& a, const DriveEntry& b) { return NameBefore(a.rootPath, b.rootPath); });
  drives.prepend({fileSystemRoot, fileSystemRoot});
  homeRoot = NormalFolder(homeRoot);
  const auto home = std::find_if(drives.begin(), drives.end(),
                                 [&](const DriveEntry& d) { return d.rootPath == homeRoot; });
  if (home != drives.end() && home != drives.begin()) {
    // Copied before erase, which invalidates the iterator.
    const DriveEntry entry = *home;
    drives.erase(home);
    drives.prepend(entry);
  }
  return drives;
}

// Makes a path absolute against the current directory and removes dots and doubled slashes, so
// that folders can be compared as text. Symbolic links are not resolved.
QString NormalFolder(const QString& path) { return QDir::cleanPath(QDir(path).absolutePath()); }

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
  setObjectName(QStringLiteral("Drive1"));
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) emit driveChanged(itemData(index, kPathRole).toString());
  });
}

void DriveList::SetDrives(const QList<DriveEntry>& drives) {
  // Filling the box would otherwise announce drives nobody chose.
  const QSignalBlocker quiet(this);
  clear();
  // addItem stores the root under Qt::UserRole, so the reads through kPathRole need it to be that
  // role.
  for (const DriveEntry& drive : drives) addItem(drive.label, drive.rootPath);
  const QString folder = NormalFolder(QDir::currentPath());
  const int current = IndexHolding(folder);
  if (current < 0) return;
  setCurrentIndex(current);
  lastFolder_.insert(itemData(current, kPathRole).toString(), folder);
}

QString DriveList::CurrentDrive() const { return currentData(kPathRole).toString(); }

// A drive with no remembered folder answers with its own root.
QString DriveList::FolderOn(const QString& root) const { return lastFolder_.value(root, root); }

void DriveList::NoteFolder(const QString& folder) {
  const int index = IndexHolding(folder);
  if (index < 0) return;
  lastFolder_.insert(itemData(index, kPathRole).toString(), folder);
  // The folder has changed already; a driveChanged from here would make the folder list set its
  // path again.
  const QSignalBlocker quiet(this);
  setCurrentIndex(index);
}

int DriveList::IndexHolding(const QString& folder) const {
  int best = -1;
  qsizetype bestLength = -1;
  for (int i = 0; i < count(); ++i) {
    const QString root = itemData(i, kPathRole).toString();
    // The longest matching root wins, since / holds every folder: with drives / and /home, /home/u
    // belongs to /home. The result stays -1 when no drive holds the folder.
    if (Holds(root, folder) && root.size() > bestLength) {
      best = i;
      bestLength = root.size();
    }
  }
  return best;
}

DirectoryList::DirectoryList(QWidget* parent) : QListWidget(parent) {
  setObjectName(QStringLiteral("Dir1"));
  setItemDelegate(new IndentDelegate(this));
  setTextElideMode(Qt::ElideNone);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(this, &QListWidget::itemDoubleClicked, this, &DirectoryList::OpenRow);
}

FolderAccess DirectoryList::SetPath(const QString& folder) {
  const QString target = NormalFolder(folder);
  FolderContents contents;
  // Reads before changing anything: on failure the old path and rows stay and no signal is sent,
  // so telling the user is up to the caller.
  const FolderAccess access = ReadFolder(target, contents);
  if (access != FolderAccess::Ok) return access;

  path_ = target;
  QStringList ancestors;
  // Walks up until a folder is its own parent. /home/u gives /, /home and /home/u at depths 0, 1
  // and 2, and the folders inside it get depth 3.
  for (QString step = target;;) {
    ancestors.prepend(step);
    const QString parent = QFileInfo(step).path();
    if (parent == step || parent.isEmpty()) break;
    step = parent;
  }
  clear();
  const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
  auto addRow = [this](const QString& text, const QString& path, qsizetype depth, const QIcon& icon) {
    auto* item = new QListWidgetItem(icon, text, this);
    item->setData(kPathRole, path);
    item->setData(kDepthRole, static_cast<int>(depth));
  };
  for (qsizetype depth = 0; depth < ancestors.size(); ++depth) {
    const QString& step = ancestors[depth];
    const QString name = QFileInfo(step).fileName();
    addRow(name.isEmpty() ? step : name, step, depth, openIcon);
  }
  for (const QString& name : contents.folders) addRow(name, Child(target, name), ancestors.size(), closedIcon);
  setCurrentRow(static_cast<int>(ancestors.size() - 1));
  // Sent last, so that receivers find the rows and the path in agreement.
  emit pathChanged(path_);
  return FolderAccess::Ok;
}

// Success also sends pathChanged, so a connected file list is read again. False means that no
// folder has been shown yet or that it cannot be read now, in which case the old rows stay.
bool DirectoryList::Refresh() { return !path_.isEmpty() && SetPath(path_) == FolderAccess::Ok; }

void DirectoryList::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
    OpenRow(currentItem());
    // Taken here, so that Enter opens the folder and does not travel on to the window.
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

void DirectoryList::OpenRow(QListWidgetItem* item) {
  if (!item) return;
  // Copied out first, because SetPath clears the list and deletes this item.
  const QString folder = item->data(kPathRole).toString();
  if (SetPath(folder) != FolderAccess::Ok) emit openFailed(folder);
}

FileList::FileList(QWidget* parent) : QListWidget(parent) {
  setObjectName(QStringLiteral("File1"));
  setTextElideMode(Qt::ElideNone);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { emit fileClicked(item->text()); });
}

void FileList::SetFolder(const QString& folder) {
  folder_ = NormalFolder(folder);
  // Cleared before reading, so an unreadable folder leaves an empty list and not the files of the
  // previous one.
  clear();
  FolderContents contents;
  if (ReadFolder(folder_, contents) != FolderAccess::Ok) return;
  for (const ListedFile& file : contents.files) {
    auto* item = new QListWidgetItem(file.shown, this);
    if (!file.native.isEmpty()) item->setData(kNativeNameRole, file.native);
  }
}

// Different byte names can look the same as text, so the selected row is asked first, then the
// first row with that text and kept bytes. Without such a row the text comes back as its UTF-8
// bytes.
std::string FileList::NativeName(const QString& shown) const {
  const QListWidgetItem* current = currentItem();
  if (current && current->text() == shown && current->data(kNativeNameRole).isValid())
    return current->data(kNativeNameRole).toByteArray().toStdString();
  for (int i = 0; i < count(); ++i) {
    const QListWidgetItem* row = item(i);
    if (row->text() == shown && row->data(kNativeNameRole).isValid())
      return row->data(kNativeNameRole).toByteArray().toStdString();
  }
  return shown.toStdString();
}

void FileList::keyPressEvent(QKeyEvent* event) {
  const QListWidgetItem* before = currentItem();
  QListWidget::keyPressEvent(event);
  // The base class has moved the current row by now; only a real change is announced, so other
  // keys do not overwrite the name box.
  if (currentItem() && currentItem() != before) emit fileClicked(currentItem()->text());
}

// An empty handler brings back the default ending in EndProgram.
void SetProgramEndHandler(std::function<void()> handler) { EndHandler() = std::move(handler); }

void SetFileChooserTexts(const FileChooser& chooser) {
  chooser.lblFileName->setText(QCoreApplication::translate("FileLists", "ファイル名(&N)："));
  chooser.cmdHome->setText(QCoreApplication::translate("FileLists", "ホームフォルダ(&H)"));
  chooser.cmdHome->setAccessibleName(chooser.cmdHome->text());
}

// The window needs its object name before this call, as the name is part of the key for the kept
// folder. The parts become the window's children, and the button row is left empty for the caller
// to fill.
FileChooser BuildFileChooser(QWidget& window) {
  FileChooser parts;
  parts.lblFileName = new QLabel(&window);
  parts.lblFileName->setObjectName(QStringLiteral("lblFileName"));
  parts.lblFileName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  parts.txtFileName = new QLineEdit(&window);
  parts.txtFileName->setObjectName(QStringLiteral("txtFileName"));
  parts.lblFileName->setBuddy(parts.txtFileName);
  parts.Drive1 = new DriveList(&window);
  parts.Dir1 = new DirectoryList(&window);
  parts.File1 = new FileList(&window);

  FixWidthAt(*parts.Drive1, 180);
  FixSizeAt(*parts.Dir1, {180, 160});
  FixWidthAt(*parts.txtFileName, 200);
  FixWidthAt(*parts.File1, 200);

  auto* grid = new QGridLayout(&window);
  grid->addWidget(parts.lblFileName, 0, 0);
  grid->addWidget(parts.txtFileName, 0, 1);
  grid->addWidget(parts.Drive1, 1, 0);
  grid->addWidget(parts.Dir1, 2, 0);
  grid->addWidget(parts.File1, 1, 1, 2, 1);
  parts.buttonRow = new QHBoxLayout;
  grid->addLayout(parts.buttonRow, 3, 0, 1, 2, Qt::AlignLeft);
  // The home folder one click away, at the right of the button row under the file list.
  parts.cmdHome = new QPushButton(&window);
  parts.cmdHome->setObjectName(QStringLiteral("cmdHome"));
  SetFileChooserTexts(parts);
  // Without this a dialog could make the home button its default, and Enter would press it.
  parts.cmdHome->setAutoDefault(false);
  grid->addWidget(parts.cmdHome, 3, 1, Qt::AlignRight);

  DriveList* drives = parts.Drive1;
  DirectoryList* folders = parts.Dir1;
  FileList* files = parts.File1;
  QLineEdit* nameBox = parts.txtFileName;
  // Each dialog, told apart by its control name, opens next time on the folder it last showed.
  const QString keptFolderKey = QStringLiteral("folders/") + window.objectName();
  QObject::connect(folders, &DirectoryList::pathChanged, &window, [drives, files, keptFolderKey](const QString& path) {
    files->SetFolder(path);
    drives->NoteFolder(path);
    KeepFolder(keptFolderKey, path);
  });
  QObject::connect(folders, &DirectoryList::openFailed, &window, [&window](const QString& folder) {
    ShowMessage(&window, MessageIcon::Warning, QCoreApplication::translate("FileLists", "フォルダ選択"),
                QCoreApplication::translate("FileLists", "フォルダ「%1」を開けません。").arg(folder));
  });
  QObject::connect(files, &FileList::fileClicked, nameBox, &QLineEdit::setText);
  QObject::connect(parts.cmdHome, &QPushButton::clicked, &window, [&window, folders] {
    // SetPath only returns the failure, so the signal is sent from here to reach the message
    // above.
    if (folders->SetPath(QDir::homePath()) != FolderAccess::Ok) emit folders->openFailed(QDir::homePath());
  });
  QObject::connect(drives, &DriveList::driveChanged, &window, [&window, drives, folders](const QString& root) {
    const QString remembered = drives->FolderOn(root);
    FolderAccess access = folders->SetPath(remembered);
    // If the remembered folder cannot be opened the drive's root is tried, for example /media/usb
    // after /media/usb/photos. Only the outcome of the last try is reported.
    if (access != FolderAccess::Ok && remembered != root) access = folders->SetPath(root);
    ShowDriveFailure(window, access);
  });

  drives->SetDrives(BrowsableDrives());
  // Runs after the connections are made, so the first folder that opens also fills the file list
  // and sets the drive. Candidates that fail are passed over without a message.
  for (const QString& start :
       {KeptFolder(keptFolderKey, QDir::currentPath()), QDir::currentPath(), QDir::homePath(), QDir::rootPath()}) {
    if (folders->SetPath(start) == FolderAccess::Ok) break;
  }
  return parts;
}

// True means the text was dealt with as a folder, even if opening it failed and openFailed was
// sent; false leaves a file name to the caller. With an empty box the path becomes the shown
// folder plus a slash, so that folder is read again and the answer is true.
bool EnterTypedFolder(const FileChooser& chooser) {
  QString typed = chooser.txtFileName->text();
  // Only ~ alone or before a slash is expanded: mid(1) drops the ~, so ~/a.txt becomes the home
  // path plus /a.txt.
  if (typed == QLatin1String("~") || typed.startsWith(QLatin1String("~/"))) typed = QDir::homePath() + typed.mid(1);
  const QString full = QDir::isAbsolutePath(typed) ? typed : Child(chooser.Dir1->Path(), typed);
  const QFileInfo typedPath(full);
  if (typedPath.isDir()) {
    const QString folder = NormalFolder(full);
    if (chooser.Dir1->SetPath(folder) != FolderAccess::Ok) {
      emit chooser.Dir1->openFailed(folder);
      return true;
    }
    chooser.txtFileName->clear();
    return true;
  }
  // A bare name stays as typed. With a slash, sub/a.txt opens sub and leaves a.txt in the box,
  // still returning false so that the caller goes on with the file. If sub cannot be opened, the
  // typed text stays.
  if (!typed.contains(QLatin1Char('/'))) return false;
  const QString folder = NormalFolder(typedPath.path());
  if (!QFileInfo(folder).isDir() || chooser.Dir1->SetPath(folder) != FolderAccess::Ok) return false;
  chooser.txtFileName->setText(typedPath.fileName());
  return false;
}


}  // namespace sway::gui
