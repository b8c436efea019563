// Replacing a result file atomically, so a failed save keeps the old one.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/outcome.h"

namespace sway {

enum class FileWriteStatus { Ok, AccessDenied, Failed };

struct FileWriteResult {
  FileWriteStatus status = FileWriteStatus::Ok;
  std::string cause;  // Japanese cause for Failed, e.g. "保存先のフォルダが見つかりません"
  std::string path;   // the file that could not be written

  bool ok() const { return status == FileWriteStatus::Ok; }
};

// One file's new content.
struct FileContent {
  std::string path;
  std::string bytes;
};

// How a finished temporary file takes its file's name: ::rename unless a test
// stands in for it.
using RenameFunction = std::function<int(const char* from, const char* to)>;

// Replaces the files together. Each new content is first written in full to
// a temporary file of a short name in its file's folder (so any name the file
// system takes can be written) and flushed to disk; only then are they
// renamed over their files, in order. When one of those renames fails, the
// files already replaced get their earlier content back, or go again if they
// were new, so a failure leaves every file as it was. An existing file that
// is read-only, or a folder that may not be written, is AccessDenied; any
// other failure is Failed with its cause; path names the file either way.
FileWriteResult ReplaceFiles(const std::vector<FileContent>& files, const RenameFunction& rename = {});

// ReplaceFiles for one file.
FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes);

// The two files of a save: base path + suffix.
inline constexpr const char* kParameterSuffix = "(建物パラメータ).csv";
inline constexpr const char* kHistorySuffix = "(時刻暦応答).csv";
// The file asked for beside them: the exact response next to the computed one.
inline constexpr const char* kExactSuffix = "(厳密解).csv";

// One save of both programs: composes the parameter file and the
// time-history file in memory first (a composer may throw RecordError for a
// number that cannot be written, or std::out_of_range for a step beyond the
// histories), so nothing is written unless both can be; then replaces the
// parameter file and the time-history file together (ReplaceFiles), so a
// failed save leaves the earlier pair as it was. Denied access is reported
// under the program's own title; any other failure names the file and its
// cause under "データの保存".
Outcome SaveResultFiles(const std::string& saveBasePath, const std::function<std::string()>& composeParameters,
                        const std::function<std::string()>& composeHistory, const std::string& accessDeniedTitle);

// One more file of a save, composed and replaced with the same rules and messages.
Outcome SaveResultFile(const std::string& path, const std::function<std::string()>& compose,
                       const std::string& accessDeniedTitle);

}  // namespace sway
