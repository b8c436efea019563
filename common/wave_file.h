// Reading a recorded wave: the time step, then ground accelerations.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace sway {

enum class WaveReadStatus { Ok, Missing, IsFolder, Unreadable, NotANumber, Empty, TooMany };

struct WaveReadResult {
  WaveReadStatus status = WaveReadStatus::Ok;
  std::size_t count = 0;  // numbers read (the time step included)
  std::string message;    // Japanese description when status is not Ok

  bool ok() const { return status == WaveReadStatus::Ok; }
};

// Reads every number of the file at path into destination from index 0.
// Items are separated by commas or line ends (LF, CRLF or CR); blanks and
// tabs around items, blank lines and a UTF-8 byte-order mark are accepted.
// Anything else (an item that is not a number, no numbers at all, more
// numbers than destination holds, a missing or unreadable file) is refused
// with a message naming the file, and destination is left untouched.
WaveReadResult ReadWaveFile(const std::string& path, std::span<double> destination);

// The same rules applied to text already read; path only names the file in messages.
WaveReadResult ParseWaveText(std::string_view text, const std::string& path, std::span<double> destination);

}  // namespace sway

using sway::ReadWaveFile;
