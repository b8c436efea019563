#pragma once
// The elementary functions the results depend on, in the project's own code:
// the same bits on every machine and build, whatever the C library picks.

namespace sway::pmath {

// Correctly rounded (to nearest): a fast evaluation whose error bound is
// checked against the rounding, and a double-double evaluation where the
// check fails.
double Sin(double x);
double Cos(double x);
double Exp(double x);

// Evaluated in double-double and rounded once: correctly rounded unless the
// exact value lies within about 2^-100 of its own size from a rounding
// boundary, and the same bits everywhere in any case.
double Expm1(double x);
double Log(double x);
double Log10(double x);
double Pow(double x, double y);
double Sinh(double x);
double Cosh(double x);
double Asin(double x);
double Atan2(double y, double x);
double Hypot(double x, double y);

namespace detail {
// The accurate paths alone, for tests that hold the fast paths to them.
double SinAccurate(double x);
double CosAccurate(double x);
double ExpAccurate(double x);
// The fast paths alone; false where their rounding check fails.
bool SinFast(double x, double& result);
bool CosFast(double x, double& result);
bool ExpFast(double x, double& result);
}  // namespace detail

}  // namespace sway::pmath
