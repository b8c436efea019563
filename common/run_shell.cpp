#include "common/run_shell.h"

#include <algorithm>

namespace sway {

void ClearedCopy(const History& old, History& fresh, std::size_t size, Clearing clearing) {
  fresh.resize(size);
  const std::size_t last = std::min(clearing.last, size);
  const std::size_t first = std::min(clearing.first, last);
  auto keep = [&](std::size_t from, std::size_t to) {
    const std::size_t copied = std::min(to, std::max(from, std::min(old.size(), to)));
    if (copied > from)
      std::copy(old.begin() + static_cast<std::ptrdiff_t>(from), old.begin() + static_cast<std::ptrdiff_t>(copied),
                fresh.begin() + static_cast<std::ptrdiff_t>(from));
    std::fill(fresh.begin() + static_cast<std::ptrdiff_t>(copied), fresh.begin() + static_cast<std::ptrdiff_t>(to),
              0.0);
  };
  if (!clearing.leftToRun) keep(0, first);
  std::fill(fresh.begin() + static_cast<std::ptrdiff_t>(first), fresh.begin() + static_cast<std::ptrdiff_t>(last), 0.0);
  keep(last, size);
}

}  // namespace sway
