/*
 * Solves the run's building exactly by splitting its motion into two independent modes, and
 * compares that with the step-by-step result. ExactResponse takes the matrices, start values and
 * action from the state, solves one oscillator per mode and adds the two up again for each floor.
 * DisplacementTracker and ExactResponseFile take the histories it returns, while UndampedPeriods
 * and PeriodErrors need only the state. CheckStabilityBeforeRun stands apart: it works from the
 * typed texts, because the matrices in the state belong to the last run.
 */
#include "duosway/exact_response.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "common/exact/exact_histories.h"
#include "common/exact/exact_solutions.h"
#include "common/files/history_table.h"
#include "common/files/paths.h"
#include "common/files/csv_line.h"
#include "common/files/file_replacement.h"

namespace duosway {
namespace {

// The steps a completed run filled; 0 before any, and for a time step no run takes.
std::size_t FilledSteps(const AnalysisState& state) {
  if (!state.ComputedKind || state.StepCount < 1 || state.Ts == 0.0 || !std::isfinite(state.Ts)) return 0;
  // The shortest history sets the limit, so an index below the result is valid in each of them
  // even when StepCount is larger.
  return std::min({static_cast<std::size_t>(state.StepCount), state.Dis1.size(), state.Dis2.size(), state.Vel1.size(),
                   state.Vel2.size(), state.Acc1.size(), state.Acc2.size(), state.Cac.size()});
}

// The building as the run's matrices hold it, not as the boxes or the
// natural-period button may have changed K1 ... M2 since: k12 = -k2, k11 = k1 + k2.
sway::TwoStory BuildingOfRun(const AnalysisState& state) {
  // With stiffnesses 300 and 200 the matrix holds m11 = 500 and m12 = -200, which gives back k2 =
  // 200 and k1 = 500 - 200 = 300.
  const double k2 = -state.StiffnessMatrix.m12;
  return {state.StiffnessMatrix.m11 - k2, k2, state.MassMatrix.m11, state.MassMatrix.m22};
}

sway::Matrix22 DampingOfRun(const AnalysisState& state) {
  const Matrix2& c = state.DampingMatrix;
  return {{{c.m11, c.m12}, {c.m21, c.m22}}};
}

// 2 pi / w of each root of the frequency equation, 0 where a root is no positive number.
std::array<double, 2> PeriodsOf(const sway::TwoStory& building) {
  const std::array<double, 2> squares = sway::TwoStoryOmegaSquared(building);
  std::array<double, 2> periods{};
  for (std::size_t n = 0; n < 2; ++n)
    periods[n] = sway::PositiveFinite(squares[n]) ? 2.0 * std::numbers::pi / std::sqrt(squares[n]) : 0.0;
  return periods;
}

}  // namespace

ExactHistories ExactResponse(const AnalysisState& state) {
  ExactHistories exact;
  // The zeros go in first, so both early returns below still hand back histories as long as the
  // state's, and entries from count on stay 0.
  for (auto [to, like] : {std::pair{&exact.Acc1, &state.Acc1},
                          {&exact.Vel1, &state.Vel1},
                          {&exact.Dis1, &state.Dis1},
                          {&exact.Acc2, &state.Acc2},
                          {&exact.Vel2, &state.Vel2},
                          {&exact.Dis2, &state.Dis2}})
    to->assign(like->size(), 0.0);
  const std::size_t count = FilledSteps(state);
  if (count == 0) return exact;

  const sway::TwoStory building = BuildingOfRun(state);
  const std::array<sway::Mode, 2> modes = sway::TwoStoryModes(building);
  const std::array<double, 2> ratios = sway::ModalDampingRatios(building, DampingOfRun(state));
  for (std::size_t n = 0; n < 2; ++n) {
    const sway::Mode& mode = modes[n];
    // Both modes are checked before either is solved, so the result is never the response of one
    // mode alone. A root that is not positive has no real frequency to put into the oscillator.
    if (!sway::PositiveFinite(mode.omegaSquared) || !std::isfinite(mode.shape[1]) || !std::isfinite(ratios[n]))
      return exact;
  }

  const ExcitationKind kind = *state.ComputedKind;
  // The span looks into state.Cac without copying it and ends at the last filled step.
  const sway::GroundAcceleration ground =
      sway::GroundOfRun(kind, state.SteadyAmplitude, state.SteadyPeriod, std::span(state.Cac).first(count));
  // Each modal coordinate q obeys q'' + 2 zeta w q' + w^2 q = -participation ag, from
  // q(0) = phi^T M u(0) / phi^T M phi (and likewise its rate).
  std::array<sway::OscillatorHistory, 2> modal;
  for (std::size_t n = 0; n < 2; ++n) {
    const sway::Mode& mode = modes[n];
    const double m1 = building.m1 * mode.shape[0], m2 = building.m2 * mode.shape[1];  // M phi
    const double modalMass = m1 * mode.shape[0] + m2 * mode.shape[1];
    // This projects the start values on the mode. Equal masses with stiffnesses 300 and 200 have
    // the shapes (1, 2) and (1, -0.5). Starting from 5 and 10 cm, the first mode gets (5 + 2 x 10)
    // / (1 + 4) = 5 and the second (5 - 0.5 x 10) / 1.25 = 0, so the building swings in its first
    // mode alone.
    const sway::Motion start{(m1 * state.Dis1[0] + m2 * state.Dis2[0]) / modalMass,
                             (m1 * state.Vel1[0] + m2 * state.Vel2[0]) / modalMass};
    modal[n] = sway::ExactOscillatorHistory({std::sqrt(mode.omegaSquared), ratios[n]}, start, ground,
                                            -mode.participation, state.Ts, count);
  }

  const Matrix2& m = state.MassMatrix;
  const Matrix2& c = state.DampingMatrix;
  const Matrix2& k = state.StiffnessMatrix;
  const bool groundMoves = sway::HasGroundMotion(kind);
  for (std::size_t i = 0; i < count; ++i) {
    // Each floor's motion is the sum of both modal coordinates, weighted by that floor's entry in
    // the mode shape. Index 0 of a shape is the lower floor, index 1 the upper.
    const double u1 = modes[0].shape[0] * modal[0].displacement[i] + modes[1].shape[0] * modal[1].displacement[i];
    const double u2 = modes[0].shape[1] * modal[0].displacement[i] + modes[1].shape[1] * modal[1].displacement[i];
    const double v1 = modes[0].shape[0] * modal[0].velocity[i] + modes[1].shape[0] * modal[1].velocity[i];
    const double v2 = modes[0].shape[1] * modal[0].velocity[i] + modes[1].shape[1] * modal[1].velocity[i];
    // M (a + 1 ag) = -(C v + K u): the absolute accelerations, cm/s^2.
    const double absolute1 = -(c.m11 * v1 + c.m12 * v2 + k.m11 * u1 + k.m12 * u2) / m.m11;
    const double absolute2 = -(c.m21 * v1 + c.m22 * v2 + k.m21 * u1 + k.m22 * u2) / m.m22;
    // Taking the ground's acceleration off an absolute value makes it relative. Where the ground
    // moves this is done at step 0 alone, to match what the run stores; a shift at later steps
    // would show up as a false difference.
    const double relativeShift = groundMoves && i > 0 ? 0.0 : ground.AtStep(i, state.Ts);
    exact.Dis1[i] = u1;
    exact.Dis2[i] = u2;
    exact.Vel1[i] = v1;
    exact.Vel2[i] = v2;
    exact.Acc1[i] = absolute1 - relativeShift;
    exact.Acc2[i] = absolute2 - relativeShift;
  }
  return exact;
}

std::array<double, 2> UndampedPeriods(const AnalysisState& state) {
  // Without a completed run the matrices describe no building, so they are not read.
  if (!state.ComputedKind) return {0.0, 0.0};
  return PeriodsOf(BuildingOfRun(state));
}

sway::DifferenceTracker DisplacementTracker(const AnalysisState& state, const ExactHistories& exact) {
  // exact arrives separately from the state, so its own lengths limit the count too; first(count)
  // must not reach past the end of either vector.
  const std::size_t count = std::min({FilledSteps(state), exact.Dis1.size(), exact.Dis2.size()});
  return sway::DifferenceTracker(std::max(sway::PeakMagnitude(std::span(exact.Dis1).first(count)),
                                          sway::PeakMagnitude(std::span(exact.Dis2).first(count))));
}

std::vector<std::optional<double>> PeriodErrors(const AnalysisState& state) {
  const std::array<double, 2> periods = UndampedPeriods(state);
  return {sway::MethodPeriodError(state.Ts, periods[0]), sway::MethodPeriodError(state.Ts, periods[1])};
}

std::optional<sway::StabilityWarning> CheckStabilityBeforeRun(const ControlTexts& texts, bool responseDiverges) {
  const Inputs in = ReadInputs(texts);
  // Dividing the typed kilograms by kKgPerMassUnit gives the mass unit that goes with kN/cm, so
  // that stiffness over mass yields a squared frequency in 1/s^2.
  const sway::TwoStory building{in.K1, in.K2, in.M1 / sway::kKgPerMassUnit, in.M2 / sway::kKgPerMassUnit};
  const std::array<double, 2> periods = PeriodsOf(building);
  // If either mode has no period, 0 is passed on and not the period of the other mode, which need
  // not be the shorter one.
  const double shortest = periods[0] > 0.0 && periods[1] > 0.0 ? std::min(periods[0], periods[1]) : 0.0;
  return sway::CheckStability(in.Ts, shortest, sway::MessageKey::SecondNaturalPeriodName, responseDiverges);
}

sway::ComposedFile ExactResponseFile(const AnalysisState& state, const ExactHistories& exact,
                                     const std::string& saveBasePath) {
  // Headings and histories are paired only by their place in this list. All columns have the same
  // type, so a swapped pair would compile and mislabel the data.
  return sway::ColumnFile(saveBasePath + sway::kExactSuffix, sway::SavedStepCount(state.StepCount),
                          {{"時刻(s)", &state.Time},
                           {"応答加速度(下層)(cm/s2)", &state.Acc1},
                           {"応答加速度(下層)(厳密解)(cm/s2)", &exact.Acc1},
                           {"応答速度(下層)(cm/s)", &state.Vel1},
                           {"応答速度(下層)(厳密解)(cm/s)", &exact.Vel1},
                           {"応答変位(下層)(cm)", &state.Dis1},
                           {"応答変位(下層)(厳密解)(cm)", &exact.Dis1},
                           {"応答加速度(上層)(cm/s2)", &state.Acc2},
                           {"応答加速度(上層)(厳密解)(cm/s2)", &exact.Acc2},
                           {"応答速度(上層)(cm/s)", &state.Vel2},
                           {"応答速度(上層)(厳密解)(cm/s)", &exact.Vel2},
                           {"応答変位(上層)(cm)", &state.Dis2},
                           {"応答変位(上層)(厳密解)(cm)", &exact.Dis2}});
}

}  // namespace duosway
