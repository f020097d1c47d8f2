#pragma once

#include <QString>

// The franc/euro converter without its window: the amount and result texts,
// the rate and the direction. It never reports an error: an amount it cannot
// convert empties both displays.
class EuroEngine
{
public:
    enum Direction { FrancsToEuros, EurosToFrancs };

    const QString &amount() const { return m_amount; }
    const QString &result() const { return m_result; }

    // The rate in hundred-thousandths of a franc per euro, a whole number >= 1.
    long double Taux() const { return m_taux; }
    bool ResultatAffiche() const { return m_resultatAffiche; }

    Direction direction() const { return m_direction; }
    void setDirection(Direction direction) { m_direction = direction; }

    // After a conversion, the next digit or comma starts a new amount.
    void Init();
    void digit(int d);
    void comma();
    void convert();
    // A typed character: carriage return converts, digits and "," or "."
    // are entered, anything else only runs Init().
    void keyPress(QChar c);

    void rateUp();
    void rateDown();
    // The rate as the window shows it: 6,55957 at start.
    QString rateText() const;

    // Each opening of the window.
    void activate() { m_resultatAffiche = false; }

private:
    QString m_amount;
    QString m_result;
    long double m_taux = 655957;
    bool m_resultatAffiche = false;
    Direction m_direction = FrancsToEuros;
};
