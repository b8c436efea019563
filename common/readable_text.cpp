/*
 * Makes bytes of uncertain encoding readable. ReadableText tries UTF-8 through IsUtf8, then CP932
 * through ConvertText, and falls back to hex escapes, so it gives a text for any input.
 * ReadableExcerpt shortens that result without splitting a character.
 */
#include "common/readable_text.h"

#include <iconv.h>

#include <cstdint>

namespace sway {

bool IsUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    std::uint32_t code = 0;
    // C0 and C1 could only begin overlong forms, and F5 upwards would pass U+10FFFF, so neither is
    // a lead byte here.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, code = lead & 0x07u;
    } else {
      return false;
    }
    if (i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3Fu);
    }
    // Catches the longer forms the lead byte cannot rule out: E0 9F BF decodes to 0x7FF, which
    // fits in two bytes.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

std::optional<std::string> ConvertText(std::string_view bytes, const char* from, const char* to) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // Every character set here takes at most three bytes for one of another's.
  std::string output(bytes.size() * 3 + 4, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* out = output.data();
  std::size_t outLeft = output.size();
  const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  // A partial conversion counts as a failure: the caller gets the whole text or none.
  if (result == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
  output.resize(output.size() - outLeft);
  return output;
}

namespace {

// The text that CP932 bytes (Shift_JIS with the NEC and IBM extensions) stand
// for, in UTF-8; none when the bytes are not CP932.
std::optional<std::string> DecodeCp932(std::string_view bytes) { return ConvertText(bytes, "CP932", "UTF-8"); }

}  // namespace

std::string ReadableText(std::string_view bytes) {
  if (IsUtf8(bytes)) return std::string(bytes);
  if (auto decoded = DecodeCp932(bytes)) return *decoded;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text.push_back(c);
    } else {
      // Only bytes beyond ASCII are escaped: 0x83 becomes \x83.
      text += "\\x";
      text.push_back(kHex[byte >> 4]);
      text.push_back(kHex[byte & 0x0F]);
    }
  }
  return text;
}

std::string ReadableExcerpt(std::string_view bytes, std::size_t limit) {
  const std::string text = ReadableText(bytes);
  if (text.size() <= limit) return text;
  // Steps back to a character's first byte: six bytes of two kana cut at 4 go back to 3, leaving
  // one kana. The limit counts bytes and leaves out the ellipsis.
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // UTF-8 continuation
  return text.substr(0, cut) + "…";
}

}  // namespace sway
