// (a + bi) / (c + di) written out, the same bits on every machine: each
// library divides complex numbers its own way (scaled by logb in one, by the
// smaller part's ratio in another) and their last bits differ. These are the
// steps of the GNU runtime's division (Smith's ratio with its guards against
// overflow and underflow), so the native results stay what they were.
#pragma once

#include <cmath>
#include <complex>
#include <limits>

namespace sway::pmath {

// For finite numbers and a divisor that is not 0.
inline std::complex<double> ComplexDivide(std::complex<double> numerator, std::complex<double> divisor) {
  double a = numerator.real(), b = numerator.imag(), c = divisor.real(), d = divisor.imag();
  constexpr double kBig = std::numeric_limits<double>::max() / 2.0;
  constexpr double kMin = std::numeric_limits<double>::min();
  constexpr double kMin2 = std::numeric_limits<double>::epsilon();
  constexpr double kMinScale = 1.0 / std::numeric_limits<double>::epsilon();
  constexpr double kMax2 = kBig * kMin2;
  const auto scale = [&](double factor) { a *= factor, b *= factor, c *= factor, d *= factor; };
  // The ratio is of the divisor's smaller part to its larger.
  const bool imagLarger = std::fabs(c) < std::fabs(d);
  const auto larger = [&] { return std::fabs(imagLarger ? d : c); };
  if (larger() >= kBig) scale(0.5);
  if (larger() < kMin2) {
    scale(kMinScale);
  } else if ((std::fabs(a) < kMin && std::fabs(b) < kMax2 && larger() < kMax2) ||
             (std::fabs(b) < kMin && std::fabs(a) < kMax2 && larger() < kMax2)) {
    scale(kMinScale);
  }
  if (imagLarger) {
    const double ratio = c / d;
    const double denominator = (c * ratio) + d;
    if (std::fabs(ratio) > kMin) return {((a * ratio) + b) / denominator, ((b * ratio) - a) / denominator};
    return {((c * (a / d)) + b) / denominator, ((c * (b / d)) - a) / denominator};
  }
  const double ratio = d / c;
  const double denominator = (d * ratio) + c;
  if (std::fabs(ratio) > kMin) return {((b * ratio) + a) / denominator, (b - (a * ratio)) / denominator};
  return {(a + (d * (b / c))) / denominator, (b - (d * (a / c))) / denominator};
}

}  // namespace sway::pmath
