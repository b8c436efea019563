// The spectrum's calls for the native twin (see twin.cpp).
#include <cstdlib>
#include <string>

#include "web/binding_peak_response.h"
#include "web/twin_calls.h"

namespace {

std::string FromHex(const std::string& hex) {
  std::string bytes(hex.size() / 2, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
  return bytes;
}

// Stops at the terminating zero, so it suits texts only, and an empty text gives an empty string.
std::string Text(const char* text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (; *text; ++text) {
    const auto byte = static_cast<unsigned char>(*text);
    hex += kHex[byte >> 4];
    hex += kHex[byte & 0xf];
  }
  return hex;
}

int Int(const std::string& text) { return std::atoi(text.c_str()); }

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const TwinCalls& SpectrumTwinCalls() {
  static const TwinCalls calls = {
      {"spectrum_open", [](const std::vector<std::string>& a) { return Text(sway_web_spectrum_open(Int(a.at(0)))); }},
      {"spectrum",
       [](const std::vector<std::string>& a) {
         // The four decoded strings are temporaries that last until Text has finished copying the
         // result into hex, even if that result points into them.
         return Text(sway_web_spectrum(Int(a.at(0)), Int(a.at(1)), Int(a.at(2)), FromHex(a.at(3)).c_str(),
                                       FromHex(a.at(4)).c_str(), FromHex(a.at(5)).c_str(), FromHex(a.at(6)).c_str()));
       }},
  };
  return calls;
}
