#include "monosway/analysis.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "common/numbers.h"
#include "common/paths.h"
#include "common/run_checks.h"
#include "common/wave_file.h"

namespace monosway {
namespace {

namespace cause = sway::cause;
using sway::AllFinite;
using sway::Refusal;

constexpr double kTwoPi = 6.2831853071794;  // the programs' 2 pi, not the full-precision value
constexpr double kPi = 3.1415926535897;     // the programs' pi
constexpr double kKgPerMassUnit = 100000.0;  // 1 kN*s^2/cm is 100000 kg
constexpr double kPercent = 100.0;
constexpr double kTimerMsPerModelSecond = 500.0;  // the animation plays one model second in 0.5 s
constexpr std::size_t kClearedSize = kClearedLast + 1;
constexpr std::size_t kWaveCapacity = kHistoryLast - 2;  // n items need places up to n + 2

// Everything a run derives before it touches the histories.
struct RunPlan {
  double K = 0, M = 0, H = 0, Ts = 0, Tl = 0;
  std::int16_t StepCount = 0;
  double NaturalPeriod = 0;
  double SteadyPeriod = 0, SteadyOmega = 0, SteadyAmplitude = 0;
  double C = 0, COverM = 0, KOverM = 0, StepDenominator = 0;
  double InitialDis = 0, InitialVel = 0;  // cm, cm/s at step 0
  std::string WavePath;
};

struct Peaks {
  double Cac = 0, Acc = 0, Vel = 0, Dis = 0;
};

RunResult Failed(Outcome outcome) {
  RunResult result;
  static_cast<Outcome&>(result) = std::move(outcome);
  return result;
}

// T = 2 pi sqrt(M / K) / sqrt(1 - H^2) s, refused where it would divide by
// zero or take the root of a negative number.
Outcome DampedPeriod(double k, double m, double h, double& period) {
  if (!AllFinite({k, m, h})) return Refusal(cause::kInputTooLarge);
  if (k == 0.0) return Refusal(cause::kZeroStiffness);
  const double massOverStiffness = m / k;
  if (massOverStiffness < 0.0) return Refusal(cause::kMixedSigns);
  if (!(std::fabs(h) < 1.0)) return Refusal(cause::kFullDamping);
  const double value = kTwoPi * std::sqrt(massOverStiffness) / std::sqrt(1.0 - h * h);
  if (!AllFinite({value})) return Refusal(cause::kInputTooLarge);
  period = value;
  return Outcome::Success();
}

// The divisor of the step equation: 1 + (C/M) Ts / 2 + (K/M) Ts^2 / 6.
double StepDenominatorFor(const RunPlan& plan, double timeStep) {
  return 1.0 + plan.COverM * timeStep / 2.0 + plan.KOverM * (timeStep * timeStep) / 6.0;
}

// Reads the window and derives the constants, the steady wave and step 0's
// state; refuses every input that the computation could not carry out.
Outcome PlanRun(const AnalysisState& state, const ControlTexts& texts, ExcitationKind kind, RunPlan& plan) {
  plan.K = TextNumber(texts, "txtK");
  plan.M = TextNumber(texts, "txtW") / kKgPerMassUnit;
  plan.H = TextNumber(texts, "txtH") / kPercent;
  plan.Ts = TextNumber(texts, "txtTs");
  plan.Tl = TextNumber(texts, "txtTl");
  if (!AllFinite({plan.K, plan.M, plan.H, plan.Ts, plan.Tl})) return Refusal(cause::kInputTooLarge);

  const sway::StepCountResult steps = sway::ComputeStepCount(plan.Tl, plan.Ts);
  if (!steps.outcome) return steps.outcome;
  plan.StepCount = steps.stepCount;

  if (Outcome period = DampedPeriod(plan.K, plan.M, plan.H, plan.NaturalPeriod); !period) return period;
  if (plan.M == 0.0) return Refusal(cause::kZeroMass);
  plan.C = std::sqrt(plan.K / plan.M) * (plan.H + plan.H) * plan.M;
  plan.COverM = plan.C / plan.M;
  plan.KOverM = plan.K / plan.M;
  plan.StepDenominator = StepDenominatorFor(plan, plan.Ts);
  if (!AllFinite({plan.C, plan.COverM, plan.KOverM, plan.StepDenominator})) return Refusal(cause::kInputTooLarge);

  plan.SteadyPeriod = state.SteadyPeriod;
  plan.SteadyOmega = state.SteadyOmega;
  plan.SteadyAmplitude = state.SteadyAmplitude;
  switch (kind) {
    case ExcitationKind::InitialDisplacement:
      plan.InitialDis = TextNumber(texts, "txtFirstDis");
      break;
    case ExcitationKind::InitialVelocity:
      plan.InitialVel = TextNumber(texts, "txtFirstVel");
      break;
    case ExcitationKind::SteadyAcceleration:
      plan.SteadyPeriod = TextNumber(texts, "txtOrgCycle");
      if (plan.SteadyPeriod == 0.0) return Refusal(cause::kZeroSteadyPeriod);
      plan.SteadyAmplitude = TextNumber(texts, "txtCacMax");
      break;
    case ExcitationKind::SteadyDisplacement:
      plan.SteadyPeriod = TextNumber(texts, "txtOrgCycleDis");
      if (plan.SteadyPeriod == 0.0) return Refusal(cause::kZeroSteadyPeriod);
      plan.SteadyOmega = kTwoPi / plan.SteadyPeriod;
      // The ground acceleration of a displacement D sin(wt) is taken as +w^2 D.
      plan.SteadyAmplitude = TextNumber(texts, "txtDisMax") * plan.SteadyOmega * plan.SteadyOmega;
      break;
    case ExcitationKind::EarthquakeWave:
      break;
  }
  if (sway::IsSteadyWave(kind)) {
    // The sine's largest argument, at the last step, must be a number.
    const double lastPhase = plan.Ts * kPi * static_cast<double>(plan.StepCount - 1) / (plan.SteadyPeriod / 2.0);
    if (!AllFinite({plan.SteadyPeriod, plan.SteadyOmega, plan.SteadyAmplitude, lastPhase}))
      return Refusal(cause::kInputTooLarge);
  }
  const double initialAcc = -plan.COverM * plan.InitialVel - plan.KOverM * plan.InitialDis;
  if (!AllFinite({plan.InitialDis, plan.InitialVel, initialAcc})) return Refusal(cause::kInputTooLarge);
  return Outcome::Success();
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

// The histories as a run begins: 0 at indices 0 to 50000, the rest as they were.
void StartFromCleared(const AnalysisState& state, AnalysisState::Histories& work) {
  const std::pair<std::vector<double>*, const std::vector<double>*> pairs[] = {
      {&work.Time, &state.Time}, {&work.Cac, &state.Cac}, {&work.Acc, &state.Acc},
      {&work.Vel, &state.Vel},   {&work.Dis, &state.Dis}};
  for (const auto& [to, from] : pairs) {
    to->resize(kHistorySize);
    std::fill_n(to->begin(), kClearedSize, 0.0);
    std::copy(from->begin() + kClearedSize, from->end(), to->begin() + kClearedSize);
  }
}

// Reads the wave into Cac and moves it down one place: the time step (the
// first item) becomes the run's Ts, Cac[k] the (k+1)-th acceleration.
Outcome ReadWave(RunPlan& plan, std::vector<double>& cac) {
  const sway::WaveReadResult read = sway::ReadWaveFile(plan.WavePath, std::span(cac.data(), kWaveCapacity));
  if (!read.ok()) return Refusal(read.message);
  const std::size_t n = read.count;
  const double timeStep = cac[0];
  if (!(timeStep > 0.0)) return Refusal(kWaveTimeStepCause);
  std::copy(cac.begin() + 1, cac.begin() + static_cast<std::ptrdiff_t>(n), cac.begin());
  // No ground motion after the last value, also where an earlier, longer wave left its own.
  cac[n - 1] = 0.0;
  std::fill(cac.begin() + static_cast<std::ptrdiff_t>(std::max(n, kClearedSize)), cac.end(), 0.0);

  plan.Ts = timeStep;
  plan.StepDenominator = StepDenominatorFor(plan, timeStep);
  if (!AllFinite({plan.StepDenominator})) return Refusal(cause::kInputTooLarge);
  return Outcome::Success();
}

// Linear acceleration method on Acc + (C/M) Vel + (K/M) Dis = -Cac, from
// step 0 to StepCount - 1 (cm, cm/s, cm/s^2). With a = Acc[i-1]:
//   Vel[i] = Vel[i-1] + Ts (a + Acc[i]) / 2
//   Dis[i] = Dis[i-1] + Ts Vel[i-1] + Ts^2 (2a + Acc[i]) / 6
// and Acc[i] solves the equation of motion at step i with these put in.
// The recurrence carries the relative acceleration; where the ground moves
// Acc keeps the absolute one, Acc[i] + Cac[i], from step 1 on. The peaks
// are taken over steps 1 to StepCount - 1 as the steps are made.
Outcome Integrate(const RunPlan& plan, ExcitationKind kind, AnalysisState::Histories& work, Peaks& peaks) {
  const std::size_t count = static_cast<std::size_t>(plan.StepCount);
  double* const time = work.Time.data();
  double* const cac = work.Cac.data();
  double* const acc = work.Acc.data();
  double* const vel = work.Vel.data();
  double* const dis = work.Dis.data();

  time[0] = 0.0;
  dis[0] = plan.InitialDis;
  vel[0] = plan.InitialVel;
  acc[0] = -cac[0] - plan.COverM * vel[0] - plan.KOverM * dis[0];

  const bool steady = sway::IsSteadyWave(kind);
  const bool groundMoves = sway::HasGroundMotion(kind);
  const double tsPi = plan.Ts * kPi;  // rad of the sine per step, times SteadyPeriod / 2
  const double halfPeriod = plan.SteadyPeriod / 2.0;
  const double ts = plan.Ts;
  const double tsSquared = ts * ts;
  const double kOverM = plan.KOverM;
  const double cOverM = plan.COverM;
  const double denominator = plan.StepDenominator;
  double a = acc[0];
  double v = vel[0];
  double d = dis[0];
  for (std::size_t i = 1; i < count; ++i) {
    const double step = static_cast<double>(i);
    time[i] = step * ts;
    if (steady) cac[i] = plan.SteadyAmplitude * std::sin(tsPi * step / halfPeriod);
    const double ground = cac[i];
    const double nextAcc =
        -((d + ts * v + tsSquared * a / 3.0) * kOverM + (v + ts * a / 2.0) * cOverM + ground) / denominator;
    const double nextVel = v + ts * (a + nextAcc) / 2.0;
    const double nextDis = d + ts * v + tsSquared * (2.0 * a + nextAcc) / 6.0;
    const double shownAcc = groundMoves ? nextAcc + ground : nextAcc;
    if (!AllFinite({nextAcc, nextVel, nextDis, shownAcc})) return Refusal(cause::kDiverged);
    acc[i] = shownAcc;
    vel[i] = nextVel;
    dis[i] = nextDis;
    a = nextAcc;
    v = nextVel;
    d = nextDis;
    if (std::fabs(ground) > peaks.Cac) peaks.Cac = std::fabs(ground);
    if (std::fabs(shownAcc) > peaks.Acc) peaks.Acc = std::fabs(shownAcc);
    if (std::fabs(nextVel) > peaks.Vel) peaks.Vel = std::fabs(nextVel);
    if (std::fabs(nextDis) > peaks.Dis) peaks.Dis = std::fabs(nextDis);
  }
  return Outcome::Success();
}

void TakePeaks(const Peaks& peaks, AnalysisState& state) {
  state.CacPeak = peaks.Cac;
  state.AccPeak = peaks.Acc;
  state.VelPeak = peaks.Vel;
  state.DisPeak = peaks.Dis;
}

}  // namespace

AnalysisState::AnalysisState()
    : Time(kHistorySize), Cac(kHistorySize), Acc(kHistorySize), Vel(kHistorySize), Dis(kHistorySize) {}

Outcome ComputeNaturalPeriod(AnalysisState& state, const ControlTexts& texts) {
  const double k = TextNumber(texts, "txtK");
  const double m = TextNumber(texts, "txtW") / kKgPerMassUnit;
  const double h = TextNumber(texts, "txtH") / kPercent;
  double period = 0.0;
  if (Outcome computed = DampedPeriod(k, m, h, period); !computed) return computed;
  state.K = k;
  state.M = m;
  state.H = h;
  state.NaturalPeriod = period;
  return Outcome::Success();
}

RunResult RunAnalysis(AnalysisState& state, const ControlTexts& texts, ExcitationKind kind,
                      const WaveSelection& selection, const RunOptions& options) {
  RunPlan plan;
  if (Outcome planned = PlanRun(state, texts, kind, plan); !planned) return Failed(std::move(planned));

  if (kind == ExcitationKind::EarthquakeWave) {
    plan.WavePath = JoinPath(selection.folder, selection.name);
    if (selection.name.empty()) {
      // The run has read its inputs and cleared the histories when it finds no wave chosen.
      TakeParameters(plan, kind, state);
      for (auto* history : {&state.Time, &state.Cac, &state.Acc, &state.Vel, &state.Dis})
        std::fill_n(history->begin(), kClearedSize, 0.0);
      TakePeaks({}, state);
      state.ComputedKind.reset();
      return Failed(Outcome::Failure(kNoWaveMessage, sway::kCannotAnalyseTitle, MessageIcon::Information));
    }
  }

  AnalysisState::Histories& work = state.Spare;
  StartFromCleared(state, work);
  if (kind == ExcitationKind::EarthquakeWave) {
    if (Outcome read = ReadWave(plan, work.Cac); !read) return Failed(std::move(read));
  }

  const sway::IntervalResult interval = sway::ComputeTimerInterval(plan.Ts, kTimerMsPerModelSecond);
  if (options.animate && !interval.outcome) return Failed(interval.outcome);

  Peaks peaks;
  if (Outcome integrated = Integrate(plan, kind, work, peaks); !integrated) return Failed(std::move(integrated));

  TakeParameters(plan, kind, state);
  std::swap(state.Time, work.Time);
  std::swap(state.Cac, work.Cac);
  std::swap(state.Acc, work.Acc);
  std::swap(state.Vel, work.Vel);
  std::swap(state.Dis, work.Dis);
  TakePeaks(peaks, state);
  state.ComputedKind = kind;
  state.StepIndex = 0;

  RunResult result;
  result.TimerIntervalMs = interval.outcome ? interval.milliseconds : 0;
  return result;
}

}  // namespace monosway
