#include "common/text/readable_text.h"

#include <iconv.h>

#include <algorithm>
#include <cstdint>

#include "common/text/cp932.h"

namespace sway {

bool IsUtf8(std::string_view bytes) {
  for (std::size_t i = 0, length = 0; i < bytes.size(); i += length)
    if (!NextUtf8Character(bytes, i, length)) return false;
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
  if (result == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
  output.resize(output.size() - outLeft);
  return output;
}

namespace {

// The text that CP932 bytes (Shift_JIS with the NEC and IBM extensions) stand
// for, in UTF-8; none when the bytes are not CP932.
std::optional<std::string> DecodeCp932(std::string_view bytes) { return Utf8FromCp932(bytes); }

constexpr char kHex[] = "0123456789ABCDEF";

void AppendHex(std::string& text, unsigned char byte) {
  text += "\\x";
  text.push_back(kHex[byte >> 4]);
  text.push_back(kHex[byte & 0x0F]);
}

// UTF-8 text with its control characters written as \xHH: C0 and DEL by
// their byte, C1 (U+0080 to U+009F) by both of theirs.
std::string WithoutControls(std::string_view text) {
  const auto isControl = [](unsigned char byte) { return byte < 0x20 || byte == 0x7F; };
  std::string clean;
  clean.reserve(text.size() + 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (isControl(byte)) {
      AppendHex(clean, byte);
    } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      AppendHex(clean, byte);
      AppendHex(clean, static_cast<unsigned char>(text[++i]));
    } else {
      clean.push_back(text[i]);
    }
  }
  return clean;
}

}  // namespace

std::string ReadableText(std::string_view bytes) {
  if (IsUtf8(bytes)) return WithoutControls(bytes);
  if (auto decoded = DecodeCp932(bytes)) return WithoutControls(*decoded);
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text.push_back(c);
    } else {
      AppendHex(text, byte);
    }
  }
  return WithoutControls(text);
}

std::string ReadableExcerpt(std::string_view bytes, std::size_t limit) {
  const std::string text = ReadableText(bytes);
  if (text.size() <= limit) return text;
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // UTF-8 continuation
  return text.substr(0, cut) + "…";
}


bool LooksLikeUtf16(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return true;
  // ASCII in UTF-16 puts a NUL beside every character: on the odd bytes
  // (little-endian) or the even ones (big-endian), and hardly any on the others.
  const std::size_t length = std::min<std::size_t>(bytes.size(), 1024) & ~std::size_t{1};
  std::size_t even = 0, odd = 0;
  for (std::size_t i = 0; i < length; ++i)
    if (bytes[i] == '\0') ++(i % 2 == 0 ? even : odd);
  const std::size_t most = std::max(even, odd), least = std::min(even, odd);
  return length > 0 && most * 2 >= length / 2 && least * 8 <= most;
}

}  // namespace sway
