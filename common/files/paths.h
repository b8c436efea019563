// Joining a folder and a file name the way the dialogs and saves do.
#pragma once

#include <string>
#include <string_view>

namespace sway {

inline constexpr char kPathSeparator = '/';

// folder + name when folder already ends with the separator (a root does),
// otherwise folder + separator + name. Never checks that the file exists.
std::string JoinPath(std::string_view folder, std::string_view name);

// True when a save base path names a folder but no file: nothing is chosen to save to.
inline bool NamesNoFile(const std::string& basePath) { return basePath.empty() || basePath.back() == kPathSeparator; }

}  // namespace sway

using sway::JoinPath;
