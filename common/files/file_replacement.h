// Replacing a result file atomically, so a failed save keeps the old one.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/messages/outcome.h"

namespace sway {

// Why a file could not be replaced; each has its own message to the user.
enum class FileWriteStatus {
  Ok,
  InUse,           // another program holds the file
  ReadOnlyFile,    // the existing file is marked read-only
  ReadOnlyFolder,  // its folder, or the whole drive, may not be written
  MissingFolder,
  DiskFull,
  Failed,  // any other cause
};

struct FileWriteResult {
  FileWriteStatus status = FileWriteStatus::Ok;
  std::string cause;  // Japanese cause for any failure, e.g. that the folder is missing
  std::string path;   // the file that could not be written
  Message why;        // the cause as a key and its arguments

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
// were new, so a failure leaves every file as it was. A failure is classed
// by its status, with path naming the file and cause saying why.
FileWriteResult ReplaceFiles(const std::vector<FileContent>& files, const RenameFunction& rename = {});

// ReplaceFiles for one file.
FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes);

// A file that another writer fills bit by bit (an animation, a video), put
// in place as WriteFileAtomically puts one: under a short hidden name in its
// folder, checked and refused as a save is, then flushed and given its name
// only whole, with the permissions of the file it replaces; discarded (or
// dropped unfinished) it leaves an earlier file of the name as it was.
class FileInPlace {
 public:
  FileInPlace() = default;
  FileInPlace(const FileInPlace&) = delete;
  FileInPlace& operator=(const FileInPlace&) = delete;
  ~FileInPlace() { Discard(); }

  // The hidden file made, empty, for path; why not when it cannot be.
  FileWriteResult Begin(const std::string& path);
  // Where the writer writes, until Finish or Discard.
  const std::string& Temporary() const { return temporary_; }
  // The hidden file given path's name; why not, the hidden file gone.
  FileWriteResult Finish();
  void Discard();

 private:
  std::string path_;
  std::string temporary_;
  unsigned mode_ = 0666;
};

// The two files of a save: base path + suffix.
inline constexpr const char* kParameterSuffix = "(建物パラメータ).csv";
inline constexpr const char* kHistorySuffix = "(時刻暦応答).csv";
// The file asked for beside them: the exact response next to the computed one.
inline constexpr const char* kExactSuffix = "(厳密解).csv";

// A file of a save before it is composed: where it goes and how its bytes
// are made. A composer may throw CsvLineError for a number that cannot be
// written, or std::out_of_range for a step beyond the histories.
struct ComposedFile {
  std::string path;
  std::function<std::string()> compose;
};

// Every file's bytes composed in memory, in order (a front end that saves
// elsewhere takes them); a number a file cannot hold fails naming the file,
// and then contents is empty.
Outcome ComposeFiles(const std::vector<ComposedFile>& files, std::vector<FileContent>& contents);

// Composes every file in memory first, so nothing is written unless all can
// be, then replaces them together (ReplaceFiles), so a failed save leaves
// every earlier file as it was. A file another program holds is reported
// under inUseTitle; any other failure names the file and its cause under
// the save's title.
Outcome SaveComposedFiles(const std::vector<ComposedFile>& files, const Message& inUseTitle,
                          const RenameFunction& rename = {});

// One save of both programs: the parameter file and the time-history file at
// saveBasePath + their suffixes, then any files asked for beside them (the
// exact response), all replaced together by SaveComposedFiles.
Outcome SaveResultFiles(const std::string& saveBasePath, const std::function<std::string()>& composeParameters,
                        const std::function<std::string()>& composeHistory, const Message& inUseTitle,
                        const std::vector<ComposedFile>& beside = {});

}  // namespace sway
