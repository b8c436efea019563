// Exact responses of the textbook models the programs integrate step by
// step, by closed forms that share nothing with the step-by-step method, so
// they can be set beside it. Units as the cores use them: kN, cm, s; masses
// in kN*s^2/cm.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace sway {

// x'' + 2 zeta omega x' + omega^2 x = p(t), for omega > 0 and any damping ratio
// (negative damping feeds energy in, |zeta| >= 1 is critically or overdamped).
struct Oscillator {
  double omega = 0;  // undamped circular frequency, rad/s
  double zeta = 0;   // damping ratio
};

struct Motion {
  double displacement = 0;  // cm
  double velocity = 0;      // cm/s
};

// Advances an oscillator by one time step under a load per unit mass that
// varies linearly between the step's ends (Nigam-Jennings): the response is
// exact for piecewise-linear loading, so any error is rounding.
class ExactStepper {
 public:
  ExactStepper(Oscillator oscillator, double timeStep);
  Motion Step(Motion start, double loadStart, double loadEnd) const;

 private:
  double omega_, zeta_, timeStep_;
  double sigma_, dampedOmega_;
  double decay_, cosine_, sine_;  // exp(-sigma dt), cos(wd dt), sin(wd dt); cosh, sinh when overdamped
};

// A two-story shear building: story springs k1 (lower), k2 and floor masses m1 (lower), m2.
struct TwoStory {
  double k1 = 0, k2 = 0;  // kN/cm
  double m1 = 0, m2 = 0;  // kN*s^2/cm
};

struct Mode {
  double omegaSquared = 0;        // 1/s^2
  std::array<double, 2> shape{};  // lower floor 1
  double participation = 0;       // phi^T M 1 / phi^T M phi
};

// Both roots of m1 m2 w^4 - (m1 k2 + m2 (k1 + k2)) w^2 + k1 k2 = 0, lower first,
// the smaller taken as c / (product of the larger) so it keeps its digits.
std::array<double, 2> TwoStoryOmegaSquared(const TwoStory& building);
std::array<Mode, 2> TwoStoryModes(const TwoStory& building);

// Rows of a 2 x 2 matrix, index 0 the lower floor.
using Matrix22 = std::array<std::array<double, 2>, 2>;

// zeta_n = phi_n^T C phi_n / (2 w_n phi_n^T M phi_n) of each mode.
std::array<double, 2> ModalDampingRatios(const TwoStory& building, const Matrix22& damping);

struct TwoStoryHistory {
  std::vector<double> dis1, dis2;        // relative displacements, cm
  std::vector<double> absAcc1, absAcc2;  // absolute accelerations, cm/s^2
};

// Response from rest to a ground acceleration given at the times k dt
// (ground[0] at t = 0), linear between them, by exact modal superposition.
// The damping matrix must be classical (each mode decouples), as Rayleigh damping is.
TwoStoryHistory TwoStoryGroundResponse(const TwoStory& building, const Matrix22& damping,
                                       std::span<const double> ground, double timeStep);

// Linear acceleration method (Newmark beta = 1/6, gamma = 1/2), undamped:
// cos(w' dt) = 1 - W^2 / (2 (1 + W^2 / 6)) with W = w dt.
inline constexpr double kStabilityLimit = 0.5513288954217921;  // sqrt(3) / pi, largest dt / T
// dt / T: the measure of a time step against a period that decides the method's stability and accuracy.
constexpr double StabilityRatio(double timeStep, double period) { return timeStep / period; }
double MethodPeriodRatio(double stepOverPeriod);               // T' / T, for dt / T below the limit
double MethodGrowthPerStep(double stepOverPeriod);             // |largest root| per step; 1 up to the limit

}  // namespace sway
