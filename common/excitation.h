// The external actions a run can apply, and which wave file is chosen.
#pragma once

#include <string>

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

// The wave dialog's folder and name box; an empty name means no wave chosen.
struct WaveSelection {
  std::string folder;
  std::string name;
};

}  // namespace sway

using sway::ExcitationKind;
using sway::WaveSelection;
