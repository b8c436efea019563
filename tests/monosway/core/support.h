// Start-up inputs and scratch folders shared by the one-mass core tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "monosway/analysis.h"

namespace monosway::testing {

// The main window's texts at start-up.
inline ControlTexts StartupTexts() { return monosway::StartupTexts(); }

// The start-up texts with some boxes retyped.
inline ControlTexts StartupWith(const ControlTexts& changes) {
  ControlTexts texts = StartupTexts();
  for (const auto& [name, text] : changes) texts[name] = text;
  return texts;
}

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh folder per test, removed afterwards.
class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("monosway_core_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add);
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path folder_;
};

}  // namespace monosway::testing
