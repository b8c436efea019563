// Atomic replacement of result files: a failed save keeps the earlier file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "common/files/csv_line.h"
#include "common/files/file_replacement.h"

namespace {

namespace fs = std::filesystem;

// Runs the saving functions on real files in a scratch folder, from one file's atomic write,
// through pairs replaced together, to a file that another writer fills in place. The fixture gives
// each test a folder of its own and clears it afterwards. A test usually puts earlier files there
// and provokes a refusal, by permissions, an unusable path or a rename function that fails on
// demand. It then compares the folder's contents or entry count with what should remain, so a lost
// earlier file or a leftover temporary one shows up. Files are read in binary, so comparisons are
// byte for byte.
std::string ReadAll(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

class ResultFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep folders apart when several tests or test processes
    // run at once.
    folder_ = fs::temp_directory_path() / ("result_file_test_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // A test may have taken write permission from the folder, and without it remove_all could not
    // delete the entries inside.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }
  // The empty braces become the default-constructed directory_iterator, which is the end iterator.
  // Subfolders count as entries, but their contents do not.
  size_t EntriesInFolder() const { return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), {})); }
  // Every file of the folder, hidden ones too, by name with its bytes.
  std::map<std::string, std::string> Folder() const {
    // The map sorts by name, so two snapshots compare equal whatever order the directory lists its
    // entries in.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder_)) files[entry.path().filename().string()] = ReadAll(entry);
    return files;
  }

  fs::path folder_;
};

TEST_F(ResultFileTest, CreatesAndReplaces) {
  const fs::path path = folder_ / "test(時刻暦応答).csv";
  ASSERT_TRUE(sway::WriteFileAtomically(path.string(), "first\r\n").ok());
  EXPECT_EQ(ReadAll(path), "first\r\n");
  // The second write meets an existing file, so this pass covers replacement where the first
  // covered creation.
  ASSERT_TRUE(sway::WriteFileAtomically(path.string(), "second\r\n").ok());
  EXPECT_EQ(ReadAll(path), "second\r\n");
  EXPECT_EQ(EntriesInFolder(), 1u) << "no temporary file is left behind";
}

TEST_F(ResultFileTest, ReadOnlyFileIsReportedAndKept) {
  const fs::path path = folder_ / "kept.csv";
  // The unnamed stream closes at the end of this statement, so the bytes are on file before the
  // permissions change.
  std::ofstream(path, std::ios::binary) << "good";
  // POSIX rename needs write permission on the folder, not on the file it replaces, so a rename
  // alone would not refuse this file.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto result = sway::WriteFileAtomically(path.string(), "new");
  EXPECT_EQ(result.status, sway::FileWriteStatus::ReadOnlyFile);
  EXPECT_EQ(ReadAll(path), "good");
  EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(ResultFileTest, FolderWithoutWritePermissionIsReadOnlyFolder) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write any folder";
  // Read and execute permission stay, so the folder can still be listed and entered; only
  // creating, renaming or deleting entries is denied.
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(sway::WriteFileAtomically((folder_ / "x.csv").string(), "x").status, sway::FileWriteStatus::ReadOnlyFolder);
}

