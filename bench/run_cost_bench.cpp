// What a run costs beyond its stepping: repeated runs of the start-up 10 s
// steady-acceleration run and of the longest one in one process, each timed
// in turns with a bare loop of the same steps (the same arithmetic over
// arrays allocated once, no checks, peaks, clearing or copies). The heap is
// left as the programs have it (no mallopt), so a run that frees its room and
// faults it in again pays for it here.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bench/bare_loops.h"
#include "duosway/analysis.h"
#include "monosway/analysis.h"

namespace {

using sway::ExcitationKind;
using sway::bench::DuoBare;
using sway::bench::MonoBare;
using sway::bench::SteadySine;

// The start-up run (10 s at 0.01 s: 1002 steps) and the longest (327.63 s: 32765 steps).
const char* DurationFor(int steps) { return steps == 1002 ? "10" : "327.63"; }

double ThreadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Each iteration one run and one bare loop, their order alternating; the
// ratio is of the two medians of thread CPU time (page faults included).
template <typename State, typename Bare, typename Run>
void TimeAgainstBare(benchmark::State& bench, int steps, Run run) {
  State state;
  if (!run(state)) {
    bench.SkipWithError("setup run failed");
    return;
  }
  Bare bare(state, steps);
  const SteadySine sine(state);
  bare(sine);
  std::vector<double> runNs, bareNs;
  bool runFirst = true;
  for (auto _ : bench) {
    double runTime = 0, bareTime = 0;
    for (int turn = 0; turn < 2; ++turn) {
      const double start = ThreadCpuNs();
      if ((turn == 0) == runFirst) {
        if (!run(state)) {
          bench.SkipWithError("run failed");
          return;
        }
        runTime = ThreadCpuNs() - start;
      } else {
        bare(sine);
        bareTime = ThreadCpuNs() - start;
      }
    }
    runFirst = !runFirst;
    runNs.push_back(runTime);
    bareNs.push_back(bareTime);
    bench.SetIterationTime(runTime / 1e9);
  }
  const double runMedian = Median(runNs), bareMedian = Median(bareNs);
  bench.counters["steps"] = steps;
  bench.counters["run_us"] = runMedian / 1e3;
  bench.counters["bare_us"] = bareMedian / 1e3;
  bench.counters["ratio"] = runMedian / bareMedian;
}

// The start-up steady-acceleration run of a program, of the benchmark's steps, against its bare loop.
template <typename State, typename Bare, auto Startup, auto Read>
void BM_ProgramRun(benchmark::State& bench) {
  const int steps = static_cast<int>(bench.range(0));
  auto texts = Startup();
  texts["txtTl"] = DurationFor(steps);
  const auto inputs = Read(texts);
  TimeAgainstBare<State, Bare>(bench, steps, [&](State& state) {
    return sway::RunAnalysis(state, inputs, ExcitationKind::SteadyAcceleration, {}, {true});
  });
}
BENCHMARK(BM_ProgramRun<duosway::AnalysisState, DuoBare, &duosway::StartupTexts, &duosway::ReadInputs>)
    ->Name("BM_DuoswayRun")->Arg(1002)->Arg(32765)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProgramRun<monosway::AnalysisState, MonoBare, &monosway::StartupTexts, &monosway::ReadInputs>)
    ->Name("BM_MonoswayRun")->Arg(1002)->Arg(32765)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
