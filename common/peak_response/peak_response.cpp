#include "common/peak_response/peak_response.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <system_error>
#include <thread>

#include "common/math/portable_math.h"
#include "common/exact/method_accuracy.h"

namespace sway {

int SubstepsPerStep(double period, double timeStep) {
  if (!(period > 0.0) || !(timeStep > 0.0)) return 1;
  const double parts = std::ceil(kStepsPerPeriod * timeStep / period);
  if (!(parts > 1.0)) return 1;
  return parts >= kMaxSubsteps ? kMaxSubsteps : static_cast<int>(parts);
}

namespace {

using Matrix = std::array<std::array<double, 2>, 2>;

Matrix Product(const Matrix& a, const Matrix& b) {
  return {{{a[0][0] * b[0][0] + a[0][1] * b[1][0], a[0][0] * b[0][1] + a[0][1] * b[1][1]},
           {a[1][0] * b[0][0] + a[1][1] * b[1][0], a[1][0] * b[0][1] + a[1][1] * b[1][1]}}};
}

// For z = (x, v), z' = M z + (0, p) with M = [0 1; -w^2 -2 h w] and p = -ag
// linear over the step dt: z1 = e^(M dt) z0 + dt (phi1 - phi2) e p0 + dt phi2 e p1,
// phi_k(Z) = sum Z^j / (j + k)!, Z = M dt, e = (0, 1). Summed as series where
// w dt <= 1: the closed forms subtract particular solutions of order 1 / w^3
// to leave terms of order dt^2, and lose digits as w dt shrinks.
PiecewiseExactStep SeriesStep(Oscillator o, double dt) {
  const Matrix z = {{{0.0, dt}, {-o.omega * o.omega * dt, -2.0 * o.zeta * o.omega * dt}}};
  Matrix power = {{{1.0, 0.0}, {0.0, 1.0}}};
  Matrix transition{}, rising{}, falling{};  // e^Z, phi2, phi1 - phi2
  double factorial = 1.0;                    // j!
  for (int j = 0; j < 30; ++j) {
    const double exponential = 1.0 / factorial;
    const double second = 1.0 / (factorial * (j + 1) * (j + 2));  // 1 / (j + 2)!
    const double first = (j + 1) * second;                        // 1 / (j + 1)! - 1 / (j + 2)!
    for (int r = 0; r < 2; ++r) {
      for (int c = 0; c < 2; ++c) {
        transition[r][c] += power[r][c] * exponential;
        rising[r][c] += power[r][c] * second;
        falling[r][c] += power[r][c] * first;
      }
    }
    power = Product(power, z);
    factorial *= j + 1;
  }
  return {transition[0][0],    transition[0][1],   transition[1][0],    transition[1][1],
          -dt * falling[0][1], -dt * rising[0][1], -dt * falling[1][1], -dt * rising[1][1]};
}

// Where w dt > 1 the exact stepper's closed forms keep their digits; the step
// is linear in the start and the load, so unit inputs give its coefficients.
PiecewiseExactStep ClosedFormStep(Oscillator o, double dt) {
  const ExactStepper stepper(o, dt);
  const Motion fromDisplacement = stepper.Step({1.0, 0.0}, 0.0, 0.0);
  const Motion fromVelocity = stepper.Step({0.0, 1.0}, 0.0, 0.0);
  const Motion fromStartLoad = stepper.Step({}, -1.0, 0.0);  // ag0 = 1: load -1 per unit mass
  const Motion fromEndLoad = stepper.Step({}, 0.0, -1.0);
  return {fromDisplacement.displacement, fromVelocity.displacement, fromDisplacement.velocity, fromVelocity.velocity,
          fromStartLoad.displacement,    fromEndLoad.displacement,  fromStartLoad.velocity,    fromEndLoad.velocity};
}

constexpr std::size_t kCancelStride = 1 << 14;  // steps between two looks at the cancel flag

// Oscillators advanced together: the same arithmetic in every lane, laid out
// so that the compiler can run the lanes side by side in vector registers.
template <std::size_t L>
struct Lanes {
  double a11[L], a12[L], a21[L], a22[L], b10[L], b11[L], b20[L], b21[L];
  double stiffness[L], damping[L];  // w^2 (1/s^2), 2 h w (1/s)
  double x[L], v[L];                // cm, cm/s
  double peakDisplacement[L], peakAcceleration[L];

