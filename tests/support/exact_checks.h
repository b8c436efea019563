// Checks shared by both programs' exact-response tests: the method's order of
// convergence and the records of a written file.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/run/excitation.h"

namespace sway::testing {

// distance(kind, dt): the largest |computed - exact| displacement of a run at
// the time step dt, over the exact peak. The linear acceleration method errs by
// O(dt^2), so halving dt quarters it; an exact response a step out of place
// would only halve it.
template <typename Distance>
void ExpectSecondOrderConvergence(Distance distance) {
  for (ExcitationKind kind :
       {ExcitationKind::SteadyAcceleration, ExcitationKind::EarthquakeWave, ExcitationKind::InitialDisplacement}) {
    const double coarse = distance(kind, 0.004), fine = distance(kind, 0.002);
    EXPECT_GT(coarse / fine, 3.6) << static_cast<int>(kind) << ": " << coarse << " then " << fine;
    EXPECT_LT(coarse / fine, 4.4) << static_cast<int>(kind) << ": " << coarse << " then " << fine;
    EXPECT_LT(fine, 2e-3) << static_cast<int>(kind);
  }
}

// The lines of a result file (each ending in CR LF) split at their commas;
// the texts written hold no comma. A last line without its CR LF is left out.
inline std::vector<std::vector<std::string>> RecordFields(const std::string& bytes) {
  std::vector<std::vector<std::string>> lines;
  for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2) {
    std::vector<std::string>& fields = lines.emplace_back();
    for (std::size_t from = at;;) {
      const std::size_t comma = bytes.find(',', from);
      fields.push_back(bytes.substr(from, (comma < end ? comma : end) - from));
      if (comma >= end) break;
      from = comma + 1;
    }
  }
  return lines;
}

}  // namespace sway::testing
