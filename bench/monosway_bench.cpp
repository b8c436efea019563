// Speed of the one-mass run: a full run of each action against a bare loop of the same recurrence, per step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "common/text/numbers.h"
#include "bench/wave_fixture.h"
#include "common/records/wave_file.h"
#include "monosway/analysis.h"

namespace {

using monosway::AnalysisState;
using monosway::ControlTexts;
using sway::ExcitationKind;

using sway::bench::kStepCount;
using sway::bench::PerStep;
using sway::bench::Wave;
constexpr double kPi = 3.1415926535897;

// The start-up texts with the longest run: 32765 steps of 0.01 s.
ControlTexts Texts() {
  ControlTexts texts = monosway::StartupTexts();
  texts["txtTl"] = "327.63";
  return texts;
}

void BM_Run(benchmark::State& bench, ExcitationKind kind) {
  const ControlTexts texts = Texts();
  sway::bench::TimeRuns<AnalysisState>(
      bench, [&](AnalysisState& state) { return monosway::RunAnalysis(state, texts, kind, Wave()); },
      &AnalysisState::Dis);
}
BENCHMARK_CAPTURE(BM_Run, InitialDisplacement, ExcitationKind::InitialDisplacement)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Run, InitialVelocity, ExcitationKind::InitialVelocity)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Run, SteadyAcceleration, ExcitationKind::SteadyAcceleration)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Run, SteadyDisplacement, ExcitationKind::SteadyDisplacement)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Run, EarthquakeWave, ExcitationKind::EarthquakeWave)->Unit(benchmark::kMicrosecond);

// The shared wave reader alone on the same file, the part of the wave run that is not stepping.
void BM_ReadWave(benchmark::State& bench) { sway::bench::TimeWaveReading(bench); }
BENCHMARK(BM_ReadWave)->Unit(benchmark::kMicrosecond);

enum class Ground { Zero, Sine, Wave };

// The same recurrence with the step values in local variables and the five
// histories stored: no checks, no peaks, no clearing, no absolute pass.
void BM_Bare(benchmark::State& bench, Ground ground) {
  AnalysisState state;
  const ExcitationKind kind = ground == Ground::Zero   ? ExcitationKind::InitialDisplacement
                              : ground == Ground::Sine ? ExcitationKind::SteadyAcceleration
                                                       : ExcitationKind::EarthquakeWave;
  if (!monosway::RunAnalysis(state, Texts(), kind, Wave())) {
    bench.SkipWithError("setup run failed");
    return;
  }
  const double ts = state.Ts, tsSquared = ts * ts, kOverM = state.KOverM, cOverM = state.COverM;
  const double denominator = state.StepDenominator;
  const double tsPi = ts * kPi, halfPeriod = state.SteadyPeriod / 2.0, amplitude = state.SteadyAmplitude;
  std::vector<double> time(kStepCount), cac(state.Cac.begin(), state.Cac.begin() + kStepCount), acc(kStepCount),
      vel(kStepCount), dis(kStepCount);
  for (auto _ : bench) {
    double a = state.Acc[0], v = state.Vel[0], d = state.Dis[0];
    for (int i = 1; i < kStepCount; ++i) {
      time[i] = i * ts;
      double g = 0.0;
      if (ground == Ground::Sine) g = cac[i] = amplitude * std::sin(tsPi * i / halfPeriod);
      else if (ground == Ground::Wave) g = cac[i];
      else cac[i] = 0.0;
      const double na = -((d + ts * v + tsSquared * a / 3.0) * kOverM + (v + ts * a / 2.0) * cOverM + g) / denominator;
      const double nv = v + ts * (a + na) / 2.0;
      d = d + ts * v + tsSquared * (2.0 * a + na) / 6.0;
      v = nv;
      a = na;
      acc[i] = a, vel[i] = v, dis[i] = d;
    }
    benchmark::DoNotOptimize(dis.data());
    benchmark::ClobberMemory();
  }
  PerStep(bench);
}
BENCHMARK_CAPTURE(BM_Bare, Free, Ground::Zero)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Bare, Sine, Ground::Sine)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Bare, Wave, Ground::Wave)->Unit(benchmark::kMicrosecond);

}  // namespace
