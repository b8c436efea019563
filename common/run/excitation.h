// The external actions a run can apply, and which wave file is chosen.
#pragma once

#include <string>
#include <utility>

#include "common/records/ground_record.h"

namespace sway {

enum class ExcitationKind {
  InitialDisplacement,
  InitialVelocity,
  SteadyAcceleration,
  SteadyDisplacement,
  EarthquakeWave,
};

// Free vibrations have no ground motion; the others move the ground.
constexpr bool HasGroundMotion(ExcitationKind kind) {
  return kind == ExcitationKind::SteadyAcceleration || kind == ExcitationKind::SteadyDisplacement ||
         kind == ExcitationKind::EarthquakeWave;
}

constexpr bool IsSteadyWave(ExcitationKind kind) {
  return kind == ExcitationKind::SteadyAcceleration || kind == ExcitationKind::SteadyDisplacement;
}

// The input as the display shows it at a step: the ground displacement
// Cac / w^2 (cm) for the steady displacement wave, the ground acceleration
// Cac (cm/s^2) otherwise. A period so long that w^2 underflows to 0 has no
// measurable ground motion.
constexpr double ShownInput(ExcitationKind kind, double cac, double steadyOmega) {
  if (kind != ExcitationKind::SteadyDisplacement) return cac;
  const double omegaSquared = steadyOmega * steadyOmega;
  return omegaSquared == 0.0 ? 0.0 : cac / omegaSquared;
}

// The wave dialog's folder and name box; an empty name means no wave chosen.
// The run reads the file again with the same choices the dialog showed.
struct WaveSelection {
  WaveSelection() = default;
  WaveSelection(std::string folderPath, std::string fileName, RecordOptions recordOptions = {}, bool cut = false)
      : folder(std::move(folderPath)), name(std::move(fileName)), options(recordOptions), cutToFit(cut) {}

  std::string folder;
  std::string name;        // file name as the file system has it (bytes, not always UTF-8)
  RecordOptions options;   // component, unit and scale
  bool cutToFit = false;   // a record longer than a run holds is cut to its first part that fits
};

// The ground an earthquake run steps through, already read: the run itself
// reads no file. A record refused when it was read carries its message, told
// at the moment the run would have read it, after the checks before it.
struct RunGround {
  std::string path;                      // the record's file, kept as the state's WavePath
  const GroundRecord* record = nullptr;  // held to what a run steps through; none: no wave chosen
};

// A record the wave dialog read, as the user chose it: the record (its path
// its file's) read with options, and whether a record longer than a run holds
// is cut to fit.
struct ChosenRecord {
  GroundRecord record;
  RecordOptions options;
  bool cutToFit = false;

  // The same file read the same way: the same choice, whatever it held.
  bool SameChoice(const ChosenRecord& other) const {
    return record.path == other.record.path && options.SameReading(other.options) && cutToFit == other.cutToFit;
  }
};

// The time-step and duration boxes' texts for a chosen record: its own time
// step and that step times its number of samples.
struct RecordBoxTexts {
  std::string timeStep;
  std::string duration;
};

}  // namespace sway

using sway::ExcitationKind;
using sway::WaveSelection;
