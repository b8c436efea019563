// Joining a folder and a file name the way the dialogs and saves do.
#pragma once

#include <string>
#include <string_view>

namespace sway {

inline constexpr char kPathSeparator = '/';

// folder + name when folder already ends with the separator (a root does),
// otherwise folder + separator + name. Never checks that the file exists.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace sway

using sway::JoinPath;
