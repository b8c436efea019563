// The main window's start-up texts and a scratch folder, for the two-mass core tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

#include "duosway/analysis.h"
#include "support/scratch_folder.h"

namespace duosway::testing {

// The start-up texts of frmAnalysis, with some boxes changed.
inline ControlTexts StartupTexts(std::initializer_list<std::pair<const std::string, std::string>> changes = {}) {
  ControlTexts texts = duosway::StartupTexts();
  for (const auto& [name, text] : changes) texts[name] = text;
  return texts;
}

using sway::testing::ScratchFolder;

inline std::string ReadBytes(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

}  // namespace duosway::testing
