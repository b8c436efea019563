#include "monosway/analysis.h"

#include <algorithm>
#include <cmath>

#include "common/math/portable_math.h"
#include "common/records/ground_record.h"
#include "common/text/numbers.h"
#include "common/files/paths.h"
#include "common/run/run_checks.h"
#include "monosway/series.h"

namespace monosway {
namespace {

namespace cause = sway::cause;
using sway::AllFinite;
using sway::Refusal;

constexpr double kTimerMsPerModelSecond = 500.0;  // the animation plays one model second in 0.5 s
constexpr std::size_t kClearedSize = kClearedLast + 1;
static_assert(sway::kMostRecordSamples < kHistorySize, "every record a run takes fits the input history");
// The room's place of each history.
constexpr std::size_t Slot(sway::History AnalysisState::*history) { return sway::SlotOf(kHistoryFields, history); }
constexpr std::size_t kTime = Slot(&AnalysisState::Time), kCac = Slot(&AnalysisState::Cac);
constexpr std::size_t kAcc = Slot(&AnalysisState::Acc), kVel = Slot(&AnalysisState::Vel);
constexpr std::size_t kDis = Slot(&AnalysisState::Dis);
using Room = sway::RunRoom<kHistoryFields.size()>;
using Clearings = std::array<sway::Clearing, kHistoryFields.size()>;
using RunPeaks = sway::Peaks<kHistoryFields.size()>;

// Everything a run derives before it touches the histories.
struct RunPlan {
  double K = 0, M = 0, H = 0, Ts = 0, Tl = 0;
  std::int16_t StepCount = 0;
  double NaturalPeriod = 0;
  double SteadyPeriod = 0, SteadyOmega = 0, SteadyAmplitude = 0;
  double C = 0, COverM = 0, KOverM = 0, StepDenominator = 0;
  double InitialDis = 0, InitialVel = 0;  // cm, cm/s at step 0
  std::string WavePath;
  bool waveMissing = false;   // an earthquake run with no wave chosen stops after its constants
  std::span<const double> wave;  // the record's accelerations, cm/s^2
  std::size_t waveCount = 0;     // how many
  sway::IntervalResult interval;
};

// The input's places a run computes: its steps, or a record's, if longer.
std::size_t GroundSpan(const RunPlan& plan, ExcitationKind kind) {
  const std::size_t steps = static_cast<std::size_t>(plan.StepCount);
  return kind == ExcitationKind::EarthquakeWave ? std::max(steps, plan.waveCount) : steps;
}

// What a run leaves in the histories: the places it computed, then 0 up to
// kClearedLast, and where a record lay, no ground motion after it to the end.
Clearings RunClearings(const RunPlan& plan, ExcitationKind kind) {
  const std::size_t steps = static_cast<std::size_t>(plan.StepCount);
  Clearings clearings;
  clearings.fill({steps, steps, kClearedSize});
  const std::size_t ground = GroundSpan(plan, kind);
  clearings[kCac] = {ground, ground, kind == ExcitationKind::EarthquakeWave ? kHistorySize : kClearedSize};
  return clearings;
}


// T = 2 pi sqrt(M / K) / sqrt(1 - H^2) s, refused where it would divide by
// zero or take the root of a negative number.
Outcome DampedPeriod(double k, double m, double h, double& period) {
  if (!AllFinite({k, m, h})) return Refusal(cause::kInputTooLarge);
  if (k == 0.0) return Refusal(cause::kZeroStiffness);
  const double massOverStiffness = m / k;
  if (massOverStiffness < 0.0) return Refusal(cause::kMixedSigns);
  if (!(std::fabs(h) < 1.0)) return Refusal(cause::kFullDamping);
  const double value = sway::kDesignTwoPi * std::sqrt(massOverStiffness) / std::sqrt(1.0 - h * h);
  // Only M / K can overflow here, and that takes a stiffness below 1e-5 kN/cm.
  if (!AllFinite({value})) return Refusal(cause::kStiffnessTooSmall);
  period = value;
  return Outcome::Success();
}

// The divisor of the step equation: 1 + (C/M) Ts / 2 + (K/M) Ts^2 / 6.
double StepDenominatorFor(const RunPlan& plan, double timeStep) {
  return 1.0 + plan.COverM * timeStep / 2.0 + plan.KOverM * (timeStep * timeStep) / 6.0;
}

// Takes the chosen record, in cm/s^2, held to what a run can step through.
// Its time step is the one the run then steps by; the step count stays the
// typed one's.
Outcome TakeWave(RunPlan& plan, const sway::RunGround& ground) {
  if (Outcome taken = sway::TakeRunGround(ground, plan.wave); !taken) return taken;
  plan.waveCount = plan.wave.size();
  plan.Ts = ground.record->timeStep;
  plan.StepDenominator = StepDenominatorFor(plan, plan.Ts);
  if (!AllFinite({plan.StepDenominator})) return Refusal(cause::kWaveTimeStepTooLarge);
  return Outcome::Success();
}

// Every check of the run, in the order the design makes them, before any
// history is touched; derives the constants, the steady wave and step 0's
// state. Stops early, with waveMissing, for an earthquake run without a
// chosen wave.
Outcome PlanRun(AnalysisState& state, const Inputs& in, ExcitationKind kind, const sway::RunGround& ground,
                const RunOptions& options, RunPlan& plan) {
  plan.K = in.K;
  plan.M = in.W / sway::kKgPerMassUnit;
  plan.H = in.H / sway::kPercent;
  plan.Ts = in.Ts;
  plan.Tl = in.Tl;
  if (!AllFinite({plan.K, plan.M, plan.H, plan.Ts, plan.Tl})) return Refusal(cause::kInputTooLarge);

  const sway::StepCountResult steps = sway::ComputeStepCount(plan.Tl, plan.Ts);
  if (!steps.outcome) return steps.outcome;
  plan.StepCount = steps.stepCount;

  if (Outcome period = DampedPeriod(plan.K, plan.M, plan.H, plan.NaturalPeriod); !period) return period;
  if (plan.M == 0.0) return Refusal(cause::kZeroMass);
  // C = 2 h sqrt(K M), written as the design writes it: sqrt(K / M) (H + H) M.
  plan.C = std::sqrt(plan.K / plan.M) * (plan.H + plan.H) * plan.M;
  plan.COverM = plan.C / plan.M;
  plan.KOverM = plan.K / plan.M;
  plan.StepDenominator = StepDenominatorFor(plan, plan.Ts);
  if (!AllFinite({plan.KOverM})) return Refusal(cause::kMassTooSmall);
  if (!AllFinite({plan.C, plan.COverM, plan.KOverM, plan.StepDenominator})) return Refusal(cause::kInputTooLarge);

  plan.SteadyPeriod = state.SteadyPeriod;
  plan.SteadyOmega = state.SteadyOmega;
  plan.SteadyAmplitude = state.SteadyAmplitude;
  switch (kind) {
    case ExcitationKind::InitialDisplacement:
      plan.InitialDis = in.FirstDis;
      break;
    case ExcitationKind::InitialVelocity:
      plan.InitialVel = in.FirstVel;
      break;
    case ExcitationKind::SteadyAcceleration:
      plan.SteadyPeriod = in.OrgCycle;
      if (plan.SteadyPeriod == 0.0) return Refusal(cause::kZeroSteadyPeriod);
      plan.SteadyAmplitude = in.CacMax;
      if (Outcome wave = sway::CheckSteadyWave(plan.SteadyPeriod, in.CacMax, plan.SteadyOmega, plan.SteadyAmplitude);
          !wave)
        return wave;
      break;
    case ExcitationKind::SteadyDisplacement:
      plan.SteadyPeriod = in.OrgCycleDis;
      if (plan.SteadyPeriod == 0.0) return Refusal(cause::kZeroSteadyPeriod);
      plan.SteadyOmega = sway::kDesignTwoPi / plan.SteadyPeriod;
      // The ground acceleration of a displacement D sin(wt) is taken as +w^2 D.
      plan.SteadyAmplitude = in.DisMax * plan.SteadyOmega * plan.SteadyOmega;
      if (Outcome wave = sway::CheckSteadyWave(plan.SteadyPeriod, in.DisMax, plan.SteadyOmega, plan.SteadyAmplitude);
          !wave)
        return wave;
      break;
    case ExcitationKind::EarthquakeWave:
      break;
  }
  if (sway::IsSteadyWave(kind)) {
    // The sine's largest argument, at the last step, must be a number.
    const double lastTime = plan.Ts * sway::kDesignPi * static_cast<double>(plan.StepCount - 1);
    if (Outcome phase = sway::CheckSteadyPhase(lastTime, plan.SteadyPeriod); !phase) return phase;
  }
  const double initialAcc = -plan.COverM * plan.InitialVel - plan.KOverM * plan.InitialDis;
  if (!AllFinite({plan.InitialDis, plan.InitialVel, initialAcc})) return Refusal(cause::kInputTooLarge);

  if (kind == ExcitationKind::EarthquakeWave) {
    plan.WavePath = ground.path;
    if (!ground.record) {
      plan.waveMissing = true;
      return Outcome::Success();
    }
    if (Outcome read = TakeWave(plan, ground); !read) return read;
  }
  // The interval follows the time step the run steps by, a wave's own one included.
  plan.interval = sway::ComputeTimerInterval(plan.Ts, kTimerMsPerModelSecond);
  if (options.animate && !plan.interval.outcome) return plan.interval.outcome;
  return Outcome::Success();
}

// Linear acceleration method on Acc + (C/M) Vel + (K/M) Dis = -Cac, from
// step 0 to StepCount - 1 (cm, cm/s, cm/s^2). With a = Acc[i-1]:
//   Vel[i] = Vel[i-1] + Ts (a + Acc[i]) / 2
//   Dis[i] = Dis[i-1] + Ts Vel[i-1] + Ts^2 (2a + Acc[i]) / 6
// and Acc[i] solves the equation of motion at step i with these put in,
// grouped as the design groups it so every step repeats its arithmetic to
// the last bit. The recurrence carries the relative acceleration; where the
// ground moves Acc keeps the absolute one, Acc[i] + Cac[i], from step 1 on.
// The peaks are taken over steps 1 to StepCount - 1 as the steps are made.
Outcome IntegrateSteps(const RunPlan& plan, ExcitationKind kind, Room& work, RunPeaks& runPeaks) {
  const std::size_t count = static_cast<std::size_t>(plan.StepCount);
  double* const time = work.histories[kTime].data();
  double* const cac = work.histories[kCac].data();
  double* const acc = work.histories[kAcc].data();
  double* const vel = work.histories[kVel].data();
  double* const dis = work.histories[kDis].data();

  time[0] = 0.0;
  dis[0] = plan.InitialDis;
  vel[0] = plan.InitialVel;
  acc[0] = -cac[0] - plan.COverM * vel[0] - plan.KOverM * dis[0];

  const bool steady = sway::IsSteadyWave(kind);
  const bool groundMoves = sway::HasGroundMotion(kind);
  const double tsPi = plan.Ts * sway::kDesignPi;  // rad of the sine per step, times SteadyPeriod / 2
  const double halfPeriod = plan.SteadyPeriod / 2.0;
  const double ts = plan.Ts;
  const double tsSquared = ts * ts;
  const double kOverM = plan.KOverM;
  const double cOverM = plan.COverM;
  const double denominator = plan.StepDenominator;
  double a = acc[0];
  double v = vel[0];
  double d = dis[0];
  // A local copy, kept in registers: the stores into the histories could alias the caller's.
  RunPeaks peaks = runPeaks;
  // x - x is 0 for a finite x and NaN for an infinity or a NaN, and a NaN stays in a sum. No step
  // makes a value finite again once one is not (nothing divides by a step's value), so the last
  // step's values tell whether every step's were finite; the shown acceleration, which no later
  // step takes up, is summed as it comes.
  double shownProbe = 0.0;
  for (std::size_t i = 1; i < count; ++i) {
    const double step = static_cast<double>(i);
    time[i] = step * ts;
    if (steady) cac[i] = plan.SteadyAmplitude * sway::pmath::Sin(tsPi * step / halfPeriod);
    const double ground = cac[i];
    const double nextAcc =
        -((d + ts * v + tsSquared * a / 3.0) * kOverM + (v + ts * a / 2.0) * cOverM + ground) / denominator;
    const double nextVel = v + ts * (a + nextAcc) / 2.0;
    const double nextDis = d + ts * v + tsSquared * (2.0 * a + nextAcc) / 6.0;
    const double shownAcc = groundMoves ? nextAcc + ground : nextAcc;
    shownProbe += shownAcc - shownAcc;
    acc[i] = shownAcc;
    vel[i] = nextVel;
    dis[i] = nextDis;
    a = nextAcc;
    v = nextVel;
    d = nextDis;
    sway::RaisePeak(peaks[kCac], ground);
    sway::RaisePeak(peaks[kAcc], shownAcc);
    sway::RaisePeak(peaks[kVel], nextVel);
    sway::RaisePeak(peaks[kDis], nextDis);
  }
  if (!((a - a) + (v - v) + (d - d) + shownProbe == 0.0))
    return Refusal(sway::OverflowCause(kind, ts, sway::kDesignTwoPi / std::sqrt(kOverM), plan.H < 0.0));
  runPeaks = peaks;
  return Outcome::Success();
}

// The run into the room: the ground (Cac[k] a record's acceleration k, from
// 0; 0 where nothing moves it) and every step.
Outcome Integrate(AnalysisState& state, RunPlan& plan, ExcitationKind kind, RunPeaks& peaks) {
  Room& work = state.Room;
  std::array<std::size_t, kHistoryFields.size()> spans;
  spans.fill(static_cast<std::size_t>(plan.StepCount));
  spans[kCac] = GroundSpan(plan, kind);
  sway::ReadyRoom(state, kHistoryFields, work, spans);
  sway::History& cac = work.histories[kCac];
  const std::size_t n = kind == ExcitationKind::EarthquakeWave ? plan.waveCount : 0;
  std::copy_n(plan.wave.begin(), n, cac.begin());
  if (sway::IsSteadyWave(kind)) {
    cac[0] = 0.0;  // the sine starts at rest; the steps write every later place
  } else {
    // No ground motion after the last value, nor where the room holds an earlier run's.
    std::fill(cac.begin() + static_cast<std::ptrdiff_t>(n), cac.begin() + static_cast<std::ptrdiff_t>(spans[kCac]),
              0.0);
  }
  return IntegrateSteps(plan, kind, work, peaks);
}

void TakeParameters(const RunPlan& plan, ExcitationKind kind, AnalysisState& state) {
  state.K = plan.K;
  state.M = plan.M;
  state.H = plan.H;
  state.Ts = plan.Ts;
  state.Tl = plan.Tl;
  state.StepCount = plan.StepCount;
  state.NaturalPeriod = plan.NaturalPeriod;
  state.SteadyPeriod = plan.SteadyPeriod;
  state.SteadyOmega = plan.SteadyOmega;
  state.SteadyAmplitude = plan.SteadyAmplitude;
  state.C = plan.C;
  state.COverM = plan.COverM;
  state.KOverM = plan.KOverM;
  state.StepDenominator = plan.StepDenominator;
  if (kind == ExcitationKind::EarthquakeWave) state.WavePath = plan.WavePath;
}

// As far as an earthquake run gets without a wave: its inputs read and the
// histories cleared; the cleared histories hold no run's input.
void CommitMissingWave(AnalysisState& state, RunPlan& plan) {
  TakeParameters(plan, ExcitationKind::EarthquakeWave, state);
  Clearings clearings;
  clearings.fill({0, 0, kClearedSize});
  sway::PlaceRuns(state, kHistoryFields, state.Room, clearings);
  sway::TakePeaks(state, kSeries, RunPeaks{});
  state.ComputedKind.reset();
}

// Everything is computed: only now does the state change, and nothing here can fail.
RunResult Commit(AnalysisState& state, RunPlan& plan, ExcitationKind kind, const RunPeaks& peaks,
                 const RunOptions&) {
  TakeParameters(plan, kind, state);
  sway::PlaceRuns(state, kHistoryFields, state.Room, RunClearings(plan, kind));
  sway::TakePeaks(state, kSeries, peaks);
  state.ComputedKind = kind;
  state.StepIndex = 0;
  RunResult result;
  result.TimerIntervalMs = plan.interval.outcome ? plan.interval.milliseconds : 0;
  return result;
}

constexpr sway::RunStages<AnalysisState, Inputs, RunPlan, kHistoryFields.size()> kRunStages{
    PlanRun, CommitMissingWave, Integrate, Commit};

}  // namespace

AnalysisState::AnalysisState()
    : Time(kHistorySize), Cac(kHistorySize), Acc(kHistorySize), Vel(kHistorySize), Dis(kHistorySize) {
  Room.KnowAllZero();
}

Outcome ComputeNaturalPeriod(AnalysisState& state, const Inputs& inputs) {
  const double k = inputs.K;
  const double m = inputs.W / sway::kKgPerMassUnit;
  const double h = inputs.H / sway::kPercent;
  double period = 0.0;
  if (Outcome computed = DampedPeriod(k, m, h, period); !computed) return computed;
  state.K = k;
  state.M = m;
  state.H = h;
  state.NaturalPeriod = period;
  return Outcome::Success();
}

RunResult RunOnGround(AnalysisState& state, const Inputs& inputs, ExcitationKind kind, const sway::RunGround& ground,
                      const RunOptions& options) {
  return sway::RunTransaction(kRunStages, state, inputs, kind, ground, options);
}

}  // namespace monosway
