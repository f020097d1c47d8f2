/*
 * Checks how TimeText derives the time and date formats it uses from a format string such as a
 * locale gives, and that the texts it writes keep fixed positions. In these rows the time format
 * loses the zone, the 12-hour marker and the words and always becomes two-digit hours, minutes and
 * seconds, keeping a single separator when the locale has one. A date format that is already day,
 * month, year with two-digit day and month is kept with its separator and year width; the other
 * rows fall back to dd/MM/yyyy.
 */
#include "common/TimeText.h"

#include <QTest>

class TestTimeText : public QObject
{
    Q_OBJECT

private slots:
    void timeFormat_data()
    {
        // The "locale" column holds the format string a locale would give, not a locale name.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("format");
        QTest::newRow("fr_FR") << "HH:mm:ss t"
                               << "HH:mm:ss";
        QTest::newRow("zone in brackets") << "HH:mm:ss (t)"
                                          << "HH:mm:ss";
        QTest::newRow("zone first") << "t HH:mm:ss"
                                    << "HH:mm:ss";
        QTest::newRow("other separator") << "HH.mm.ss t"
                                         << "HH.mm.ss";
        // A 12-hour format still gives the 24-hour HH, and a one-digit H becomes HH too.
        QTest::newRow("12-hour clock") << "h:mm:ss AP t"
                                       << "HH:mm:ss";
        QTest::newRow("one-digit hour") << "H:mm:ss t"
                                        << "HH:mm:ss";
        QTest::newRow("words") << "HH 'h' mm 'min' ss 's' t"
                               << "HH:mm:ss";
    }

    void timeFormat()
    {
        QFETCH(QString, locale);
        QFETCH(QString, format);
        QCOMPARE(TimeText::timeFormatFrom(locale), format);
    }

    void dateFormat_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("format");
        QTest::newRow("fr_FR") << "dd/MM/yyyy"
                               << "dd/MM/yyyy";
        QTest::newRow("two-digit year") << "dd/MM/yy"
                                        << "dd/MM/yy";
        QTest::newRow("de_DE") << "dd.MM.yyyy"
                               << "dd.MM.yyyy";
        // A month-first format and the year-first ISO one do not keep their order; both fall back
        // to dd/MM/yyyy.
        QTest::newRow("en_US") << "M/d/yy"
                               << "dd/MM/yyyy";
        QTest::newRow("ISO") << "yyyy-MM-dd"
                             << "dd/MM/yyyy";
    }

    void dateFormat()
    {
        QFETCH(QString, locale);
        QFETCH(QString, format);
        QCOMPARE(TimeText::dateFormatFrom(locale), format);
    }

    void textsHaveFixedPositions()
    {
        // Hour 7 is written "07" and the whole time takes 8 characters; the date's month sits at
        // characters 3 and 4, which is what the mid() calls read.
        QCOMPARE(TimeText::time(QTime(7, 5, 9)).mid(0, 2), QStringLiteral("07"));
        QCOMPARE(TimeText::time(QTime(7, 5, 9)).size(), 8);
        QCOMPARE(TimeText::date(QDate(1998, 10, 20)).mid(3, 2), QStringLiteral("10"));
    }
};

QTEST_GUILESS_MAIN(TestTimeText)
#include "tst_timetext.moc"
