/*
 * Converts between long doubles and the program's decimal text, which uses a comma as the decimal
 * separator and "E" before exponents. general writes at most the given number of significant
 * digits through std::to_chars: plain notation for decimal exponents -4 to 14, scientific notation
 * otherwise. tryToNumber reads the same shape, allowing spaces at both ends, and rebuilds it for
 * std::from_chars. toNumber wraps tryToNumber and throws an error quoting the text it rejects.
 */
#include "NumberFormat.h"

#include "CorvaneError.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace NumberFormat {

QString general(long double v, int digits)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (v == 0)
        return QStringLiteral("0");

    // to_chars rounds correctly and ignores the C locale: "d.ddde±xx".
    char buffer[64];
    // One digit before the point and digits-1 after it give `digits` significant digits: 1234.5
    // with 4 digits gives "1.235e+03".
    const auto written = std::to_chars(
        buffer, buffer + sizeof buffer, v, std::chars_format::scientific, digits - 1);
    const std::string text(buffer, written.ptr);
    const bool negative = text.front() == '-';
    const std::size_t ePos = text.find('e');
    std::string mantissa;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i) {
        if (text[i] != '.')
            mantissa += text[i];
    }
    const int exponent = std::stoi(text.substr(ePos + 1));
    // Trailing zeros are dropped: "1.200e+03" gives the mantissa "12", which the plain branch pads
    // back to "1200".
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();

    std::string out = negative ? "-" : "";
    // With mantissa "1235": exponent 3 gives whole 4 and "1235", exponent 1 gives "12,35",
    // exponent -2 gives "0,01235", and exponent 15 gives "1,235E15".
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            out += "0," + std::string(-exponent - 1, '0') + mantissa;
        } else {
            const std::size_t whole = std::size_t(exponent) + 1;
            if (mantissa.size() <= whole)
                out += mantissa + std::string(whole - mantissa.size(), '0');
            else
                out += mantissa.substr(0, whole) + ',' + mantissa.substr(whole);
        }
    } else {
        out += mantissa.front();
        if (mantissa.size() > 1)
            out += ',' + mantissa.substr(1);
        out += 'E' + std::to_string(exponent);
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

std::optional<long double> tryToNumber(const QString &text)
{
    qsizetype i = 0;
    qsizetype end = text.size();
    // Only ASCII spaces are trimmed; a tab or other whitespace makes the text invalid.
    while (i < end && text[i] == QLatin1Char(' '))
        ++i;
    while (end > i && text[end - 1] == QLatin1Char(' '))
        --end;

    auto isDigit = [&](qsizetype k) {
        return k < end && text[k] >= QLatin1Char('0') && text[k] <= QLatin1Char('9');
    };

    bool negative = false;
    if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i == end)
        return std::nullopt;

    // Rebuild the number in the shape from_chars reads: "ddd.ddde±n".
    std::string digits;
    int decimals = 0;
    while (isDigit(i))
        digits += char(text[i++].unicode());
    // Only a comma separates the decimals; a point is left unread, and the text is then rejected.
    if (i < end && text[i] == QLatin1Char(',')) {
        ++i;
        while (isDigit(i)) {
            digits += char(text[i++].unicode());
            ++decimals;
        }
    }
    long long exponent = 0;
    if (i < end && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            negativeExponent = text[i] == QLatin1Char('-');
            ++i;
        }
        // An exponent marker needs at least one digit, so "1E" and "1E+" are rejected.
        if (!isDigit(i))
            return std::nullopt;
        while (isDigit(i)) {
            // Saturate: far beyond any range, the value is 0 or infinite anyway.
            if (exponent < 1000000)
                exponent = exponent * 10 + (text[i].unicode() - '0');
            ++i;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != end)
        return std::nullopt;

    const std::size_t first = digits.find_first_not_of('0');
    // Digits that are all zero give a signed zero without calling from_chars: "-0,00" gives -0.
    if (first == std::string::npos)
        return negative ? -0.0L : 0.0L;
    digits.erase(0, first);
    // Moves the decimals into the exponent: "12,5E3" gives the digits "125" and the exponent 3-1 =
    // 2, which is read as 125e2.
    exponent -= decimals;
    const std::string shaped = digits + 'e' + std::to_string(exponent);
    long double value = 0;
    const auto parsed = std::from_chars(shaped.data(), shaped.data() + shaped.size(), value);
    if (parsed.ec == std::errc::result_out_of_range) {
        // Too large or too small for extended precision: its decimal
        // magnitude says which.
        const long long magnitude = exponent + static_cast<long long>(digits.size());
        value = magnitude > 0 ? std::numeric_limits<long double>::infinity() : 0.0L;
    }
    return negative ? -value : value;
}

long double toNumber(const QString &text)
{
    if (const auto value = tryToNumber(text))
        return *value;
    throw CorvaneError(QStringLiteral("'%1' n'est pas une valeur flottante correcte").arg(text));
}

} // namespace NumberFormat
