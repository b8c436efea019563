// Whether a text meant for an English reader still holds Japanese: kana, kanji, CJK marks and units (㎝),
// full-width forms.
#pragma once

#include <string_view>

namespace sway::testing {

// The first such code point of UTF-8 text; 0 when there is none (², µ, ×, – and Δ are not Japanese).
inline char32_t JapaneseCharacterIn(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length && at + i < text.size(); ++i) {
      point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    const bool japanese = (point >= 0x3000 && point <= 0x33FF) || (point >= 0x3400 && point <= 0x9FFF) ||
                          (point >= 0xF900 && point <= 0xFAFF) || (point >= 0xFF00 && point <= 0xFFEF);
    if (japanese) return point;
    at += length;
  }
  return 0;
}

}  // namespace sway::testing
