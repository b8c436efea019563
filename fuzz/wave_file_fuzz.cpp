// Any file content: the reader never writes past its destination and
// either reads some numbers or explains why not.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/records/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // A small destination with guard places on both sides.
  std::array<double, 18> buffer{};
  buffer.front() = 12345.0;
  buffer.back() = 54321.0;
  const auto result = sway::ParseWaveText(text, "fuzz.txt", std::span<double>(buffer).subspan(1, 16));
  if (buffer.front() != 12345.0 || buffer.back() != 54321.0) std::abort();
  if (result.ok() && (result.count == 0 || result.count > 16)) std::abort();
  if (!result.ok() && result.message.empty()) std::abort();
  return 0;
}
