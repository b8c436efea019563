#include "duosway/analysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

#include "common/math/portable_math.h"
#include "common/records/ground_record.h"
#include "common/text/numbers.h"
#include "common/files/paths.h"
#include "common/run/run_checks.h"
#include "duosway/series.h"

namespace duosway {
namespace {

namespace cause = sway::cause;
using sway::AllFinite;
using sway::Refusal;

constexpr double kTimerMsPerModelSecond = 2500.0;  // the animation plays 1 s of response in 2.5 s

static_assert(std::numeric_limits<std::int16_t>::max() < kHistoryLast,
              "every positive step count must fit the histories");
static_assert(sway::kMostRecordSamples < kHistorySize, "every record a run takes fits the input history from step 1");

// Story stiffnesses (kN/cm), masses (kN*s^2/cm) and modal damping ratios.
struct Structure {
  double K1 = 0, K2 = 0, M1 = 0, M2 = 0, H1 = 0, H2 = 0;
};

Structure ReadStructure(const Inputs& in) {
  return {in.K1, in.K2, in.M1 / sway::kKgPerMassUnit, in.M2 / sway::kKgPerMassUnit, in.H1 / sway::kPercent, in.H2 / sway::kPercent};
}

struct Modes {
  double QuadA = 0, QuadB = 0, QuadC = 0;
  double DampedOmega1 = 0, DampedOmega2 = 0;      // rad/s
  double NaturalPeriod1 = 0, NaturalPeriod2 = 0;  // s
  double UndampedPeriod2 = 0;                     // s, the shortest, which bounds the stable time step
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
  if (m.QuadA == 0.0) return Refusal(cause::kMassTooSmall);  // masses too small to multiply
  const double discriminant = m.QuadB * m.QuadB - 4.0 * m.QuadA * m.QuadC;
  if (!AllFinite({m.QuadB, m.QuadC, discriminant})) return Refusal(cause::kInputTooLarge);
  if (discriminant < 0.0) return Refusal(cause::kMixedSigns);
  // pow(x, 0.5) as the design takes its roots; correctly rounded, it is the
  // square root's bits on every machine.
  const double d = sway::pmath::Pow(discriminant, 0.5);
  const double square1 = (-m.QuadB - d) / (2.0 * m.QuadA);  // undamped w^2 of each mode, 1/s^2
  const double square2 = (d - m.QuadB) / (2.0 * m.QuadA);
  // Only a product of masses near the smallest double carries w^2 beyond the range.
  if (!AllFinite({square1, square2})) return Refusal(cause::kMassTooSmall);
  if (square1 < 0.0 || square2 < 0.0) return Refusal(cause::kMixedSigns);
  m.DampedOmega1 = sway::pmath::Pow(1.0 - s.H1 * s.H1, 0.5) * sway::pmath::Pow(square1, 0.5);
  m.DampedOmega2 = sway::pmath::Pow(1.0 - s.H2 * s.H2, 0.5) * sway::pmath::Pow(square2, 0.5);
  // Neither stiffness is 0 here: a frequency of 0, or one too small to divide
  // by, comes of a stiffness lost to rounding beside the other.
  if (m.DampedOmega1 == 0.0 || m.DampedOmega2 == 0.0) return Refusal(cause::kStiffnessTooSmall);
  m.NaturalPeriod1 = sway::kDesignTwoPi / m.DampedOmega1;
  m.NaturalPeriod2 = sway::kDesignTwoPi / m.DampedOmega2;
  if (!AllFinite({m.NaturalPeriod1, m.NaturalPeriod2})) return Refusal(cause::kStiffnessTooSmall);
  m.UndampedPeriod2 = sway::kDesignTwoPi / std::sqrt(square2);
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

// Everything a run derives before it touches the histories.
struct RunPlan {
  Structure structure;
  Modes modes;
  Damping damping;
  double Ts = 0, Tl = 0;
  std::int16_t StepCount = 0;
  double SteadyPeriod = 0, SteadyOmega = 0, SteadyAmplitude = 0;
  double InitialDis1 = 0, InitialDis2 = 0, InitialVel1 = 0, InitialVel2 = 0;  // cm, cm/s at step 0
  double InitialAcc1 = 0, InitialAcc2 = 0;                                      // cm/s^2 at step 0
  StepEquation equation;
  std::string WavePath;
  bool waveMissing = false;  // an earthquake run with no wave chosen stops after the modes
  std::span<const double> wave;  // the record's accelerations, cm/s^2
  std::size_t waveCount = 0;     // how many
  int intervalMs = 0;
};

// Where the ground acceleration of step i comes from: none, the steady sine (computed in the
// step, where its work overlaps the recurrence's waits), or the input history as laid before the steps.
enum class GroundRule { Zero, Sine, AsRead };

// The room's place of each history.
constexpr std::size_t Slot(sway::History AnalysisState::*history) { return sway::SlotOf(kHistoryFields, history); }
constexpr std::size_t kTime = Slot(&AnalysisState::Time), kCac = Slot(&AnalysisState::Cac);
constexpr std::size_t kAcc1 = Slot(&AnalysisState::Acc1), kVel1 = Slot(&AnalysisState::Vel1);
constexpr std::size_t kDis1 = Slot(&AnalysisState::Dis1), kAcc2 = Slot(&AnalysisState::Acc2);
constexpr std::size_t kVel2 = Slot(&AnalysisState::Vel2), kDis2 = Slot(&AnalysisState::Dis2);
using Room = sway::RunRoom<kHistoryFields.size()>;
using RunPeaks = sway::Peaks<kHistoryFields.size()>;
using Clearings = std::array<sway::Clearing, kHistoryFields.size()>;

// What a run leaves in the histories: the `steps` places it computed
// (`groundSpan` of the input, where a record runs on beyond the steps), then
// 0 up to 49999, with index 50000 as it was; Time as it was beyond the steps.
Clearings RunClearings(std::size_t steps, std::size_t groundSpan) {
  Clearings clearings;
  clearings.fill({steps, steps, kHistoryLast});
  clearings[kTime] = {steps, steps, steps};
  clearings[kCac] = {groundSpan, groundSpan, kHistoryLast};
  return clearings;
}

Outcome PlanSteadyWave(const AnalysisState& state, const Inputs& in, ExcitationKind kind, RunPlan& plan) {
  plan.SteadyPeriod = state.SteadyPeriod;
  plan.SteadyOmega = state.SteadyOmega;
  plan.SteadyAmplitude = state.SteadyAmplitude;
  if (kind == ExcitationKind::SteadyAcceleration) {
    plan.SteadyPeriod = in.OrgCycle;
    plan.SteadyAmplitude = in.Max;
  } else if (kind == ExcitationKind::SteadyDisplacement) {
    plan.SteadyPeriod = in.OrgCyCleDis;
    if (plan.SteadyPeriod == 0.0) return Refusal(cause::kZeroSteadyPeriod);
    plan.SteadyOmega = sway::kDesignTwoPi / plan.SteadyPeriod;
    // The ground acceleration of a displacement D sin(wt) is taken as +w^2 D, cm/s^2.
    plan.SteadyAmplitude = in.DisMax * plan.SteadyOmega * plan.SteadyOmega;
  }
  if (sway::IsSteadyWave(kind)) {
    const double typedAmplitude = kind == ExcitationKind::SteadyDisplacement ? in.DisMax : in.Max;
    if (Outcome wave = sway::CheckSteadyWave(plan.SteadyPeriod, typedAmplitude, plan.SteadyOmega, plan.SteadyAmplitude);
        !wave)
      return wave;
    if (plan.SteadyPeriod == 0.0) return Refusal(cause::kZeroSteadyPeriod);
    if (plan.SteadyPeriod / 2.0 == 0.0) return Refusal(cause::kSteadyPeriodTooSmall);
  }
  return Outcome::Success();
}

// Takes the chosen record, in cm/s^2, held to what a run can step through;
// the run's own time step stays the typed one.
Outcome TakeWave(RunPlan& plan, const sway::RunGround& ground) {
  if (Outcome taken = sway::TakeRunGround(ground, plan.wave); !taken) return taken;
  plan.waveCount = plan.wave.size();
  return Outcome::Success();
}

// Step 0 (the initial state the action gives, and the accelerations that
// solve the equation of motion there) and the step equation.
Outcome PlanSteps(const Inputs& in, ExcitationKind kind, RunPlan& plan) {
  if (kind == ExcitationKind::InitialVelocity) {
    plan.InitialVel1 = in.Vel1;
    plan.InitialVel2 = in.Vel2;
  } else if (kind == ExcitationKind::InitialDisplacement) {
    plan.InitialDis1 = in.Lng1;
    plan.InitialDis2 = in.Lng2;
  }
  if (!AllFinite({plan.InitialDis1, plan.InitialDis2, plan.InitialVel1, plan.InitialVel2}))
    return Refusal(cause::kInputTooLarge);

  // Every action starts with the ground at rest: Cac[0] = 0.
  const Matrix2& m = plan.damping.MassMatrix;
  const Matrix2& k = plan.damping.StiffnessMatrix;
  const Matrix2& c = plan.damping.DampingMatrix;
  const double ground = 0.0;
  plan.InitialAcc1 = -(c.m11 / m.m11) * plan.InitialVel1 - (c.m12 / m.m11) * plan.InitialVel2 -
                     (k.m11 / m.m11) * plan.InitialDis1 - (k.m12 / m.m11) * plan.InitialDis2 - ground;
  plan.InitialAcc2 = -(c.m21 / m.m22) * plan.InitialVel1 - (c.m22 / m.m22) * plan.InitialVel2 -
                     (k.m21 / m.m22) * plan.InitialDis1 - (k.m22 / m.m22) * plan.InitialDis2 - ground;
  if (!AllFinite({plan.InitialAcc1, plan.InitialAcc2})) return Refusal(cause::kInputTooLarge);

  const double beta = ParseNumber(kBetaText);
  const double ts = plan.Ts;
  StepEquation& q = plan.equation;
  q.stepCount = plan.StepCount;
  q.ts = ts;
  q.half = ts / 2.0;
  q.gTs2 = ts * ts * (1.0 / 2.0 - beta);
  q.bTs2 = beta * (ts * ts);
  q.tsPi = ts * sway::kDesignPi;
  q.halfPeriod = plan.SteadyPeriod / 2.0;
  q.amplitude = plan.SteadyAmplitude;
  q.m = m;
  q.k = k;
  q.c = c;
  // E = beta Ts^2 K + (Ts/2 C + M), summed in this order as the design does.
  q.e = {q.bTs2 * k.m11 + (q.half * c.m11 + m.m11), q.bTs2 * k.m12 + (q.half * c.m12 + m.m12),
         q.bTs2 * k.m21 + (q.half * c.m21 + m.m21), q.bTs2 * k.m22 + (q.half * c.m22 + m.m22)};
  q.det = q.e.m22 * q.e.m11 - q.e.m12 * q.e.m21;
  if (!AllFinite({q.e.m11, q.e.m12, q.e.m21, q.e.m22, q.det})) return Refusal(cause::kInputTooLarge);
  // A singular step matrix leaves the response undetermined.
  if (q.det == 0.0) return Refusal(cause::kDiverged);
  return Outcome::Success();
}

// Every check of the run, in the order the design makes them, before any
// history is touched. Stops early, with waveMissing, for an earthquake run
// without a chosen wave.
Outcome PlanRun(AnalysisState& state, const Inputs& in, ExcitationKind kind, const sway::RunGround& ground,
                const RunOptions& options, RunPlan& plan) {
  plan.structure = ReadStructure(in);
  plan.Ts = in.Ts;
  plan.Tl = in.Tl;
  const Structure& st = plan.structure;
  if (!AllFinite({st.K1, st.K2, st.M1, st.M2, st.H1, st.H2, plan.Ts, plan.Tl})) return Refusal(cause::kInputTooLarge);
  if (Outcome steady = PlanSteadyWave(state, in, kind, plan); !steady) return steady;

  const sway::StepCountResult steps = sway::ComputeStepCount(plan.Tl, plan.Ts);
  if (!steps.outcome) return steps.outcome;
  plan.StepCount = steps.stepCount;
  const double lastStep = static_cast<double>(plan.StepCount - 1);
  if (!AllFinite({plan.Ts * lastStep})) return Refusal(cause::kInputTooLarge);
  // The sine's argument grows with the step: its last one bounds them all.
  if (sway::IsSteadyWave(kind)) {
    if (Outcome phase = sway::CheckSteadyPhase(plan.Ts * sway::kDesignPi * lastStep, plan.SteadyPeriod); !phase)
      return phase;
  }

  if (Outcome outcome = ComputeModes(st, plan.modes); !outcome) return outcome;
  if (Outcome outcome = BuildDamping(st, plan.modes, plan.damping); !outcome) return outcome;

  if (kind == ExcitationKind::EarthquakeWave) {
    plan.WavePath = ground.path;
    if (!ground.record) {
      plan.waveMissing = true;
      return Outcome::Success();
    }
  }
  if (options.animate) {
    const sway::IntervalResult interval = sway::ComputeTimerInterval(plan.Ts, kTimerMsPerModelSecond);
    if (!interval.outcome) return interval.outcome;
    plan.intervalMs = interval.milliseconds;
  }
  if (kind == ExcitationKind::EarthquakeWave) {
    if (Outcome read = TakeWave(plan, ground); !read) return read;
  }
  return PlanSteps(in, kind, plan);
}

// Steps 1 to StepCount - 1 from step 0. Per step, with a = acceleration of
// the step's end, p = the step before (cm, cm/s, cm/s^2, s):
//   E a = -M g - C (v_p + Ts/2 a_p) - K (u_p + Ts v_p + Ts^2 (1/2 - beta) a_p),
//   v = v_p + Ts (a_p + a) / 2,  u = u_p + Ts v_p + Ts^2 ((1/2 - beta) a_p + beta a).
// The products and sums are grouped as the design groups them, so every
// step repeats its arithmetic to the last bit. False when a value overflows.
template <GroundRule kRule>
bool IntegrateSteps(StepEquation& q, Room& h, RunPeaks& runPeaks) {
  double* const time = h.histories[kTime].data();
  double* const cac = h.histories[kCac].data();
  double* const acc1 = h.histories[kAcc1].data();
  double* const vel1 = h.histories[kVel1].data();
  double* const dis1 = h.histories[kDis1].data();
  double* const acc2 = h.histories[kAcc2].data();
  double* const vel2 = h.histories[kVel2].data();
  double* const dis2 = h.histories[kDis2].data();
  // Locals, not fields of q: the stores into the histories could otherwise alias them.
  const double ts = q.ts, half = q.half, gTs2 = q.gTs2, bTs2 = q.bTs2, det = q.det;
  const int stepCount = q.stepCount;
  const Matrix2 m = q.m, k = q.k, c = q.c, e = q.e;
  double a1 = acc1[0], v1 = vel1[0], d1 = dis1[0], a2 = acc2[0], v2 = vel2[0], d2 = dis2[0];
  double r1 = q.load[0], r2 = q.load[1];
  // A local copy, kept in registers: the stores into the histories could alias the caller's.
  RunPeaks peaks = runPeaks;
  // x - x is 0 for a finite x and NaN for an infinity or a NaN, and a NaN stays in a sum. No step
  // makes a value finite again once one is not (nothing divides by a step's value), so the last
  // step's values tell whether every step's were finite; the shown accelerations, which no later
  // step takes up, are summed as they come.
  double shownProbe = 0.0;

  for (int i = 1; i < stepCount; ++i) {
    const double step = static_cast<double>(i);
    time[i] = ts * step;
    double ground = 0.0;
    if constexpr (kRule == GroundRule::Zero) {
      cac[i] = 0.0;
    } else if constexpr (kRule == GroundRule::Sine) {
      ground = sway::pmath::Sin(q.tsPi * step / q.halfPeriod) * q.amplitude;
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
    // The histories hold the absolute accelerations (relative plus ground); the steps go on from the relative.
    double shown1 = na1, shown2 = na2;
    if constexpr (kRule != GroundRule::Zero) {
      shown1 = na1 + ground;
      shown2 = na2 + ground;
      shownProbe += (shown1 - shown1) + (shown2 - shown2);
      sway::RaisePeak(peaks[kCac], ground);
    }  // no ground motion: the input's peak stays 0
    acc1[i] = shown1;
    vel1[i] = nv1;
    dis1[i] = nd1;
    acc2[i] = shown2;
    vel2[i] = nv2;
    dis2[i] = nd2;
    sway::RaisePeak(peaks[kAcc1], shown1);
    sway::RaisePeak(peaks[kAcc2], shown2);
    sway::RaisePeak(peaks[kVel1], nv1);
    sway::RaisePeak(peaks[kVel2], nv2);
    sway::RaisePeak(peaks[kDis1], nd1);
    sway::RaisePeak(peaks[kDis2], nd2);
    a1 = na1, v1 = nv1, d1 = nd1, a2 = na2, v2 = nv2, d2 = nd2;
  }
  if (!((a1 - a1) + (a2 - a2) + (v1 - v1) + (v2 - v2) + (d1 - d1) + (d2 - d2) + shownProbe == 0.0)) return false;
  q.load[0] = r1;
  q.load[1] = r2;
  runPeaks = peaks;
  return true;
}

// The input's places a run computes: its steps, or a record's from step 1, if longer.
std::size_t GroundSpan(const RunPlan& plan, ExcitationKind kind) {
  const std::size_t steps = static_cast<std::size_t>(plan.StepCount);
  return kind == ExcitationKind::EarthquakeWave ? std::max(steps, plan.waveCount + 1) : steps;
}

// The run into the room: step 0, the ground and every step.
Outcome Integrate(AnalysisState& state, RunPlan& plan, ExcitationKind kind, RunPeaks& peaks) {
  Room& h = state.Room;
  const std::size_t steps = static_cast<std::size_t>(plan.StepCount);
  std::array<std::size_t, kHistoryFields.size()> spans;
  spans.fill(steps);
  spans[kCac] = GroundSpan(plan, kind);
  sway::ReadyRoom(state, kHistoryFields, h, spans);
  if (kind == ExcitationKind::EarthquakeWave) {
    // The k-th acceleration falls on step k; step 0 starts at rest, and no ground moves after the record.
    sway::History& cac = h.histories[kCac];
    std::copy_n(plan.wave.begin(), plan.waveCount, cac.begin() + 1);
    std::fill(cac.begin() + static_cast<std::ptrdiff_t>(plan.waveCount + 1),
              cac.begin() + static_cast<std::ptrdiff_t>(spans[kCac]), 0.0);
  }
  h.histories[kTime][0] = 0.0;
  h.histories[kCac][0] = 0.0;
  h.histories[kDis1][0] = plan.InitialDis1;
  h.histories[kDis2][0] = plan.InitialDis2;
  h.histories[kVel1][0] = plan.InitialVel1;
  h.histories[kVel2][0] = plan.InitialVel2;
  h.histories[kAcc1][0] = plan.InitialAcc1;
  h.histories[kAcc2][0] = plan.InitialAcc2;

  bool finite = true;
  switch (kind) {
    case ExcitationKind::InitialDisplacement:
    case ExcitationKind::InitialVelocity:
      finite = IntegrateSteps<GroundRule::Zero>(plan.equation, h, peaks);
      break;
    case ExcitationKind::SteadyAcceleration:
    case ExcitationKind::SteadyDisplacement:
      finite = IntegrateSteps<GroundRule::Sine>(plan.equation, h, peaks);
      break;
    case ExcitationKind::EarthquakeWave:
      finite = IntegrateSteps<GroundRule::AsRead>(plan.equation, h, peaks);
      break;
  }
  if (finite) return Outcome::Success();
  const Structure& s = plan.structure;
  return Refusal(sway::OverflowCause(kind, plan.Ts, plan.modes.UndampedPeriod2, s.H1 < 0.0 || s.H2 < 0.0));
}

void TakeStructure(AnalysisState& s, const Structure& st, const Modes& m) {
  s.K1 = st.K1, s.K2 = st.K2, s.M1 = st.M1, s.M2 = st.M2, s.H1 = st.H1, s.H2 = st.H2;
  s.QuadA = m.QuadA, s.QuadB = m.QuadB, s.QuadC = m.QuadC;
  s.DampedOmega1 = m.DampedOmega1, s.DampedOmega2 = m.DampedOmega2;
  s.NaturalPeriod1 = m.NaturalPeriod1, s.NaturalPeriod2 = m.NaturalPeriod2;
}

// The parameters every run that got past its checks leaves in the state.
void TakeParameters(AnalysisState& s, const RunPlan& plan) {
  TakeStructure(s, plan.structure, plan.modes);
  const Damping& d = plan.damping;
  s.RayleighA0 = d.RayleighA0, s.RayleighA1 = d.RayleighA1;
  s.MassMatrix = d.MassMatrix, s.StiffnessMatrix = d.StiffnessMatrix, s.DampingMatrix = d.DampingMatrix;
  s.Ts = plan.Ts;
  s.Tl = plan.Tl;
  s.StepCount = plan.StepCount;
}

// As far as an earthquake run gets without a wave: its parameters, the
// clearing and the modes; the cleared histories hold no run's input.
void CommitMissingWave(AnalysisState& state, RunPlan& plan) {
  Clearings clearings;
  clearings.fill({0, 1, kHistoryLast});  // step 0 as it was
  clearings[kTime] = {};
  TakeParameters(state, plan);
  sway::PlaceRuns(state, kHistoryFields, state.Room, clearings);
  sway::TakePeaks(state, kSeries, RunPeaks{});
  state.WavePath.swap(plan.WavePath);
  state.ComputedKind.reset();
}

// Everything is computed: only now does the state change, and nothing here can fail.
RunResult Commit(AnalysisState& state, RunPlan& plan, ExcitationKind kind, const RunPeaks& peaks,
                 const RunOptions& options) {
  TakeParameters(state, plan);
  if (sway::IsSteadyWave(kind)) {
    state.SteadyPeriod = plan.SteadyPeriod;
    state.SteadyAmplitude = plan.SteadyAmplitude;
  }
  if (kind == ExcitationKind::SteadyDisplacement) state.SteadyOmega = plan.SteadyOmega;
  if (kind == ExcitationKind::EarthquakeWave) state.WavePath.swap(plan.WavePath);
  const StepEquation& q = plan.equation;
  state.EffectiveMatrix = q.e;
  state.EffectiveDet = q.det;
  state.EffectiveLoad[0] = q.load[0];
  state.EffectiveLoad[1] = q.load[1];
  sway::PlaceRuns(state, kHistoryFields, state.Room,
                  RunClearings(static_cast<std::size_t>(plan.StepCount), GroundSpan(plan, kind)));
  sway::TakePeaks(state, kSeries, peaks);
  state.ComputedKind = kind;

  RunResult result;
  if (options.animate) {
    // The graph scales: both stories share each response graph.
    state.AccPeak = state.Acc1Peak > state.Acc2Peak ? state.Acc1Peak : state.Acc2Peak;
    state.VelPeak = state.Vel1Peak > state.Vel2Peak ? state.Vel1Peak : state.Vel2Peak;
    state.DisPeak = state.Dis1Peak > state.Dis2Peak ? state.Dis1Peak : state.Dis2Peak;
    state.StepIndex = 1;
    result.TimerIntervalMs = plan.intervalMs;
  } else {
    state.StepIndex = plan.StepCount;
  }
  return result;
}


constexpr sway::RunStages<AnalysisState, Inputs, RunPlan, kHistoryFields.size()> kRunStages{
    PlanRun, CommitMissingWave, Integrate, Commit};

}  // namespace

AnalysisState::AnalysisState()
    : Time(kHistorySize, 0.0),
      Cac(kHistorySize, 0.0),
      Acc1(kHistorySize, 0.0),
      Vel1(kHistorySize, 0.0),
      Dis1(kHistorySize, 0.0),
      Acc2(kHistorySize, 0.0),
      Vel2(kHistorySize, 0.0),
      Dis2(kHistorySize, 0.0) {
  Room.KnowAllZero();
}

Outcome ComputeNaturalPeriods(AnalysisState& state, const Inputs& inputs) {
  const Structure structure = ReadStructure(inputs);
  Modes modes;
  if (Outcome outcome = ComputeModes(structure, modes); !outcome) return outcome;
  TakeStructure(state, structure, modes);
  return Outcome::Success();
}

RunResult RunOnGround(AnalysisState& state, const Inputs& inputs, ExcitationKind kind, const sway::RunGround& ground,
                      const RunOptions& options) {
  return sway::RunTransaction(kRunStages, state, inputs, kind, ground, options);
}

}  // namespace duosway
