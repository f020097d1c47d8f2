#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Local time and date as the program shows them: the system locale's long time
// format without a time-zone suffix and its short date format. The clock
// reads and writes the units at fixed positions, so a locale whose formats do
// not have the shapes hh:mm:ss and dd/mm/yyyy (or dd/mm/yy) gets those shapes.
namespace TimeText {

QString timeFormat();
QString dateFormat();

// The same rules applied to given locale patterns, for tests.
QString timeFormatFrom(const QString &localePattern);
QString dateFormatFrom(const QString &localePattern);

QString time(const QTime &t);
QString date(const QDate &d);

} // namespace TimeText
