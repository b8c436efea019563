// The run benchmarks' shared pieces: a long wave file, written once and
// removed at exit, and the timing of a full run and of the wave reading.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "common/run/excitation.h"
#include "common/records/ground_record.h"
#include "common/text/numbers.h"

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

// A full run of one action per iteration: run(state) runs the analysis and
// gives its result; the last value of the output history is read so the run
// cannot be optimised away.
template <typename State, typename Run>
void TimeRuns(benchmark::State& bench, Run run, const std::vector<double> State::*output) {
  State state;
  for (auto _ : bench) {
    const auto result = run(state);
    if (!result) {
      bench.SkipWithError(result.message.c_str());
      break;
    }
    benchmark::DoNotOptimize((state.*output)[kStepCount - 1]);
  }
  PerStep(bench);
}

// The runs' record reader alone on the same file: the part of the wave run that is not stepping.
inline void TimeWaveReading(benchmark::State& bench) {
  const std::string path = Wave().folder + "/" + Wave().name;
  for (auto _ : bench) {
    GroundRecord record = ReadGroundRecord(path, Wave().options);
    if (!FitRecordToRuns(record, Wave().cutToFit)) {
      bench.SkipWithError(record.message.c_str());
      break;
    }
    benchmark::DoNotOptimize(record.accelerations.data());
  }
  PerStep(bench);
}

}  // namespace sway::bench
