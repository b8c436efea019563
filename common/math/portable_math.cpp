#include "common/math/portable_math.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/math/bit_cast.h"

// Only + - * / and sqrt (all correctly rounded in IEEE arithmetic), integer
// operations and bit manipulation: no long double, no fused multiply-add (the
// build turns contraction off), no C library function. A double-double value
// hi + lo carries about 106 bits; its products split each factor in halves of
// 26 bits so that every partial product is exact without a fused operation.

namespace sway::pmath {
namespace {

struct DD {
  double hi, lo;
};

#include "common/math/portable_math_tables.inc"

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Round a double below 2^51 in magnitude to an integer, ties to even.
constexpr double kRoundShift = 0x1.8p52;
// Relative error bound of the fast paths (their own analysis gives about 2^-66).
constexpr double kFastBound = 0x1p-63;

double Abs(double x) { return sway::BitCast<double>(sway::BitCast<std::uint64_t>(x) & ~(std::uint64_t{1} << 63)); }
bool SignBit(double x) { return (sway::BitCast<std::uint64_t>(x) >> 63) != 0; }
bool IsNaN(double x) { return x != x; }
bool IsFinite(double x) { return Abs(x) <= std::numeric_limits<double>::max(); }
double RoundToInteger(double x) { return (x + kRoundShift) - kRoundShift; }

// 2^k for -1022 <= k <= 1023.
double Pow2(int k) { return sway::BitCast<double>(static_cast<std::uint64_t>(k + 1023) << 52); }

DD TwoSum(double a, double b) {
  const double s = a + b, bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}
DD FastTwoSum(double a, double b) {  // |a| >= |b| or a == 0
  const double s = a + b;
  return {s, b - (s - a)};
}
DD Split(double a) {  // |a| < 2^995
  const double t = 134217729.0 * a, hi = t - (t - a);
  return {hi, a - hi};
}
DD TwoProd(double a, double b) {
  const double p = a * b;
  const DD x = Split(a), y = Split(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}
constexpr DD Neg(DD a) { return {-a.hi, -a.lo}; }
DD Add(DD a, DD b) {
  DD s = TwoSum(a.hi, b.hi);
  const DD t = TwoSum(a.lo, b.lo);
  s = FastTwoSum(s.hi, s.lo + t.hi);
  return FastTwoSum(s.hi, s.lo + t.lo);
}
DD Add(DD a, double b) {
  const DD s = TwoSum(a.hi, b);
  return FastTwoSum(s.hi, s.lo + a.lo);
}
DD Mul(DD a, DD b) {
  const DD p = TwoProd(a.hi, b.hi);
  return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}
DD Mul(DD a, double b) {
  const DD p = TwoProd(a.hi, b);
  return FastTwoSum(p.hi, p.lo + a.lo * b);
}
DD Div(DD a, DD b) {
  const double q1 = a.hi / b.hi;
  DD r = Add(a, Neg(Mul(b, q1)));
  const double q2 = r.hi / b.hi;
  r = Add(r, Neg(Mul(b, q2)));
  const double q3 = r.hi / b.hi;
  return Add(FastTwoSum(q1, q2), q3);
}
DD Sqrt(DD a) {
  const double s = std::sqrt(a.hi);
  if (s == 0.0) return {s, 0.0};
  const DD p = TwoProd(s, s);
  return FastTwoSum(s, ((a.hi - p.hi) - p.lo + a.lo) / (2.0 * s));
}

// v rounded, where v is known within bound * |v|; false where the two ends of
// that interval round apart.
bool RoundsSafely(DD v, double bound, double& result) {
  const double e = bound * Abs(v.hi);
  const double up = v.hi + (v.lo + e), down = v.hi + (v.lo - e);
  if (up != down) return false;
  result = up;
  return true;
}

// (hi + lo) 2^k rounded once, also where it overflows or falls among the
// subnormals (whose grid is 2^-1074); hi + lo is normalized and about 1.
double RoundScaled(DD v, int k) {
  if (k > 1023) return RoundScaled({v.hi * 2.0, v.lo * 2.0}, k - 1);
  if (k >= -1022) {
    const double r = v.hi * Pow2(k);
    if (Abs(r) >= 0x1p-1022) return r;
  }
  if (k < -1080) return v.hi * 0.0;
  // The integer nearest to v 2^(k + 1074) (positive, below 2^52), counted in
  // the smallest subnormal.
  const DD t = {v.hi * Pow2(k + 1074), v.lo * Pow2(k + 1074)};
  double n = (t.hi + 0x1p52) - 0x1p52;
  const double rest = t.hi - n;
  if (rest == 0.5 && t.lo > 0.0) n += 1.0;
  if (rest == -0.5 && t.lo < 0.0) n -= 1.0;
  return n * 0x1p-1074;
}

// ---- sine and cosine ----

// x = (4j + q) pi/2 + r, |r| <= pi/4, for any finite x: the bits of 2/pi that
// matter at x's exponent, multiplied out in integers (the ones before them give
// multiples of 4, those after fall below the 200 bits kept).
[[gnu::noinline]] int ReduceExactly(double x, DD& r) {
  const double ax = Abs(x);
  if (ax <= 0.78539816339744828) {
    r = {x, 0.0};
    return 0;
  }
  const std::uint64_t bits = sway::BitCast<std::uint64_t>(ax);
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int e = static_cast<int>(bits >> 52) - 1075;  // ax = m 2^e
  constexpr int kWords = 12;
  constexpr std::uint64_t kMask = 0xffffff;
  const int first = e >= 2 ? (e - 2) / 24 : 0;
  std::uint64_t limb[kWords + 4] = {};
  const std::uint64_t mHigh = m >> 24, mLow = m & kMask;
  for (int j = 0; j < kWords; ++j) {
    const std::uint64_t w = kTwoOverPiWords[first + j];
    limb[kWords - 1 - j] += mLow * w;
    limb[kWords - j] += mHigh * w;
  }
  for (int t = 0; t + 1 < kWords + 4; ++t) {
    limb[t + 1] += limb[t] >> 24;
    limb[t] &= kMask;
  }
  // x 2/pi = (sum of limb[t] 2^(24 t)) 2^-unit.
  const int unit = 24 * (first + kWords) - e;
  const int top = unit / 24, offset = unit % 24;
  int quadrant = static_cast<int>(((limb[top] >> offset) | (limb[top + 1] << (24 - offset))) & 3);
  limb[top] &= (std::uint64_t{1} << offset) - 1;
  const bool half = offset > 0 ? ((limb[top] >> (offset - 1)) & 1) != 0 : ((limb[top - 1] >> 23) & 1) != 0;
  if (half) {  // the fraction f >= 1/2: take f - 1 = -(2^unit - f), counted from the next quadrant
    ++quadrant;
    for (int t = 0; t < top; ++t) limb[t] = ~limb[t] & kMask;
    limb[top] = ~limb[top] & ((std::uint64_t{1} << offset) - 1);
    for (int t = 0; t <= top; ++t) {
      limb[t] += 1;
      if (t < top && limb[t] > kMask) {
        limb[t] &= kMask;
        continue;
      }
      break;
    }
  }
  DD f = {0.0, 0.0};
  for (int t = top; t >= 0; --t) f = Add(f, static_cast<double>(limb[t]) * Pow2(24 * t - unit));
  r = Mul(f, kPiOver2);
  if (half) r = Neg(r);
  if (x < 0.0) {
    r = Neg(r);
    quadrant = -quadrant;
  }
  return quadrant & 3;
}

// At j pi/256 for j = 0 .. 511: u = sin as a pair (hi + lo), and v = cos as
// its double hi and as hi's upper 26 bits h with the rest m, so that h times
// the upper half of a double is exact. The quadrant's signs are in the table.
struct TableEntry {
  double uHi, uLo, vHi, vH, vM;
};
constexpr TableEntry Entry(DD u, DD v) {
  const double t = 134217729.0 * v.hi, h = t - (t - v.hi);
  return {u.hi, u.lo, v.hi, h, (v.hi - h) + v.lo};
}
struct SinCosTable {
  TableEntry at[512];
};
constexpr SinCosTable kTable = [] {
  SinCosTable table{};
  for (int i = 0; i < 128; ++i) {
    const DD s = kSinTable[i], c = kCosTable[i];
    table.at[i] = Entry(s, c);
    table.at[128 + i] = Entry(c, Neg(s));
    table.at[256 + i] = Entry(Neg(s), Neg(c));
    table.at[384 + i] = Entry(Neg(c), s);
  }
  return table;
}();

// sin (cosine false) or cos of n pi/256 + d, |d| <= pi/512 (plus rounding):
// with (u, v) the sine and cosine at j pi/256, j = n (+ 128 for the cosine),
// f(j pi/256 + d) = u + v d + [v (sin d - d) + u (cos d - 1)], the bracket
// small enough for plain doubles, and v d = vh dh (exact) + the rest, 2^-26 of it.
[[gnu::always_inline]] inline DD SinCosNear(std::int64_t n, DD d, bool cosine) {
  const TableEntry& e = kTable.at[(n + (cosine ? 128 : 0)) & 511];
  const double d2 = d.hi * d.hi;
  const double sinMinus = d.hi * d2 * (-1.0 / 6.0 + d2 * (1.0 / 120.0 - d2 * (1.0 / 5040.0)));
  const double cosMinus = d2 * (-0.5 + d2 * (1.0 / 24.0 - d2 * (1.0 / 720.0))) - d.hi * d.lo;
  const DD halves = Split(d.hi);
  const DD s = TwoSum(e.uHi, e.vH * halves.hi);
  const double rest = (e.vH * halves.lo + e.vM * d.hi) + e.vHi * d.lo + e.vHi * sinMinus;
  return FastTwoSum(s.hi, s.lo + e.uLo + rest + e.uHi * cosMinus);
}

// x = n pi/256 + d for |x| < 1.6e6, pi/256 in four pieces of 26 bits (n p1 ..
// n p4 exact for n < 2^27) and a fifth. Its rounding, 2^-85 at most, is small
// against every value but a sine near a multiple of pi/2, which is about d
// itself: there (and wherever d is small) the pieces are taken one by one
// (error 2^-140), and false is returned where even that would matter.
[[gnu::always_inline]] inline bool ReduceQuickly(double x, std::int64_t& n, DD& d) {
  const double k = RoundToInteger(x * k256OverPi);
  // Both exact: each difference is a multiple of min(ulp(x), 2^-58), at least
  // 2^-60 once k is not 0, and below 2^-7.
  const double s1 = x - k * kPiOver256Pieces[0];
  const double s2 = s1 - k * kPiOver256Pieces[1];
  n = static_cast<std::int64_t>(k);
  if (((n & 127) != 0 && Abs(s2) >= 0x1p-33) || Abs(s2) >= 0x1p-18) {
    d = FastTwoSum(s2, -(k * kPiOver256Pieces[2] + k * kPiOver256Pieces[3]));
    return true;
  }
  const DD s3 = TwoSum(s2, -(k * kPiOver256Pieces[2]));
  const DD s4 = TwoSum(s3.hi, -(k * kPiOver256Pieces[3]));
  d = FastTwoSum(s4.hi, (s3.lo + s4.lo) - k * kPiOver256Pieces[4]);
  return Abs(d.hi) >= 0x1p-72;
}

// The same from a quadrant and the rest r, |r| <= pi/4, of an exact reduction.
bool RefineReduction(int quadrant, DD r, std::int64_t& n, DD& d) {
  const double k = RoundToInteger(r.hi * k256OverPi);
  d = Add(r, -(k * kPiOver256Pieces[0]));
  d = Add(d, -(k * kPiOver256Pieces[1]));
  d = Add(d, -(k * kPiOver256Pieces[2]));
  d = Add(d, -(k * kPiOver256Pieces[3] + k * kPiOver256Pieces[4]));
  n = 128 * quadrant + static_cast<std::int64_t>(k);
  return Abs(d.hi) >= 0x1p-30 || k == 0.0;
}

// Taylor series in double-double, |r| <= 0.8; the terms fall below 2^-110.
DD SinSeries(DD r) {
  const DD r2 = Mul(r, r);
  DD term = r, sum = r;
  for (int n = 1; n < 20 && Abs(term.hi) > 0x1p-112 * Abs(sum.hi); ++n) {
    term = Neg(Div(Mul(term, r2), {static_cast<double>((2 * n) * (2 * n + 1)), 0.0}));
    sum = Add(sum, term);
  }
  return sum;
}
DD CosSeries(DD r) {
  const DD r2 = Mul(r, r);
  DD term = {1.0, 0.0}, sum = {1.0, 0.0};
  for (int n = 1; n < 20 && Abs(term.hi) > 0x1p-112; ++n) {
    term = Neg(Div(Mul(term, r2), {static_cast<double>((2 * n - 1) * (2 * n)), 0.0}));
    sum = Add(sum, term);
  }
  return sum;
}

// sin (cosine false) or cos at quadrant q plus r, by the series.
DD FromQuadrant(int quadrant, DD r, bool cosine) {
  const int q = (quadrant + (cosine ? 1 : 0)) & 3;
  const DD value = (q & 1) != 0 ? CosSeries(r) : SinSeries(r);
  return (q & 2) != 0 ? Neg(value) : value;
}

// What a tiny, infinite or NaN argument gives at once; false for the rest.
bool SinCosSpecial(double x, bool cosine, double& result) {
  if (!IsFinite(x)) {
    result = x - x;  // NaN
    return true;
  }
  // sin x = x (1 - x^2/6) and cos x = 1 - x^2/2 round to x and 1 here.
  if (Abs(x) < 0x1p-27) {
    result = cosine ? 1.0 : x;
    return true;
  }
  return false;
}

// Tiny arguments (below 2^-72 here) go on to the accurate path, which answers
// them at once, as it does infinities and NaN.
[[gnu::always_inline]] inline bool SinCosFast(double x, bool cosine, double& result) {
  std::int64_t n = 0;
  DD d;
  if (Abs(x) < 1.6e6) {
    if (!ReduceQuickly(x, n, d)) return false;
  } else {
    DD r;
    if (!IsFinite(x)) return false;
    const int quadrant = ReduceExactly(x, r);
    if (!RefineReduction(quadrant, r, n, d)) return false;
  }
  return RoundsSafely(SinCosNear(n, d, cosine), kFastBound, result);
}

[[gnu::noinline]] double SinCosAccurate(double x, bool cosine) {
  double result;
  if (SinCosSpecial(x, cosine, result)) return result;
  DD r;
  const int quadrant = ReduceExactly(x, r);
  return FromQuadrant(quadrant, r, cosine).hi;
}

// ---- exponential and logarithm ----

// e^a = (1 + em1) 2^k with em1 = e^r - 1, r = a - k ln2: e^(r / 1024) - 1 by its
// series, then doubled ten times as (1 + E)^2 - 1 = E (2 + E), which keeps E's
// relative digits. |a| <= 750.
struct ScaledExp {
  DD em1;
  int k;
};
ScaledExp ExpCore(DD a) {
  const double k = RoundToInteger(a.hi * kInvLn2);
  DD r = Add(a, -(k * kLn2Pieces[0]));
  r = Add(r, -(k * kLn2Pieces[1]));
  r = Add(r, -(k * kLn2Pieces[2]));
  r = Add(r, -(k * kLn2Pieces[3]));
  const DD s = {r.hi * 0x1p-10, r.lo * 0x1p-10};
  DD term = s, e = s;
  for (int n = 2; n < 12; ++n) {
    term = Div(Mul(term, s), {static_cast<double>(n), 0.0});
    e = Add(e, term);
  }
  for (int i = 0; i < 10; ++i) e = Mul(e, Add(e, 2.0));
  return {e, static_cast<int>(k)};
}

double ExpAccurateValue(double x) {
  if (IsNaN(x)) return x;
  if (x > 709.8) return kInf;
  if (x < -745.2) return 0.0;
  if (Abs(x) < 0x1p-54) return 1.0 + x;
  const ScaledExp e = ExpCore({x, 0.0});
  return RoundScaled(Add(e.em1, 1.0), e.k);
}

// e^x = 2^m 2^(j/64) e^r, |r| <= ln2/128: 2^(j/64) (1 + r + q) with q the
// series from r^2/2 in plain doubles.
bool ExpFastValue(double x, double& result) {
  if (IsNaN(x)) {
    result = x;
    return true;
  }
  if (Abs(x) < 0x1p-54) {
    result = 1.0 + x;
    return true;
  }
  if (!(Abs(x) <= 708.0)) return false;
  const double k = RoundToInteger(x * (kInvLn2 * 64.0));
  const double h = x - k * (kLn2Pieces[0] / 64.0);  // exact
  const DD s2 = TwoSum(h, -(k * (kLn2Pieces[1] / 64.0)));
  const DD r = FastTwoSum(s2.hi, s2.lo - k * (kLn2Pieces[2] / 64.0));
  const auto ki = static_cast<std::int64_t>(k);
  const int j = static_cast<int>(ki & 63);
  const int m = static_cast<int>((ki - j) / 64);
  const double q = r.hi * r.hi * (0.5 + r.hi * (1.0 / 6.0 + r.hi * (1.0 / 24.0 + r.hi * (1.0 / 120.0 + r.hi * (1.0 / 720.0)))));
  const DD t = kExp2Table[j];
  const DD p = TwoProd(t.hi, r.hi);
  const DD s = TwoSum(t.hi, p.hi);
  const double tail = s.lo + p.lo + t.lo + (t.hi * r.lo + t.lo * r.hi) + t.hi * q;
  double rounded;
  if (!RoundsSafely(FastTwoSum(s.hi, tail), kFastBound, rounded)) return false;
  result = rounded * Pow2(m);  // a normal number: exact
  return true;
}

// ln x for positive finite x: e ln2 + 2 atanh(s), s = (u - 1) / (u + 1) with
// x = u 2^e, u in [sqrt(1/2), sqrt(2)).
DD LogCore(double x) {
  int scale = 0;
  if (x < 0x1p-1022) {
    x *= 0x1p54;
    scale = -54;
  }
  const std::uint64_t bits = sway::BitCast<std::uint64_t>(x);
  int e = static_cast<int>(bits >> 52) - 1023;
  double u = sway::BitCast<double>((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1023} << 52));
  if (u > 1.4142135623730951) {
    u *= 0.5;
    ++e;
  }
  const DD s = Div({u - 1.0, 0.0}, TwoSum(u, 1.0));  // u - 1 is exact
  const DD s2 = Mul(s, s);
  DD power = s, sum = s;
  for (int n = 1; n < 30 && Abs(power.hi) > 0x1p-112 * Abs(sum.hi); ++n) {
    power = Mul(power, s2);
    sum = Add(sum, Div(power, {static_cast<double>(2 * n + 1), 0.0}));
  }
  return Add(Mul(kLn2, static_cast<double>(e + scale)), DD{2.0 * sum.hi, 2.0 * sum.lo});
}

// ---- inverse tangent ----

// atan t for t >= 0: above 1 through pi/2 - atan(1/t), then four halvings
// t -> t / (1 + sqrt(1 + t^2)) before the series.
DD AtanCore(DD t) {
  const bool above = t.hi > 1.0;
  if (above) t = Div({1.0, 0.0}, t);
  for (int i = 0; i < 4; ++i) t = Div(t, Add(Sqrt(Add(Mul(t, t), 1.0)), 1.0));
  const DD t2 = Mul(t, t);
  DD power = t, sum = t;
  for (int n = 1; n < 20 && Abs(power.hi) > 0x1p-112 * Abs(sum.hi); ++n) {
    power = Neg(Mul(power, t2));
    sum = Add(sum, Div(power, {static_cast<double>(2 * n + 1), 0.0}));
  }
  sum = {sum.hi * 16.0, sum.lo * 16.0};
  return above ? Add(kPiOver2, Neg(sum)) : sum;
}

double WithSign(double magnitude, bool negative) { return negative ? -magnitude : magnitude; }

}  // namespace

namespace detail {
bool SinFast(double x, double& result) { return SinCosFast(x, false, result); }
bool CosFast(double x, double& result) { return SinCosFast(x, true, result); }
bool ExpFast(double x, double& result) { return ExpFastValue(x, result); }
double SinAccurate(double x) { return SinCosAccurate(x, false); }
double CosAccurate(double x) { return SinCosAccurate(x, true); }
double ExpAccurate(double x) { return ExpAccurateValue(x); }
}  // namespace detail

double Sin(double x) {
  double result;
  return SinCosFast(x, false, result) ? result : SinCosAccurate(x, false);
}

double Cos(double x) {
  double result;
  return SinCosFast(x, true, result) ? result : SinCosAccurate(x, true);
}

double Exp(double x) {
  double result;
  return ExpFastValue(x, result) ? result : ExpAccurateValue(x);
}

double Expm1(double x) {
  if (IsNaN(x)) return x;
  if (x > 709.8) return kInf;
  if (x < -40.0) return -1.0;  // e^x below half an ulp of 1
  if (Abs(x) < 0x1p-54) return x;
  const ScaledExp e = ExpCore({x, 0.0});
  // (1 + em1) 2^k - 1 = em1 2^k + (2^k - 1), or for large k (1 + em1 - 2^-k) 2^k
  if (e.k > 60) return RoundScaled(Add(Add(e.em1, 1.0), -Pow2(-e.k)), e.k);
  const double p = Pow2(e.k);
  return Add(DD{e.em1.hi * p, e.em1.lo * p}, TwoSum(p, -1.0)).hi;
}

double Log(double x) {
  if (IsNaN(x)) return x;
  if (x < 0.0) return kNaN;
  if (x == 0.0) return -kInf;
  if (x == kInf) return x;
  if (x == 1.0) return 0.0;
  return LogCore(x).hi;
}

double Log10(double x) {
  if (IsNaN(x)) return x;
  if (x < 0.0) return kNaN;
  if (x == 0.0) return -kInf;
  if (x == kInf) return x;
  if (x == 1.0) return 0.0;
  return Div(LogCore(x), kLn10).hi;
}

double Pow(double x, double y) {
  if (y == 0.0 || x == 1.0) return 1.0;
  if (IsNaN(x) || IsNaN(y)) return x + y;
  // The square root is the correctly rounded half power (and has no -0 or -inf).
  if (y == 0.5 && x != 0.0 && x != -kInf) return std::sqrt(x);
  const double ax = Abs(x), ay = Abs(y);
  if (!IsFinite(y)) {
    if (ax == 1.0) return 1.0;
    return (ax > 1.0) == (y > 0.0) ? kInf : 0.0;
  }
  // Every double from 2^52 up is an integer, and from 2^53 up an even one.
  const bool yInteger = ay >= 0x1p52 || static_cast<double>(static_cast<std::int64_t>(ay)) == ay;
  const bool yOdd = yInteger && ay < 0x1p53 && (static_cast<std::int64_t>(ay) & 1) != 0;
  const bool negative = SignBit(x) && yOdd;
  if (x == 0.0 || ax == kInf) {
    const bool big = (x == 0.0) == (y < 0.0);
    return WithSign(big ? kInf : 0.0, negative);
  }
  if (x < 0.0 && !yInteger) return kNaN;
  if (ax == 1.0) return WithSign(1.0, negative);
  if (ay > 0x1p900) return WithSign((ax > 1.0) == (y > 0.0) ? kInf : 0.0, negative);
  const DD l = LogCore(ax);
  const DD p = Mul(l, y);
  if (p.hi > 709.8) return WithSign(kInf, negative);
  if (p.hi < -745.2) return WithSign(0.0, negative);
  const ScaledExp e = ExpCore(p);
  return WithSign(RoundScaled(Add(e.em1, 1.0), e.k), negative);
}

double Sinh(double x) {
  if (!IsFinite(x) || Abs(x) < 0x1p-27) return x;
  const double ax = Abs(x);
  double magnitude;
  if (ax > 40.0) {  // e^-x / 2 below 2^-115 of the value
    if (ax > 711.0) return WithSign(kInf, x < 0.0);
    const ScaledExp e = ExpCore({ax, 0.0});
    magnitude = RoundScaled(Add(e.em1, 1.0), e.k - 1);
  } else if (ax <= 1.0) {
    // (E + E / (E + 1)) / 2 with E = e^x - 1: no difference of near-equal terms
    const ScaledExp e = ExpCore({ax, 0.0});
    const DD big = Add(DD{e.em1.hi * Pow2(e.k), e.em1.lo * Pow2(e.k)}, TwoSum(Pow2(e.k), -1.0));
    const DD sum = Add(big, Div(big, Add(big, 1.0)));
    magnitude = sum.hi * 0.5;
  } else {
    const ScaledExp e = ExpCore({ax, 0.0});
    const DD one = Add(e.em1, 1.0);
    const DD up = {one.hi * Pow2(e.k), one.lo * Pow2(e.k)};
    const DD sum = Add(up, Neg(Div({1.0, 0.0}, up)));
    magnitude = sum.hi * 0.5;
  }
  return WithSign(magnitude, x < 0.0);
}

double Cosh(double x) {
  if (IsNaN(x)) return x;
  const double ax = Abs(x);
  if (ax == kInf) return kInf;
  if (ax < 0x1p-27) return 1.0;
  if (ax > 711.0) return kInf;
  const ScaledExp e = ExpCore({ax, 0.0});
  if (ax > 40.0) return RoundScaled(Add(e.em1, 1.0), e.k - 1);
  const DD one = Add(e.em1, 1.0);
  const DD up = {one.hi * Pow2(e.k), one.lo * Pow2(e.k)};
  const DD sum = Add(up, Div({1.0, 0.0}, up));
  return sum.hi * 0.5;
}

double Asin(double x) {
  if (IsNaN(x)) return x;
  const double ax = Abs(x);
  if (ax > 1.0) return kNaN;
  if (ax < 0x1p-27) return x;
  if (ax == 1.0) return WithSign(kPiOver2.hi, x < 0.0);
  // asin x = atan(x / sqrt(1 - x^2)), 1 - x^2 exact in double-double
  const DD square = TwoProd(ax, ax);
  const DD rest = Add({1.0, 0.0}, Neg(square));
  return WithSign(AtanCore(Div({ax, 0.0}, Sqrt(rest))).hi, x < 0.0);
}

double Atan2(double y, double x) {
  if (IsNaN(x) || IsNaN(y)) return x + y;
  const bool yNegative = SignBit(y), xNegative = SignBit(x);
  const double ax = Abs(x), ay = Abs(y);
  if (ay == 0.0) return WithSign(xNegative ? kPi.hi : 0.0, yNegative);
  if (ax == 0.0) return WithSign(kPiOver2.hi, yNegative);
  if (ax == kInf) {
    if (ay == kInf) return WithSign(xNegative ? Add(kPi, Neg(Mul(kPiOver2, 0.5))).hi : Mul(kPiOver2, 0.5).hi, yNegative);
    return WithSign(xNegative ? kPi.hi : 0.0, yNegative);
  }
  if (ay == kInf) return WithSign(kPiOver2.hi, yNegative);
  // Both scaled by the same power of two, the larger to about 1.
  const double larger = ay > ax ? ay : ax, smaller = ay > ax ? ax : ay;
  const int e = static_cast<int>(sway::BitCast<std::uint64_t>(larger) >> 52) - 1023;
  DD angle;
  if (e < -1000 || e > 1000) {
    const double scale = e > 0 ? 0x1p-600 : 0x1p600;
    return Atan2(y * scale, x * scale);
  }
  if (smaller < larger * 0x1p-60) {
    // atan q = q (1 - q^2/3): the quotient alone, unless it is added to pi/2 or pi
    if (!(ay > ax) && !xNegative) return WithSign(ay / ax, yNegative);
    angle = TwoSum(smaller / larger, 0.0);
  } else {
    angle = AtanCore(Div({smaller, 0.0}, {larger, 0.0}));
  }
  if (ay > ax) angle = Add(kPiOver2, Neg(angle));
  if (xNegative) angle = Add(kPi, Neg(angle));
  return WithSign(angle.hi, yNegative);
}

double Hypot(double x, double y) {
  double ax = Abs(x), ay = Abs(y);
  if (ax == kInf || ay == kInf) return kInf;
  if (IsNaN(x) || IsNaN(y)) return x + y;
  if (ay > ax) {
    const double t = ax;
    ax = ay;
    ay = t;
  }
  if (ax == 0.0) return 0.0;
  if (ay < ax * 0x1p-60) return ax;  // ax (1 + q^2/2) rounds to ax
  // Both scaled by 2^-e, the larger to [1, 2), and the root scaled back once.
  int e = 0;
  if (ax < 0x1p-900) {
    ax *= 0x1p200;
    ay *= 0x1p200;
    e = -200;
  } else if (ax > 0x1p900) {
    ax *= 0x1p-200;
    ay *= 0x1p-200;
    e = 200;
  }
  const int exponent = static_cast<int>(sway::BitCast<std::uint64_t>(ax) >> 52) - 1023;
  ax *= Pow2(-exponent);
  ay *= Pow2(-exponent);
  return RoundScaled(Sqrt(Add(TwoProd(ax, ax), TwoProd(ay, ay))), exponent + e);
}

}  // namespace sway::pmath
