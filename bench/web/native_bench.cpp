// The browser edition's calls timed natively, as bench/web/bench.mjs times
// them in WebAssembly: the longest steady-acceleration run of each program
// (32,765 steps, no display) and the spectrum of 200 periods of that run's
// ground, after a warm-up (the very first run beside, as it comes). One
// line per figure: "name<TAB>median ms<TAB>check", the check being the
// digest or the answer's length, which the WebAssembly run must match.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "web/binding.h"
#include "web/binding_peak_response.h"

namespace {

template <class Work>
double OnceMs(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// After half a second of the same calls untimed: as the browser's compiler
// has its faster code ready by then, so has the processor its caches.
template <class Work>
double MedianMs(int repeats, Work work) {
  const auto warm = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  for (int i = 0; i < 3 || std::chrono::steady_clock::now() < warm; ++i) work();
  std::vector<double> times;
  for (int i = 0; i < repeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  for (const char* program : {"duosway", "monosway"}) {
    const int s = sway_web_open(program);
    sway_web_startup_texts(s);
    sway_web_set_text(s, "txtTs", "0.01");
    sway_web_set_text(s, "txtTl", "327.63");  // 32,765 steps
    int ran = 0;
    const double first = OnceMs([&] { ran = sway_web_run(s, 2, 1); });
    std::printf("%s run, first call\t%.4f\t%s\n", program, first, ran ? sway_web_digest(s) : "refused");
    const double run = MedianMs(repeats, [&] { ran = sway_web_run(s, 2, 1); });
    std::printf("%s run\t%.4f\t%s\n", program, run, ran ? sway_web_digest(s) : "refused");
    sway_web_spectrum_open(s);
    std::size_t size = 0;
    const double spectrum = MedianMs(repeats, [&] {
      size = std::string(sway_web_spectrum(s, 0, 0, "0.02", "5", "200", "5")).size();
    });
    std::printf("%s spectrum\t%.4f\t%zu\n", program, spectrum, size);
  }
  return 0;
}