// Each cause of a failed save has its own message naming the file; only a
// file another program holds keeps the program's own title and names none.
// Causes the superuser never meets on disk come through the rename.
TEST_F(ResultFileTest, EachCauseOfAFailedSaveHasItsOwnMessage) {
  const std::string path = (folder_ / "run(時刻暦応答).csv").string();
  const std::string missing = (folder_ / "gone" / "run(時刻暦応答).csv").string();
  const auto notSaved = [](const std::string& file, const char* why) {
    return "ファイル「" + file + "」を保存できませんでした。（" + why + "）";
  };
  const std::string inUse = "このファイルは別のソフトで開いています。ファイルを閉じてください。";
  enum class OnDisk { AsIs, ReadOnlyFile, ReadOnlyFolder };
  const struct {
    const char* what;
    OnDisk onDisk;
    int renameError;  // 0: the rename is the system's own
    std::string file, message, title;
  } cases[] = {
      {"read-only file", OnDisk::ReadOnlyFile, 0, path, notSaved(path, "読み取り専用のファイルです"), "データの保存"},
      {"read-only folder", OnDisk::ReadOnlyFolder, 0, path, notSaved(path, "保存先のフォルダに書き込む権限がありません"),
       "データの保存"},
      {"missing folder", OnDisk::AsIs, 0, missing, notSaved(missing, "保存先のフォルダが見つかりません"), "データの保存"},
      {"folder refused", OnDisk::AsIs, EACCES, path, notSaved(path, "保存先のフォルダに書き込む権限がありません"),
       "データの保存"},
      {"read-only drive", OnDisk::AsIs, EROFS, path, notSaved(path, "保存先のドライブは読み取り専用です"), "データの保存"},
      {"full disk", OnDisk::AsIs, ENOSPC, path, notSaved(path, "ディスクの空き容量が足りません"), "データの保存"},
      {"quota used up", OnDisk::AsIs, EDQUOT, path, notSaved(path, "ディスクの空き容量が足りません"), "データの保存"},
      {"busy", OnDisk::AsIs, EBUSY, path, inUse, "起動状態"},
      {"running program", OnDisk::AsIs, ETXTBSY, path, inUse, "起動状態"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.onDisk == OnDisk::ReadOnlyFolder && ::geteuid() == 0) continue;  // the superuser may write any folder
    // Each case starts from an empty, writable folder, because the case before may have left a
    // read-only file behind.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // The old file is written before any permission is taken away, since a read-only folder would
    // refuse it. It is also there for the missing-folder case, whose save goes to a different
    // path.
    std::ofstream(path, std::ios::binary) << "old";
    if (c.onDisk == OnDisk::ReadOnlyFile) fs::permissions(path, fs::perms::owner_read);
    if (c.onDisk == OnDisk::ReadOnlyFolder) fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    const auto before = Folder();
    // Fails as the system's rename does, with -1 and the cause in errno, but touches nothing on
    // disk.
    const auto failing = [&](const char*, const char*) {
      errno = c.renameError;
      return -1;
    };
    const Outcome saved = sway::SaveComposedFiles({{c.file, [] { return std::string("new"); }}}, "起動状態",
                                                  c.renameError ? sway::RenameFunction(failing) : nullptr);
    // Write permission returns before the checks, so the next case can empty the folder whatever
    // this one found.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.message, c.message);
    EXPECT_EQ(saved.title, c.title);
    EXPECT_EQ(Folder(), before);
  }
}

TEST_F(ResultFileTest, OtherFailuresNameTheirCause) {
  // A folder holds the target's name, and a plain file cannot be renamed over a folder.
  const fs::path folderNamedLikeTheFile = folder_ / "taken.csv";
  fs::create_directories(folderNamedLikeTheFile);
  const struct {
    fs::path path;
    sway::FileWriteStatus status;
    const char* cause;
  } cases[] = {
      {folder_ / "gone" / "x.csv", sway::FileWriteStatus::MissingFolder, "フォルダが見つかりません"},
      {folderNamedLikeTheFile, sway::FileWriteStatus::Failed, "同じ名前のフォルダ"},
      {folder_ / std::string(300, 'a'), sway::FileWriteStatus::Failed, "長すぎます"},
  };
  for (const auto& c : cases) {
    const auto result = sway::WriteFileAtomically(c.path.string(), "x");
    EXPECT_EQ(result.status, c.status) << c.path;
    EXPECT_NE(result.cause.find(c.cause), std::string::npos) << result.cause;
  }
  EXPECT_TRUE(fs::is_directory(folderNamedLikeTheFile));
}

