/*
 * Composes result files in memory, then puts each in place by writing a temporary file beside it
 * and renaming that over the target. The save functions run their composers first, turn the two
 * expected exceptions into refusals, and hand the bytes to Replace, which words a FileWriteResult
 * as an Outcome for the user. System errors travel as errno until FromErrno maps them, so errno is
 * copied before a clean-up call can change it.
 */
#include "common/result_file.h"

#include "common/record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace sway {
namespace {

FileWriteResult FromErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return {FileWriteStatus::AccessDenied, {}};
    case ENOENT:
    case ENOTDIR:
      return {FileWriteStatus::Failed, "保存先のフォルダが見つかりません"};
    case ENOSPC:
    case EDQUOT:
      return {FileWriteStatus::Failed, "ディスクの空き容量が足りません"};
    case ENAMETOOLONG:
      return {FileWriteStatus::Failed, "ファイル名が長すぎます"};
    case EISDIR:
      return {FileWriteStatus::Failed, "同じ名前のフォルダがあります"};
    case EINVAL:
    case EILSEQ:
      return {FileWriteStatus::Failed, "このファイル名は使えません"};
    default:
      return {FileWriteStatus::Failed, "書き込みに失敗しました（エラー番号 " + std::to_string(error) + "）"};
  }
}

// On false, errno still holds the failing write's error for the caller to report.
bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take fewer bytes than asked, so the loop goes on from the first byte not yet
    // written.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes) {
  // A file's read-only mark is honoured even for the superuser, as a user
  // who marked a result read-only expects it kept.
  mode_t mode = 0666;
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) return {FileWriteStatus::Failed, "同じ名前のフォルダがあります"};
    // Never replace a device, a pipe or a socket that happens to carry the name.
    if (!S_ISREG(existing.st_mode)) return {FileWriteStatus::Failed, "同じ名前の特殊なファイルがあります"};
    // Renaming needs write permission on the folder, not on the file, so without this test a
    // read-only file would be replaced. access() can succeed for the superuser whatever the mode,
    // hence the separate look at the owner's write bit.
    if ((existing.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0)
      return {FileWriteStatus::AccessDenied, {}};
    mode = existing.st_mode & 07777;
  } else if (errno != ENOENT) {
    return FromErrno(errno);
  } else {
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives a
    // new file 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  // Staying in the target's folder keeps the rename within one file system. mkstemp overwrites the
  // X's with the name it picked.
  std::string temporary = path + ".XXXXXX";
  const int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) return FromErrno(errno);
  // mkstemp creates the file with mode 0600, so the wanted mode is set here. The flush comes
  // before the rename, so the old content is given up only once the new is written out.
  const bool written = WriteAll(descriptor, bytes) && ::fchmod(descriptor, mode) == 0 && ::fsync(descriptor) == 0;
  const int writeError = errno;
  // close stands first in the condition so the descriptor is released even when writing failed.
  // Its own failure counts too, as a write error may be reported only then.
  if (::close(descriptor) != 0 || !written) {
    const int error = written ? errno : writeError;
    ::unlink(temporary.c_str());
    return FromErrno(error);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return FromErrno(error);
  }
  return {};
}

namespace {

Outcome NotSaved(const std::string& path, const std::string& why) {
  return Outcome::Failure("ファイル「" + path + "」を保存できませんでした。（" + why + "）", "データの保存");
}

Outcome Compose(const std::function<std::string()>& compose, const std::string& path, std::string& bytes) {
  try {
    bytes = compose();
  } catch (const RecordError&) {
    return NotSaved(path, "大きすぎて書き出せない数値があります");
  } catch (const std::out_of_range&) {
    return NotSaved(path, "ステップ数が時刻歴の範囲を超えています");
  }
  return Outcome::Success();
}

Outcome Replace(const std::string& path, const std::string& bytes, const std::string& accessDeniedTitle) {
  const FileWriteResult written = WriteFileAtomically(path, bytes);
  switch (written.status) {
    case FileWriteStatus::Ok:
      return Outcome::Success();
    case FileWriteStatus::AccessDenied:
      return Outcome::Failure("このファイルは別のソフトで開いています。ファイルを閉じてください。", accessDeniedTitle);
    case FileWriteStatus::Failed:
      break;
  }
  return NotSaved(path, written.cause);
}

}  // namespace

Outcome SaveResultFiles(const std::string& saveBasePath, const std::function<std::string()>& composeParameters,
                        const std::function<std::string()>& composeHistory, const std::string& accessDeniedTitle) {
  const std::string parameterPath = saveBasePath + kParameterSuffix;
  const std::string historyPath = saveBasePath + kHistorySuffix;
  std::string parameterBytes, historyBytes;
  if (Outcome composed = Compose(composeParameters, parameterPath, parameterBytes); !composed) return composed;
  if (Outcome composed = Compose(composeHistory, historyPath, historyBytes); !composed) return composed;
  // Both texts exist by now, so a composer's failure has left the disk untouched. If the parameter
  // file cannot be replaced, the history file is not attempted.
  if (Outcome written = Replace(parameterPath, parameterBytes, accessDeniedTitle); !written) return written;
  return Replace(historyPath, historyBytes, accessDeniedTitle);
}

Outcome SaveResultFile(const std::string& path, const std::function<std::string()>& compose,
                       const std::string& accessDeniedTitle) {
  std::string bytes;
  if (Outcome composed = Compose(compose, path, bytes); !composed) return composed;
  return Replace(path, bytes, accessDeniedTitle);
}

}  // namespace sway