  void Set(std::size_t lane, const PiecewiseExactStep& s, Oscillator o) {
    a11[lane] = s.a11, a12[lane] = s.a12, a21[lane] = s.a21, a22[lane] = s.a22;
    b10[lane] = s.b10, b11[lane] = s.b11, b20[lane] = s.b20, b21[lane] = s.b21;
    stiffness[lane] = o.omega * o.omega;
    damping[lane] = 2.0 * o.zeta * o.omega;
    x[lane] = v[lane] = peakDisplacement[lane] = peakAcceleration[lane] = 0.0;
  }

  // One step from ground acceleration g0 to g1 (cm/s^2); the peaks are read at its end.
  void Step(double g0, double g1) {
    for (std::size_t l = 0; l < L; ++l) {
      const double xn = a11[l] * x[l] + a12[l] * v[l] + (b10[l] * g0 + b11[l] * g1);
      const double vn = a21[l] * x[l] + a22[l] * v[l] + (b20[l] * g0 + b21[l] * g1);
      x[l] = xn;
      v[l] = vn;
      const double d = std::fabs(xn);
      const double a = std::fabs(stiffness[l] * xn + damping[l] * vn);  // |x'' + ag|
      peakDisplacement[l] = peakDisplacement[l] < d ? d : peakDisplacement[l];
      peakAcceleration[l] = peakAcceleration[l] < a ? a : peakAcceleration[l];
    }
  }

