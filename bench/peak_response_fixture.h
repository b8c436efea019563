// The spectrum benchmarks' record: 16000 samples at 0.01 s, and the default period grid.
#pragma once

#include <cmath>
#include <vector>

#include "common/peak_response/peak_response.h"

namespace sway::bench {

inline constexpr int kSpectrumSamples = 16000;
inline constexpr double kSpectrumStep = 0.01;  // s

// 160 s of a decaying mix of three sines, 400 cm/s^2 at most: the shape of a strong-motion record, not its detail.
inline const std::vector<double>& SpectrumRecord() {
  static const std::vector<double> record = [] {
    std::vector<double> g(kSpectrumSamples);
    for (int k = 0; k < kSpectrumSamples; ++k) {
      const double t = k * kSpectrumStep;
      g[k] = 400.0 * std::exp(-0.03 * t) * std::sin(1.3 * t) *
             (0.5 * std::sin(9.1 * t) + 0.3 * std::sin(23.7 * t + 1.0) + 0.2 * std::sin(61.0 * t + 2.0));
    }
    return g;
  }();
  return record;
}

inline const std::vector<double>& DefaultPeriods() {
  static const std::vector<double> periods = LogPeriodGrid();  // 0.02 to 5 s, 200 periods
  return periods;
}

}  // namespace sway::bench
