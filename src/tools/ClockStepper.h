#pragma once

#include <QDateTime>
#include <QString>

// The clock's two display texts as something to set: the units sit at fixed
// character positions (time hh:mm:ss, date dd/mm/yyyy or dd/mm/yy), each is
// stepped within its own bounds, and the pair reads back as a local date and
// time for the system clock.
class ClockStepper
{
public:
    enum Unit { Hour, Minute, Day, Month, Year };

    struct Bounds
    {
        int lowest;
        int highest;
    };
    static Bounds bounds(Unit unit);

    // One step up (+1) or down (-1) of the unit in place in its text; no
    // wrap-around and no carry into the next unit. A two-digit year is read
    // as 19yy and written back with four digits. Throws CorvaneError when the
    // characters at the unit's place are not a number.
    static void step(Unit unit, int delta, QString &timeText, QString &dateText);

    // The local date and time the texts show, seconds included. Invalid when
    // no such date or time exists (31/02, 25:00:00). Throws CorvaneError when
    // a unit is not a number.
    static QDateTime shown(const QString &timeText, const QString &dateText);
};
