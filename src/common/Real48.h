#pragma once

#include <limits>

// The calculators keep their numbers as a 6-byte real: base 2, a 40-bit
// significand with its leading 1, magnitudes from 2^-128 up to just under
// 2^127, or 0. Arithmetic runs in 80-bit extended precision and a value is
// rounded to the 6-byte real whenever it is kept.
static_assert(std::numeric_limits<long double>::digits == 64,
    "long double must be the 80-bit x87 extended type");

namespace Real48 {

constexpr int SignificandBits = 40;

// Rounds v to the nearest 6-byte real (a dropped half goes away from zero);
// magnitudes below 2^-128 give 0. Throws CorvaneError "Débordement flottant"
// at 2^127 or more (and for infinities), "Opération flottante incorrecte"
// for a NaN.
long double round(long double v);

// The spacing of 6-byte reals at v's magnitude (one unit in the last place of
// the 40-bit significand); 0 for 0.
long double ulp(long double v);

} // namespace Real48
