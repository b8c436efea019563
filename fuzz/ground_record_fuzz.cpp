// Any file content in any format: a record is either usable (a positive time
// step, at least one acceleration, all finite) or refused with a readable
// message free of control bytes, never both.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/records/ground_record.h"
#include "common/text/readable_text.h"

namespace {

// UTF-8 without a control byte: nothing of the file can hide in a message or show as a box.
bool Clean(std::string_view text) {
  return sway::IsUtf8(text) && std::none_of(text.begin(), text.end(), [](char c) {
           return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
         });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the component, the unit and whether a long record is cut.
  const std::uint8_t choice = data[0];
  sway::RecordOptions options;
  options.component = choice & 3u;
  options.unit = static_cast<sway::AccelerationUnit>((choice >> 2) & 3u);
  options.scale = (choice & 16u) ? -2.5 : 1.0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  sway::GroundRecord record = sway::ParseGroundRecord(text, "fuzz.txt", options);
  sway::FitRecordToRuns(record, (choice & 32u) != 0);

  if (!Clean(record.message)) std::abort();
  for (const auto& warning : record.warnings)
    if (!Clean(warning)) std::abort();
  for (const auto& shown : {record.station, record.originTime, record.event, record.direction})
    if (!Clean(shown)) std::abort();
  for (const auto& name : record.components)
    if (!Clean(name)) std::abort();
  if (!record.ok()) {
    if (!record.accelerations.empty() || !record.warnings.empty()) std::abort();
    return 0;
  }
  if (!(record.timeStep > 0.0) || !std::isfinite(record.timeStep)) std::abort();
  if (record.accelerations.empty()) std::abort();
  if (record.accelerations.size() > sway::kMostRecordSamples) std::abort();
  for (const double value : record.accelerations)
    if (!std::isfinite(value)) std::abort();
  if (!record.components.empty() && record.component >= record.components.size()) std::abort();
  return 0;
}
