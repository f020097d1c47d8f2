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
    const long double kept = Real48::round(result);
    m_display = resultText(kept, uncertainty(m_operateur, m_accumulateur, v, kept));
    m_accumulateur = kept;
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

// Each 6-byte value is the decimal it stands for to within half a unit in
// its last place (ulp), and a value carried over from an earlier step may
// carry as much noise again: one whole ulp per operand, and one for the
// result's own rounding. A sum is then known to within the sum of those
// ulps, so a subtraction that cancels digits keeps the large operands'
// uncertainty (1,1 - 1 is 0,1 give or take 4E-12); a product or quotient
// to within the operands' relative uncertainties.
long double CalculatorEngine::uncertainty(char op, long double a, long double b, long double result)
{
    const long double own = Real48::ulp(result);
    switch (op) {
    case '+':
    case '-':
        return Real48::ulp(a) + Real48::ulp(b) + own;
    case '*':
    case '/':
        if (a == 0 || b == 0)
            return own;
        return std::fabs(result) * (Real48::ulp(a) / std::fabs(a) + Real48::ulp(b) / std::fabs(b))
            + own;
    default:
        return Real48::ulp(a) + own;
    }
}

// The general format writes 15 significant digits, while a kept result holds
// about 12 and its last ones are noise (0,1 + 0,2 is 0,300000000000291 in
// full). "=" shows:
//  - a result without a comma in the general format (a whole number below
//    10^15) whole, every digit of the stored value;
//  - otherwise the shortest text, of up to 15 significant digits and never
//    fewer than the integer part's, that reads back within the result's
//    uncertainty. A text with a comma is then cut, rounding, to at most 15
//    characters.
// Any decimal of up to 11 significant digits thus comes back exactly: two of
// them lie further apart than the uncertainty of a sum of two operands.
QString CalculatorEngine::resultText(long double result, long double uncertainty)
{
    if (result == 0)
        return QStringLiteral("0");
    const QString full = NumberFormat::general(result);
    if (!full.contains(QLatin1Char(',')) && !full.contains(QLatin1Char('E')))
        return full;
    const long double magnitude = std::fabs(result);
    int digits = 1;
    if (magnitude >= 1 && magnitude < 1e15L)
        digits = int(std::floor(std::log10(magnitude))) + 1;
    QString text = full;
    for (; digits < 15; ++digits) {
        text = NumberFormat::general(result, digits);
        if (std::fabs(NumberFormat::toNumber(text) - result) <= uncertainty)
            break;
    }
    if (digits == 15)
        text = full;
    while (text.size() > 15 && text.contains(QLatin1Char(',')) && digits > 1)
        text = NumberFormat::general(result, --digits);
    return text;
}
