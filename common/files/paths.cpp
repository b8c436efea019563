/*
 * Joins the two as plain text, so an empty folder with "a.csv" gives "/a.csv".
 */
#include "common/files/paths.h"

namespace sway {

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (path.empty() || path.back() != kPathSeparator) path.push_back(kPathSeparator);
  path.append(name);
  return path;
}

}  // namespace sway
