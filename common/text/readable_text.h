// Bytes from files and file names made fit for a Japanese message: UTF-8, the CP932 reading, or hex.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sway {

// bytes in the character set from, written in the character set to (iconv's
// names, "UTF-8", "CP932"); none when a character has no place in either.
std::optional<std::string> ConvertText(std::string_view bytes, const char* from, const char* to);

// True when bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view bytes);

// UTF-8 as it is; otherwise its CP932 reading (a name or a line written on a
// Japanese system); otherwise every byte beyond ASCII as \xHH. Control
// characters (a NUL, a tab, a line break, DEL and U+0080 to U+009F) are
// always written as \xHH, so they can neither hide in a message nor show as boxes.
std::string ReadableText(std::string_view bytes);

// ReadableText cut to at most limit bytes at a character's start, with "…"
// where it was cut, so an item of a binary file cannot flood a message.
std::string ReadableExcerpt(std::string_view bytes, std::size_t limit);

// True when bytes look like UTF-16 text: a byte-order mark (FF FE or FE FF),
// or NULs on every other byte as ASCII characters have them in UTF-16.
bool LooksLikeUtf16(std::string_view bytes);

}  // namespace sway
