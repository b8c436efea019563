/*
 * Turns items into CSV bytes, converting each text to CP932 and checking each number on the way.
 * The list overload only wraps its items in a span and passes them on.
 */
#include "common/files/csv_line.h"

#include <cmath>
#include <optional>
#include <utility>

#include "common/text/cp932.h"
#include "common/text/numbers.h"

namespace sway {

std::string EncodeCp932(std::string_view utf8) {
  std::optional<std::string> encoded = Cp932FromUtf8(utf8);
  if (!encoded) throw CsvLineError("text cannot be written in CP932");
  return *std::move(encoded);
}

void WriteCsvLine(std::string& file, std::span<const CsvItem> items) {
  // The line is built apart from file, so a throw at any item, even the last, leaves no half row
  // in file.
  std::string line;
  bool first = true;
  for (const CsvItem& item : items) {
    if (!first) line.push_back(',');
    first = false;
    if (const auto* text = std::get_if<std::string>(&item)) {
      line.push_back('"');
      line += EncodeCp932(*text);
      line.push_back('"');
    } else {
      const double number = std::get<double>(item);
      if (!std::isfinite(number)) throw CsvLineError("number is not finite");
      line += FormatNumber(number);
    }
  }
  line += "\r\n";
  file += line;
}

void WriteCsvLine(std::string& file, std::initializer_list<CsvItem> items) {
  WriteCsvLine(file, std::span<const CsvItem>(items.begin(), items.size()));
}

}  // namespace sway
