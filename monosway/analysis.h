// The one-mass analysis: state of one program, its run and natural period.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/run/control_texts.h"
#include "common/run/excitation.h"
#include "common/messages/outcome.h"
#include "common/files/result_save.h"
#include "common/run/run_checks.h"
#include "common/run/run_shell.h"
#include "monosway/inputs.h"

namespace monosway {

using sway::ExcitationKind;
using sway::Outcome;
using sway::WaveSelection;

inline constexpr int kHistoryLast = 70000;  // histories are indexed 0 to 70000
inline constexpr std::size_t kHistorySize = kHistoryLast + 1;
inline constexpr int kClearedLast = 50000;  // a run clears indices 0 to 50000

using sway::ControlTexts;

// Units: kN, cm, s; mass in kN*s^2/cm, damping ratio as a fraction.
struct AnalysisState {
  AnalysisState();

  double K = 0;   // kN/cm
  double M = 0;   // kN*s^2/cm (typed kg / 100000)
  double H = 0;   // damping ratio
  double Ts = 0;  // time step, s (the wave's own for an earthquake wave)
  double Tl = 0;  // analysis duration, s
  std::int16_t StepCount = 0;  // round(Tl / Ts + 2) from the typed time step
  double NaturalPeriod = 0;    // damped natural period, s

  // Steady sine wave.
  double SteadyPeriod = 0;     // s
  double SteadyOmega = 0;      // rad/s, written only by a steady-displacement run
  double SteadyAmplitude = 0;  // cm/s^2 of ground acceleration

  // Integration constants.
  double C = 0;                // kN*s/cm
  double COverM = 0;           // 1/s
  double KOverM = 0;           // 1/s^2
  double StepDenominator = 0;  // 1 + COverM Ts / 2 + KOverM Ts^2 / 6, with the time step the run used

  // Histories, index = step number, 0 .. 70000 (use .at() for a checked index).
  sway::History Time, Cac, Acc, Vel, Dis;

  // Peaks over steps 1 .. StepCount - 1, the graph scales.
  double CacPeak = 0, AccPeak = 0, VelPeak = 0, DisPeak = 0;

  int StepIndex = 0;  // the shared step counter of run, animation and save
  std::string WavePath;

  // The action of the run whose results the histories hold: set by a
  // completed run only, empty before any and after the missing-wave stop.
  // The save's input column follows it, not the option chosen later.
  std::optional<ExcitationKind> ComputedKind;

  // Where a run builds its histories, kept for the next; not part of the
  // state's value. Written by runs only.
  sway::RunRoom<5> Room;
};

using sway::RunOptions;
using sway::RunResult;

// The natural-period button: the damped period of the typed structure. On
// failure the state is unchanged.
Outcome ComputeNaturalPeriod(AnalysisState& state, const Inputs& inputs);

// The Start button's computation: plans the run from the inputs (every check,
// the step count, the wave, the timer interval), integrates into the run's
// room and commits it with the clearing and its peaks. A failure leaves the state exactly as
// it was (its room aside), except the missing-wave message, which
// comes after the parameters, the constants, the clearing and the period
// have been taken into the state.
// The same run on a record already read (none: no wave chosen): the run reads
// no file. RunAnalysis(state, inputs, kind, selection, options) reads the wave
// dialog's choice and runs on it.
RunResult RunOnGround(AnalysisState& state, const Inputs& inputs, ExcitationKind kind, const sway::RunGround& ground,
                      const RunOptions& options = {});
using sway::RunAnalysis;

// The save: the parameter file and the time-history file at
// saveBasePath + "(建物パラメータ).csv" and + "(時刻暦応答).csv".
// Both files are composed before either is written, so a number that cannot
// be written leaves both files as they were.
// With more files replaced together with the pair (the exact response asked
// for beside it): every file is composed first, then all of them are replaced
// or none, and a failure names the file it met.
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
  return {sway::MessageKey::NoSaveFolderPlain, sway::MessageKey::SaveDataTitle, MessageIcon::Information,
          sway::MessageKey::FileLaunchStateTitle};
}

// The same three with the main window's texts as the buttons read them at the click.
inline Outcome ComputeNaturalPeriod(AnalysisState& state, const ControlTexts& texts) {
  return ComputeNaturalPeriod(state, ReadInputs(texts));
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

}  // namespace monosway
