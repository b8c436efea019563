#include "common/files/file_replacement.h"

#include "common/files/csv_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace sway {
namespace {

FileWriteResult Failed(FileWriteStatus status, Message why) {
  std::string cause = MessageText(why);
  return {status, std::move(cause), {}, std::move(why)};
}
FileWriteResult Failed(Message why) { return Failed(FileWriteStatus::Failed, std::move(why)); }
FileWriteResult ReadOnlyFile() { return Failed(FileWriteStatus::ReadOnlyFile, MessageKey::ReadOnlyFile); }

FileWriteResult FromErrno(int error) {
  switch (error) {
    // What a file held open elsewhere answers here: a running program, a busy mount.
    case EBUSY:
    case ETXTBSY:
      return Failed(FileWriteStatus::InUse, MessageKey::FileInUse);
    // The file's own read-only mark is seen before anything is written, so
    // a refusal after it is the folder's.
    case EACCES:
    case EPERM:
      return Failed(FileWriteStatus::ReadOnlyFolder, MessageKey::FolderNotWritable);
    case EROFS:
      return Failed(FileWriteStatus::ReadOnlyFolder, MessageKey::DriveReadOnly);
    case ENOENT:
    case ENOTDIR:
      return Failed(FileWriteStatus::MissingFolder, MessageKey::FolderMissing);
    case ENOSPC:
    case EDQUOT:
      return Failed(FileWriteStatus::DiskFull, MessageKey::DiskFull);
    case ENAMETOOLONG:
      return Failed(MessageKey::NameTooLong);
    case EISDIR:
      return Failed(MessageKey::FolderOfSameName);
    case EINVAL:
    case EILSEQ:
      return Failed(MessageKey::NameNotUsable);
    default:
      return Failed({MessageKey::WriteFailed, {std::to_string(error)}});
  }
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

FileWriteResult Failure(FileWriteResult result, const std::string& path) {
  result.path = path;
  return result;
}

// What stands at a file's name before it is replaced, and the permission
// bits its new content takes over.
struct Earlier {
  bool exists = false;
  mode_t mode = 0666;
};

FileWriteResult Inspect(const std::string& path, Earlier& earlier) {
  // A file's read-only mark is honoured even for the superuser, as a user
  // who marked a result read-only expects it kept.
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) return Failed(MessageKey::FolderOfSameName);
    // Never replace a device, a pipe or a socket that happens to carry the name.
    if (!S_ISREG(existing.st_mode)) return Failed(MessageKey::SpecialFileOfSameName);
    if ((existing.st_mode & S_IWUSR) == 0) return ReadOnlyFile();
    if (::access(path.c_str(), W_OK) != 0) return errno == EACCES || errno == EPERM ? ReadOnlyFile() : FromErrno(errno);
    earlier = {true, static_cast<mode_t>(existing.st_mode & 07777)};
    return {};
  }
  if (errno != ENOENT) return FromErrno(errno);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  earlier = {false, static_cast<mode_t>(0666 & ~mask)};
  return {};
}

// A short hidden name in path's folder, whatever the length of path's own name.
std::string TemporaryPattern(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + ".sway-XXXXXX";
}

// Writes bytes in full to a new temporary file beside path and flushes it.
FileWriteResult WriteTemporary(const std::string& path, std::string_view bytes, mode_t mode, std::string& temporary) {
  temporary = TemporaryPattern(path);
  const int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) {
    temporary.clear();
    return FromErrno(errno);
  }
  const bool written = WriteAll(descriptor, bytes) && ::fchmod(descriptor, mode) == 0 && ::fsync(descriptor) == 0;
  const int writeError = errno;
  if (::close(descriptor) != 0 || !written) {
    const int error = written ? errno : writeError;
    ::unlink(temporary.c_str());
    temporary.clear();
    return FromErrno(error);
  }
  return {};
}

bool ReadAll(const std::string& path, std::string& bytes) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  char buffer[65536];
  ssize_t got = 0;
  while ((got = ::read(descriptor, buffer, sizeof buffer)) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  const int error = errno;
  ::close(descriptor);
  errno = error;
  return got == 0;
}

// Keeps the earlier content of path under a second name: a hard link costs
// neither time nor room; where the file system has none, a copy.
FileWriteResult KeepEarlier(const std::string& path, mode_t mode, std::string& backup) {
  backup = TemporaryPattern(path);
  const int descriptor = ::mkstemp(backup.data());
  if (descriptor < 0) {
    backup.clear();
    return FromErrno(errno);
  }
  ::close(descriptor);
  // The reserved name is taken over by the link; rename keeps it atomic.
  const std::string link = backup + "~";
  if (::link(path.c_str(), link.c_str()) == 0) {
    if (::rename(link.c_str(), backup.c_str()) == 0) return {};
    ::unlink(link.c_str());
  }
  ::unlink(backup.c_str());
  std::string bytes;
  if (!ReadAll(path, bytes)) {
    backup.clear();
    return FromErrno(errno);
  }
  return WriteTemporary(path, bytes, mode, backup);
}

struct Replacement {
  Earlier earlier;
  std::string temporary;  // the new content, written in full
  std::string backup;     // the earlier content while the others are replaced
};

void RemoveLeftovers(const std::vector<Replacement>& replacements) {
  for (const Replacement& r : replacements) {
    if (!r.temporary.empty()) ::unlink(r.temporary.c_str());
    if (!r.backup.empty()) ::unlink(r.backup.c_str());
  }
}

}  // namespace