TEST_F(ResultFileTest, SpecialFileIsNeverReplaced) {
  // Renaming a regular file over the pipe would succeed and destroy it, while an ordinary open for
  // writing would wait for a reader. The save has to refuse before doing either.
  const fs::path pipe = folder_ / "pipe.csv";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const auto result = sway::WriteFileAtomically(pipe.string(), "x");
  EXPECT_EQ(result.status, sway::FileWriteStatus::Failed);
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(ResultFileTest, AFailedRenameLeavesTheEarlierFilesAsTheyWere) {
  // The rename of file number failingRename (1 or 2) fails; an earlier pair, if any, must come back byte for byte.
  const struct {
    int failingRename;
    bool earlierPair;
  } cases[] = {{1, true}, {2, true}, {2, false}};
  // Failing at rename 1 means nothing has been replaced yet. Failing at rename 2 means the first
  // file is already new: it must go back to its old bytes, or disappear if there was no earlier
  // pair.
  for (const auto& c : cases) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    const std::string first = (folder_ / "run(建物パラメータ).csv").string();
    const std::string second = (folder_ / "run(時刻暦応答).csv").string();
    if (c.earlierPair) {
      std::ofstream(first, std::ios::binary) << "old parameters\r\n";
      std::ofstream(second, std::ios::binary) << "old history\r\n";
    }
    const auto before = Folder();
    int renames = 0;
    const auto failing = [&](const char* from, const char* to) {
      // Only the chosen call fails. Later calls reach the real rename, so an undo that goes
      // through this function can still work.
      if (++renames == c.failingRename) {
        errno = EIO;
        return -1;
      }
      return std::rename(from, to);
    };
    const auto result = sway::ReplaceFiles({{first, "new parameters\r\n"}, {second, "new history\r\n"}}, failing);
    EXPECT_EQ(result.status, sway::FileWriteStatus::Failed) << c.failingRename;
    EXPECT_EQ(result.path, c.failingRename == 1 ? first : second);
    EXPECT_EQ(Folder(), before) << "rename " << c.failingRename << (c.earlierPair ? " over an earlier pair" : "");
  }
}

TEST_F(ResultFileTest, ASaveReplacesBothFilesOrNeither) {
  const std::string base = (folder_ / "run").string();
  const std::string parameters = base + sway::kParameterSuffix, history = base + sway::kHistorySuffix;
  std::ofstream(parameters, std::ios::binary) << "old parameters";
  std::ofstream(history, std::ios::binary) << "old history";
  // Wraps fixed bytes as the composing function a save expects; the captured pointer stays valid
  // because it points to a string literal.
  const auto compose = [](const char* bytes) { return [bytes] { return std::string(bytes); }; };
  const auto before = Folder();

  // Only the second file of the pair is locked. The parameter file could be replaced on its own,
  // so the unchanged folder shows that the refusal covers both.
  fs::permissions(history, fs::perms::owner_read);
  const Outcome denied = sway::SaveResultFiles(base, compose("new parameters"), compose("new history"), "１質点系");
  EXPECT_FALSE(denied);
  EXPECT_NE(denied.message.find(history), std::string::npos) << denied.message;
  EXPECT_EQ(Folder(), before) << "a read-only time-history file keeps the parameter file too";
  // Makes the history writable again, so the next refusal can come only from the composer that
  // throws.
  fs::permissions(history, fs::perms::owner_read | fs::perms::owner_write);

  const Outcome unwritable = sway::SaveResultFiles(
      base, compose("new parameters"), []() -> std::string { throw sway::CsvLineError("too large"); }, "１質点系");
  EXPECT_NE(unwritable.message.find("大きすぎて書き出せない数値"), std::string::npos) << unwritable.message;
  EXPECT_EQ(Folder(), before);

  ASSERT_TRUE(sway::SaveResultFiles(base, compose("new parameters"), compose("new history"), "１質点系"));
  // The names are spelled out here rather than built from the suffix constants, so a changed
  // suffix fails the test.
  EXPECT_EQ(Folder(), (std::map<std::string, std::string>{{"run(建物パラメータ).csv", "new parameters"},
                                                          {"run(時刻暦応答).csv", "new history"}}));
}

