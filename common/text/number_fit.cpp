#include "common/text/number_fit.h"

#include <charconv>
#include <optional>
#include <string>
#include <utility>

#include "common/text/decimal_chars.h"
#include "common/text/numbers.h"

namespace sway {
namespace {

constexpr int kLeastDigits = 4;
constexpr int kFullDigits = 15;

// value rounded to digits significant digits, in general form (an exponent
// below 1e-4 or where the digits end before the point) or always with an
// exponent; trailing zeros dropped either way.
std::string Rounded(double value, int digits, bool exponent) {
  char buffer[64];
  const auto format = exponent ? std::chars_format::scientific : std::chars_format::general;
  const auto end = DecimalChars(buffer, buffer + sizeof buffer, value, format, exponent ? digits - 1 : digits).ptr;
  std::string text(buffer, end);
  if (exponent) {
    // "5.60e-10" -> "5.6e-10"; one digit is written "6e-10" already.
    const std::size_t e = text.find('e');
    std::size_t last = e;
    if (text.find('.') < e) {
      while (text[last - 1] == '0') --last;
      if (text[last - 1] == '.') --last;
    }
    text.erase(last, e - last);
  }
  return text;
}

}  // namespace

std::string FitNumber(std::string_view fullText, const FitsFunction& fits) {
  if (fits(fullText)) return std::string(fullText);
  double value = 0.0;
  if (!ParseWholeNumber(fullText, value) || value == 0.0) return std::string(fullText);
  std::string shortest(fullText);
  const auto tryText = [&](std::string text) {
    if (text.size() < shortest.size()) shortest = text;
    return fits(text) ? std::optional<std::string>(std::move(text)) : std::nullopt;
  };
  for (int digits = kFullDigits - 1; digits >= kLeastDigits; --digits)
    if (auto shown = tryText(Rounded(value, digits, false))) return *shown;
  for (int digits = kLeastDigits - 1; digits >= 1; --digits)
    if (auto shown = tryText(Rounded(value, digits, true))) return *shown;
  return shortest;
}

}  // namespace sway
