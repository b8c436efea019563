/*
 * Checks the typed numbers and turns them into the building for the response spectrum. The tests
 * run from plain to derived, and out is written only after the last one, so a refusal leaves it
 * untouched.
 */
#include "duosway/peak_response_building.h"

#include <array>
#include <cmath>
#include <numbers>

#include "common/run/run_checks.h"

namespace duosway {

namespace cause = sway::cause;
using sway::Refusal;

Outcome ReadSpectrumBuilding(const Inputs& in, sway::TwoMassBuilding& out) {
  const sway::TwoStory building{in.K1, in.K2, in.M1 / sway::kKgPerMassUnit, in.M2 / sway::kKgPerMassUnit};
  const std::array<double, 2> damping{in.H1 / sway::kPercent, in.H2 / sway::kPercent};
  // This comes first because NaN compares unequal to 0 and would pass the zero tests.
  if (!sway::AllFinite({building.k1, building.k2, building.m1, building.m2, damping[0], damping[1]}))
    return Refusal(cause::kInputTooLarge);
  if (building.m1 == 0.0 || building.m2 == 0.0) return Refusal(cause::kZeroMass);
  if (building.k1 == 0.0 || building.k2 == 0.0) return Refusal(cause::kZeroStiffness);
  if (!(std::fabs(damping[0]) < 1.0 && std::fabs(damping[1]) < 1.0)) return Refusal(cause::kFullDamping);
  const std::array<double, 2> omegaSquared = sway::TwoStoryOmegaSquared(building);
  if (!sway::AllFinite({omegaSquared[0], omegaSquared[1]})) return Refusal(cause::kInputTooLarge);
  // The roots multiply to k1 k2 / (m1 m2), so a single negative value, such as K1 = -300, makes
  // one root negative.
  if (!(omegaSquared[0] > 0.0 && omegaSquared[1] > 0.0)) return Refusal(cause::kMixedSigns);
  out.building = building;
  out.damping = damping;
  return Outcome::Success();
}

}  // namespace duosway
