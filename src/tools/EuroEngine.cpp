/*
 * Builds an amount text from keys, converts it with a rate kept as a whole count of
 * hundred-thousandths, and formats the result. Init empties both texts only when a result is
 * shown, so the first digit or comma after a conversion starts a new amount. convert rounds each
 * step through Real48. It empties everything when the amount does not parse or the scaled result
 * does not fit 32 bits.
 */
#include "EuroEngine.h"

#include "common/CorvaneError.h"
#include "common/NumberFormat.h"
#include "common/Real48.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

// x × 100 to the nearest whole number, an exact half going to the even
// neighbour (the default rounding mode), if it fits a 32-bit signed count.
std::optional<std::int32_t> hundredths(long double x)
{
    // For example, 0.125 gives 12.5, which rounds to 12, the even neighbour. NaN fails the negated
    // test and yields nullopt.
    const long double n = std::nearbyint(x * 100);
    if (!(n >= std::numeric_limits<std::int32_t>::min()
            && n <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return std::int32_t(n);
}

} // namespace

void EuroEngine::Init()
{
    if (m_resultatAffiche) {
        m_amount.clear();
        m_result.clear();
    }
    m_resultatAffiche = false;
}

void EuroEngine::digit(int d)
{
    Init();
    m_amount += QChar(u'0' + d);
}

void EuroEngine::comma()
{
    Init();
    m_amount += QLatin1Char(',');
}

void EuroEngine::convert()
{
    m_resultatAffiche = true;
    std::optional<std::int32_t> n;
    try {
        const long double x = Real48::round(NumberFormat::toNumber(m_amount));
        if (m_direction == FrancsToEuros)
            n = hundredths(Real48::round(x * 100000 / m_taux)); // euros
        else
            n = hundredths(Real48::round(x * m_taux * 0.000001L)); // tens of francs
    } catch (const CorvaneError &) {
        n.reset();
    }
    if (!n) {
        m_amount.clear();
        m_result.clear();
        m_resultatAffiche = false;
        return;
    }
    // Euros to the cent, francs to the tenth.
    const long double unit = m_direction == FrancsToEuros ? 0.01L : 0.1L;
    m_result = NumberFormat::general(*n * unit);
}

void EuroEngine::keyPress(QChar c)
{
    if (c == QChar(13))
        convert();
    else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        digit(c.unicode() - u'0');
    else if (c == QLatin1Char(',') || c == QLatin1Char('.'))
        comma();
    else
        Init();
}

void EuroEngine::rateUp()
{
    // There is no upper bound. Only rateDown clamps, at 1.
    m_taux = Real48::round(m_taux + 1);
}

void EuroEngine::rateDown()
{
    m_taux = Real48::round(m_taux - 1);
    if (m_taux < 1)
        m_taux = 1;
}

QString EuroEngine::rateText() const
{
    // With the starting rate, 655957 × 0.00001 shows as 6.55957.
    return NumberFormat::general(m_taux * 0.00001L);
}
