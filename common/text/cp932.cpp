/*
 * Converts text between UTF-8 and CP932 by binary search in two sorted tables, one for each
 * direction. Encoding decodes one UTF-8 character at a time and looks its code up; decoding looks
 * up one byte, then two, and writes the character found as UTF-8. ASCII bypasses the tables both
 * ways, and the first character that cannot be converted makes the whole result none, so no
 * partial text is returned.
 */
#include "common/text/cp932.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace sway {
namespace {

struct Cp932Pair {
  std::uint16_t from;
  std::uint16_t to;
};

#include "common/text/cp932_tables.inc"

// The pair's other half for a code of the table sorted by from; none when it is not there.
template <std::size_t N>
std::optional<std::uint16_t> Look(const Cp932Pair (&table)[N], std::uint32_t code) {
  const auto found = std::lower_bound(std::begin(table), std::end(table), code,
                                      [](const Cp932Pair& pair, std::uint32_t c) { return pair.from < c; });
  // lower_bound stops at the first entry not below code, which may be a larger one, so equality
  // must be checked too.
  if (found == std::end(table) || found->from != code) return std::nullopt;
  return found->to;
}

// Three bytes are enough because the codes come from 16-bit table entries: U+3042 becomes E3 81
// 82.
void AppendUtf8(std::string& text, std::uint32_t code) {
  if (code < 0x80) {
    text.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    text.push_back(static_cast<char>(0xC0 | (code >> 6)));
    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xE0 | (code >> 12)));
    text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

}  // namespace

// Needs i < text.size(). The length may already be set when the result is none, so use it only on
// success.
std::optional<std::uint32_t> NextUtf8Character(std::string_view text, std::size_t i, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::uint32_t code = 0;
  if (lead < 0x80) {
    length = 1, code = lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07u;
  } else {
    return std::nullopt;
  }
  if (i + length > text.size()) return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (next & 0x3Fu);
  }
  // Two-byte overlongs need no test here, since the leads C0 and C1 are refused above; E0 80 80
  // passes the loop with code 0 and is caught here.
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return code;
}

std::optional<std::string> Cp932FromUtf8(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  for (std::size_t i = 0, length = 0; i < utf8.size(); i += length) {
    const std::optional<std::uint32_t> character = NextUtf8Character(utf8, i, length);
    if (!character) return std::nullopt;
    if (*character < 0x80) {
      bytes.push_back(static_cast<char>(*character));
      continue;
    }
    // Look takes 32 bits, so a character above U+FFFF is not truncated into a false match; it
    // finds nothing.
    const std::optional<std::uint16_t> code = Look(kEncode, *character);
    if (!code) return std::nullopt;
    if (*code > 0xFF) bytes.push_back(static_cast<char>(*code >> 8));
    bytes.push_back(static_cast<char>(*code & 0xFF));
  }
  return bytes;
}

std::optional<std::string> Utf8FromCp932(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() * 3 / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x80) {
      text.push_back(static_cast<char>(byte));
      continue;
    }
    std::optional<std::uint16_t> character = Look(kDecode, byte);
    // The increment consumes the second byte, which can itself lie in the ASCII range and must not
    // be read again as a character. A first byte at the very end stays unmatched and fails.
    if (!character && i + 1 < bytes.size())
      character = Look(kDecode, static_cast<std::uint32_t>(byte) << 8 | static_cast<unsigned char>(bytes[++i]));
    if (!character) return std::nullopt;
    AppendUtf8(text, *character);
  }
  return text;
}

}  // namespace sway
