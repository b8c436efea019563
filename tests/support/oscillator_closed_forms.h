// Textbook closed forms of x'' + 2 zeta w x' + w^2 x = p(t), written out
// independently of the code under test, for checking its exact responses.
#pragma once

#include <cmath>

namespace sway::testing {

struct State {
  double x = 0, v = 0;  // displacement, velocity
};

// Free vibration from x0, v0 (sigma = zeta w):
//   zeta < 1: e^(-sigma t) (x0 cos wd t + (v0 + sigma x0) / wd sin wd t), wd = w sqrt(1 - zeta^2)
//   zeta = 1: e^(-w t) (x0 + (v0 + w x0) t)
//   zeta > 1: A e^(r1 t) + B e^(r2 t), r = -sigma +- w sqrt(zeta^2 - 1), A + B = x0, r1 A + r2 B = v0
inline State FreeVibration(double w, double zeta, double x0, double v0, double t) {
  const double sigma = zeta * w;
  if (zeta * zeta < 1.0) {
    const double wd = w * std::sqrt(1.0 - zeta * zeta), e = std::exp(-sigma * t);
    const double c = std::cos(wd * t), s = std::sin(wd * t);
    return {e * (x0 * c + (v0 + sigma * x0) / wd * s), e * (v0 * c - (sigma * v0 + w * w * x0) / wd * s)};
  }
  if (zeta == 1.0) {
    const double e = std::exp(-w * t);
    return {e * (x0 + (v0 + w * x0) * t), e * (v0 - w * (v0 + w * x0) * t)};
  }
  const double root = w * std::sqrt(zeta * zeta - 1.0), r1 = -sigma + root, r2 = -sigma - root;
  const double b = (v0 - r1 * x0) / (r2 - r1), a = x0 - b;
  return {a * std::exp(r1 * t) + b * std::exp(r2 * t), a * r1 * std::exp(r1 * t) + b * r2 * std::exp(r2 * t)};
}

// From rest under the load sin(W t): the steady state
//   ((w^2 - W^2) sin W t - 2 zeta w W cos W t) / D,  D = (w^2 - W^2)^2 + (2 zeta w W)^2,
// plus the free vibration that cancels it at t = 0; undamped at resonance
// (W = w) (sin w t / w - t cos w t) / (2 w).
inline State SineFromRest(double w, double zeta, double forcing, double t) {
  if (zeta == 0.0 && forcing == w)
    return {(std::sin(w * t) / w - t * std::cos(w * t)) / (2.0 * w), t * std::sin(w * t) / 2.0};
  const double detuning = w * w - forcing * forcing, damping = 2.0 * zeta * w * forcing;
  const double d = detuning * detuning + damping * damping;
  const double s = std::sin(forcing * t), c = std::cos(forcing * t);
  const State steady{(detuning * s - damping * c) / d, forcing * (detuning * c + damping * s) / d};
  const State transient = FreeVibration(w, zeta, damping / d, -forcing * detuning / d, t);
  return {steady.x + transient.x, steady.v + transient.v};
}

}  // namespace sway::testing
