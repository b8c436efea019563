#include "common/record.h"

#include <cmath>
#include <optional>
#include <utility>

#include "common/numbers.h"
#include "common/readable_text.h"

namespace sway {

std::string EncodeCp932(std::string_view utf8) {
  std::optional<std::string> encoded = ConvertText(utf8, "UTF-8", "CP932");
  if (!encoded) throw RecordError("text cannot be written in CP932");
  return *std::move(encoded);
}

void WriteRecord(std::string& file, std::span<const RecordItem> items) {
  std::string line;
  bool first = true;
  for (const RecordItem& item : items) {
    if (!first) line.push_back(',');
    first = false;
    if (const auto* text = std::get_if<std::string>(&item)) {
      line.push_back('"');
      line += EncodeCp932(*text);
      line.push_back('"');
    } else {
      const double number = std::get<double>(item);
      if (!std::isfinite(number)) throw RecordError("number is not finite");
      line += FormatNumber(number);
    }
  }
  line += "\r\n";
  file += line;
}

void WriteRecord(std::string& file, std::initializer_list<RecordItem> items) {
  WriteRecord(file, std::span<const RecordItem>(items.begin(), items.size()));
}

}  // namespace sway
