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

// A room history holding this many times what the last runs needed is cut
// down to the run's span; below the floor it is kept whatever its size.
constexpr std::size_t kRoomSlack = 4;
constexpr std::size_t kRoomFloor = 4096;  // places: 32 kB

// Where the +0 tail of a history starts, by the zeros' bits (a -0 is not cleared).
std::size_t FindZeroTail(const History& history) {
  std::size_t end = history.size();
  while (end > 0 && sway::BitCast<std::uint64_t>(history[end - 1]) == 0) --end;
  return end;
}

}  // namespace

void SizeRoomHistories(History* histories, std::size_t count, const std::size_t* spans, std::size_t* recentSpans,
                       std::size_t recentCount) {
  const std::size_t longest = *std::max_element(spans, spans + count);
  std::copy_backward(recentSpans, recentSpans + recentCount - 1, recentSpans + recentCount);
  recentSpans[0] = longest;
  const std::size_t needed = *std::max_element(recentSpans, recentSpans + recentCount);
  for (std::size_t h = 0; h < count; ++h) {
    History& history = histories[h];
    if (history.capacity() > kRoomFloor && history.capacity() / kRoomSlack > needed) {
      History fitted;
      fitted.reserve(spans[h]);
      history.swap(fitted);
    }
    history.resize(spans[h]);
  }
}

void PlaceRun(History& kept, const History& run, Clearing clearing, std::size_t& zeroFrom) {
  if (zeroFrom == kZeroTailUnknown) zeroFrom = FindZeroTail(kept);
  const std::size_t written = std::min({clearing.written, run.size(), kept.size()});
  std::copy_n(run.begin(), written, kept.begin());
  const std::size_t last = std::min(clearing.last, kept.size());
  const std::size_t first = std::min(std::max(clearing.first, written), last);
  // Only the places before the known +0 tail can hold anything else.
  const std::size_t dirtyEnd = std::min(last, zeroFrom);
  if (dirtyEnd > first)
    std::fill(kept.begin() + static_cast<std::ptrdiff_t>(first), kept.begin() + static_cast<std::ptrdiff_t>(dirtyEnd),
              0.0);
  if (zeroFrom < first) {
    zeroFrom = std::max(zeroFrom, written);
  } else if (zeroFrom <= last) {
    zeroFrom = first;
  }
}

void ReturnZeroTail(History& history) {
#if defined(__linux__)
  // A zero by its bits: a -0 kept in a released page would come back as +0.
  const std::size_t end = FindZeroTail(history);
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto from = (reinterpret_cast<std::uintptr_t>(history.data() + end) + page - 1) / page * page;
  const auto to = reinterpret_cast<std::uintptr_t>(history.data() + history.size()) / page * page;
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
#else
  (void)history;
#endif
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
