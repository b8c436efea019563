// Speed of a response spectrum: 200 periods of a 16000-sample record, per period and record step, against a plain
// scalar loop of the same recurrence taking the periods one at a time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "bench/peak_response_fixture.h"
#include "common/peak_response/peak_response.h"

namespace {

constexpr int kSamples = sway::bench::kSpectrumSamples;
constexpr double kTimeStep = sway::bench::kSpectrumStep;
constexpr double kDamping = 0.05;
const auto& Record = sway::bench::SpectrumRecord;
const auto& Periods = sway::bench::DefaultPeriods;

// One period after another, each run over the record (cut into the same finer
// steps where it is short) and the same one-damped-period tail, the peaks read
// at every step: what the spectrum computes, without running periods side by side.
void ScalarSpectrum(std::vector<double>& sd, std::vector<double>& sa) {
  const std::vector<double>& g = Record();
  const std::vector<double>& periods = Periods();
  for (std::size_t p = 0; p < periods.size(); ++p) {
    const int parts = sway::SubstepsPerStep(periods[p], kTimeStep);
    const sway::Oscillator o{2.0 * std::numbers::pi / periods[p], kDamping};
    const sway::PiecewiseExactStep s = sway::PiecewiseExactStep::For(o, kTimeStep / parts);
    const double stiffness = o.omega * o.omega, damping = 2.0 * o.zeta * o.omega;
    const double dampedPeriod = 2.0 * std::numbers::pi / (o.omega * std::sqrt(1.0 - kDamping * kDamping));
    const int tail = static_cast<int>(std::ceil(dampedPeriod / kTimeStep)) + 1;
    double x = 0, v = 0, peakX = 0, peakA = 0;
    for (int i = 1; i < kSamples + tail; ++i) {
      const double g0 = i - 1 < kSamples ? g[i - 1] : 0.0, g1 = i < kSamples ? g[i] : 0.0;
      double start = g0;
      for (int j = 1; j <= parts; ++j) {
        const double end = (parts - j) / static_cast<double>(parts) * g0 + j / static_cast<double>(parts) * g1;
        const double xn = s.a11 * x + s.a12 * v + (s.b10 * start + s.b11 * end);
        const double vn = s.a21 * x + s.a22 * v + (s.b20 * start + s.b21 * end);
        x = xn;
        v = vn;
        peakX = std::max(peakX, std::fabs(x));
        peakA = std::max(peakA, std::fabs(stiffness * x + damping * v));
        start = end;
      }
    }
    sd[p] = peakX;
    sa[p] = peakA;
  }
}

double g_scalarSecondsPerSpectrum = 0.0;

// Time per period and record step, and the same for the spectrum per spectrum.
void Report(benchmark::State& bench, double seconds) {
  const double periodSteps = static_cast<double>(Periods().size()) * (kSamples - 1);
  const double perSpectrum = seconds / static_cast<double>(bench.iterations());
  bench.counters["ns_per_period_step"] = perSpectrum / periodSteps * 1e9;
  if (g_scalarSecondsPerSpectrum > 0.0) bench.counters["ratio_to_scalar"] = perSpectrum / g_scalarSecondsPerSpectrum;
}

void BM_ScalarLoop(benchmark::State& bench) {
  std::vector<double> sd(Periods().size()), sa(Periods().size());
  ScalarSpectrum(sd, sa);
  const sway::ResponseSpectrum check = sway::ComputeResponseSpectrum(Record(), kTimeStep, Periods(), kDamping);
  if (sd != check.displacement || sa != check.absoluteAcceleration) {
    bench.SkipWithError("the scalar loop is not the spectrum's recurrence");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : bench) {
    ScalarSpectrum(sd, sa);
    benchmark::DoNotOptimize(sd.data());
    benchmark::DoNotOptimize(sa.data());
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  g_scalarSecondsPerSpectrum = seconds.count() / static_cast<double>(bench.iterations());
  Report(bench, seconds.count());
}
BENCHMARK(BM_ScalarLoop)->Unit(benchmark::kMillisecond);

// threads 0: one per core.
void BM_Spectrum(benchmark::State& bench) {
  const unsigned threads = static_cast<unsigned>(bench.range(0));
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : bench) {
    sway::ResponseSpectrum s = sway::ComputeResponseSpectrum(Record(), kTimeStep, Periods(), kDamping, threads);
    benchmark::DoNotOptimize(s.displacement.data());
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  Report(bench, seconds.count());
}
BENCHMARK(BM_Spectrum)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// What no record means but every reader lets through: case 0 the record at a
// step of 1e-300 s over the usual periods, case 1 a period of 1e7 s at the
// record's own step. Each free-vibration tail would run for millions of steps.
void BM_AbsurdInputs(benchmark::State& bench) {
  const bool tinyStep = bench.range(0) == 0;
  const double step = tinyStep ? 1e-300 : kTimeStep;
  const std::vector<double> periods = tinyStep ? Periods() : std::vector<double>{1e7};
  for (auto _ : bench) {
    sway::ResponseSpectrum s = sway::ComputeResponseSpectrum(Record(), step, periods, kDamping);
    benchmark::DoNotOptimize(s.displacement.data());
  }
}
BENCHMARK(BM_AbsurdInputs)->ArgName("case")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
