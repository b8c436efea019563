// The typed building as the response spectrum sets it on the spectrum.
#pragma once

#include "common/peak_response/peak_response_view.h"
#include "duosway/inputs.h"

namespace duosway {

// The typed building as the spectrum window sets it on the spectrum: stiffness
// kN/cm, masses kN*s^2/cm, each mode's damping ratio. Refused as the natural
// periods refuse a building that has none.
Outcome ReadSpectrumBuilding(const Inputs& in, sway::TwoMassBuilding& out);

}  // namespace duosway
