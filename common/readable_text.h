// Bytes from files and file names made fit for a Japanese message: UTF-8, the CP932 reading, or hex.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sway {

// True when bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view bytes);

// The text that CP932 bytes (Shift_JIS with the NEC and IBM extensions) stand
// for, in UTF-8; none when the bytes are not CP932.
std::optional<std::string> DecodeCp932(std::string_view bytes);

// UTF-8 as it is; otherwise its CP932 reading (a name or a line written on a
// Japanese system); otherwise every byte beyond ASCII as \xHH.
std::string ReadableText(std::string_view bytes);

}  // namespace sway