FileWriteResult ReplaceFiles(const std::vector<FileContent>& files, const RenameFunction& rename) {
  const auto renameFile = [&](const char* from, const char* to) { return rename ? rename(from, to) : ::rename(from, to); };
  std::vector<Replacement> replacements(files.size());
  for (std::size_t f = 0; f < files.size(); ++f) {
    if (FileWriteResult found = Inspect(files[f].path, replacements[f].earlier); !found.ok())
      return Failure(found, files[f].path);
  }
  for (std::size_t f = 0; f < files.size(); ++f) {
    Replacement& r = replacements[f];
    FileWriteResult prepared = WriteTemporary(files[f].path, files[f].bytes, r.earlier.mode, r.temporary);
    // The last file is replaced last, so its earlier content never needs restoring.
    if (prepared.ok() && r.earlier.exists && f + 1 < files.size())
      prepared = KeepEarlier(files[f].path, r.earlier.mode, r.backup);
    if (!prepared.ok()) {
      RemoveLeftovers(replacements);
      return Failure(prepared, files[f].path);
    }
  }
  for (std::size_t f = 0; f < files.size(); ++f) {
    Replacement& r = replacements[f];
    if (renameFile(r.temporary.c_str(), files[f].path.c_str()) == 0) {
      r.temporary.clear();
      continue;
    }
    const FileWriteResult failed = Failure(FromErrno(errno), files[f].path);
    for (std::size_t back = f; back-- > 0;) {
      Replacement& done = replacements[back];
      if (done.earlier.exists) {
        // Should even this fail, the earlier content stays under its hidden name rather than be lost.
        (void)::rename(done.backup.c_str(), files[back].path.c_str());
        done.backup.clear();
      } else {
        ::unlink(files[back].path.c_str());
      }
    }
    RemoveLeftovers(replacements);
    return failed;
  }
  RemoveLeftovers(replacements);
  return {};
}

FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes) {
  return ReplaceFiles({FileContent{path, std::string(bytes)}});
}

namespace {

Outcome NotSaved(const std::string& path, const Message& why) {
  return Outcome::Failure({MessageKey::FileNotSaved, {path, why}}, MessageKey::SaveDataTitle);
}

Outcome Compose(const std::function<std::string()>& compose, const std::string& path, std::string& bytes) {
  try {
    bytes = compose();
  } catch (const CsvLineError&) {
    return NotSaved(path, MessageKey::NumberTooLargeToWrite);
  } catch (const std::out_of_range&) {
    return NotSaved(path, MessageKey::StepsBeyondHistory);
  }
  return Outcome::Success();
}

Outcome Reported(const FileWriteResult& written, const Message& inUseTitle) {
  if (written.ok()) return Outcome::Success();
  if (written.status == FileWriteStatus::InUse) return Outcome::Because(MessageKey::FileOpenElsewhere, inUseTitle);
  return NotSaved(written.path, written.why);
}

}  // namespace

Outcome ComposeFiles(const std::vector<ComposedFile>& files, std::vector<FileContent>& contents) {
  contents.assign(files.size(), FileContent{});
  for (std::size_t f = 0; f < files.size(); ++f) {
    contents[f].path = files[f].path;
    if (Outcome composed = Compose(files[f].compose, files[f].path, contents[f].bytes); !composed) {
      contents.clear();
      return composed;
    }
  }
  return Outcome::Success();
}

Outcome SaveComposedFiles(const std::vector<ComposedFile>& files, const Message& inUseTitle,
                          const RenameFunction& rename) {
  std::vector<FileContent> contents;
  if (Outcome composed = ComposeFiles(files, contents); !composed) return composed;
  return Reported(ReplaceFiles(contents, rename), inUseTitle);
}

Outcome SaveResultFiles(const std::string& saveBasePath, const std::function<std::string()>& composeParameters,
                        const std::function<std::string()>& composeHistory, const Message& inUseTitle,
                        const std::vector<ComposedFile>& beside) {
  std::vector<ComposedFile> files{{saveBasePath + kParameterSuffix, composeParameters},
                                  {saveBasePath + kHistorySuffix, composeHistory}};
  files.insert(files.end(), beside.begin(), beside.end());
  return SaveComposedFiles(files, inUseTitle);
}

FileWriteResult FileInPlace::Begin(const std::string& path) {
  Discard();
  Earlier earlier;
  if (FileWriteResult found = Inspect(path, earlier); !found.ok()) return Failure(std::move(found), path);
  std::string temporary;
  if (FileWriteResult made = WriteTemporary(path, {}, earlier.mode, temporary); !made.ok())
    return Failure(std::move(made), path);
  path_ = path;
  temporary_ = std::move(temporary);
  mode_ = earlier.mode;
  return {};
}

FileWriteResult FileInPlace::Finish() {
  if (temporary_.empty()) return Failure(FromErrno(EBADF), path_);
  // The writer has closed it: its bytes reach the disk before it takes the name.
  const int descriptor = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
  bool flushed = descriptor >= 0 && ::fchmod(descriptor, static_cast<mode_t>(mode_)) == 0 && ::fsync(descriptor) == 0;
  int error = errno;
  if (descriptor >= 0 && ::close(descriptor) != 0 && flushed) {
    flushed = false;
    error = errno;
  }
  if (flushed && ::rename(temporary_.c_str(), path_.c_str()) == 0) {
    temporary_.clear();
    return {};
  }
  if (flushed) error = errno;
  Discard();
  return Failure(FromErrno(error), path_);
}

void FileInPlace::Discard() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace sway