  // Over the record g (linear between its values), each record step cut into
  // `parts` equal steps: the value at j / parts of a step is
  // (parts - j) / parts g0 + j / parts g1, the ends exactly g0 and g1.
  // Stops early, leaving the peaks short, once *cancel turns true.
  void Run(std::span<const double> g, int parts, const std::atomic<bool>* cancel = nullptr) {
    // A look at the flag every so many record steps: a few milliseconds apart at most.
    const std::size_t stride = std::max<std::size_t>(1, kCancelStride / static_cast<std::size_t>(parts));
    const auto cancelled = [&](std::size_t i) {
      return cancel && i % stride == 0 && cancel->load(std::memory_order_relaxed);
    };
    if (parts == 1) {
      for (std::size_t i = 1; i < g.size(); ++i) {
        if (cancelled(i)) return;
        Step(g[i - 1], g[i]);
      }
      return;
    }
    std::array<double, kMaxSubsteps + 1> fromStart, fromEnd;  // (parts - j) / parts, j / parts
    for (int j = 0; j <= parts; ++j) {
      fromStart[j] = (parts - j) / static_cast<double>(parts);
      fromEnd[j] = j / static_cast<double>(parts);
    }
    for (std::size_t i = 1; i < g.size(); ++i) {
      if (cancelled(i)) return;
      double start = g[i - 1];
      for (int j = 1; j <= parts; ++j) {
        const double end = fromStart[j] * g[i - 1] + fromEnd[j] * g[i];
        Step(start, end);
        start = end;
      }
    }
  }
};

constexpr std::size_t kLaneCount = 8;

// Up to kLaneCount periods that share a step length.
struct Block {
  std::array<std::size_t, kLaneCount> period{};  // indices into the periods
  std::size_t used = 0;
  int parts = 1;
};

struct Job {
  std::span<const double> ground;
  double timeStep;
  std::span<const double> periods;
  double zeta;
  ResponseSpectrum* result;
  const std::atomic<bool>* cancel;  // may be null
};

Oscillator OscillatorOf(double period, double zeta) { return {2.0 * std::numbers::pi / period, zeta}; }

// An oscillator stiffer than this, or turning through more than so many
// radians in a step, follows the ground: its peaks are the limit as T -> 0,
// which spares w^2 and w^3 from overflowing and the closed forms from losing
// every digit.
constexpr double kStiffestOmega = 1e100;         // rad/s
constexpr double kMostRadiansPerStep = 1e8;

bool Resolvable(double period, double timeStep) {
  const double omega = 2.0 * std::numbers::pi / period;
  return omega <= kStiffestOmega && omega * (timeStep / SubstepsPerStep(period, timeStep)) <= kMostRadiansPerStep;
}

// The free vibration after the record is stepped while it takes at most this
// many steps: far beyond a period of ordinary records at their own step.
constexpr double kMostTailSteps = 1 << 18;

// The peak of |y| over one damped period of the free vibration
//   y(t) = e^(-h w t) (c cos wd t + s sin wd t) = r e^(-h w t) cos(wd t - phi),  wd = w sqrt(1 - h^2):
// y' = 0 where wd t - phi = kpi - asin h, and the first such turn after
// t = 0 is the highest, as the envelope only falls.
double FreeVibrationPeak(double c, double s, double zeta) {
  const double r = pmath::Hypot(c, s);
  if (!(r > 0.0) || !std::isfinite(r)) return std::fabs(c) + r;  // at rest, or beyond every finite peak
  const double root = std::sqrt(1.0 - zeta * zeta);
  const double lag = pmath::Asin(zeta);
  const double phi = pmath::Atan2(s, c);
  const double turn = phi - lag + std::ceil((lag - phi) / std::numbers::pi) * std::numbers::pi;  // in [0, pi)
  return std::max(std::fabs(c), r * root * pmath::Exp(-zeta / root * std::max(0.0, turn)));
}

// The free vibration from the oscillator's state (x, v) with the ground at
// rest: e^(-h w t) (c cos wd t + s sin wd t) for the displacement, and for the
// absolute acceleration a = -(w^2 x + 2 h w v), itself a free vibration.
struct FreeVibration {
  double displacementC, displacementS, accelerationC, accelerationS;
};

FreeVibration FreeVibrationOf(const Lanes<1>& one, double sigma, double dampedOmega) {
  const double x = one.x[0], v = one.v[0];
  const double a = -(one.stiffness[0] * x + one.damping[0] * v);
  const double rate = -(one.stiffness[0] * v + one.damping[0] * a);  // a'
  return {x, (v + sigma * x) / dampedOmega, a, (rate + sigma * a) / dampedOmega};
}

// The tail: the ground acceleration falling from its last value to 0 over one
// record step, then one damped period of free vibration (in whole record
// steps). The free vibration is stepped, and stopped once its envelope lies
// below both peaks; where it would take too many steps, as a period far
// longer than the record's step does, its peaks are those of the closed form.
void RunTail(const Job& job, const Oscillator& o, int parts, Lanes<1>& one) {
  const double ramp[] = {job.ground.back(), 0.0};
  one.Run(ramp, parts);
  const double root = std::sqrt(1.0 - o.zeta * o.zeta);
  const double sigma = o.zeta * o.omega, dampedOmega = o.omega * root;
  const double steps = std::ceil(2.0 * std::numbers::pi / dampedOmega / job.timeStep) * parts;
  if (!(steps <= kMostTailSteps)) {
    const FreeVibration f = FreeVibrationOf(one, sigma, dampedOmega);
    one.peakDisplacement[0] =
        std::max(one.peakDisplacement[0], FreeVibrationPeak(f.displacementC, f.displacementS, o.zeta));
    one.peakAcceleration[0] =
        std::max(one.peakAcceleration[0], FreeVibrationPeak(f.accelerationC, f.accelerationS, o.zeta));
    return;
  }
  // Stepping adds rounding of a few parts in 1e11 at most over the steps allowed.
  constexpr double kMargin = 1.0 + 1e-9;
  constexpr std::size_t kLookEvery = 256;
  const auto count = static_cast<std::size_t>(steps);
  for (std::size_t k = 0; k < count; ++k) {
    if (k % kLookEvery == 0) {
      if (job.cancel && job.cancel->load(std::memory_order_relaxed)) return;
      const FreeVibration f = FreeVibrationOf(one, sigma, dampedOmega);
      if (pmath::Hypot(f.displacementC, f.displacementS) * kMargin < one.peakDisplacement[0] &&
          pmath::Hypot(f.accelerationC, f.accelerationS) * kMargin < one.peakAcceleration[0])
        return;
    }
    one.Step(0.0, 0.0);
  }
}

void Store(const Job& job, std::size_t index, double peakDisplacement, double peakAcceleration) {
  const double omega = 2.0 * std::numbers::pi / job.periods[index];
  const auto finite = [](double value) { return std::isfinite(value) ? value : 0.0; };
  ResponseSpectrum& r = *job.result;
  r.displacement[index] = finite(peakDisplacement);
  r.pseudoVelocity[index] = finite(omega * peakDisplacement);
  r.pseudoAcceleration[index] = finite(omega * omega * peakDisplacement);
  r.absoluteAcceleration[index] = finite(peakAcceleration);
}

void RunBlock(const Job& job, const Block& block) {
  const double step = job.timeStep / block.parts;
  Lanes<kLaneCount> lanes;
  for (std::size_t l = 0; l < kLaneCount; ++l) {
    // Unused lanes repeat the first period; their results are dropped.
    const Oscillator o = OscillatorOf(job.periods[block.period[l < block.used ? l : 0]], job.zeta);
    lanes.Set(l, PiecewiseExactStep::For(o, step), o);
  }
  lanes.Run(job.ground, block.parts, job.cancel);
  if (job.cancel && job.cancel->load(std::memory_order_relaxed)) return;

  // Each lane's own tail, one lane at a time: tails differ in length, and a
  // period's peaks must not depend on its neighbours.
  for (std::size_t l = 0; l < block.used; ++l) {
    const std::size_t index = block.period[l];
    const Oscillator o = OscillatorOf(job.periods[index], job.zeta);
    Lanes<1> one;
    one.Set(0, PiecewiseExactStep::For(o, step), o);
    one.x[0] = lanes.x[l];
    one.v[0] = lanes.v[l];
    one.peakDisplacement[0] = lanes.peakDisplacement[l];
    one.peakAcceleration[0] = lanes.peakAcceleration[l];
    RunTail(job, o, block.parts, one);
    Store(job, index, one.peakDisplacement[0], one.peakAcceleration[0]);
  }
}

// Periods grouped by their step length, in the order given within a group;
// the grouping depends only on the periods, never on the thread count.
std::vector<Block> MakeBlocks(const Job& job, std::size_t& substepsTotal) {
  std::vector<std::pair<int, std::size_t>> order;  // (parts, index)
  for (std::size_t i = 0; i < job.periods.size(); ++i) {
    const double period = job.periods[i];
    if (period > 0.0 && std::isfinite(period) && Resolvable(period, job.timeStep))
      order.emplace_back(SubstepsPerStep(period, job.timeStep), i);
  }
  // Heaviest first, so that no thread is left with a long block at the end.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<Block> blocks;
  substepsTotal = 0;
  for (const auto& [parts, index] : order) {
    if (blocks.empty() || blocks.back().used == kLaneCount || blocks.back().parts != parts) {
      blocks.emplace_back();
      blocks.back().parts = parts;
      substepsTotal += job.ground.size() * parts;
    }
    Block& block = blocks.back();
    block.period[block.used++] = index;
  }
  return blocks;
}

// False when a block could not be run (no memory for it): no thread ever ends the program.
bool RunBlocks(const Job& job, const std::vector<Block>& blocks, unsigned threadCount) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  const auto work = [&]() noexcept {
    try {
      for (std::size_t b = next++; b < blocks.size(); b = next++) {
        if (failed.load(std::memory_order_relaxed) || (job.cancel && job.cancel->load(std::memory_order_relaxed)))
          return;
        RunBlock(job, blocks[b]);
      }
    } catch (...) {
      failed = true;
    }
  };
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < threadCount; ++t) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the others share the work
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  return !failed;
}

}  // namespace

