#ifndef QUILLFEN_CORE_MATH_H
// A guard, not #pragma once: Box2D's copy of this file and this one are the
// same header under two names.
#define QUILLFEN_CORE_MATH_H

// Sine, cosine, arctangent, and the base-2 logarithm and power, made of
// nothing but IEEE 754 additions, multiplications, divisions and exact steps
// (floor, fmod, frexp, ldexp, sign copies), so that every build of the game
// gets the same bits from them. The C libraries' own (glibc's, with variants
// picked by the processor, and the browser build's) disagree in the last bit
// for thousands of angles, and a replay recorded on one would not play the
// same on the other.
//
// Box2D is built with this header too (scripts/box2d.sh, scripts/web-deps.sh):
// it stays C++11 and includes nothing of the game's.
//
// Each works in double and rounds once to float at the end; the kernels are
// the minimax polynomials of the classic float sine and cosine (FreeBSD's
// msun), the arctangent and the logarithm odd series on reduced arguments.

#include <cmath>
#include <cstdint>

namespace Engine {
namespace CoreMath {

namespace Detail {

const double PI = 3.14159265358979311600e+00;
const double HALF_PI = 1.57079632679489655800e+00;
const double QUARTER_PI = 7.85398163397448278999e-01;
const double TWO_OVER_PI = 6.36619772367581382433e-01;
// pi/2 in two parts: the first holds 33 bits, so k times it is exact for |k| < 2^20.
const double HALF_PI_HIGH = 1.57079632673412561417e+00;
const double HALF_PI_LOW = 6.07710050650619224932e-11;
// Beyond this the reduction above loses its exactness; such angles are reduced
// by an exact remainder of a rounded full turn instead: the same bits everywhere,
// if not the true sine.
const double LARGEST_REDUCED = 1.0e6;
const double TWO_PI = 6.28318530717958623200e+00;

inline double SinKernel(double x) { // |x| <= pi/4
    const double s1 = -0.166666666416265235595;
    const double s2 = 0.0083333293858894631756;
    const double s3 = -0.000198393348360966317347;
    const double s4 = 0.0000027183114939898219064;
    const double z = x * x;
    const double w = z * z;
    const double r = s3 + z * s4;
    const double s = z * x;
    return (x + s * (s1 + z * s2)) + s * w * r;
}

inline double CosKernel(double x) { // |x| <= pi/4
    const double c0 = -0.499999997251031003120;
    const double c1 = 0.0416666233237390631894;
    const double c2 = -0.00138867637746099294692;
    const double c3 = 0.0000243904487962774090654;
    const double z = x * x;
    const double w = z * z;
    const double r = c2 + z * c3;
    return ((1.0 + z * c0) + w * c1) + (w * z) * r;
}

// x = quarter turns times pi/2 plus reduced, |reduced| <= about pi/4.
inline void Reduce(double x, double& reduced, int& quarterTurns) {
    if (std::fabs(x) > LARGEST_REDUCED) x = std::fmod(x, TWO_PI);
    const double k = std::floor(x * TWO_OVER_PI + 0.5);
    reduced = (x - k * HALF_PI_HIGH) - k * HALF_PI_LOW;
    quarterTurns = static_cast<int>(static_cast<int64_t>(k) & 3);
}

inline void SinCos(double x, double& sine, double& cosine) {
    if (!(std::fabs(x) <= 1.0e300)) { // NaN or infinite
        sine = cosine = x - x;
        return;
    }
    if (x == 0.0) { // the sine keeps the zero's sign
        sine = x;
        cosine = 1.0;
        return;
    }
    double r;
    int n;
    Reduce(x, r, n);
    const double s = SinKernel(r);
    const double c = CosKernel(r);
    switch (n) {
    case 0:
        sine = s;
        cosine = c;
        break;
    case 1:
        sine = c;
        cosine = -s;
        break;
    case 2:
        sine = -s;
        cosine = -c;
        break;
    default:
        sine = -c;
        cosine = s;
        break;
    }
}

// atan(t) for |t| <= tan(pi/8): the odd series, to below a float's last bit.
inline double AtanSeries(double t) {
    const double terms[12] = {-1.0 / 23.0, 1.0 / 21.0, -1.0 / 19.0, 1.0 / 17.0, -1.0 / 15.0, 1.0 / 13.0,
                              -1.0 / 11.0, 1.0 / 9.0,  -1.0 / 7.0,  1.0 / 5.0,  -1.0 / 3.0,  1.0};
    const double z = t * t;
    double sum = 1.0 / 25.0;
    for (int i = 0; i < 12; ++i) sum = terms[i] + z * sum;
    return t * sum;
}

// atan(a) for a in [0, 1].
inline double AtanUnit(double a) {
    const double TAN_EIGHTH_PI = 0.41421356237309503;
    if (a <= TAN_EIGHTH_PI) return AtanSeries(a);
    return QUARTER_PI + AtanSeries((a - 1.0) / (a + 1.0));
}

} // namespace Detail

// For phases that grow with time, kept in double by the caller.
inline float SinOfDouble(double x) {
    double s, c;
    Detail::SinCos(x, s, c);
    return static_cast<float>(s);
}

inline float CosOfDouble(double x) {
    double s, c;
    Detail::SinCos(x, s, c);
    return static_cast<float>(c);
}

inline float Sin(float x) { return SinOfDouble(x); }
inline float Cos(float x) { return CosOfDouble(x); }

inline void SinCos(float x, float& sine, float& cosine) {
    double s, c;
    Detail::SinCos(x, s, c);
    sine = static_cast<float>(s);
    cosine = static_cast<float>(c);
}

// The angle of (x, y) in radians, in [-pi, pi], with the C library's answers
// for zeros, infinities and NaN.
inline float Atan2(float yf, float xf) {
    const double y = yf;
    const double x = xf;
    if (y != y || x != x) return static_cast<float>(x + y);
    const bool xNegative = std::signbit(x);
    double angle;
    if (y == 0.0) {
        angle = xNegative ? Detail::PI : 0.0;
    } else if (std::isinf(x) && std::isinf(y)) {
        angle = xNegative ? 3.0 * Detail::QUARTER_PI : Detail::QUARTER_PI;
    } else if (x == 0.0 || std::isinf(y)) {
        angle = Detail::HALF_PI;
    } else if (std::isinf(x)) {
        angle = xNegative ? Detail::PI : 0.0;
    } else {
        const double ax = std::fabs(x);
        const double ay = std::fabs(y);
        angle = ay > ax ? Detail::HALF_PI - Detail::AtanUnit(ax / ay) : Detail::AtanUnit(ay / ax);
        if (xNegative) angle = Detail::PI - angle;
    }
    return static_cast<float>(std::copysign(angle, y));
}

// log2(x) for x > 0; NaN below, -infinity at 0.
inline float Log2(float xf) {
    const double x = xf;
    if (!(x > 0.0)) return x == 0.0 ? -HUGE_VALF : static_cast<float>((x - x) / (x - x));
    if (std::isinf(x)) return xf;
    int exponent;
    double m = std::frexp(x, &exponent); // [0.5, 1)
    if (m < 0.70710678118654757) {
        m *= 2.0;
        --exponent;
    }
    // ln(m) = 2 atanh(s), s = (m - 1) / (m + 1), |s| <= 0.1716.
    const double s = (m - 1.0) / (m + 1.0);
    const double z = s * s;
    const double terms[8] = {1.0 / 15.0, 1.0 / 13.0, 1.0 / 11.0, 1.0 / 9.0,
                             1.0 / 7.0,  1.0 / 5.0,  1.0 / 3.0,  1.0};
    double sum = 1.0 / 17.0;
    for (int i = 0; i < 8; ++i) sum = terms[i] + z * sum;
    const double LOG2_E = 1.44269504088896338700e+00;
    return static_cast<float>(static_cast<double>(exponent) + 2.0 * s * sum * LOG2_E);
}

// 2 to the power x.
inline float Exp2(float xf) {
    const double x = xf;
    if (x != x) return xf;
    if (x > 128.0) return HUGE_VALF;
    if (x < -150.0) return 0.0f;
    const double k = std::floor(x + 0.5);
    // 2^f = e^(f ln 2), |f ln 2| <= 0.35: the Taylor series, 14 terms.
    const double LN_2 = 6.93147180559945286227e-01;
    const double t = (x - k) * LN_2;
    double sum = 1.0;
    for (int n = 14; n >= 1; --n) sum = 1.0 + t * sum / static_cast<double>(n);
    return static_cast<float>(std::ldexp(sum, static_cast<int>(k)));
}

} // namespace CoreMath
} // namespace Engine

#endif
