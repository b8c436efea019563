// Replacing a result file atomically, so a failed save keeps the old one.
#pragma once

#include <string>
#include <string_view>

namespace sway {

enum class FileWriteStatus { Ok, AccessDenied, Failed };

struct FileWriteResult {
  FileWriteStatus status = FileWriteStatus::Ok;
  std::string cause;  // Japanese cause for Failed, e.g. "保存先のフォルダが見つかりません"

  bool ok() const { return status == FileWriteStatus::Ok; }
};

// Writes bytes to a temporary file beside path, flushes it to disk and
// renames it over path. An existing file that is read-only, or a folder
// that may not be written, is AccessDenied and stays as it was; any other
// failure is Failed with its cause, and path also stays as it was.
FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace sway
