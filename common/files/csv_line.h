// One line of a result file: quoted texts and bare numbers, CP932, CRLF.
#pragma once

#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace sway {

// A text (UTF-8, written in CP932) or a number.
using CsvItem = std::variant<std::string, double>;

// Raised for a text CP932 cannot hold, or a number that is not finite;
// the caller then writes nothing of the file.
class CsvLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// UTF-8 to code page 932 (Shift_JIS with the NEC and IBM extensions).
std::string EncodeCp932(std::string_view utf8);

// Appends one line to the file's bytes: items joined by single commas,
// texts in double quotes, numbers in general form with at most 15
// significant digits and "." whatever the locale, then CR LF.
void WriteCsvLine(std::string& file, std::span<const CsvItem> items);
void WriteCsvLine(std::string& file, std::initializer_list<CsvItem> items);

}  // namespace sway

using sway::CsvItem;
using sway::WriteCsvLine;
