// The main windows' typed texts as the computations receive them.
#pragma once

#include <map>
#include <string>

namespace sway {

// Texts of a main window's controls keyed by control name ("txtK1", ...).
using ControlTexts = std::map<std::string, std::string>;

// The number a control's text begins with (ParseNumber); 0 for a control
// that is not there or a text without a leading number.
double TextNumber(const ControlTexts& texts, const std::string& name);

}  // namespace sway
