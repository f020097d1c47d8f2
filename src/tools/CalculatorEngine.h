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

    // The text "=" shows for a kept result (see the .cpp for the rule).
    static QString resultText(long double accumulateur);

private:
    long double readDisplay() const;

    QString m_display;
    long double m_accumulateur = 0;
    char m_operateur = '\0';
    bool m_accumulateurActif = false;
    bool m_nouvelleSaisie = false;
};
