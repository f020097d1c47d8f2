#include "CalculatorEngine.h"

#include "common/CorvaneError.h"
#include "common/NumberFormat.h"
#include "common/Real48.h"

#include <cmath>

void CalculatorEngine::digit(int d)
{
    if (m_nouvelleSaisie)
        m_display.clear();
    m_display += QChar(u'0' + d);
    m_nouvelleSaisie = false;
}

void CalculatorEngine::comma()
{
    // Appended even right after a result: the next digit empties it anyway.
    m_display += QLatin1Char(',');
}

long double CalculatorEngine::readDisplay() const
{
    return Real48::round(NumberFormat::toNumber(m_display));
}

void CalculatorEngine::equals()
{
    if (!m_accumulateurActif) {
        // The first number: an unreadable display is silently emptied.
        long double first = 0;
        try {
            first = readDisplay();
        } catch (const CorvaneError &) {
            m_display.clear();
            return;
        }
        m_accumulateur = first;
        m_accumulateurActif = true;
        m_nouvelleSaisie = true;
        return;
    }

    const long double v = readDisplay();
    long double result = m_accumulateur;
    switch (m_operateur) {
    case '+':
        result = m_accumulateur + v;
        break;
    case '-':
        result = m_accumulateur - v;
        break;
    case '*':
        result = m_accumulateur * v;
        break;
    case '/':
        if (v == 0) {
            throw CorvaneError(m_accumulateur == 0
                    ? QStringLiteral("Opération flottante incorrecte")
                    : QStringLiteral("Division flottante par zéro"));
        }
        result = m_accumulateur / v;
        break;
    default:
        break;
    }
    m_accumulateur = Real48::round(result);
    m_display = resultText(m_accumulateur);
    m_nouvelleSaisie = true;
}

void CalculatorEngine::operation(char op)
{
    equals(); // a failure leaves the pending operator as it was
    m_operateur = op;
}

void CalculatorEngine::reciprocal()
{
    const long double v = readDisplay();
    if (v == 0)
        throw CorvaneError(QStringLiteral("Division flottante par zéro"));
    const long double r = 1 / v;
    // Shown in full: this key's results are not shortened.
    m_display = NumberFormat::general(r);
    m_accumulateur = Real48::round(r);
    m_accumulateurActif = true;
    m_nouvelleSaisie = true;
}

void CalculatorEngine::squareRoot()
{
    const long double v = readDisplay();
    if (v < 0)
        throw CorvaneError(QStringLiteral("Opération flottante incorrecte"));
    const long double r = std::sqrt(v);
    m_display = NumberFormat::general(r);
    m_accumulateur = Real48::round(r);
    m_accumulateurActif = true;
    m_nouvelleSaisie = true;
}

void CalculatorEngine::clear()
{
    m_display.clear();
    m_accumulateur = 0;
    m_operateur = '\0';
    m_accumulateurActif = false;
}

// A kept result carries about 12 significant decimal digits; the general
// format writes 15, whose last ones are noise (0,1 + 0,2 is 0,300000000000291
// in full). "=" shows the shortest text, of up to 15 significant digits, that
//  - reads back within two units in the last place of the 6-byte real of the
//    result: the rounding of the two operands and of the result stays within
//    that;
//  - below 2^40, where every whole number is exact, keeps all the digits of
//    the integer part (999999999999 is not shown as 1000000000000).
// A text with a comma is then cut, rounding, to at most 15 characters; a text
// without one is shown whole. Any decimal of up to 11 significant digits thus
// comes back exactly (two of them lie further apart than two units in the
// last place), within those 15 characters. Noise larger than that, after a
// subtraction that cancels most digits, is shown as it is.
QString CalculatorEngine::resultText(long double accumulateur)
{
    if (accumulateur == 0)
        return QStringLiteral("0");
    const long double tolerance = 2 * Real48::ulp(accumulateur);
    const long double magnitude = std::fabs(accumulateur);
    int digits = 1;
    if (magnitude >= 1 && magnitude < std::ldexp(1.0L, 40))
        digits = int(std::floor(std::log10(magnitude))) + 1;
    QString text;
    for (; digits <= 15; ++digits) {
        text = NumberFormat::general(accumulateur, digits);
        if (digits == 15 || std::fabs(NumberFormat::toNumber(text) - accumulateur) <= tolerance)
            break;
    }
    while (text.size() > 15 && text.contains(QLatin1Char(',')) && digits > 1)
        text = NumberFormat::general(accumulateur, --digits);
    return text;
}
