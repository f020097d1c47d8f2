#pragma once

#include <QString>

#include <optional>

// Numbers on screen for the calculator and the euro converter: the decimal
// comma, never a group separator, whatever the system locale says.
namespace NumberFormat {

// The general format: at most `digits` significant digits (15 normally),
// trailing zeros dropped, a comma only when decimals remain, "0" for zero.
// Fixed notation for 0,0001 <= |v| < 10^15, otherwise "1,7E38", "1E-5".
QString general(long double v, int digits = 15);

// The text-to-number rule: optional spaces at both ends, an optional sign,
// digits, an optional comma and digits, an optional exponent ("E" or "e",
// optional sign, digits). "," reads as 0, "1," as 1, ",5" as 0,5. The value
// comes back in extended precision, not yet stored as a 6-byte real; a
// magnitude too large for extended precision gives an infinity.
std::optional<long double> tryToNumber(const QString &text);

// As tryToNumber(), but a text that is not a number throws CorvaneError
// "'<text>' n'est pas une valeur flottante correcte".
long double toNumber(const QString &text);

} // namespace NumberFormat
