#include "common/run/run_shell.h"

#include "common/files/paths.h"
#include "common/math/bit_cast.h"

#include <algorithm>
#include <cstdint>
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace sway {

namespace {

// Where the +0 tail of a history starts, by the zeros' bits (a -0 is not cleared).
std::size_t FindZeroTail(const History& history) {
  std::size_t end = history.size();
  while (end > 0 && sway::BitCast<std::uint64_t>(history[end - 1]) == 0) --end;
  return end;
}

// Gives the pages wholly beyond place `end` back to the system; they read as +0.
void ReturnPagesFrom(History& history, std::size_t end) {
#if defined(__linux__)
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto from = (reinterpret_cast<std::uintptr_t>(history.data() + end) + page - 1) / page * page;
  const auto to = reinterpret_cast<std::uintptr_t>(history.data() + history.size()) / page * page;
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
#else
  (void)history;
  (void)end;
#endif
}

}  // namespace

void ReadyRoomHistory(History& room, const History& kept, std::size_t span, std::size_t& zeroFrom,
                      std::size_t& sameFrom) {
  if (room.size() != kept.size()) {
    if (zeroFrom == kZeroTailUnknown) zeroFrom = FindZeroTail(kept);
    History fresh(kept.size());
    ReturnPagesFrom(fresh, zeroFrom);
    std::copy_n(kept.begin(), zeroFrom, fresh.begin());
    room.swap(fresh);
    sameFrom = 0;
  }
  sameFrom = std::max(sameFrom, std::min(span, room.size()));
}

void PlaceRun(History& kept, History& room, Clearing clearing, std::size_t& zeroFrom, std::size_t& sameFrom) {
  if (zeroFrom == kZeroTailUnknown) zeroFrom = FindZeroTail(kept);
  const std::size_t size = kept.size();
  const bool swapped = room.size() == size && clearing.written > 0;
  const std::size_t written = std::min({clearing.written, room.size(), size});
  const std::size_t last = std::min(clearing.last, size);
  const std::size_t first = std::min(std::max(clearing.first, written), last);
  // Only the places before the known +0 tail can hold anything else.
  const std::size_t dirtyEnd = std::min(last, zeroFrom);
  const auto at = [](History& history, std::size_t place) {
    return history.begin() + static_cast<std::ptrdiff_t>(place);
  };
  if (swapped) {
    // The state's +0 tail is written, not read: a page read is a page kept.
    const std::size_t tail = std::max(written, std::min(zeroFrom, sameFrom));
    if (tail > written) std::copy(at(kept, written), at(kept, tail), at(room, written));
    if (sameFrom > tail) std::fill(at(room, tail), at(room, sameFrom), 0.0);
    if (dirtyEnd > first) std::fill(at(room, first), at(room, dirtyEnd), 0.0);
    kept.swap(room);
    // The room now holds the state before this run, which differs only in the places written or cleared.
    sameFrom = std::max(written, dirtyEnd);
  } else {
    std::copy_n(room.begin(), written, kept.begin());
    if (dirtyEnd > first) std::fill(at(kept, first), at(kept, dirtyEnd), 0.0);
    sameFrom = std::max({sameFrom, written, dirtyEnd});
  }
  if (zeroFrom < first) {
    zeroFrom = std::max(zeroFrom, written);
  } else if (zeroFrom <= last) {
    zeroFrom = first;
  }
}

void ReturnZeroTail(History& history) {
  // A zero by its bits: a -0 kept in a released page would come back as +0.
  ReturnPagesFrom(history, FindZeroTail(history));
}

RunGround ReadRunGround(ExcitationKind kind, const WaveSelection& selection, GroundRecord& read) {
  RunGround ground;
  if (kind != ExcitationKind::EarthquakeWave) return ground;
  ground.path = JoinPath(selection.folder, selection.name);
  if (selection.name.empty()) return ground;
  read = ReadGroundRecord(ground.path, selection.options);
  FitRecordToRuns(read, selection.cutToFit);
  ground.record = &read;
  return ground;
}

Outcome TakeRunGround(const RunGround& ground, std::span<const double>& samples) {
  if (!ground.record->ok()) return Refusal(ground.record->cause);
  samples = ground.record->accelerations;
  return Outcome::Success();
}

}  // namespace sway
