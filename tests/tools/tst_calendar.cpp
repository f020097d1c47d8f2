/*
 * Tests the TCalendrier window with a FixedClock installed as SystemClock, so "today" is always 9
 * November 2027. One window is built in initTestCase and shared by every slot, so each slot first
 * selects the date it needs. Month steps by Page Up/Down or the previous and next buttons clamp
 * the day to the new month's length. The label reads "month  year" with two spaces. Other slots
 * check that the ways of closing keep the date, and that turning the page moves the date.
 */
#include "TestSupport.h"

#include "common/SystemClock.h"
#include "tools/TCalendrier.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

class TestCalendar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestSupport::headless();
        // The clock is installed before the window is built, so it opens on the fixed date.
        SystemClock::setCurrent(&m_clock);
        m_window = std::make_unique<TCalendrier>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void startsOnToday()
    {
        // QTest runs slots in declaration order, so this runs before any slot selects another
        // date.
        QCOMPARE(calendar()->selectedDate(), QDate(2027, 11, 9));
        QCOMPARE(label()->text(), QStringLiteral("novembre  2027"));
        QCOMPARE(calendar()->firstDayOfWeek(), Qt::Sunday);
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Calendrier"));
        QCOMPARE(m_window->focusWidget(), grid());
        QCOMPARE(label()->width(), 372);
    }

    void keysAndButtonsStepMonths_data()
    {
        QTest::addColumn<QString>("source"); // the widget the key or click comes from
        QTest::addColumn<int>("key"); // 0: click the button
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<QString>("label");
        // Going back from 31 March clamps the day: 29 February in 2024, 28 in 2023.
        QTest::newRow("31 March, Page Up, leap year")
            << "grid" << int(Qt::Key_PageUp) << QDate(2024, 3, 31) << QDate(2024, 2, 29)
            << "février  2024";
        QTest::newRow("31 March, Page Up, common year")
            << "grid" << int(Qt::Key_PageUp) << QDate(2023, 3, 31) << QDate(2023, 2, 28)
            << "février  2023";
        QTest::newRow("31 January, Page Down")
            << "grid" << int(Qt::Key_PageDown) << QDate(1998, 1, 31) << QDate(1998, 2, 28)
            << "février  1998";
        // Next from December crosses into January of the following year.
        QTest::newRow("December, next button")
            << "BitBtn2" << 0 << QDate(1998, 12, 15) << QDate(1999, 1, 15) << "janvier  1999";
        QTest::newRow("January, previous button")
            << "BitBtn1" << 0 << QDate(2000, 1, 31) << QDate(1999, 12, 31) << "décembre  1999";
        // Page keys typed on a button still step the month.
        QTest::newRow("Page Down from Fermer")
            << "Button1" << int(Qt::Key_PageDown) << QDate(1998, 10, 20) << QDate(1998, 11, 20)
            << "novembre  1998";
        QTest::newRow("Page Up from a Mois button")
            << "BitBtn2" << int(Qt::Key_PageUp) << QDate(1998, 10, 20) << QDate(1998, 9, 20)
            << "septembre  1998";
    }

    void keysAndButtonsStepMonths()
    {
        QFETCH(QString, source);
        QFETCH(int, key);
        QFETCH(QDate, from);
        calendar()->setSelectedDate(from);
        // "grid" is the QTableView inside the calendar; any other source is looked up by object
        // name.
        QWidget *target
            = source == QLatin1String("grid") ? grid() : m_window->findChild<QWidget *>(source);
        QVERIFY(target);
        if (key)
            QTest::keyClick(target, Qt::Key(key));
        else
            static_cast<QPushButton *>(target)->click();
        QTEST(calendar()->selectedDate(), "expected");
        QTEST(label()->text(), "label");
        // Stepping never closes the window.
        QVERIFY(m_window->isVisible());
    }

    void anotherDayKeepsTheLabel()
    {
        calendar()->setSelectedDate(QDate(1998, 10, 20));
        // Moving to another day in the same month leaves the label alone.
        QTest::keyClick(grid(), Qt::Key_Right);
        QCOMPARE(calendar()->selectedDate(), QDate(1998, 10, 21));
        QCOMPARE(label()->text(), QStringLiteral("octobre  1998"));
    }

    void closingKeepsTheMonth_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Fermer") << "Fermer";
        QTest::newRow("Escape in the calendar") << "grid";
        QTest::newRow("Escape on a button") << "BitBtn1";
        QTest::newRow("Enter on Fermer") << "Enter";
    }

    void closingKeepsTheMonth()
    {
        QFETCH(QString, how);
        // A date far from the other rows, so a reset to today would be caught.
        calendar()->setSelectedDate(QDate(2031, 7, 4));
        if (how == QLatin1String("Fermer"))
            button("Button1")->click();
        else if (how == QLatin1String("Enter"))
            QTest::keyClick(button("Button1"), Qt::Key_Return);
        else
            QTest::keyClick(
                how == QLatin1String("grid") ? grid() : button("BitBtn1"), Qt::Key_Escape);
        QVERIFY(!m_window->isVisible());
        // Shown again, the window must still be on 4 July 2031.
        m_window->show();
        QCOMPARE(calendar()->selectedDate(), QDate(2031, 7, 4));
        QCOMPARE(label()->text(), QStringLiteral("juillet  2031"));
        // Set CORVANE_GRAB to save a screenshot for a look at the window.
        if (qEnvironmentVariableIsSet("CORVANE_GRAB"))
            m_window->grab().save(QStringLiteral("/tmp/calendrier.png"));
    }

    // The wheel turns the page, and the date, label and page keys go along.
    void wheelMovesTheDate()
    {
        calendar()->setSelectedDate(QDate(2024, 3, 31));
        QTest::keyClick(button("BitBtn2"), Qt::Key_Return); // Enter presses "Mois" >
        QCOMPARE(calendar()->selectedDate(), QDate(2024, 4, 30));
        // Going back keeps day 30, the day clamped on the way forward, not the 31 first selected.
        calendar()->showPreviousMonth();
        QCOMPARE(calendar()->selectedDate(), QDate(2024, 3, 30));
        QCOMPARE(label()->text(), QStringLiteral("mars  2024"));
        QVERIFY(!calendar()->isDateEditEnabled());
    }

    void cleanupTestCase()
    {
        // The window is destroyed before the clock is unset, so it never runs without the fixed
        // clock.
        m_window.reset();
        SystemClock::setCurrent(nullptr);
    }

private:
    // Today, for the calendar: never the machine's date.
    class FixedClock : public SystemClock
    {
    public:
        // Always 9 November 2027 at 8:00.
        QDateTime now() const override { return { QDate(2027, 11, 9), QTime(8, 0) }; }
        // Refuses every attempt to set the time.
        bool setLocalTime(const QDateTime &) override { return false; }
    };

    QWidget *grid() { return calendar()->findChild<QTableView *>(); }
    QCalendarWidget *calendar() { return m_window->findChild<QCalendarWidget *>("Calendar1"); }
    QLabel *label() { return m_window->findChild<QLabel *>("Label1"); }
    QPushButton *button(const char *name) { return m_window->findChild<QPushButton *>(name); }

    FixedClock m_clock;
    std::unique_ptr<TCalendrier> m_window;
};

QTEST_MAIN(TestCalendar)
#include "tst_calendar.moc"
