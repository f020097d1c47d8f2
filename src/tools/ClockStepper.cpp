/*
 * Steps and reads the clock's time and date texts by fixed character places. placeOf maps each
 * unit to its text, its first character and its width, and readNumber parses that slice as a
 * signed integer. step writes the clamped value back in the same place, zero-padded. Years go
 * through readYear, so a two-digit year counts as 19yy. shown reads all six fields into a
 * QDateTime, which is invalid when the date or the time does not exist.
 */
#include "ClockStepper.h"

#include "common/CorvaneError.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Where a unit sits: in the date text or in the time text, its first character counted from 1, and
// how many characters it spans.
struct Place
{
    bool inDate;
    int position; // counted from 1
    int width;
};

// For example, Year is in the date text at position 7 and is four characters wide, so "05/11/1998"
// yields "1998". The final return is reached only for a value outside the enum.
Place placeOf(ClockStepper::Unit unit)
{
    switch (unit) {
    case ClockStepper::Hour:
        return { false, 1, 2 };
    case ClockStepper::Minute:
        return { false, 4, 2 };
    case ClockStepper::Day:
        return { true, 1, 2 };
    case ClockStepper::Month:
        return { true, 4, 2 };
    case ClockStepper::Year:
        return { true, 7, 4 };
    }
    return { false, 1, 2 };
}

int readNumber(const QString &text, int position, int width)
{
    const QString chars = text.mid(position - 1, width);
    // Leading spaces and a sign are allowed, but nothing may follow the digits. " 7" passes, while
    // "7a" or an empty slice throws. The pattern is static, so it is compiled once.
    static const QRegularExpression integer(QStringLiteral("^ *[+-]?[0-9]+$"));
    if (!integer.match(chars).hasMatch())
        throw CorvaneError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(chars));
    return chars.trimmed().toInt();
}

int readYear(const QString &dateText)
{
    const int year = readNumber(dateText, 7, 4);
    // Years below 100 are read as 19yy. In "05/11/98" the slice is just "98", which gives 1998.
    return year < 100 ? 1900 + year : year;
}

} // namespace

ClockStepper::Bounds ClockStepper::bounds(Unit unit)
{
    switch (unit) {
    case Hour:
        return { 0, 23 };
    case Minute:
        return { 0, 59 };
    case Day:
        return { 1, 31 };
    case Month:
        return { 1, 12 };
    case Year:
        return { 1900, 2099 };
    }
    return { 0, 0 };
}

void ClockStepper::step(Unit unit, int delta, QString &timeText, QString &dateText)
{
    const Place place = placeOf(unit);
    QString &text = place.inDate ? dateText : timeText;
    const int number
        = unit == Year ? readYear(text) : readNumber(text, place.position, place.width);
    const Bounds b = bounds(unit);
    // There is no wrap and no look at the month. Minute 59 stepped +1 stays 59, and day 31 is
    // allowed in any month.
    const int stepped = std::clamp(number + delta, b.lowest, b.highest);
    // The value is written back zero-padded to the unit's width. For "05/11/98" stepped +1 the
    // year becomes 1999, and "1999" replaces the two year characters.
    text.replace(place.position - 1, place.width,
        QStringLiteral("%1").arg(stepped, place.width, 10, QLatin1Char('0')));
}

QDateTime ClockStepper::shown(const QString &timeText, const QString &dateText)
{
    const int year = readYear(dateText);
    const int month = readNumber(dateText, 4, 2);
    const int day = readNumber(dateText, 1, 2);
    const int hour = readNumber(timeText, 1, 2);
    const int minute = readNumber(timeText, 4, 2);
    const int second = readNumber(timeText, 7, 2);
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // Values that do not exist, such as 31/02 or 25:00:00, make QDate or QTime invalid, and an
    // empty QDateTime is returned.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}
