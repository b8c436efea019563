/*
 * Appends records to a string as comma-separated lines ending in CR LF, with texts quoted in CP932
 * and numbers written by FormatNumber; the list overload only forwards to the span one.
 */
#include "common/record.h"

#include <iconv.h>

#include <cerrno>
#include <cmath>

#include "common/numbers.h"

namespace sway {

std::string EncodeCp932(std::string_view utf8) {
  iconv_t converter = iconv_open("CP932", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) throw RecordError("CP932 converter unavailable");
  // CP932 takes at most two bytes a character, so this size holds any result.
  std::string output(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* out = output.data();
  std::size_t outLeft = output.size();
  const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
  // Closed before the check, so the throw below does not leak the converter.
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1) || inLeft != 0)
    throw RecordError("text cannot be written in CP932");
  output.resize(output.size() - outLeft);
  return output;
}

void WriteRecord(std::string& file, std::initializer_list<RecordItem> items) {
  WriteRecord(file, std::span<const RecordItem>(items.begin(), items.size()));
}

void WriteRecord(std::string& file, std::span<const RecordItem> items) {
  // The line is built apart and appended last, so an item that throws leaves file unchanged.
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

}  // namespace sway
