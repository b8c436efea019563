// Start-up of each program to its first painted main window, and the peak resident set on the way,
// against a bare Qt program showing an empty window in the same run. Each probe is a child process
// started as a desktop starts a program; the probes take turns so a busy spell hits them alike.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRounds = 15;

struct Probe {
  const char* name;  // counter prefix
  const char* file;  // executable beside this one
};
constexpr std::array<Probe, 3> kProbes{{{"empty", "empty_window_probe"},
                                        {"duosway", "duosway_probe"},
                                        {"monosway", "monosway_probe"}}};

struct Sample {
  double ms = 0;
  double peakKb = 0;  // ru_maxrss of the child: its own peak, its parent's only if that were larger
};

std::string ProbePath(const char* file) {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / file).string();
}

// Runs one probe to its end; an empty message when it painted its window and exited cleanly.
std::string Run(const std::string& path, Sample& sample) {
  char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
  // Qt's notes on the session (no runtime folder, no accessibility bus) would fill the benchmark's output.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&quiet, STDOUT_FILENO, STDERR_FILENO);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, path.c_str(), &quiet, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (failed != 0) return path + ": " + std::strerror(failed);
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) return path + ": " + std::strerror(errno);
  }
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return path + " did not paint its window (status " + std::to_string(status) + ")";
  sample.ms = std::chrono::duration<double, std::milli>(end - start).count();
  sample.peakKb = static_cast<double>(usage.ru_maxrss);
  return {};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// This process's own peak resident set in kB.
double OwnPeakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) {
      double kb = 0;
      std::istringstream(line.substr(6)) >> kb;
      return kb;
    }
  }
  return 0;
}

void BM_FirstWindow(benchmark::State& bench) {
  std::array<std::string, kProbes.size()> paths;
  for (std::size_t p = 0; p < kProbes.size(); ++p) paths[p] = ProbePath(kProbes[p].file);
  std::array<std::vector<double>, kProbes.size()> ms, peakKb;
  Sample sample;
  // One untimed round brings the libraries and fonts into the page cache.
  for (const std::string& path : paths) {
    if (const std::string error = Run(path, sample); !error.empty()) {
      bench.SkipWithError(error.c_str());
      return;
    }
  }
  std::size_t first = 0;
  for (auto _ : bench) {
    double roundMs = 0;
    for (std::size_t turn = 0; turn < kProbes.size(); ++turn) {
      const std::size_t p = (first + turn) % kProbes.size();
      if (const std::string error = Run(paths[p], sample); !error.empty()) {
        bench.SkipWithError(error.c_str());
        return;
      }
      ms[p].push_back(sample.ms);
      peakKb[p].push_back(sample.peakKb);
      roundMs += sample.ms;
    }
    first = (first + 1) % kProbes.size();
    bench.SetIterationTime(roundMs / 1e3);
  }

  const double emptyMs = Median(ms[0]), emptyKb = Median(peakKb[0]);
  for (std::size_t p = 0; p < kProbes.size(); ++p) {
    const std::string name = kProbes[p].name;
    const double probeMs = Median(ms[p]), probeKb = Median(peakKb[p]);
    bench.counters[name + "_ms"] = probeMs;
    bench.counters[name + "_peak_kB"] = probeKb;
    if (p == 0) continue;
    bench.counters[name + "_time_ratio"] = probeMs / emptyMs;
    bench.counters[name + "_peak_ratio"] = probeKb / emptyKb;
  }
  // A spawned child starts in its parent's memory: were this process the
  // larger, ru_maxrss would show this process instead of the probe.
  if (OwnPeakKb() >= *std::min_element(peakKb[0].begin(), peakKb[0].end()))
    bench.SkipWithError("this process's own peak resident set is above the empty window's");
}
BENCHMARK(BM_FirstWindow)->Iterations(kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The probes inherit the platform: offscreen unless the caller chose one, e.g. xcb under a virtual display.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  benchmark::AddCustomContext("platform", std::getenv("QT_QPA_PLATFORM"));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
