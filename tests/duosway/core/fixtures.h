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

namespace duosway::testing {

// The design-time texts of frmAnalysis, with some boxes changed.
inline ControlTexts StartupTexts(std::initializer_list<std::pair<const std::string, std::string>> changes = {}) {
  ControlTexts texts{{"txtK1", "300"},      {"txtK2", "200"},       {"txtM1", "100000"}, {"txtM2", "100000"},
                     {"txtH1", "2"},        {"txtH2", "2"},         {"txtTs", "0.01"},   {"txtTl", "10"},
                     {"txtLng1", "5"},      {"txtLng2", "10"},      {"txtVel1", "30"},   {"txtVel2", "60"},
                     {"txtOrgCycle", "2"},  {"txtMax", "300"},      {"txtOrgCyCleDis", "1"}, {"txtDisMax", "1"}};
  for (const auto& [name, text] : changes) texts[name] = text;
  return texts;
}

// A fresh folder under the system's temporary folder, removed with its files.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "duosway-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::filesystem::filesystem_error("mkdtemp", std::error_code());
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string path() const { return path_.string(); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
  }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

}  // namespace duosway::testing
