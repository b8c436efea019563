// Cost of the exact curves: the whole exact response of the longest run, once
// per run, and the per-tick work of the difference readout, per step.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "bench/wave_fixture.h"
#include "duosway/exact_response.h"
#include "monosway/exact_response.h"

namespace {

using sway::ExcitationKind;
using sway::bench::kStepCount;
using sway::bench::Wave;

// The start-up structure over the longest run, 327.63 s at 0.01 s.
template <typename Texts>
Texts LongestRun(Texts texts) {
  texts["txtTl"] = "327.63";
  return texts;
}
monosway::ControlTexts MonoTexts() { return LongestRun(monosway::StartupTexts()); }
duosway::ControlTexts DuoTexts() { return LongestRun(duosway::StartupTexts()); }

// The exact response of a run made once beforehand; ExactResponse is found by
// argument-dependent lookup in the program's namespace.
template <typename State, auto Texts>
void TimeExactResponse(benchmark::State& bench, ExcitationKind kind) {
  State state;
  if (!RunAnalysis(state, Texts(), kind, Wave())) {
    bench.SkipWithError("setup run failed");
    return;
  }
  for (auto _ : bench) {
    const auto exact = ExactResponse(state);
    benchmark::DoNotOptimize(&exact);
  }
  bench.counters["per_step"] =
      benchmark::Counter(kStepCount - 1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MonoExactResponse(benchmark::State& bench, ExcitationKind kind) {
  TimeExactResponse<monosway::AnalysisState, MonoTexts>(bench, kind);
}
void BM_DuoExactResponse(benchmark::State& bench, ExcitationKind kind) {
  TimeExactResponse<duosway::AnalysisState, DuoTexts>(bench, kind);
}

#define SWAY_EXACT_KINDS(bm)                                                                                      \
  BENCHMARK_CAPTURE(bm, InitialDisplacement, ExcitationKind::InitialDisplacement)->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(bm, SteadyAcceleration, ExcitationKind::SteadyAcceleration)->Unit(benchmark::kMillisecond);   \
  BENCHMARK_CAPTURE(bm, EarthquakeWave, ExcitationKind::EarthquakeWave)->Unit(benchmark::kMillisecond)

SWAY_EXACT_KINDS(BM_MonoExactResponse);
SWAY_EXACT_KINDS(BM_DuoExactResponse);

// What the display adds per tick with the overlay on, besides drawing: both
// floors into the tracker and the status line anew from the run's period errors.
void BM_DuoReadoutPerTick(benchmark::State& bench) {
  duosway::AnalysisState state;
  if (!duosway::RunAnalysis(state, DuoTexts(), ExcitationKind::EarthquakeWave, Wave())) {
    bench.SkipWithError("setup run failed");
    return;
  }
  const duosway::ExactHistories exact = duosway::ExactResponse(state);
  sway::DifferenceTracker tracker = duosway::DisplacementTracker(state, exact);
  const std::vector<std::optional<double>> periodErrors = duosway::PeriodErrors(state);
  std::size_t step = 0;
  for (auto _ : bench) {
    tracker.Take(state.Dis1[step], exact.Dis1[step]);
    tracker.Take(state.Dis2[step], exact.Dis2[step]);
    const std::string text = sway::AccuracyText(tracker, periodErrors);
    benchmark::DoNotOptimize(text.data());
    step = step + 1 < static_cast<std::size_t>(kStepCount) ? step + 1 : 0;
  }
}
BENCHMARK(BM_DuoReadoutPerTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
