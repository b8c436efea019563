// What the report reads off a computed time history: the period and decay
// of a free vibration, its crests and a running peak.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace verification {

// Least-squares fit of x[n+1] = p x[n] + q x[n-1] over the history. The free
// vibration of a one-mass system under any linear one-step scheme obeys it
// exactly, with p = 2 r cos(theta), q = -r^2: r is the decay per step and
// theta the phase advance per step, so the fit returns the scheme's own
// period and decay. Meant for oscillating histories; a history swamped by
// one growing root leaves p and q undetermined.
struct RecurrenceFit {
  double decayPerStep = 0;   // r
  double cosine = 0;         // cos(theta)
  double periodInSteps = 0;  // 2 pi / theta, 0 when the history does not oscillate (|cosine| >= 1)
};
RecurrenceFit FitRecurrence(std::span<const double> history);

// A local maximum of a positive crest, refined by the parabola through the
// sample and its two neighbours.
struct Crest {
  double time = 0;   // s
  double value = 0;  // cm
};
std::vector<Crest> Crests(std::span<const double> history, double timeStep);

// Largest |x| over history[from, to).
double PeakMagnitude(std::span<const double> history, std::size_t from, std::size_t to);

}  // namespace verification
