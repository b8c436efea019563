// One program's run benchmarks: a full run of each action on the longest run
// against a bare loop of the same recurrence, per step.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bare_loops.h"
#include "bench/wave_fixture.h"
#include "common/run/excitation.h"

namespace sway::bench {

// Registers BM_Run/<action> (a full run of each action, the earthquake wave's
// reading of its file included), BM_ReadWave (that reading alone) and
// BM_Bare/Free, /Sine and /Wave (the bare loop with no ground, the steady
// sine and the wave's values) for the start-up texts (Startup) with the
// longest run, kStepCount steps of 0.01 s; output is the history read so a run
// cannot be optimised away.
template <typename State, typename Bare, auto Startup>
bool RegisterProgramRuns(const std::vector<double> State::*output) {
  auto texts = Startup();
  texts["txtTl"] = "327.63";
  const struct {
    const char* name;
    ExcitationKind kind;
  } actions[] = {{"InitialDisplacement", ExcitationKind::InitialDisplacement},
                 {"InitialVelocity", ExcitationKind::InitialVelocity},
                 {"SteadyAcceleration", ExcitationKind::SteadyAcceleration},
                 {"SteadyDisplacement", ExcitationKind::SteadyDisplacement},
                 {"EarthquakeWave", ExcitationKind::EarthquakeWave}};
  for (const auto& action : actions) {
    benchmark::RegisterBenchmark((std::string("BM_Run/") + action.name).c_str(),
                                 [texts, output, kind = action.kind](benchmark::State& bench) {
                                   TimeRuns<State>(
                                       bench, [&](State& state) { return RunAnalysis(state, texts, kind, Wave()); },
                                       output);
                                 })
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("BM_ReadWave", TimeWaveReading)->Unit(benchmark::kMicrosecond);

  enum class Ground { Free, Sine, Wave };
  for (const auto& [name, ground] : {std::pair{"Free", Ground::Free}, std::pair{"Sine", Ground::Sine},
                                     std::pair{"Wave", Ground::Wave}}) {
    benchmark::RegisterBenchmark((std::string("BM_Bare/") + name).c_str(), [texts, ground](benchmark::State& bench) {
      const ExcitationKind kind = ground == Ground::Free   ? ExcitationKind::InitialDisplacement
                                  : ground == Ground::Sine ? ExcitationKind::SteadyAcceleration
                                                           : ExcitationKind::EarthquakeWave;
      State state;
      if (!RunAnalysis(state, texts, kind, Wave())) {
        bench.SkipWithError("setup run failed");
        return;
      }
      Bare bare(state, kStepCount);
      const SteadySine sine(state);
      const std::vector<double> wave(state.Cac.begin(), state.Cac.begin() + kStepCount);
      for (auto _ : bench) {
        if (ground == Ground::Sine) bare(sine);
        else if (ground == Ground::Wave) bare([&wave](int i) { return wave[i]; });
        else bare([](int) { return 0.0; });
      }
      PerStep(bench);
    })->Unit(benchmark::kMicrosecond);
  }
  return true;
}

}  // namespace sway::bench
