// CP932 (Shift_JIS with the NEC and IBM extensions), the programs' files'
// character set, to and from UTF-8 by the programs' own tables: the same
// bytes whatever C library (or none, in a browser) is at hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sway {

// The character at i of UTF-8 text and its length in bytes; none where the
// text is not UTF-8 there (a bad or overlong sequence, a surrogate).
std::optional<std::uint32_t> NextUtf8Character(std::string_view text, std::size_t i, std::size_t& length);

// The CP932 bytes of UTF-8 text; none when the text is not UTF-8 or has a
// character CP932 cannot hold.
std::optional<std::string> Cp932FromUtf8(std::string_view utf8);

// The UTF-8 text CP932 bytes stand for; none when the bytes are not CP932.
std::optional<std::string> Utf8FromCp932(std::string_view bytes);

}  // namespace sway
