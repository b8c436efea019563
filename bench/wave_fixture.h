// A long wave file for the run benchmarks, written once and removed at exit.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "common/excitation.h"
#include "common/numbers.h"

namespace sway::bench {

// The heap keeps what a run frees, as it settles in a program that has run
// before. Left to itself, glibc returned the wave reader's megabyte to the
// system after some reads and not others, by a margin of a few kB, so the same
// read cost 1.5 ms in one benchmark and 6.5 ms, mostly page faults, in the other.
inline const bool kHeapKeepsFreedMemory = [] {
  return mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 64 << 20) == 1;
}();

// 327.63 s at 0.01 s: the longest run a signed 16-bit step count allows, less one.
inline constexpr int kStepCount = 32765;

// The time step 0.01 s and kStepCount - 1 accelerations of a 300 cm/s^2 sine.
struct TemporaryWave {
  TemporaryWave() {
    std::string folder = (std::filesystem::temp_directory_path() / "sway-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) return;
    std::ofstream file(folder + "/wave.csv");
    file << "0.01\n";
    for (int i = 1; i < kStepCount; ++i) file << FormatNumber(300.0 * std::sin(0.01 * i * 7.0)) << '\n';
    selection = {folder, "wave.csv"};
  }
  ~TemporaryWave() {
    std::error_code ignored;
    if (!selection.folder.empty()) std::filesystem::remove_all(selection.folder, ignored);
  }
  WaveSelection selection;
};

inline const WaveSelection& Wave() {
  static const TemporaryWave wave;
  return wave.selection;
}

// Reports time per step of a full run beside time per run, and the steps for a report to divide by.
inline void PerStep(benchmark::State& bench) {
  bench.counters["steps"] = kStepCount - 1;
  bench.counters["per_step"] =
      benchmark::Counter(kStepCount - 1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace sway::bench
