#include "Real48.h"

#include "CorvaneError.h"

#include <cmath>

namespace Real48 {

namespace {

constexpr int MinExponent = -128; // 2^-128 is the smallest magnitude
constexpr int MaxExponent = 127; // 2^127 is the first magnitude too large

} // namespace

long double round(long double v)
{
    if (std::isnan(v))
        throw CorvaneError(QStringLiteral("Opération flottante incorrecte"));
    if (std::isinf(v))
        throw CorvaneError(QStringLiteral("Débordement flottant"));
    if (v == 0)
        return 0;
    int exponent = 0;
    const long double fraction = std::frexp(v, &exponent); // 0,5 <= |fraction| < 1
    // Scaling by 2^40 is exact in the 64-bit significand; roundl() sends
    // halves away from zero.
    const long double significand = std::round(std::ldexp(fraction, SignificandBits));
    const long double r = std::ldexp(significand, exponent - SignificandBits);
    const long double magnitude = std::fabs(r);
    if (magnitude >= std::ldexp(1.0L, MaxExponent))
        throw CorvaneError(QStringLiteral("Débordement flottant"));
    if (magnitude < std::ldexp(1.0L, MinExponent))
        return 0;
    return r;
}

long double ulp(long double v)
{
    if (v == 0 || !std::isfinite(v))
        return 0;
    int exponent = 0;
    std::frexp(v, &exponent);
    return std::ldexp(1.0L, exponent - SignificandBits);
}

} // namespace Real48
