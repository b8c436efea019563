// Any text: ParseNumber never fails, and its result formats and reads back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = sway::ParseNumber(text);
  if (std::isnan(value)) std::abort();
  double whole = 0.0;
  if (sway::ParseWholeNumber(text, whole) && whole != value) std::abort();
  if (std::isfinite(value)) {
    const double back = sway::ParseNumber(sway::FormatNumber(value));
    if (std::fabs(back - value) > 1e-14 * std::fabs(value)) std::abort();
  }
  try {
    (void)sway::RoundToInteger(value, 16);
  } catch (const sway::RangeError&) {
  }
  return 0;
}
