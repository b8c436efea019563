// The two-mass analysis: state of one program, its run and natural periods.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/run/control_texts.h"
#include "common/run/excitation.h"
#include "common/messages/outcome.h"
#include "common/files/result_save.h"
#include "common/run/run_shell.h"
#include "duosway/inputs.h"

namespace duosway {

using sway::ExcitationKind;
using sway::Outcome;
using sway::WaveSelection;

inline constexpr int kHistoryLast = 50000;               // histories are indexed 0 to 50000
inline constexpr std::size_t kHistorySize = kHistoryLast + 1;
// Newmark beta of the method, 1/6 as the design writes it: to 15 digits, read as
// text, so the step equation keeps the last bit of the design's arithmetic.
inline constexpr const char* kBetaText = "0.166666666666667";

// 2 x 2 matrix, entries named by row and column; index 1 is mass 1 (lower story).
struct Matrix2 {
  double m11 = 0, m12 = 0, m21 = 0, m22 = 0;

  bool operator==(const Matrix2&) const = default;
};

using sway::ControlTexts;

// Units: kN, cm, s; masses in kN*s^2/cm, damping ratios as fractions.
struct AnalysisState {
  AnalysisState();

  // Structure and time parameters.
  double K1 = 0, K2 = 0;  // kN/cm
  double M1 = 0, M2 = 0;  // kN*s^2/cm (typed kg / 100000)
  double H1 = 0, H2 = 0;  // first- and second-mode damping ratios
  double Ts = 0;          // time step, s
  double Tl = 0;          // analysis duration, s
  std::int16_t StepCount = 0;  // round(Tl / Ts + 2); a run fills steps 0 .. StepCount - 1

  // Steady sine wave.
  double SteadyPeriod = 0;     // s
  double SteadyOmega = 0;      // rad/s, written only by a steady-displacement run
  double SteadyAmplitude = 0;  // cm/s^2 of ground acceleration

  // Modal values.
  double QuadA = 0, QuadB = 0, QuadC = 0;  // QuadA w^4 + QuadB w^2 + QuadC = 0
  double DampedOmega1 = 0, DampedOmega2 = 0;  // rad/s
  double NaturalPeriod1 = 0, NaturalPeriod2 = 0;  // s

  // Damping and step-equation values.
  double RayleighA0 = 0;  // 1/s
  double RayleighA1 = 0;  // s
  Matrix2 MassMatrix, StiffnessMatrix, DampingMatrix, EffectiveMatrix;
  double EffectiveLoad[2] = {0, 0};  // r1, r2 in kN
  double EffectiveDet = 0;

  // Histories, index = step number, 0 .. 50000 (use .at() for a checked index).
  sway::History Time, Cac, Acc1, Vel1, Dis1, Acc2, Vel2, Dis2;

  // Peaks over steps 1 .. StepCount - 1 and the graph scales.
  double CacPeak = 0;
  double Acc1Peak = 0, Acc2Peak = 0, Vel1Peak = 0, Vel2Peak = 0, Dis1Peak = 0, Dis2Peak = 0;
  double AccPeak = 0, VelPeak = 0, DisPeak = 0;

  int StepIndex = 0;  // the shared step counter of run, animation and save
  std::string WavePath;

  // The action of the last completed run: the save labels the input column
  // by the run that filled the histories, not by the option chosen later.
  std::optional<ExcitationKind> ComputedKind;

  // Where a run builds its histories, kept for the next; not part of the
  // state's value (rooms compare equal). Written by runs only.
  sway::RunRoom<8> Room;

  bool operator==(const AnalysisState&) const = default;
};

using sway::RunOptions;
using sway::RunResult;

// The natural-period button: the modal values of the typed structure. On
// failure the state is unchanged.
Outcome ComputeNaturalPeriods(AnalysisState& state, const Inputs& inputs);

// The Start button's computation: plans the run from the inputs (every check,
// the step count, the timer interval), integrates into the run's room (step
// 0, every step, the absolute accelerations) and commits it with the clearing
// and its peaks. A failure leaves the state exactly as it was (its room
// aside), except the missing-wave message, which comes after the
// parameters, the clearing and the modes have been taken into the state.
// The same run on a record already read (none: no wave chosen): the run reads
// no file. RunAnalysis(state, inputs, kind, selection, options) reads the wave
// dialog's choice and runs on it.
RunResult RunOnGround(AnalysisState& state, const Inputs& inputs, ExcitationKind kind, const sway::RunGround& ground,
                      const RunOptions& options = {});
using sway::RunAnalysis;

// The save: the parameter file and the time-history file at
// saveBasePath + "(建物パラメータ).csv" and + "(時刻暦応答).csv", each
// replaced whole or not at all. Stiffness, mass and damping are the typed
// ones; the input column is that of the run the histories hold
// (ComputedKind); the state is only read. WriteResultFiles(state, inputs,
// saveBasePath[, beside]) replaces more files together with the pair (the
// exact response asked for beside it): every file is composed first, then all
// of them are replaced or none, and a failure names the file it met.
using sway::WriteResultFiles;

// The pair's bytes: the parameter file (stiffness and mass as typed, damping
// as a ratio, the periods last computed) and the time-history file (the input
// column the ground displacement exactly when the run was a steady
// displacement wave, with that run's w). ResultFiles(state, inputs,
// saveBasePath) composes them when asked.
std::string ParameterBytes(const AnalysisState& state, const Inputs& inputs);
std::string HistoryBytes(const AnalysisState& state);
using sway::ResultFiles;

// What this program's save says when it cannot write.
inline sway::SaveWords SaveWordsOf(const AnalysisState&) {
  return {sway::MessageKey::NoSaveFolder, sway::MessageKey::NoSaveFolderTitle, MessageIcon::Warning,
          sway::MessageKey::LaunchStateTitle};
}

// The same three with the main window's texts as the buttons read them at the click.
inline Outcome ComputeNaturalPeriods(AnalysisState& state, const ControlTexts& texts) {
  return ComputeNaturalPeriods(state, ReadInputs(texts));
}
inline RunResult RunAnalysis(AnalysisState& state, const ControlTexts& texts, ExcitationKind kind,
                             const WaveSelection& selection, const RunOptions& options = {}) {
  return RunAnalysis(state, ReadInputs(texts), kind, selection, options);
}
inline Outcome WriteResultFiles(const AnalysisState& state, const ControlTexts& texts, const std::string& saveBasePath) {
  return WriteResultFiles(state, ReadInputs(texts), saveBasePath);
}
inline Outcome WriteResultFiles(const AnalysisState& state, const ControlTexts& texts, const std::string& saveBasePath,
                                const std::vector<sway::ComposedFile>& beside) {
  return WriteResultFiles(state, ReadInputs(texts), saveBasePath, beside);
}

}  // namespace duosway
