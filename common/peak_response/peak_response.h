// Response spectra of a ground acceleration record and the modal estimate of a two-story building's floor peaks.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <span>
#include <vector>

#include "common/exact/exact_solutions.h"

namespace sway {

// Peaks of one-mass oscillators x'' + 2 h w x' + w^2 x = -ag from rest, one entry per period in the order given.
struct ResponseSpectrum {
  std::vector<double> displacement;          // Sd = max |x|, cm
  std::vector<double> pseudoVelocity;        // pSv = w Sd, cm/s
  std::vector<double> pseudoAcceleration;    // pSa = w^2 Sd, cm/s^2
  std::vector<double> absoluteAcceleration;  // Sa = max |x'' + ag| = max |w^2 x + 2 h w x'|, cm/s^2
  // Periods shorter than kStepsPerPeriod record steps, which ran on the record
  // interpolated to a finer step (see SubstepsPerStep).
  std::size_t refinedPeriods = 0;
};

// Each period runs on a step of at most T / kStepsPerPeriod, so that a peak
// read at the steps misses the true one by at most 1 - cos(pi / 10), and
// usually far less.
inline constexpr double kStepsPerPeriod = 10.0;
inline constexpr int kMaxSubsteps = 100;

// How many equal parts each record step is cut into for the period T: 1 from
// T >= 10 dt on, up to kMaxSubsteps (an oscillator much stiffer than that
// follows the ground acceleration, whose peaks lie on the record's samples).
int SubstepsPerStep(double period, double timeStep);

// The spectrum of the record ag (cm/s^2, one value every timeStep s, the
// first at t = 0, linear in between) for one damping ratio. Each oscillator
// starts from rest and runs over the record and then a free-vibration tail of
// one damped period, with the ground acceleration falling to 0 over the step
// after the record; a tail of very many steps is taken in closed form. A
// period of 0, or one too short to resolve (w above 1e100 rad/s, or above 1e8
// rad per step), gives the limit as T -> 0: the peak ground acceleration (Sd
// and pSv 0). A period that is negative or not finite gives 0 throughout; so
// does every period for an empty record, a time step that is not positive and
// finite, a value of the record that is not finite, or a damping ratio outside
// 0 <= h < 1, and so does everything when no memory is left for the work. The
// work is shared by up to threadCount threads (0: one per core); the result
// does not depend on how many. Time and memory are bounded for any input;
// nothing is thrown.
ResponseSpectrum ComputeResponseSpectrum(std::span<const double> groundAcceleration, double timeStep,
                                         std::span<const double> periods, double dampingRatio);
ResponseSpectrum ComputeResponseSpectrum(std::span<const double> groundAcceleration, double timeStep,
                                         std::span<const double> periods, double dampingRatio, unsigned threadCount);
// As above, ending within milliseconds once *cancel turns true (set from
// another thread); the values are then incomplete, for dropping.
ResponseSpectrum ComputeResponseSpectrum(std::span<const double> groundAcceleration, double timeStep,
                                         std::span<const double> periods, double dampingRatio, unsigned threadCount,
                                         const std::atomic<bool>* cancel);

// The exact step of x'' + 2 h w x' + w^2 x = -ag for ag linear over the step:
//   x1 = a11 x0 + a12 v0 + b10 ag0 + b11 ag1      (cm)
//   v1 = a21 x0 + a22 v0 + b20 ag0 + b21 ag1      (cm/s)
struct PiecewiseExactStep {
  double a11 = 0, a12 = 0, a21 = 0, a22 = 0;
  double b10 = 0, b11 = 0, b20 = 0, b21 = 0;

  // Needs w > 0, 0 <= h < 1, step > 0.
  static PiecewiseExactStep For(Oscillator oscillator, double step);
};

// count periods from shortest to longest (s), equally spaced in log T, both
// ends included; empty unless 0 < shortest <= longest, both finite, count >= 1
// (a single period is shortest).
std::vector<double> LogPeriodGrid(double shortest = 0.02, double longest = 5.0, int count = 200);

// Correlation of two modal responses for the complete quadratic combination,
// w in rad/s, h the mode's own damping ratio, r = wj / wi:
//   rho = 8 sqrt(hi hj) (hi + r hj) r^1.5 / ((1 - r^2)^2 + 4 hi hj r (1 + r^2) + 4 (hi^2 + hj^2) r^2)
// 1 for two undamped modes of one frequency.
double CqcCorrelation(double omegaI, double dampingI, double omegaJ, double dampingJ);

// The floors' peak displacements estimated from each mode's spectral displacement.
struct FloorPeakEstimate {
  std::array<std::array<double, 2>, 2> modal{};  // [mode][floor]: participation x shape x Sd, cm
  std::array<double, 2> srss{};                  // square root of the sum of squares, cm
  std::array<double, 2> cqc{};                   // complete quadratic combination, cm
};

// modes as TwoStoryModes gives them; dampingRatios and spectralDisplacements (cm) per mode, lower first.
FloorPeakEstimate EstimateFloorPeaks(const std::array<Mode, 2>& modes, const std::array<double, 2>& dampingRatios,
                                     const std::array<double, 2>& spectralDisplacements);

}  // namespace sway
