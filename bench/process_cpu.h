// CPU time a process has used, read from /proc: this program and the X server it draws through.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace sway::bench {

// Seconds on a CPU of every thread of process pid, from the scheduler's
// nanosecond count (schedstat) or, without it, the clock ticks of stat.
inline std::optional<double> CpuSecondsOf(pid_t pid) {
  const std::string folder = "/proc/" + std::to_string(pid) + "/";
  if (std::ifstream schedstat(folder + "schedstat"); schedstat) {
    unsigned long long runNs = 0;
    if (schedstat >> runNs) return static_cast<double>(runNs) * 1e-9;
  }
  std::ifstream stat(folder + "stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  // Fields 14 and 15 (utime, stime) follow the command in parentheses, which may hold spaces.
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 2));
  std::string skipped;
  for (int field = 3; field < 14; ++field) fields >> skipped;
  unsigned long long user = 0, system = 0;
  if (!(fields >> user >> system)) return std::nullopt;
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace sway::bench