PiecewiseExactStep PiecewiseExactStep::For(Oscillator oscillator, double step) {
  return oscillator.omega * step <= 1.0 ? SeriesStep(oscillator, step) : ClosedFormStep(oscillator, step);
}

ResponseSpectrum ComputeResponseSpectrum(std::span<const double> groundAcceleration, double timeStep,
                                         std::span<const double> periods, double dampingRatio) {
  return ComputeResponseSpectrum(groundAcceleration, timeStep, periods, dampingRatio, 0);
}

ResponseSpectrum ComputeResponseSpectrum(std::span<const double> groundAcceleration, double timeStep,
                                         std::span<const double> periods, double dampingRatio, unsigned threadCount) {
  return ComputeResponseSpectrum(groundAcceleration, timeStep, periods, dampingRatio, threadCount, nullptr);
}

ResponseSpectrum ComputeResponseSpectrum(std::span<const double> groundAcceleration, double timeStep,
                                         std::span<const double> periods, double dampingRatio, unsigned threadCount,
                                         const std::atomic<bool>* cancel) {
  ResponseSpectrum result;
  // No memory left for the work: nothing to show rather than half of it.
  const auto nothing = [&result] {
    for (std::vector<double>* values : {&result.displacement, &result.pseudoVelocity, &result.pseudoAcceleration,
                                        &result.absoluteAcceleration})
      std::fill(values->begin(), values->end(), 0.0);
    result.refinedPeriods = 0;
  };
  try {
    result.displacement.assign(periods.size(), 0.0);
    result.pseudoVelocity.assign(periods.size(), 0.0);
    result.pseudoAcceleration.assign(periods.size(), 0.0);
    result.absoluteAcceleration.assign(periods.size(), 0.0);
    const bool recordUsable =
        !groundAcceleration.empty() && timeStep > 0.0 && std::isfinite(timeStep) &&
        std::all_of(groundAcceleration.begin(), groundAcceleration.end(), [](double g) { return std::isfinite(g); });
    if (!recordUsable || !(dampingRatio >= 0.0 && dampingRatio < 1.0)) return result;

    const double peakGround = PeakMagnitude(groundAcceleration);
    for (std::size_t i = 0; i < periods.size(); ++i) {
      if (periods[i] >= 0.0 && !Resolvable(periods[i], timeStep)) {
        result.pseudoAcceleration[i] = result.absoluteAcceleration[i] = peakGround;
      } else if (SubstepsPerStep(periods[i], timeStep) > 1) {
        ++result.refinedPeriods;
      }
    }

    const Job job{groundAcceleration, timeStep, periods, dampingRatio, &result, cancel};
    std::size_t substepsTotal = 0;
    const std::vector<Block> blocks = MakeBlocks(job, substepsTotal);
    if (threadCount == 0) {
      // A thread costs tens of microseconds to start: one per core, as far as the work is worth it.
      constexpr std::size_t kStepsPerThread = 200000;
      threadCount = static_cast<unsigned>(std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()),
                                                                substepsTotal * kLaneCount / kStepsPerThread + 1));
    }
    if (!RunBlocks(job, blocks, static_cast<unsigned>(std::min<std::size_t>(threadCount, blocks.size())))) nothing();
  } catch (...) {
    nothing();
  }
  return result;
}

