// Speed of the two-mass run: a full run of each action against a bare loop of the same recurrence, per step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/text/numbers.h"
#include "bench/wave_fixture.h"
#include "common/records/wave_file.h"
#include "duosway/analysis.h"

namespace {

using duosway::AnalysisState;
using duosway::ControlTexts;
using duosway::Matrix2;
using sway::ExcitationKind;

using sway::bench::kStepCount;
using sway::bench::PerStep;
using sway::bench::Wave;
constexpr double kPi = 3.1415926535897;

// The start-up texts with the longest run: 32765 steps of 0.01 s.
ControlTexts Texts() {
  ControlTexts texts = duosway::StartupTexts();
  texts["txtTl"] = "327.63";
  return texts;
}

void BM_Run(benchmark::State& bench, ExcitationKind kind) {
  const ControlTexts texts = Texts();
  sway::bench::TimeRuns<AnalysisState>(
      bench, [&](AnalysisState& state) { return duosway::RunAnalysis(state, texts, kind, Wave()); },
      &AnalysisState::Dis2);
}
BENCHMARK_CAPTURE(BM_Run, InitialDisplacement, ExcitationKind::InitialDisplacement)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Run, InitialVelocity, ExcitationKind::InitialVelocity)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Run, SteadyAcceleration, ExcitationKind::SteadyAcceleration)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Run, SteadyDisplacement, ExcitationKind::SteadyDisplacement)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Run, EarthquakeWave, ExcitationKind::EarthquakeWave)->Unit(benchmark::kMicrosecond);

// The earthquake run's reading of its file alone, to set against BM_Run/EarthquakeWave.
void BM_ReadWave(benchmark::State& bench) { sway::bench::TimeWaveReading(bench); }
BENCHMARK(BM_ReadWave)->Unit(benchmark::kMicrosecond);

enum class Ground { Zero, Sine, Wave };

// The same recurrence with the step values in local variables and the eight
// histories stored: no checks, no peaks, no clearing, no absolute pass.
void BM_Bare(benchmark::State& bench, Ground ground) {
  AnalysisState state;
  const ExcitationKind kind = ground == Ground::Zero   ? ExcitationKind::InitialDisplacement
                              : ground == Ground::Sine ? ExcitationKind::SteadyAcceleration
                                                       : ExcitationKind::EarthquakeWave;
  if (!duosway::RunAnalysis(state, Texts(), kind, Wave())) {
    bench.SkipWithError("setup run failed");
    return;
  }
  const Matrix2 m = state.MassMatrix, k = state.StiffnessMatrix, c = state.DampingMatrix, e = state.EffectiveMatrix;
  const double ts = state.Ts, half = ts / 2.0, beta = ParseNumber(duosway::kBetaText);
  const double gTs2 = ts * ts * (0.5 - beta), bTs2 = beta * (ts * ts), det = state.EffectiveDet;
  const double tsPi = ts * kPi, halfPeriod = state.SteadyPeriod / 2.0, amplitude = state.SteadyAmplitude;
  std::vector<double> time(kStepCount), cac(state.Cac.begin(), state.Cac.begin() + kStepCount), acc1(kStepCount),
      vel1(kStepCount), dis1(kStepCount), acc2(kStepCount), vel2(kStepCount), dis2(kStepCount);
  for (auto _ : bench) {
    double a1 = state.Acc1[0], v1 = state.Vel1[0], d1 = state.Dis1[0];
    double a2 = state.Acc2[0], v2 = state.Vel2[0], d2 = state.Dis2[0];
    for (int i = 1; i < kStepCount; ++i) {
      time[i] = ts * i;
      double g = 0.0;
      if (ground == Ground::Sine) g = cac[i] = std::sin(tsPi * i / halfPeriod) * amplitude;
      else if (ground == Ground::Wave) g = cac[i];
      else cac[i] = 0.0;
      const double w1 = half * a1 + v1, w2 = half * a2 + v2;
      const double z1 = gTs2 * a1 + (v1 * ts + d1), z2 = gTs2 * a2 + (v2 * ts + d2);
      const double r1 = -m.m11 * g - w1 * c.m11 - w2 * c.m12 - z1 * k.m11 - z2 * k.m12;
      const double r2 = -m.m22 * g - w1 * c.m21 - w2 * c.m22 - z1 * k.m21 - z2 * k.m22;
      const double na1 = (r1 * e.m22 - e.m12 * r2) / det, na2 = (-e.m21 * r1 + e.m11 * r2) / det;
      v1 = (a1 + na1) * 0.5 * ts + v1;
      v2 = (a2 + na2) * 0.5 * ts + v2;
      d1 = bTs2 * na1 + z1;
      d2 = bTs2 * na2 + z2;
      a1 = na1, a2 = na2;
      acc1[i] = a1, vel1[i] = v1, dis1[i] = d1, acc2[i] = a2, vel2[i] = v2, dis2[i] = d2;
    }
    benchmark::DoNotOptimize(dis2.data());
    benchmark::ClobberMemory();
  }
  PerStep(bench);
}
BENCHMARK_CAPTURE(BM_Bare, Free, Ground::Zero)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Bare, Sine, Ground::Sine)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Bare, Wave, Ground::Wave)->Unit(benchmark::kMicrosecond);

}  // namespace
