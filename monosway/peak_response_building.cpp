/*
 * Turns the typed stiffness, mass and damping into the period and damping ratio for the spectrum,
 * returning the first refusal met and writing the result only on success.
 */
#include "monosway/peak_response_building.h"

#include <array>
#include <cmath>
#include <numbers>

#include "common/run/run_checks.h"

namespace monosway {

namespace cause = sway::cause;
using sway::Refusal;

Outcome ReadSpectrumBuilding(const Inputs& in, sway::OneMassBuilding& out) {
  const double k = in.K;                         // kN/cm
  const double m = in.W / sway::kKgPerMassUnit;  // kN*s^2/cm
  const double h = in.H / sway::kPercent;
  if (!sway::AllFinite({k, m, h})) return Refusal(cause::kInputTooLarge);
  if (k == 0.0) return Refusal(cause::kZeroStiffness);
  // Zero stiffness is already excluded, so the quotient is defined; two negative values pass.
  if (m / k < 0.0) return Refusal(cause::kMixedSigns);
  // A typed 100 gives h = 1 and is refused, as is -100.
  if (!(std::fabs(h) < 1.0)) return Refusal(cause::kFullDamping);
  if (m == 0.0) return Refusal(cause::kZeroMass);
  const double period = 2.0 * std::numbers::pi * std::sqrt(m / k);
  if (!sway::AllFinite({period})) return Refusal(cause::kInputTooLarge);
  if (period == 0.0) return Refusal(cause::kZeroMass);  // a mass too small against the stiffness
  out.period = period;
  out.damping = h;
  return Outcome::Success();
}

}  // namespace monosway