std::vector<double> LogPeriodGrid(double shortest, double longest, int count) {
  if (!(shortest > 0.0 && shortest <= longest && std::isfinite(longest)) || count < 1) return {};
  std::vector<double> periods(static_cast<std::size_t>(count));
  const double first = pmath::Log(shortest), span = pmath::Log(longest) - first;
  for (int k = 0; k < count; ++k) periods[k] = k == 0 ? shortest : pmath::Exp(first + span * k / (count - 1));
  if (count > 1) periods.back() = longest;
  return periods;
}

double CqcCorrelation(double omegaI, double dampingI, double omegaJ, double dampingJ) {
  const double r = omegaJ / omegaI;
  const double denominator = (1.0 - r * r) * (1.0 - r * r) + 4.0 * dampingI * dampingJ * r * (1.0 + r * r) +
                             4.0 * (dampingI * dampingI + dampingJ * dampingJ) * r * r;
  if (denominator == 0.0) return 1.0;  // one frequency, no damping: fully correlated
  return 8.0 * std::sqrt(dampingI * dampingJ) * (dampingI + r * dampingJ) * r * std::sqrt(r) / denominator;
}

FloorPeakEstimate EstimateFloorPeaks(const std::array<Mode, 2>& modes, const std::array<double, 2>& dampingRatios,
                                     const std::array<double, 2>& spectralDisplacements) {
  FloorPeakEstimate estimate;
  for (int n = 0; n < 2; ++n)
    for (int floor = 0; floor < 2; ++floor)
      estimate.modal[n][floor] = modes[n].participation * modes[n].shape[floor] * spectralDisplacements[n];
  const double rho = CqcCorrelation(std::sqrt(modes[0].omegaSquared), dampingRatios[0],
                                    std::sqrt(modes[1].omegaSquared), dampingRatios[1]);
  for (int floor = 0; floor < 2; ++floor) {
    const double first = estimate.modal[0][floor], second = estimate.modal[1][floor];
    const double squares = first * first + second * second;
    estimate.srss[floor] = std::sqrt(squares);
    estimate.cqc[floor] = std::sqrt(std::max(0.0, squares + 2.0 * rho * first * second));
  }
  return estimate;
}

}  // namespace sway
