/*
 * Builds a history from an old one with a stretch set to zero, and on Linux hands the whole pages
 * of a history's zero tail back.
 */
#include "common/run_shell.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace sway {

void ClearedCopy(const History& old, History& fresh, std::size_t size, Clearing clearing) {
  fresh.resize(size);
  const std::size_t last = std::min(clearing.last, size);
  // A first beyond last shrinks to an empty stretch, so the two kept parts still meet without
  // overlap.
  const std::size_t first = std::min(clearing.first, last);
  auto keep = [&](std::size_t from, std::size_t to) {
    // With 5 old values, keep(3, 8) copies places 3 and 4 and zeroes 5 to 7.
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

void ReturnZeroTail(History& history) {
#if defined(__linux__)
  // A zero by its bits: a -0 kept in a released page would come back as +0.
  std::size_t end = history.size();
  while (end > 0 && std::bit_cast<std::uint64_t>(history[end - 1]) == 0) --end;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  // Rounded inwards, since the edge pages may hold other data: with 4096-byte pages, a tail from
  // 5000 to 20000 releases 8192 to 16384.
  const auto from = (reinterpret_cast<std::uintptr_t>(history.data() + end) + page - 1) / page * page;
  const auto to = reinterpret_cast<std::uintptr_t>(history.data() + history.size()) / page * page;
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
#else
  (void)history;
#endif
}

}  // namespace sway
