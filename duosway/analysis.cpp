#include "duosway/analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>

#include "common/numbers.h"
#include "common/paths.h"
#include "common/run_checks.h"
#include "common/wave_file.h"

namespace duosway {
namespace {

namespace cause = sway::cause;
using sway::AllFinite;
using sway::Refusal;

constexpr double kTwoPi = 6.2831853071794;
constexpr double kPi = 3.1415926535897;
constexpr double kKgPerMassUnit = 100000.0;      // 100000 kg is 1 kN*s^2/cm
constexpr double kTimerMsPerModelSecond = 2500.0;  // the animation plays 1 s of response in 2.5 s

static_assert(std::numeric_limits<std::int16_t>::max() < kHistoryLast,
              "every positive step count must fit the histories");

// Story stiffnesses (kN/cm), masses (kN*s^2/cm) and modal damping ratios.
struct Structure {
  double K1 = 0, K2 = 0, M1 = 0, M2 = 0, H1 = 0, H2 = 0;
};

Structure ReadStructure(const ControlTexts& texts) {
  return {sway::TextNumber(texts, "txtK1"),
          sway::TextNumber(texts, "txtK2"),
          sway::TextNumber(texts, "txtM1") / kKgPerMassUnit,
          sway::TextNumber(texts, "txtM2") / kKgPerMassUnit,
          sway::TextNumber(texts, "txtH1") / 100.0,
          sway::TextNumber(texts, "txtH2") / 100.0};
}

struct Modes {
  double QuadA = 0, QuadB = 0, QuadC = 0;
  double DampedOmega1 = 0, DampedOmega2 = 0;      // rad/s
  double NaturalPeriod1 = 0, NaturalPeriod2 = 0;  // s
};

// The frequency equation det(K - w^2 M) = 0 of the undamped building, each
// root reduced by its own mode's damping: w_d = sqrt(1 - h^2) w.
Outcome ComputeModes(const Structure& s, Modes& out) {
  if (!AllFinite({s.K1, s.K2, s.M1, s.M2, s.H1, s.H2})) return Refusal(cause::kInputTooLarge);
  if (s.M1 == 0.0 || s.M2 == 0.0) return Refusal(cause::kZeroMass);
  if (s.K1 == 0.0 || s.K2 == 0.0) return Refusal(cause::kZeroStiffness);
  if (!(std::fabs(s.H1) < 1.0 && std::fabs(s.H2) < 1.0)) return Refusal(cause::kFullDamping);

  Modes m;
  m.QuadA = s.M1 * s.M2;
  m.QuadB = -s.K2 * s.M1 - s.M2 * s.K1 - s.M2 * s.K2;
  m.QuadC = (s.K2 + s.K1) * s.K2 - s.K2 * s.K2;
  if (m.QuadA == 0.0) return Refusal(cause::kZeroMass);  // masses too small to multiply
  const double discriminant = m.QuadB * m.QuadB - 4.0 * m.QuadA * m.QuadC;
  if (!AllFinite({m.QuadB, m.QuadC, discriminant})) return Refusal(cause::kInputTooLarge);
  if (discriminant < 0.0) return Refusal(cause::kMixedSigns);
  const double d = std::pow(discriminant, 0.5);
  const double square1 = (-m.QuadB - d) / (2.0 * m.QuadA);  // undamped w^2 of each mode, 1/s^2
  const double square2 = (d - m.QuadB) / (2.0 * m.QuadA);
  if (!AllFinite({square1, square2})) return Refusal(cause::kInputTooLarge);
  if (square1 < 0.0 || square2 < 0.0) return Refusal(cause::kMixedSigns);
  m.DampedOmega1 = std::pow(1.0 - s.H1 * s.H1, 0.5) * std::pow(square1, 0.5);
  m.DampedOmega2 = std::pow(1.0 - s.H2 * s.H2, 0.5) * std::pow(square2, 0.5);
  // A frequency that comes out 0 (a stiffness lost to rounding) has no period.
  if (m.DampedOmega1 == 0.0 || m.DampedOmega2 == 0.0) return Refusal(cause::kZeroStiffness);
  m.NaturalPeriod1 = kTwoPi / m.DampedOmega1;
  m.NaturalPeriod2 = kTwoPi / m.DampedOmega2;
  if (!AllFinite({m.NaturalPeriod1, m.NaturalPeriod2})) return Refusal(cause::kZeroStiffness);
  out = m;
  return Outcome::Success();
}

struct Damping {
  double RayleighA0 = 0, RayleighA1 = 0;
  Matrix2 MassMatrix, StiffnessMatrix, DampingMatrix;
};

// Rayleigh damping C = a0 M + a1 K fitted to both modes' ratios at their
// damped frequencies: a0 / (2w) + a1 w / 2 = h at w1 and at w2.
Outcome BuildDamping(const Structure& s, const Modes& modes, Damping& out) {
  const double w1 = modes.DampedOmega1;
  const double w2 = modes.DampedOmega2;
  const double spread = w2 * w2 - w1 * w1;  // 1/s^2
  if (!std::isnormal(spread)) return Refusal(cause::kEqualModes);
  Damping d;
  d.RayleighA0 = (s.H1 * w2 - s.H2 * w1) * (2.0 * w1 * w2) / spread;
  d.RayleighA1 = (s.H2 * w2 - s.H1 * w1) * 2.0 / spread;
  d.MassMatrix = {s.M1, 0.0, 0.0, s.M2};
  d.StiffnessMatrix = {s.K1 + s.K2, -s.K2, -s.K2, s.K2};
  const Matrix2& m = d.MassMatrix;
  const Matrix2& k = d.StiffnessMatrix;
  d.DampingMatrix = {d.RayleighA0 * m.m11 + d.RayleighA1 * k.m11, d.RayleighA0 * m.m12 + d.RayleighA1 * k.m12,
                     d.RayleighA0 * m.m21 + d.RayleighA1 * k.m21, d.RayleighA0 * m.m22 + d.RayleighA1 * k.m22};
  const Matrix2& c = d.DampingMatrix;
  if (!AllFinite({d.RayleighA0, d.RayleighA1, k.m11, c.m11, c.m12, c.m21, c.m22}))
    return Refusal(cause::kInputTooLarge);
  out = d;
  return Outcome::Success();
}

// Where the ground acceleration of step i comes from.
enum class GroundRule { Zero, SteadySine, AsRead };

struct Peaks {
  double CacPeak = 0, Acc1Peak = 0, Acc2Peak = 0, Vel1Peak = 0, Vel2Peak = 0, Dis1Peak = 0, Dis2Peak = 0;
};

// The peak takes |value| only when strictly greater (std::max keeps its first argument on a tie).
inline void Raise(double& peak, double value) { peak = std::max(peak, std::fabs(value)); }

// The clearing for a run, into the scratch: Time as it was; the other seven
// 0 from index 1 up to 49999, with index 0 and 50000 as they were. Indices
// below `from` are left for the step loop, which writes every one of them.
void ClearInto(const std::vector<double>& old, std::vector<double>& fresh, int from) {
  fresh.resize(kHistorySize);
  std::fill(fresh.begin() + from, fresh.end() - 1, 0.0);
  fresh.front() = old.empty() ? 0.0 : old.front();
  fresh.back() = old.size() == kHistorySize ? old.back() : 0.0;
}

HistoryScratch& ClearedHistories(AnalysisState& s, int loopEnd, bool groundFromFile) {
  HistoryScratch& h = s.Scratch;
  h.Time = s.Time;
  h.Time.resize(kHistorySize, 0.0);
  ClearInto(s.Cac, h.Cac, groundFromFile ? 1 : loopEnd);
  ClearInto(s.Acc1, h.Acc1, loopEnd);
  ClearInto(s.Vel1, h.Vel1, loopEnd);
  ClearInto(s.Dis1, h.Dis1, loopEnd);
  ClearInto(s.Acc2, h.Acc2, loopEnd);
  ClearInto(s.Vel2, h.Vel2, loopEnd);
  ClearInto(s.Dis2, h.Dis2, loopEnd);
  return h;
}

void SwapResponses(AnalysisState& s, HistoryScratch& h) {
  s.Cac.swap(h.Cac);
  s.Acc1.swap(h.Acc1);
  s.Vel1.swap(h.Vel1);
  s.Dis1.swap(h.Dis1);
  s.Acc2.swap(h.Acc2);
  s.Vel2.swap(h.Vel2);
  s.Dis2.swap(h.Dis2);
}

// Newmark's scheme with gamma = 1/2 and the method's beta, same every step.
struct StepEquation {
  int stepCount = 0;
  double ts = 0, half = 0;  // Ts and Ts / 2, s
  double gTs2 = 0;          // Ts^2 (1/2 - beta), s^2
  double bTs2 = 0;          // beta Ts^2, s^2
  double tsPi = 0, halfPeriod = 0, amplitude = 0;  // steady sine: Ts pi, SteadyPeriod / 2, cm/s^2
  Matrix2 m, k, c, e;
  double det = 0;
  double load[2] = {0, 0};  // the last step's effective load, kN
};

// Steps 1 to StepCount - 1 from step 0. Per step, with a = acceleration of
// the step's end, p = the step before (cm, cm/s, cm/s^2, s):
//   E a = -M g - C (v_p + Ts/2 a_p) - K (u_p + Ts v_p + Ts^2 (1/2 - beta) a_p),
//   v = v_p + Ts (a_p + a) / 2,  u = u_p + Ts v_p + Ts^2 ((1/2 - beta) a_p + beta a).
// False when a value overflows.
template <GroundRule kRule>
bool IntegrateSteps(StepEquation& q, HistoryScratch& h, Peaks& peaks) {
  constexpr bool kFree = kRule == GroundRule::Zero;
  double* const time = h.Time.data();
  double* const cac = h.Cac.data();
  double* const acc1 = h.Acc1.data();
  double* const vel1 = h.Vel1.data();
  double* const dis1 = h.Dis1.data();
  double* const acc2 = h.Acc2.data();
  double* const vel2 = h.Vel2.data();
  double* const dis2 = h.Dis2.data();
  // Locals, not fields of q: the stores into the histories could otherwise alias them.
  const double ts = q.ts, half = q.half, gTs2 = q.gTs2, bTs2 = q.bTs2, det = q.det;
  const double tsPi = q.tsPi, halfPeriod = q.halfPeriod, amplitude = q.amplitude;
  const int stepCount = q.stepCount;
  const Matrix2 m = q.m, k = q.k, c = q.c, e = q.e;
  double a1 = acc1[0], v1 = vel1[0], d1 = dis1[0], a2 = acc2[0], v2 = vel2[0], d2 = dis2[0];
  double r1 = q.load[0], r2 = q.load[1];

  for (int i = 1; i < stepCount; ++i) {
    const double step = static_cast<double>(i);
    time[i] = ts * step;
    double ground = 0.0;
    if constexpr (kRule == GroundRule::Zero) {
      cac[i] = 0.0;
    } else if constexpr (kRule == GroundRule::SteadySine) {
      ground = std::sin(tsPi * step / halfPeriod) * amplitude;
      cac[i] = ground;
    } else {
      ground = cac[i];
    }
    const double w1 = half * a1 + v1;
    const double w2 = half * a2 + v2;
    const double z1 = gTs2 * a1 + (v1 * ts + d1);
    const double z2 = gTs2 * a2 + (v2 * ts + d2);
    r1 = -m.m11 * ground - w1 * c.m11 - w2 * c.m12 - z1 * k.m11 - z2 * k.m12;
    r2 = -m.m22 * ground - w1 * c.m21 - w2 * c.m22 - z1 * k.m21 - z2 * k.m22;
    const double na1 = (r1 * e.m22 - e.m12 * r2) / det;
    const double na2 = (-e.m21 * r1 + e.m11 * r2) / det;
    const double nv1 = (a1 + na1) * 0.5 * ts + v1;
    const double nv2 = (a2 + na2) * 0.5 * ts + v2;
    const double nd1 = bTs2 * na1 + z1;
    const double nd2 = bTs2 * na2 + z2;
    // x - x is 0 for a finite x and NaN for an infinity or a NaN.
    if (!((na1 - na1) + (na2 - na2) + (nv1 - nv1) + (nv2 - nv2) + (nd1 - nd1) + (nd2 - nd2) == 0.0)) return false;
    acc1[i] = na1;
    vel1[i] = nv1;
    dis1[i] = nd1;
    acc2[i] = na2;
    vel2[i] = nv2;
    dis2[i] = nd2;
    if constexpr (kFree) {  // no ground motion: CacPeak stays 0
      Raise(peaks.Acc1Peak, na1);
      Raise(peaks.Acc2Peak, na2);
      Raise(peaks.Vel1Peak, nv1);
      Raise(peaks.Vel2Peak, nv2);
      Raise(peaks.Dis1Peak, nd1);
      Raise(peaks.Dis2Peak, nd2);
    }
    a1 = na1, v1 = nv1, d1 = nd1, a2 = na2, v2 = nv2, d2 = nd2;
  }
  q.load[0] = r1;
  q.load[1] = r2;
  return true;
}

// Relative plus ground acceleration gives the absolute acceleration of
// steps 1 and later, after the loop has used every relative one.
bool AbsolutePass(int stepCount, HistoryScratch& h, Peaks& peaks) {
  for (int i = 1; i < stepCount; ++i) {
    const std::size_t n = static_cast<std::size_t>(i);
    const double a1 = h.Acc1[n] + h.Cac[n];
    const double a2 = h.Acc2[n] + h.Cac[n];
    if (!((a1 - a1) + (a2 - a2) == 0.0)) return false;
    h.Acc1[n] = a1;
    h.Acc2[n] = a2;
    Raise(peaks.CacPeak, h.Cac[n]);
    Raise(peaks.Acc1Peak, a1);
    Raise(peaks.Acc2Peak, a2);
    Raise(peaks.Vel1Peak, h.Vel1[n]);
    Raise(peaks.Vel2Peak, h.Vel2[n]);
    Raise(peaks.Dis1Peak, h.Dis1[n]);
    Raise(peaks.Dis2Peak, h.Dis2[n]);
  }
  return true;
}

RunResult Failed(Outcome outcome) {
  RunResult result;
  static_cast<Outcome&>(result) = std::move(outcome);
  return result;
}

void TakeStructure(AnalysisState& s, const Structure& st, const Modes& m) {
  s.K1 = st.K1, s.K2 = st.K2, s.M1 = st.M1, s.M2 = st.M2, s.H1 = st.H1, s.H2 = st.H2;
  s.QuadA = m.QuadA, s.QuadB = m.QuadB, s.QuadC = m.QuadC;
  s.DampedOmega1 = m.DampedOmega1, s.DampedOmega2 = m.DampedOmega2;
  s.NaturalPeriod1 = m.NaturalPeriod1, s.NaturalPeriod2 = m.NaturalPeriod2;
}

void TakeDamping(AnalysisState& s, const Damping& d) {
  s.RayleighA0 = d.RayleighA0, s.RayleighA1 = d.RayleighA1;
  s.MassMatrix = d.MassMatrix, s.StiffnessMatrix = d.StiffnessMatrix, s.DampingMatrix = d.DampingMatrix;
}

void TakePeaks(AnalysisState& s, const Peaks& p) {
  s.CacPeak = p.CacPeak, s.Acc1Peak = p.Acc1Peak, s.Acc2Peak = p.Acc2Peak;
  s.Vel1Peak = p.Vel1Peak, s.Vel2Peak = p.Vel2Peak, s.Dis1Peak = p.Dis1Peak, s.Dis2Peak = p.Dis2Peak;
}

}  // namespace

AnalysisState::AnalysisState()
    : Time(kHistorySize, 0.0),
      Cac(kHistorySize, 0.0),
      Acc1(kHistorySize, 0.0),
      Vel1(kHistorySize, 0.0),
      Dis1(kHistorySize, 0.0),
      Acc2(kHistorySize, 0.0),
      Vel2(kHistorySize, 0.0),
      Dis2(kHistorySize, 0.0) {}

Outcome ComputeNaturalPeriods(AnalysisState& state, const ControlTexts& texts) {
  const Structure structure = ReadStructure(texts);
  Modes modes;
  if (Outcome outcome = ComputeModes(structure, modes); !outcome) return outcome;
  TakeStructure(state, structure, modes);
  return Outcome::Success();
}

RunResult RunAnalysis(AnalysisState& state, const ControlTexts& texts, ExcitationKind kind,
                      const WaveSelection& selection, const RunOptions& options) {
  // Read and check everything first; the state changes only at the end.
  const Structure structure = ReadStructure(texts);
  const double ts = sway::TextNumber(texts, "txtTs");
  const double tl = sway::TextNumber(texts, "txtTl");
  if (!AllFinite({structure.K1, structure.K2, structure.M1, structure.M2, structure.H1, structure.H2, ts, tl}))
    return Failed(Refusal(cause::kInputTooLarge));

  double steadyPeriod = state.SteadyPeriod;
  double steadyOmega = state.SteadyOmega;
  double steadyAmplitude = state.SteadyAmplitude;
  if (kind == ExcitationKind::SteadyAcceleration) {
    steadyPeriod = sway::TextNumber(texts, "txtOrgCycle");
    steadyAmplitude = sway::TextNumber(texts, "txtMax");
  } else if (kind == ExcitationKind::SteadyDisplacement) {
    steadyPeriod = sway::TextNumber(texts, "txtOrgCyCleDis");
    if (steadyPeriod == 0.0) return Failed(Refusal(cause::kZeroSteadyPeriod));
    steadyOmega = kTwoPi / steadyPeriod;
    steadyAmplitude = sway::TextNumber(texts, "txtDisMax") * steadyOmega * steadyOmega;  // ground acceleration w^2 D, cm/s^2
  }
  if (sway::IsSteadyWave(kind)) {
    if (!AllFinite({steadyPeriod, steadyOmega, steadyAmplitude})) return Failed(Refusal(cause::kInputTooLarge));
    if (steadyPeriod / 2.0 == 0.0) return Failed(Refusal(cause::kZeroSteadyPeriod));
  }

  const sway::StepCountResult steps = sway::ComputeStepCount(tl, ts);
  if (!steps.outcome) return Failed(steps.outcome);
  const int stepCount = steps.stepCount;
  const double lastStep = static_cast<double>(stepCount - 1);
  if (!AllFinite({ts * lastStep})) return Failed(Refusal(cause::kInputTooLarge));
  // The sine's argument grows with the step: its last one bounds them all.
  if (sway::IsSteadyWave(kind) && !AllFinite({ts * kPi * lastStep / (steadyPeriod / 2.0)}))
    return Failed(Refusal(cause::kInputTooLarge));

  Modes modes;
  if (Outcome outcome = ComputeModes(structure, modes); !outcome) return Failed(std::move(outcome));
  Damping damping;
  if (Outcome outcome = BuildDamping(structure, modes, damping); !outcome) return Failed(std::move(outcome));

  const auto takeParameters = [&](AnalysisState& s) {
    TakeStructure(s, structure, modes);
    TakeDamping(s, damping);
    s.Ts = ts;
    s.Tl = tl;
    s.StepCount = steps.stepCount;
  };

  std::string wavePath;
  if (kind == ExcitationKind::EarthquakeWave) {
    wavePath = JoinPath(selection.folder, selection.name);
    if (selection.name.empty()) {
      // As far as the run got: its parameters, the clearing and the modes.
      HistoryScratch& cleared = ClearedHistories(state, 1, false);
      takeParameters(state);
      TakePeaks(state, Peaks{});
      SwapResponses(state, cleared);
      state.WavePath.swap(wavePath);
      state.ComputedKind.reset();  // the cleared histories hold no run's input
      return Failed(Outcome::Failure("地震波ファイルが選択されていません。", sway::kCannotAnalyseTitle,
                                     MessageIcon::Information));
    }
  }

  int intervalMs = 0;
  if (options.animate) {
    const sway::IntervalResult interval = sway::ComputeTimerInterval(ts, kTimerMsPerModelSecond);
    if (!interval.outcome) return Failed(interval.outcome);
    intervalMs = interval.milliseconds;
  }

  HistoryScratch& h = ClearedHistories(state, stepCount, kind == ExcitationKind::EarthquakeWave);
  h.Time[0] = 0.0;
  switch (kind) {
    case ExcitationKind::InitialVelocity:
      h.Cac[0] = 0.0;
      h.Dis1[0] = 0.0;
      h.Dis2[0] = 0.0;
      h.Vel1[0] = sway::TextNumber(texts, "txtVel1");
      h.Vel2[0] = sway::TextNumber(texts, "txtVel2");
      break;
    case ExcitationKind::InitialDisplacement:
      h.Cac[0] = 0.0;
      h.Dis1[0] = sway::TextNumber(texts, "txtLng1");
      h.Dis2[0] = sway::TextNumber(texts, "txtLng2");
      h.Vel1[0] = 0.0;
      h.Vel2[0] = 0.0;
      break;
    case ExcitationKind::SteadyAcceleration:
    case ExcitationKind::SteadyDisplacement:
      h.Cac[0] = h.Dis1[0] = h.Dis2[0] = h.Vel1[0] = h.Vel2[0] = 0.0;
      break;
    case ExcitationKind::EarthquakeWave: {
      const sway::WaveReadResult read = sway::ReadWaveFile(wavePath, std::span<double>(h.Cac));
      if (!read.ok()) return Failed(Outcome::Failure(read.message, sway::kCannotAnalyseTitle));
      // The file's first item is its time step, not an acceleration: step 0
      // starts at rest and the k-th acceleration falls on step k.
      h.Cac[0] = 0.0;
      h.Dis1[0] = h.Dis2[0] = h.Vel1[0] = h.Vel2[0] = 0.0;
      break;
    }
  }
  if (!AllFinite({h.Dis1[0], h.Dis2[0], h.Vel1[0], h.Vel2[0]})) return Failed(Refusal(cause::kInputTooLarge));

  // Step 0 of the equation of motion solved for the accelerations, cm/s^2.
  const Matrix2& m = damping.MassMatrix;
  const Matrix2& k = damping.StiffnessMatrix;
  const Matrix2& c = damping.DampingMatrix;
  h.Acc1[0] = -(c.m11 / m.m11) * h.Vel1[0] - (c.m12 / m.m11) * h.Vel2[0] - (k.m11 / m.m11) * h.Dis1[0] -
              (k.m12 / m.m11) * h.Dis2[0] - h.Cac[0];
  h.Acc2[0] = -(c.m21 / m.m22) * h.Vel1[0] - (c.m22 / m.m22) * h.Vel2[0] - (k.m21 / m.m22) * h.Dis1[0] -
              (k.m22 / m.m22) * h.Dis2[0] - h.Cac[0];
  if (!AllFinite({h.Acc1[0], h.Acc2[0]})) return Failed(Refusal(cause::kInputTooLarge));

  const double beta = ParseNumber(kBetaText);
  StepEquation q;
  q.stepCount = stepCount;
  q.ts = ts;
  q.half = ts / 2.0;
  q.gTs2 = ts * ts * (1.0 / 2.0 - beta);
  q.bTs2 = beta * (ts * ts);
  q.tsPi = ts * kPi;
  q.halfPeriod = steadyPeriod / 2.0;
  q.amplitude = steadyAmplitude;
  q.m = m;
  q.k = k;
  q.c = c;
  q.e = {q.bTs2 * k.m11 + (q.half * c.m11 + m.m11), q.bTs2 * k.m12 + (q.half * c.m12 + m.m12),
         q.bTs2 * k.m21 + (q.half * c.m21 + m.m21), q.bTs2 * k.m22 + (q.half * c.m22 + m.m22)};
  q.det = q.e.m22 * q.e.m11 - q.e.m12 * q.e.m21;
  if (!AllFinite({q.e.m11, q.e.m12, q.e.m21, q.e.m22, q.det})) return Failed(Refusal(cause::kInputTooLarge));
  // A singular step matrix leaves the response undetermined.
  if (q.det == 0.0) return Failed(Refusal(cause::kDiverged));

  Peaks peaks;
  bool finite = true;
  switch (kind) {
    case ExcitationKind::InitialDisplacement:
    case ExcitationKind::InitialVelocity:
      finite = IntegrateSteps<GroundRule::Zero>(q, h, peaks);
      break;
    case ExcitationKind::SteadyAcceleration:
    case ExcitationKind::SteadyDisplacement:
      finite = IntegrateSteps<GroundRule::SteadySine>(q, h, peaks) && AbsolutePass(stepCount, h, peaks);
      break;
    case ExcitationKind::EarthquakeWave:
      finite = IntegrateSteps<GroundRule::AsRead>(q, h, peaks) && AbsolutePass(stepCount, h, peaks);
      break;
  }
  if (!finite) return Failed(Refusal(cause::kDiverged));

  // Everything is computed: only now does the state change, and nothing below can fail.
  takeParameters(state);
  if (sway::IsSteadyWave(kind)) {
    state.SteadyPeriod = steadyPeriod;
    state.SteadyAmplitude = steadyAmplitude;
  }
  if (kind == ExcitationKind::SteadyDisplacement) state.SteadyOmega = steadyOmega;
  if (kind == ExcitationKind::EarthquakeWave) state.WavePath.swap(wavePath);
  state.EffectiveMatrix = q.e;
  state.EffectiveDet = q.det;
  state.EffectiveLoad[0] = q.load[0];
  state.EffectiveLoad[1] = q.load[1];
  state.Time.swap(h.Time);
  SwapResponses(state, h);
  TakePeaks(state, peaks);
  state.ComputedKind = kind;

  RunResult result;
  if (options.animate) {
    state.AccPeak = state.Acc1Peak > state.Acc2Peak ? state.Acc1Peak : state.Acc2Peak;
    state.VelPeak = state.Vel1Peak > state.Vel2Peak ? state.Vel1Peak : state.Vel2Peak;
    state.DisPeak = state.Dis1Peak > state.Dis2Peak ? state.Dis1Peak : state.Dis2Peak;
    state.StepIndex = 1;
    result.TimerIntervalMs = intervalMs;
  } else {
    state.StepIndex = stepCount;
  }
  return result;
}

}  // namespace duosway
