// Reading a recorded wave: the time step, then ground accelerations.
#pragma once

#include <atomic>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/messages/message.h"

namespace sway {

enum class WaveReadStatus { Ok, Missing, IsFolder, Unreadable, NotANumber, Empty, TooMany, Utf16, Cancelled };

struct WaveReadResult {
  WaveReadStatus status = WaveReadStatus::Ok;
  std::size_t count = 0;  // numbers read (the time step included)
  std::string message;    // Japanese description when status is not Ok
  Message cause;          // the same as a key and its arguments

  bool ok() const { return status == WaveReadStatus::Ok; }
};

// Reads every number of the file at path into destination from index 0.
// Items are separated by commas or line ends (LF, CRLF or CR); a comma that
// ends a line only separates (spreadsheets write one after the last cell);
// blanks and tabs around items, blank lines and a UTF-8 byte-order mark are
// accepted. Bytes of the file or its name that are not UTF-8 appear in a
// message by their CP932 reading (or in hex). A UTF-16 file is refused as
// such, saying which encodings are read (UTF-8 and Shift_JIS). Anything else (an item that is not a number, no numbers at all, more
// numbers than destination holds, a missing or unreadable file) is refused
// with a message naming the file, and destination is left untouched.
WaveReadResult ReadWaveFile(const std::string& path, std::span<double> destination);

// The same rules applied to text already read; path only names the file in messages.
WaveReadResult ParseWaveText(std::string_view text, const std::string& path, std::span<double> destination);

// The same rules with no limit on the count: values holds every number read,
// or is left empty when the text is refused. A set cancel flag stops the
// reading soon after, Cancelled and empty.
WaveReadResult ParseWaveValues(std::string_view text, const std::string& path, std::vector<double>& values,
                               const std::atomic<bool>* cancel = nullptr);

// The whole file at path as bytes, with the checks ReadWaveFile makes before
// it reads (missing, a folder, a pipe or device, far too large, unreadable).
WaveReadResult LoadWaveText(const std::string& path, std::string& text);

// The path quoted for a message, the path made readable.
std::string QuotedPath(const std::string& path);

}  // namespace sway

using sway::ReadWaveFile;
