/*
 * Turns a control's text into a number, looking it up without adding an entry.
 */
#include "common/run/control_texts.h"

#include "common/text/numbers.h"

namespace sway {

double TextNumber(const ControlTexts& texts, const std::string& name) {
  const auto found = texts.find(name);
  return found == texts.end() ? 0.0 : ParseNumber(found->second);
}

}  // namespace sway
