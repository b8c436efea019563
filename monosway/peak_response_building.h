// The typed building as the response spectrum sets it on the spectrum.
#pragma once

#include "common/peak_response/peak_response_view.h"
#include "monosway/inputs.h"

namespace monosway {

// The typed building as the spectrum window sets it on the spectrum: its
// undamped period 2 pi sqrt(M / K) (s) and damping ratio. Refused as the
// natural period refuses a building that has none.
Outcome ReadSpectrumBuilding(const Inputs& in, sway::OneMassBuilding& out);

}  // namespace monosway
