// The exact response of the two-mass building to the last run's action, set beside the computed one.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/exact/method_accuracy.h"
#include "duosway/analysis.h"

namespace duosway {

// Named and indexed like the state's histories (1 the lower floor): step i at
// i x Ts, as many entries as they have, the run's steps 0 to StepCount - 1
// filled and the rest 0. Acc1 and Acc2 are what the run stores: relative at
// step 0, absolute from step 1 on where the ground moves.
struct ExactHistories {
  std::vector<double> Acc1, Vel1, Dis1;  // cm/s^2, cm/s, cm
  std::vector<double> Acc2, Vel2, Dis2;
};

// The exact solution of M a + C v + K u = -M 1 ag(t) with the run's own
// MassMatrix, DampingMatrix and StiffnessMatrix, from its step 0, by the
// undamped modes: the Rayleigh damping keeps them apart, each with the ratio
// phi^T C phi / (2 w phi^T M phi). Free vibration in closed form; the steady
// waves' continuous sine SteadyAmplitude sin(pi t / (SteadyPeriod / 2)) with
// the programs' pi; the earthquake wave's Cac linear between steps, at the
// run's Ts. All 0 before any completed run (ComputedKind empty).
ExactHistories ExactResponse(const AnalysisState& state);

// The undamped periods of the run's matrices, s, longer first; 0 before any run.
std::array<double, 2> UndampedPeriods(const AnalysisState& state);

// A tracker scaled by the larger exact displacement peak of the two floors;
// the display feeds it both floors' Dis and exact Dis at each step it draws.
sway::DifferenceTracker DisplacementTracker(const AnalysisState& state, const ExactHistories& exact);

// The method's period error of each mode at the run's Ts, first mode first.
std::vector<std::optional<double>> PeriodErrors(const AnalysisState& state);


// Before a run: the question to ask when the typed time step (txtTs) exceeds
// the stability limit for the shorter undamped period of txtK1, txtK2, txtM1
// and txtM2 (the second mode's); nothing otherwise.
// With responseDiverges (the run's steps overflow) it tells that the run stops instead of asking.
std::optional<sway::StabilityWarning> CheckStabilityBeforeRun(const ControlTexts& texts,
                                                           bool responseDiverges = false);

// The third file of a save, saveBasePath + "(厳密解).csv": time, then for the
// lower and the upper floor each computed acceleration, velocity and
// displacement followed by its exact counterpart, for steps 0 to
// StepCount - 2 like the time-history file. Replaced whole or not at all.
// Its composer reads state and exact, which must outlive it; the main
// window passes it to WriteResultFiles beside the pair.
sway::ComposedFile ExactResponseFile(const AnalysisState& state, const ExactHistories& exact,
                                     const std::string& saveBasePath);

// That file saved alone: WriteExactResponseFile(state, exact, saveBasePath).
using sway::WriteExactResponseFile;

}  // namespace duosway
