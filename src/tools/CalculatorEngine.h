#pragma once

#include <QString>

// The pocket calculator without its window: a display text and the running
// state. Operations run left to right without precedence, and every step
// reads its number back from the display text. A failing step throws
// CorvaneError and leaves everything as it was at the point of failure.
class CalculatorEngine
{
public:
    const QString &display() const { return m_display; }

    long double Accumulateur() const { return m_accumulateur; }
    // '\0' when no operation is pending, otherwise '+', '-', '*' or '/'.
    char Operateur() const { return m_operateur; }
    bool AccumulateurActif() const { return m_accumulateurActif; }
    bool NouvelleSaisie() const { return m_nouvelleSaisie; }

    void digit(int d);
    void comma();
    void equals();
    void operation(char op);
    void reciprocal();
    void squareRoot();
    // "C", and each opening of the window. NouvelleSaisie is left alone.
    void clear();

    // How far a kept result of `a op b` may lie from the result of the
    // decimals typed, from what the 6-byte values can hold; op is '\0' when
    // no operation was pending (the result is a itself).
    static long double uncertainty(char op, long double a, long double b, long double result);
    // The text "=" shows for a kept result known to within `uncertainty`
    // (see the .cpp for the rule).
    static QString resultText(long double result, long double uncertainty);

private:
    long double readDisplay() const;

    QString m_display;
    long double m_accumulateur = 0;
    char m_operateur = '\0';
    bool m_accumulateurActif = false;
    bool m_nouvelleSaisie = false;
};
