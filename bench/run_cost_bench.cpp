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

#include "common/math/portable_math.h"
#include "common/text/numbers.h"
#include "duosway/analysis.h"
#include "monosway/analysis.h"

namespace {

using sway::ExcitationKind;
constexpr double kPi = 3.1415926535897;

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

// The two-mass recurrence with a steady sine, as duosway's run steps it (its sine too).
struct DuoBare {
  explicit DuoBare(const duosway::AnalysisState& s, int steps)
      : state(s), count(steps), time(steps), cac(steps), acc1(steps), vel1(steps), dis1(steps), acc2(steps),
        vel2(steps), dis2(steps) {}
  void operator()() {
    const duosway::Matrix2 m = state.MassMatrix, k = state.StiffnessMatrix, c = state.DampingMatrix,
                           e = state.EffectiveMatrix;
    const double ts = state.Ts, half = ts / 2.0, beta = ParseNumber(duosway::kBetaText);
    const double gTs2 = ts * ts * (0.5 - beta), bTs2 = beta * (ts * ts), det = state.EffectiveDet;
    const double tsPi = ts * kPi, halfPeriod = state.SteadyPeriod / 2.0, amplitude = state.SteadyAmplitude;
    double a1 = state.Acc1[0], v1 = state.Vel1[0], d1 = state.Dis1[0];
    double a2 = state.Acc2[0], v2 = state.Vel2[0], d2 = state.Dis2[0];
    for (int i = 1; i < count; ++i) {
      time[i] = ts * i;
      const double g = cac[i] = sway::pmath::Sin(tsPi * i / halfPeriod) * amplitude;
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
      acc1[i] = a1 + g, vel1[i] = v1, dis1[i] = d1, acc2[i] = a2 + g, vel2[i] = v2, dis2[i] = d2;
    }
    benchmark::DoNotOptimize(dis2.data());
    benchmark::ClobberMemory();
  }
  const duosway::AnalysisState& state;
  int count;
  std::vector<double> time, cac, acc1, vel1, dis1, acc2, vel2, dis2;
};

// The one-mass recurrence with a steady sine, as monosway's run steps it (its sine too).
struct MonoBare {
  explicit MonoBare(const monosway::AnalysisState& s, int steps)
      : state(s), count(steps), time(steps), cac(steps), acc(steps), vel(steps), dis(steps) {}
  void operator()() {
    const double ts = state.Ts, tsSquared = ts * ts, kOverM = state.KOverM, cOverM = state.COverM;
    const double denominator = state.StepDenominator;
    const double tsPi = ts * kPi, halfPeriod = state.SteadyPeriod / 2.0, amplitude = state.SteadyAmplitude;
    double a = state.Acc[0], v = state.Vel[0], d = state.Dis[0];
    for (int i = 1; i < count; ++i) {
      time[i] = i * ts;
      const double g = cac[i] = amplitude * sway::pmath::Sin(tsPi * i / halfPeriod);
      const double na = -((d + ts * v + tsSquared * a / 3.0) * kOverM + (v + ts * a / 2.0) * cOverM + g) / denominator;
      const double nv = v + ts * (a + na) / 2.0;
      d = d + ts * v + tsSquared * (2.0 * a + na) / 6.0;
      v = nv;
      a = na;
      acc[i] = a + g, vel[i] = v, dis[i] = d;
    }
    benchmark::DoNotOptimize(dis.data());
    benchmark::ClobberMemory();
  }
  const monosway::AnalysisState& state;
  int count;
  std::vector<double> time, cac, acc, vel, dis;
};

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
  bare();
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
        bare();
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

void BM_DuoswayRun(benchmark::State& bench) {
  const int steps = static_cast<int>(bench.range(0));
  duosway::ControlTexts texts = duosway::StartupTexts();
  texts["txtTl"] = DurationFor(steps);
  const duosway::Inputs inputs = duosway::ReadInputs(texts);
  TimeAgainstBare<duosway::AnalysisState, DuoBare>(bench, steps, [&](duosway::AnalysisState& state) {
    return duosway::RunAnalysis(state, inputs, ExcitationKind::SteadyAcceleration, {}, {true});
  });
}
BENCHMARK(BM_DuoswayRun)->Arg(1002)->Arg(32765)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_MonoswayRun(benchmark::State& bench) {
  const int steps = static_cast<int>(bench.range(0));
  monosway::ControlTexts texts = monosway::StartupTexts();
  texts["txtTl"] = DurationFor(steps);
  const monosway::Inputs inputs = monosway::ReadInputs(texts);
  TimeAgainstBare<monosway::AnalysisState, MonoBare>(bench, steps, [&](monosway::AnalysisState& state) {
    return monosway::RunAnalysis(state, inputs, ExcitationKind::SteadyAcceleration, {}, {true});
  });
}
BENCHMARK(BM_MonoswayRun)->Arg(1002)->Arg(32765)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
