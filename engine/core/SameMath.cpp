#include "engine/core/SameMath.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr double kHalfPi = 1.57079632679489661923;
// pi/2 in two parts: k * kHalfPiHigh is exact for the k a float angle gives.
constexpr double kHalfPiHigh = 1.5707963267341256e+00;
constexpr double kHalfPiLow = 6.0771005065061922e-11;
constexpr double kPi = 3.14159265358979323846;
constexpr double kSixthPi = 0.52359877559829887308;
constexpr double kInvSqrt3 = 0.57735026918962576451;
constexpr double kTanTwelfthPi = 0.26794919243112270647;
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
constexpr double kInvLn2 = 1.44269504088896338700;

// Taylor series in Horner form, for |r| <= pi/4: the first omitted terms are below 1e-14.
double SinPoly(double r) {
    const double z = r * r;
    return r * (1.0 +
                z * (-1.0 / 6 +
                     z * (1.0 / 120 +
                          z * (-1.0 / 5040 + z * (1.0 / 362880 + z * (-1.0 / 39916800 +
                                                                      z * (1.0 / 6227020800)))))));
}
double CosPoly(double r) {
    const double z = r * r;
    return 1.0 +
           z * (-1.0 / 2 +
                z * (1.0 / 24 +
                     z * (-1.0 / 720 + z * (1.0 / 40320 + z * (-1.0 / 3628800 +
                                                               z * (1.0 / 479001600 +
                                                                    z * (-1.0 / 87178291200)))))));
}

// sin and cos of `radians` through its quadrant: k quarter turns plus a rest within pi/4.
void Reduced(double radians, double& s, double& c) {
    const double k = std::nearbyint(radians / kHalfPi);
    const double r = (radians - k * kHalfPiHigh) - k * kHalfPiLow;
    const double sr = SinPoly(r), cr = CosPoly(r);
    switch (static_cast<long long>(std::fmod(k, 4.0) + 4.0) % 4) {
        case 0:
            s = sr, c = cr;
            break;
        case 1:
            s = cr, c = -sr;
            break;
        case 2:
            s = -sr, c = -cr;
            break;
        default:
            s = -cr, c = sr;
            break;
    }
}

// atan t for 0 <= t <= 1: above tan(pi/12) it is pi/6 plus the atan of a value below it.
double AtanUnit(double t) {
    double base = 0.0;
    if (t > kTanTwelfthPi) {
        t = (t - kInvSqrt3) / (1.0 + t * kInvSqrt3);
        base = kSixthPi;
    }
    const double z = t * t;
    double sum = 0.0;
    for (int n = 21; n >= 1; n -= 2)  // |t| <= 0.268: t^23/23 is below 1e-14
        sum = 1.0 / n - z * sum;
    return base + t * sum;
}

// atan2 with its signs and special cases; x and y are not NaN.
double Atan2Double(double y, double x) {
    const double ax = std::fabs(x), ay = std::fabs(y);
    double a;
    if (ay == 0.0 && ax == 0.0) {
        a = 0.0;
    } else if (std::isinf(ax) && std::isinf(ay)) {
        a = kPi / 4;
    } else if (ay <= ax) {
        a = AtanUnit(ay / ax);
    } else {
        a = kHalfPi - AtanUnit(ax / ay);
    }
    if (std::signbit(x)) a = kPi - a;  // the left half, -0 included, as atan2 has it
    return std::signbit(y) ? -a : a;
}

}  // namespace

float SameMath::Sin(float radians) {
    float s, c;
    SinCos(radians, s, c);
    return s;
}

float SameMath::Cos(float radians) {
    float s, c;
    SinCos(radians, s, c);
    return c;
}

void SameMath::SinCos(float radians, float& sin, float& cos) {
    if (!std::isfinite(radians)) {
        sin = cos = std::numeric_limits<float>::quiet_NaN();
        return;
    }
    double s, c;
    Reduced(radians, s, c);
    sin = static_cast<float>(s);
    cos = static_cast<float>(c);
}

float SameMath::Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(Atan2Double(y, x));
}

float SameMath::Asin(float x) {
    if (std::isnan(x)) return x;
    const double d = x < -1.f ? -1.0 : x > 1.f ? 1.0 : double(x);
    return static_cast<float>(Atan2Double(d, std::sqrt((1.0 - d) * (1.0 + d))));
}

float SameMath::Acos(float x) {
    if (std::isnan(x)) return x;
    const double d = x < -1.f ? -1.0 : x > 1.f ? 1.0 : double(x);
    return static_cast<float>(Atan2Double(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

float SameMath::Exp(float x) {
    if (std::isnan(x)) return x;
    if (x > 89.f) return std::numeric_limits<float>::infinity();
    if (x < -104.f) return 0.f;
    const double d = x;
    const double k = std::nearbyint(d * kInvLn2);
    const double r = (d - k * kLn2High) - k * kLn2Low;  // |r| <= ln2 / 2
    double sum = 1.0;
    for (int n = 13; n >= 1; --n)  // r^14/14! is below 1e-15
        sum = 1.0 + r * sum / n;
    return static_cast<float>(std::ldexp(sum, static_cast<int>(k)));
}

}  // namespace engine
