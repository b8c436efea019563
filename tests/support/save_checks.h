// Checks shared by both programs' save tests.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "common/files/file_replacement.h"
#include "support/scratch_folder.h"

namespace sway::testing {

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// With the exact overlay on, its file goes with the pair: when it cannot be
// written, none of the three earlier files changes and the message names it;
// when it can be, the three are the files each save writes alone.
// save(base, exact) saves the pair with the exact file of these histories;
// saveApart(base) saves the pair, then the exact file alone. none: histories
// shorter than the run, whose file cannot be composed.
template <typename Exact, typename Save, typename SaveApart>
void ExpectExactFileSavedWithThePairOrNothing(const Exact& exact, const Exact& none, Save save, SaveApart saveApart) {
  const std::string kParameters = kParameterSuffix, kHistory = kHistorySuffix, kExact = kExactSuffix;
  enum class InTheWay { Nothing, Folder, ReadOnlyFile };
  const struct {
    const char* what;
    const Exact& exact;
    InTheWay inTheWay;
    const char* cause;
  } cases[] = {
      {"folder of the exact file's name", exact, InTheWay::Folder, "同じ名前のフォルダがあります"},
      {"read-only exact file", exact, InTheWay::ReadOnlyFile, "読み取り専用のファイルです"},
      {"exact file not composed", none, InTheWay::Nothing, "ステップ数が時刻歴の範囲を超えています"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchFolder folder;
    const std::string base = folder.path() + "/test";
    folder.Write("test" + kParameters, "earlier parameters");
    folder.Write("test" + kHistory, "earlier history");
    if (c.inTheWay == InTheWay::Folder)
      std::filesystem::create_directory(base + kExact);
    else
      folder.Write("test" + kExact, "earlier exact");
    if (c.inTheWay == InTheWay::ReadOnlyFile) {
      ASSERT_EQ(::chmod((base + kExact).c_str(), 0444), 0);
    }

    const auto saved = save(base, c.exact);
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.message, "ファイル「" + base + kExact + "」を保存できませんでした。（" + c.cause + "）");
    EXPECT_EQ(saved.title, "データの保存");
    EXPECT_EQ(FileBytes(base + kParameters), "earlier parameters");
    EXPECT_EQ(FileBytes(base + kHistory), "earlier history");
    if (c.inTheWay != InTheWay::Folder) {
      EXPECT_EQ(FileBytes(base + kExact), "earlier exact");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 3);
  }

  const ScratchFolder together, apart;
  ASSERT_TRUE(save(together.path() + "/test", exact).ok);
  saveApart(apart.path() + "/test");
  for (const std::string& suffix : {kParameters, kHistory, kExact})
    EXPECT_EQ(FileBytes(together.path() + "/test" + suffix), FileBytes(apart.path() + "/test" + suffix)) << suffix;
}

}  // namespace sway::testing
