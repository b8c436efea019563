// The exact response of the one-mass building to the last run's action, set beside the computed one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/exact/method_accuracy.h"
#include "monosway/analysis.h"

namespace monosway {

// Named and indexed like the state's histories: step i at i x Ts, as many
// entries as they have, the run's steps 0 to StepCount - 1 filled and the rest
// 0 as the run leaves its cleared histories. Acc is what the run stores: the
// relative acceleration at step 0, the absolute one from step 1 on where the
// ground moves.
struct ExactHistories {
  std::vector<double> Acc;  // cm/s^2
  std::vector<double> Vel;  // cm/s, relative to the ground
  std::vector<double> Dis;  // cm, relative to the ground
};

// The exact solution of Acc + COverM Vel + KOverM Dis = -ag(t) from the run's
// own step 0: free vibration in closed form; the steady waves' continuous sine
// SteadyAmplitude sin(pi t / (SteadyPeriod / 2)) with the programs' pi; the
// earthquake wave's Cac linear between steps, at the run's Ts. Read from the
// fields only runs write, so the natural-period button after a run changes
// nothing. All 0 before any completed run (ComputedKind empty).
ExactHistories ExactResponse(const AnalysisState& state);

// 2 pi / sqrt(KOverM) of the last run, s: the period the method's error is
// measured against; 0 before any run.
double UndampedPeriod(const AnalysisState& state);

// A tracker scaled by the exact displacement's peak over the run's steps; the
// display feeds it Dis[i] and exact.Dis[i] at each step it draws.
sway::DifferenceTracker DisplacementTracker(const AnalysisState& state, const ExactHistories& exact);

// The method's period error at the run's Ts.
std::vector<std::optional<double>> PeriodErrors(const AnalysisState& state);


// Before a run: the question to ask when the typed time step (txtTs) exceeds
// the stability limit for the undamped period of txtK and txtW; nothing otherwise.
// With responseDiverges (the run's steps overflow) it tells that the run stops instead of asking.
std::optional<sway::StabilityWarning> CheckStabilityBeforeRun(const ControlTexts& texts,
                                                           bool responseDiverges = false);

// The third file of a save, saveBasePath + "(厳密解).csv": time, then each
// computed acceleration, velocity and displacement followed by its exact
// counterpart, for steps 0 to StepCount - 2 like the time-history file. The
// file is replaced whole or not at all.
// Its composer reads state and exact, which must outlive it; the main
// window passes it to WriteResultFiles beside the pair.
sway::ComposedFile ExactResponseFile(const AnalysisState& state, const ExactHistories& exact,
                                     const std::string& saveBasePath);

// That file saved alone: WriteExactResponseFile(state, exact, saveBasePath).
using sway::WriteExactResponseFile;

}  // namespace monosway