TEST_F(ResultFileTest, AnyNameTheFileSystemTakesSaves) {
  // The parameter file's suffix is 27 bytes: a base of 228 bytes makes the longest name a folder takes, 255.
  const auto save = [&](std::size_t baseBytes) {
    return sway::SaveResultFiles((folder_ / std::string(baseBytes, 'a')).string(), [] { return std::string("p"); },
                                 [] { return std::string("h"); }, "title");
  };
  EXPECT_TRUE(save(225));
  // 228 + 27 = 255 bytes fills the limit exactly, leaving no room for a temporary name made by
  // lengthening the final one.
  EXPECT_TRUE(save(228));
  // 229 + 27 = 256 is one byte too many for the parameter file. The history's suffix is shorter
  // and its name would still fit, yet it must not be saved alone.
  const Outcome tooLong = save(229);
  EXPECT_NE(tooLong.message.find("長すぎます"), std::string::npos) << tooLong.message;
  EXPECT_EQ(EntriesInFolder(), 4u) << "two pairs saved, nothing of the refused one";
}

}  // namespace

// A file another writer fills is refused as a save is, takes the replaced
// file's permissions only whole, and discarded or dropped leaves the earlier one.
TEST_F(ResultFileTest, AFileFilledInPlaceIsPutThereWholeOrNotAtAll) {
  const fs::path path = folder_ / "animation.gif";
  std::ofstream(path, std::ios::binary) << "earlier";
  // Group read without any access for others is a distinctive set, checked again once the new file
  // is in place.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const auto fill = [](const std::string& file, const char* bytes) { std::ofstream(file, std::ios::binary) << bytes; };
  {
    sway::FileInPlace dropped;
    ASSERT_TRUE(dropped.Begin(path.string()).ok());
    fill(dropped.Temporary(), "half");
  }
  sway::FileInPlace discarded;
  ASSERT_TRUE(discarded.Begin(path.string()).ok());
  fill(discarded.Temporary(), "half");
  // The object is still alive at the next check, so the cleanup seen there is the work of Discard
  // and not of the destructor.
  discarded.Discard();
  EXPECT_EQ(Folder(), (std::map<std::string, std::string>{{"animation.gif", "earlier"}}));

  sway::FileInPlace finished;
  ASSERT_TRUE(finished.Begin(path.string()).ok());
  EXPECT_EQ(ReadAll(path), "earlier") << "the earlier file stands until the new one is whole";
  fill(finished.Temporary(), "whole");
  ASSERT_TRUE(finished.Finish().ok());
  EXPECT_EQ(Folder(), (std::map<std::string, std::string>{{"animation.gif", "whole"}}));
  // The mask keeps just the owner, group and others bits for the comparison.
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  fs::permissions(path, fs::perms::owner_read);
  fs::create_directory(folder_ / "taken.gif");
  const struct {
    fs::path path;
    sway::FileWriteStatus status;
  } refused[] = {{path, sway::FileWriteStatus::ReadOnlyFile},
                 {folder_ / "gone" / "a.gif", sway::FileWriteStatus::MissingFolder},
                 {folder_ / "taken.gif", sway::FileWriteStatus::Failed}};
  for (const auto& c : refused) {
    sway::FileInPlace file;
    const sway::FileWriteResult result = file.Begin(c.path.string());
    EXPECT_EQ(result.status, c.status) << c.path;
    EXPECT_EQ(result.path, c.path.string());
    // A refused Begin offers no temporary path, so a caller has nothing to fill.
    EXPECT_TRUE(file.Temporary().empty());
  }
  EXPECT_EQ(EntriesInFolder(), 2u) << "nothing but the file and the folder";
}
