#include "common/records/wave_file.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/text/numbers.h"
#include "common/text/readable_text.h"

namespace sway {
namespace {

// A cancelled reading stops within this many lines: often enough to stop at once, seldom enough to cost nothing.
constexpr std::size_t kLinesBetweenCancelChecks = 4096;

// An item quoted in a message is cut short so a binary file cannot flood it.
std::string Excerpt(std::string_view item) { return ReadableExcerpt(item, 20); }

// A refusal naming the file: {0} of the key is its readable name.
WaveReadResult Fail(WaveReadStatus status, MessageKey key, const std::string& path, std::vector<Message> more = {}) {
  Message cause{key, {ReadableText(path)}};
  for (Message& argument : more) cause.args.push_back(std::move(argument));
  WaveReadResult result{status, 0, MessageText(cause), {}};
  result.cause = std::move(cause);
  return result;
}

// Every number of the text into values, at most limit of them.
WaveReadResult ParseInto(std::string_view text, const std::string& path, std::size_t limit,
                         std::vector<double>& values, const std::atomic<bool>* cancel = nullptr) {
  values.clear();
  // Its NULs would break every item; the file is named and the way out said.
  if (LooksLikeUtf16(text))
    return Fail(WaveReadStatus::Utf16, MessageKey::WaveUtf16, path);
  std::string_view rest(text);
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);

  // Room for the most numbers the text can hold (one digit and a separator
  // each), so the numbers are never moved; pages never written cost nothing.
  values.reserve(std::min<std::size_t>(limit, rest.size() / 2 + 1));
  std::size_t lineNumber = 0;
  while (!rest.empty()) {
    ++lineNumber;
    if (cancel && lineNumber % kLinesBetweenCancelChecks == 0 && cancel->load(std::memory_order_relaxed)) {
      values.clear();
      return Fail(WaveReadStatus::Cancelled, MessageKey::WaveReadCancelled, path);
    }
    // A plain scan: the library's find_first_of looks each character up in the set.
    std::size_t end = 0;
    bool blank = true;
    while (end < rest.size() && rest[end] != '\n' && rest[end] != '\r') {
      blank = blank && (rest[end] == ' ' || rest[end] == '\t');
      ++end;
    }
    std::string_view line = rest.substr(0, end);
    if (end == rest.size()) {
      rest = {};
    } else {
      const bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
      rest.remove_prefix(end + (crlf ? 2 : 1));
    }
    if (blank) continue;
    while (true) {
      const std::size_t comma = line.find(',');
      const std::string_view item = line.substr(0, comma);
      double value = 0.0;
      if (!ParseWholeNumber(item, value)) {
        values.clear();
        return Fail(WaveReadStatus::NotANumber, MessageKey::WaveItemNotANumber, path,
                    {std::to_string(lineNumber), Excerpt(item)});
      }
      if (values.size() >= limit) {
        values.clear();
        return Fail(WaveReadStatus::TooMany, MessageKey::WaveTooManyNumbers, path, {std::to_string(limit)});
      }
      values.push_back(value);
      if (comma == std::string_view::npos) break;
      line.remove_prefix(comma + 1);
      // A comma with nothing but blanks after it ends the line's items.
      if (line.find_first_not_of(" \t") == std::string_view::npos) break;
    }
  }
  if (values.empty()) return Fail(WaveReadStatus::Empty, MessageKey::WaveNoNumbers, path);
  return {WaveReadStatus::Ok, values.size(), {}, {}};
}

}  // namespace

std::string QuotedPath(const std::string& path) { return MessageText({MessageKey::QuotedPath, {ReadableText(path)}}); }

WaveReadResult LoadWaveText(const std::string& path, std::string& text) {
  std::error_code error;
  const std::filesystem::path file(path);
  const auto status = std::filesystem::status(file, error);
  if (error || !std::filesystem::exists(status)) {
    if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
      return Fail(WaveReadStatus::Unreadable, MessageKey::WaveUnreadable, path);
    return Fail(WaveReadStatus::Missing, MessageKey::WaveMissing, path);
  }
  if (std::filesystem::is_directory(status))
    return Fail(WaveReadStatus::IsFolder, MessageKey::WaveIsFolder, path);
  // A pipe or a device would block or never end; only a plain file is a wave.
  if (!std::filesystem::is_regular_file(status))
    return Fail(WaveReadStatus::Unreadable, MessageKey::WaveSpecialFile, path);

  // A wave of 70001 numbers is well under a megabyte; a file far beyond
  // that is not a wave and is refused before it is read into memory.
  constexpr std::uintmax_t kLargestFile = 64u << 20;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return Fail(WaveReadStatus::Unreadable, MessageKey::WaveUnreadable, path);
  if (size > kLargestFile)
    return Fail(WaveReadStatus::TooMany, MessageKey::WaveFileTooLarge, path);
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return Fail(WaveReadStatus::Unreadable, MessageKey::WaveUnreadable, path);
  text.resize(static_cast<std::size_t>(size));
  stream.read(text.data(), static_cast<std::streamsize>(size));
  if (stream.bad() || static_cast<std::uintmax_t>(stream.gcount()) != size) {
    text.clear();
    return Fail(WaveReadStatus::Unreadable, MessageKey::WaveUnreadable, path);
  }
  return {WaveReadStatus::Ok, 0, {}, {}};
}

WaveReadResult ReadWaveFile(const std::string& path, std::span<double> destination) {
  std::string text;
  if (WaveReadResult loaded = LoadWaveText(path, text); !loaded.ok()) return loaded;
  return ParseWaveText(text, path, destination);
}

WaveReadResult ParseWaveText(std::string_view text, const std::string& path, std::span<double> destination) {
  std::vector<double> values;
  const WaveReadResult result = ParseInto(text, path, destination.size(), values);
  if (result.ok()) std::copy(values.begin(), values.end(), destination.begin());
  return result;
}

WaveReadResult ParseWaveValues(std::string_view text, const std::string& path, std::vector<double>& values,
                               const std::atomic<bool>* cancel) {
  return ParseInto(text, path, std::numeric_limits<std::size_t>::max(), values, cancel);
}

}  // namespace sway
