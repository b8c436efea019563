/*
 * Reduces a sampled displacement history to the few numbers the report compares with theory. The
 * functions share no state, and each makes a single pass over a span it only borrows. The
 * recurrence fit weighs the whole history, while the crest search judges a sample by its two
 * neighbours.
 */
#include "tools/history_measures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace verification {

RecurrenceFit FitRecurrence(std::span<const double> x) {
  if (x.size() < 4) throw std::invalid_argument("FitRecurrence: needs at least four samples");
  // Normal equations of the two-unknown least-squares problem.
  double s11 = 0, s12 = 0, s22 = 0, b1 = 0, b2 = 0;
  for (std::size_t n = 1; n + 1 < x.size(); ++n) {
    s11 += x[n] * x[n];
    s12 += x[n] * x[n - 1];
    s22 += x[n - 1] * x[n - 1];
    b1 += x[n + 1] * x[n];
    b2 += x[n + 1] * x[n - 1];
  }
  const double det = s11 * s22 - s12 * s12;
  const double p = (b1 * s22 - b2 * s12) / det;
  const double q = (s11 * b2 - s12 * b1) / det;
  RecurrenceFit fit;
  fit.decayPerStep = std::sqrt(-q);
  fit.cosine = p / (2.0 * fit.decayPerStep);
  // A positive q makes sqrt(-q) NaN; the comparison then fails as well and the period stays 0.
  if (std::fabs(fit.cosine) < 1.0) fit.periodInSteps = 2.0 * std::numbers::pi / std::acos(fit.cosine);
  return fit;
}

std::vector<Crest> Crests(std::span<const double> x, double timeStep) {
  std::vector<Crest> crests;
  for (std::size_t i = 1; i + 1 < x.size(); ++i) {
    // Strict on the left only, so a flat top such as 1, 2, 2, 1 counts once. It also keeps the
    // curvature below zero for the division: 1, 3, 2 gives curvature -3, offset 1/6 and value
    // 3.0417.
    if (!(x[i] > 0.0 && x[i] > x[i - 1] && x[i] >= x[i + 1])) continue;
    const double curvature = x[i - 1] - 2.0 * x[i] + x[i + 1];
    const double offset = (x[i - 1] - x[i + 1]) / (2.0 * curvature);  // in steps, within half a step
    crests.push_back({(static_cast<double>(i) + offset) * timeStep, x[i] - (x[i - 1] - x[i + 1]) * offset / 4.0});
  }
  return crests;
}

double PeakMagnitude(std::span<const double> x, std::size_t from, std::size_t to) {
  double peak = 0.0;
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(x[i]));
  return peak;
}

}  // namespace verification
