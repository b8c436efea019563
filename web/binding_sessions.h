// The binding's sessions as the spectrum's calls ask them (see binding.cpp).
#pragma once

#include "common/messages/outcome.h"
#include "common/peak_response/peak_response_view.h"
#include "common/run/session.h"

namespace sway::web {

// What the spectrum is of and the typed building set on it (building: the
// refusal when the typed building has no natural period to show).
struct SpectrumAsk {
  SpectrumSource source;  // its chosen record is the session's own
  Outcome building;
  SpectrumBuilding typed;
};

// The session by its number: false when there is none.
bool AskSpectrum(int session, SpectrumAsk& ask);

}  // namespace sway::web
