/*
 * Solves the one-mass equation exactly for the last run's action and lays the result out like the
 * run's own histories, so both can be drawn, compared and saved side by side. ExactResponse works
 * from what the run left in the state, and the tracker and the file composer take its result.
 * CheckStabilityBeforeRun instead works from the typed texts, since the state does not yet hold
 * the coming run.
 */
#include "monosway/exact_response.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "common/exact/exact_histories.h"
#include "common/files/history_table.h"
#include "common/files/paths.h"
#include "common/files/csv_line.h"
#include "common/files/file_replacement.h"

namespace monosway {
namespace {

// The steps a completed run filled; 0 before any, and for a time step no run takes.
std::size_t FilledSteps(const AnalysisState& state) {
  if (!state.ComputedKind || state.StepCount < 1 || state.Ts == 0.0 || !std::isfinite(state.Ts)) return 0;
  // StepCount is known to be at least 1 here, so the cast cannot wrap; the shortest history then
  // bounds every index below count.
  return std::min({static_cast<std::size_t>(state.StepCount), state.Dis.size(), state.Vel.size(), state.Acc.size(),
                   state.Cac.size()});
}

}  // namespace

ExactHistories ExactResponse(const AnalysisState& state) {
  ExactHistories exact;
  exact.Acc.assign(state.Acc.size(), 0.0);
  exact.Vel.assign(state.Vel.size(), 0.0);
  exact.Dis.assign(state.Dis.size(), 0.0);
  const std::size_t count = FilledSteps(state);
  // omega is a square root and a divisor below, so KOverM must be positive. The early return still
  // gives full-length histories of zeros.
  if (count == 0 || !sway::PositiveFinite(state.KOverM) || !std::isfinite(state.COverM)) return exact;

  const ExcitationKind kind = *state.ComputedKind;
  const double omega = std::sqrt(state.KOverM);  // rad/s
  // From C/M = 2 h omega: K 300 and M 1 give omega 17.32, and with COverM 0.693 the ratio is 0.02.
  const sway::Oscillator oscillator{omega, state.COverM / (2.0 * omega)};
  const sway::GroundAcceleration ground =
      sway::GroundOfRun(kind, state.SteadyAmplitude, state.SteadyPeriod, std::span(state.Cac).first(count));
  const sway::OscillatorHistory motion =
      sway::ExactOscillatorHistory(oscillator, {state.Dis[0], state.Vel[0]}, ground, -1.0, state.Ts, count);

  const bool groundMoves = sway::HasGroundMotion(kind);
  for (std::size_t i = 0; i < count; ++i) {
    exact.Dis[i] = motion.displacement[i];
    exact.Vel[i] = motion.velocity[i];
    // Acc + ag = -(C/M) Vel - (K/M) Dis is the absolute acceleration, cm/s^2.
    const double absolute = -state.COverM * exact.Vel[i] - state.KOverM * exact.Dis[i];
    // Subtracting the ground acceleration turns the absolute value into the relative one, which
    // the run stores at step 0.
    exact.Acc[i] = groundMoves && i > 0 ? absolute : absolute - ground.AtStep(i, state.Ts);
  }
  return exact;
}

double UndampedPeriod(const AnalysisState& state) {
  return sway::PositiveFinite(state.KOverM) ? 2.0 * std::numbers::pi / std::sqrt(state.KOverM) : 0.0;
}

sway::DifferenceTracker DisplacementTracker(const AnalysisState& state, const ExactHistories& exact) {
  const std::size_t count = std::min(FilledSteps(state), exact.Dis.size());
  // exact is a separate argument, so its own length also limits the span.
  return sway::DifferenceTracker(sway::PeakMagnitude(std::span(exact.Dis).first(count)));
}

std::vector<std::optional<double>> PeriodErrors(const AnalysisState& state) {
  return {sway::MethodPeriodError(state.Ts, UndampedPeriod(state))};
}

std::optional<sway::StabilityWarning> CheckStabilityBeforeRun(const ControlTexts& texts, bool responseDiverges) {
  const Inputs in = ReadInputs(texts);
  // A weight of 0 gives an infinite or undefined quotient, which the next check turns into no
  // warning.
  const double omegaSquared = in.K / (in.W / sway::kKgPerMassUnit);  // 1/s^2
  if (!sway::PositiveFinite(omegaSquared)) return std::nullopt;
  return sway::CheckStability(in.Ts, 2.0 * std::numbers::pi / std::sqrt(omegaSquared), sway::MessageKey::NaturalPeriodName, responseDiverges);
}

sway::ComposedFile ExactResponseFile(const AnalysisState& state, const ExactHistories& exact,
                                     const std::string& saveBasePath) {
  return sway::ColumnFile(saveBasePath + sway::kExactSuffix, sway::SavedStepCount(state.StepCount),
                          {{"時刻(s)", &state.Time},
                           {"応答加速度(cm/s2)", &state.Acc},
                           {"応答加速度(厳密解)(cm/s2)", &exact.Acc},
                           {"応答速度(cm/s)", &state.Vel},
                           {"応答速度(厳密解)(cm/s)", &exact.Vel},
                           {"応答変位(cm)", &state.Dis},
                           {"応答変位(厳密解)(cm)", &exact.Dis}});
}

}  // namespace monosway
