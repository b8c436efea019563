// The programs' recurrences as bare loops: the step values in local
// variables, the histories in arrays allocated once; no checks, no peaks, no
// clearing, no copies. A run's cost is set against these.
#pragma once

#include <benchmark/benchmark.h>

#include <vector>

#include "common/math/portable_math.h"
#include "common/text/numbers.h"
#include "duosway/analysis.h"
#include "monosway/analysis.h"

namespace sway::bench {

inline constexpr double kPi = 3.1415926535897;

// The steady sine a run applies, as the runs compute it (their sine too).
struct SteadySine {
  template <typename State>
  explicit SteadySine(const State& state)
      : tsPi(state.Ts * kPi), halfPeriod(state.SteadyPeriod / 2.0), amplitude(state.SteadyAmplitude) {}
  double operator()(int i) const { return amplitude * pmath::Sin(tsPi * i / halfPeriod); }
  double tsPi, halfPeriod, amplitude;
};

// The two-mass recurrence over steps 1 to steps - 1, from the state's step 0;
// ground(i) is step i's ground acceleration, stored as Cac is.
struct DuoBare {
  DuoBare(const duosway::AnalysisState& s, int steps)
      : state(s), count(steps), time(steps), cac(steps), acc1(steps), vel1(steps), dis1(steps), acc2(steps),
        vel2(steps), dis2(steps) {}
  template <typename Ground>
  void operator()(Ground ground) {
    const duosway::Matrix2 m = state.MassMatrix, k = state.StiffnessMatrix, c = state.DampingMatrix,
                           e = state.EffectiveMatrix;
    const double ts = state.Ts, half = ts / 2.0, beta = ParseNumber(duosway::kBetaText);
    const double gTs2 = ts * ts * (0.5 - beta), bTs2 = beta * (ts * ts), det = state.EffectiveDet;
    double a1 = state.Acc1[0], v1 = state.Vel1[0], d1 = state.Dis1[0];
    double a2 = state.Acc2[0], v2 = state.Vel2[0], d2 = state.Dis2[0];
    for (int i = 1; i < count; ++i) {
      time[i] = ts * i;
      const double g = cac[i] = ground(i);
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

// The one-mass recurrence, likewise.
struct MonoBare {
  MonoBare(const monosway::AnalysisState& s, int steps)
      : state(s), count(steps), time(steps), cac(steps), acc(steps), vel(steps), dis(steps) {}
  template <typename Ground>
  void operator()(Ground ground) {
    const double ts = state.Ts, tsSquared = ts * ts, kOverM = state.KOverM, cOverM = state.COverM;
    const double denominator = state.StepDenominator;
    double a = state.Acc[0], v = state.Vel[0], d = state.Dis[0];
    for (int i = 1; i < count; ++i) {
      time[i] = i * ts;
      const double g = cac[i] = ground(i);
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

}  // namespace sway::bench
