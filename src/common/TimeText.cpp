/*
 * Chooses the clock's time and date formats. A system locale pattern is kept only when it has the
 * fixed shape the clock relies on; any other pattern falls back to HH:mm:ss or dd/MM/yyyy.
 */
#include "TimeText.h"

#include <QLocale>
#include <QRegularExpression>

namespace TimeText {

QString timeFormatFrom(const QString &localePattern)
{
    QString pattern = localePattern;
    // Drop the time-zone field with the blanks or brackets around it.
    static const QRegularExpression zone(QStringLiteral("\\s*\\(?t+\\)?\\s*"));
    // For example "HH:mm:ss (t)" becomes "HH:mm:ss"; "h:mm:ss AP" does not fit the shape below and
    // gives "HH:mm:ss".
    pattern.remove(zone);
    pattern = pattern.trimmed();
    // The separator is captured once and must appear again between mm and ss. Letters and quotes
    // are refused as separators.
    static const QRegularExpression shape(QStringLiteral("^(HH|hh)([^A-Za-z'])mm\\2ss$"));
    if (shape.match(pattern).hasMatch())
        return pattern;
    return QStringLiteral("HH:mm:ss");
}

QString dateFormatFrom(const QString &localePattern)
{
    static const QRegularExpression shape(QStringLiteral("^dd([^A-Za-z'])MM\\1(yyyy|yy)$"));
    // "dd.MM.yyyy" is kept, while "d/M/yy" becomes "dd/MM/yyyy".
    if (shape.match(localePattern).hasMatch())
        return localePattern;
    return QStringLiteral("dd/MM/yyyy");
}

QString timeFormat()
{
    return timeFormatFrom(QLocale::system().timeFormat(QLocale::LongFormat));
}

QString dateFormat()
{
    return dateFormatFrom(QLocale::system().dateFormat(QLocale::ShortFormat));
}

QString time(const QTime &t)
{
    return QLocale::system().toString(t, timeFormat());
}

QString date(const QDate &d)
{
    return QLocale::system().toString(d, dateFormat());
}

} // namespace TimeText
