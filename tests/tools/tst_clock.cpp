/*
 * Tests the THorloge clock window and ClockStepper, the text stepping behind it. init() installs a
 * fresh FakeClock as SystemClock, then builds a fresh window; cleanup() undoes both, so no state
 * passes between slots. ClockStepper::step edits the "hh:mm:ss" and "dd/mm/yyyy" texts in place
 * and stops each unit at its bounds without carrying. ClockStepper::shown reads both texts back
 * into a QDateTime, which is invalid for impossible dates. The window slots drive the Set button
 * (Button2), the RadioGroup1 unit choice and SpinButton1, fire the Timer1 timeout by hand, and
 * check what reaches setLocalTime and MessageBox.
 */
#include "TestSupport.h"

#include "common/CorvaneError.h"
#include "common/MessageBox.h"
#include "common/SpinButton.h"
#include "common/SystemClock.h"
#include "tools/ClockStepper.h"
#include "tools/THorloge.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Never touches the machine's clock: it shows a fixed time and records what
// the window asks for.
class FakeClock : public SystemClock
{
public:
    QDateTime now() const override { return current; }
    bool setLocalTime(const QDateTime &local) override
    {
        // Every request is recorded, even one refused by accept.
        requests << local;
        return accept;
    }

    // The window starts by showing 10:20:30 on 14/03/2026.
    QDateTime current { QDate(2026, 3, 14), QTime(10, 20, 30) };
    QList<QDateTime> requests;
    bool accept = true;
};

} // namespace

class TestClock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::headless(); }

    void init()
    {
        MessageBox::clearShown();
        // The clock is installed before the window is built, so the window reads it from the
        // start.
        m_clock = std::make_unique<FakeClock>();
        SystemClock::setCurrent(m_clock.get());
        m_window = std::make_unique<THorloge>();
    }

    void cleanup()
    {
        m_window.reset();
        // Unset before the clock is destroyed, so SystemClock never holds a deleted object.
        SystemClock::setCurrent(nullptr);
        m_clock.reset();
    }

    void stepStaysWithinBounds_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("expectedTime");
        QTest::addColumn<QString>("expectedDate");
        const QString t = QStringLiteral("10:20:30");
        const QString d = QStringLiteral("15/06/2000");
        auto row = [&](const char *name, ClockStepper::Unit unit, int delta, const QString &time,
                       const QString &date, const QString &eTime, const QString &eDate) {
            QTest::newRow(name) << int(unit) << delta << time << date << eTime << eDate;
        };
        row("hour up", ClockStepper::Hour, 1, t, d, "11:20:30", d);
        // 23 is the top hour: no wrap to 00 and no change to the date.
        row("hour 23 up", ClockStepper::Hour, 1, "23:20:30", d, "23:20:30", d);
        row("hour 0 down", ClockStepper::Hour, -1, "00:20:30", d, "00:20:30", d);
        row("hour 10 down to 09", ClockStepper::Hour, -1, t, d, "09:20:30", d);
        // The minute stops at 59 without carrying into the hour.
        row("minute 59 up, no carry", ClockStepper::Minute, 1, "10:59:30", d, "10:59:30", d);
        row("minute 0 down", ClockStepper::Minute, -1, "10:00:30", d, "10:00:30", d);
        // Days are bounded by 31, not by the month, so 31/02 stays and 30/02 steps to 31/02.
        row("day 31 up", ClockStepper::Day, 1, t, "31/02/2000", t, "31/02/2000");
        row("day 30 up in February", ClockStepper::Day, 1, t, "30/02/2000", t, "31/02/2000");
        row("day 1 down", ClockStepper::Day, -1, t, "01/06/2000", t, "01/06/2000");
        row("month 12 up", ClockStepper::Month, 1, t, "15/12/2000", t, "15/12/2000");
        row("month 1 down", ClockStepper::Month, -1, t, "15/01/2000", t, "15/01/2000");
        // October is written with two digits: 09 up gives 10.
        row("month 9 up", ClockStepper::Month, 1, t, "15/09/2000", t, "15/10/2000");
        row("year 2099 up", ClockStepper::Year, 1, t, "15/06/2099", t, "15/06/2099");
        row("year 1900 down", ClockStepper::Year, -1, t, "15/06/1900", t, "15/06/1900");
        // A two-digit year comes back with four digits: "98" up gives 1999, "00" down gives 1900.
        row("two-digit year up", ClockStepper::Year, 1, t, "20/10/98", t, "20/10/1999");
        row("two-digit year down", ClockStepper::Year, -1, t, "20/10/00", t, "20/10/1900");
    }

    void stepStaysWithinBounds()
    {
        QFETCH(int, unit);
        QFETCH(int, delta);
        QFETCH(QString, time);
        QFETCH(QString, date);
        // time and date are edited in place and compared afterwards.
        ClockStepper::step(static_cast<ClockStepper::Unit>(unit), delta, time, date);
        QTEST(time, "expectedTime");
        QTEST(date, "expectedDate");
    }

    void shownReadsBothTexts_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("four-digit year")
            << "18:23:05"
            << "20/10/1998" << QDateTime(QDate(1998, 10, 20), QTime(18, 23, 5));
        QTest::newRow("two-digit year")
            << "07:00:59"
            << "01/02/98" << QDateTime(QDate(1998, 2, 1), QTime(7, 0, 59));
        // 31 February gives an invalid QDateTime, and so does 30 February even in a leap year.
        QTest::newRow("31 February does not exist") << "10:00:00"
                                                    << "31/02/2000" << QDateTime();
        QTest::newRow("30 February, leap year") << "10:00:00"
                                                << "30/02/2000" << QDateTime();
        QTest::newRow("29 February, leap year")
            << "10:00:00"
            << "29/02/2000" << QDateTime(QDate(2000, 2, 29), QTime(10, 0));
    }

    void shownReadsBothTexts()
    {
        QFETCH(QString, time);
        QFETCH(QString, date);
        QTEST(ClockStepper::shown(time, date), "expected");
    }

    void notANumberIsAnError()
    {
        QString time = QStringLiteral("1a:20:30");
        QString date = QStringLiteral("15/06/2000");
        try {
            // A non-numeric field throws CorvaneError, and the time text is left as it was.
            ClockStepper::step(ClockStepper::Hour, 1, time, date);
            QFAIL("no error");
        } catch (const CorvaneError &e) {
            QCOMPARE(e.message(), QStringLiteral("'1a' n'est pas une valeur entière correcte"));
        }
        QCOMPARE(time, QStringLiteral("1a:20:30"));

        // Through the window: the standard error box, the display unchanged.
        m_window->show();
        // Button2 enters setting mode; the date text is then spoiled so stepping the unit of radio
        // 3 cannot read it.
        button("Button2")->click();
        label("Label2")->setText(QStringLiteral("15/xx/2000"));
        radio(3)->click();
        up();
        // One error box, whose text ends with a period, and the label keeps its text.
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text,
            QStringLiteral("'xx' n'est pas une valeur entière correcte."));
        QCOMPARE(label("Label2")->text(), QStringLiteral("15/xx/2000"));
        // Leaving setting mode reads the texts again and shows a second box; nothing reaches the
        // clock, and the display runs again.
        button("Button2")->click();
        QCOMPARE(MessageBox::shown().size(), 2);
        QVERIFY(m_clock->requests.isEmpty());
        QVERIFY(timer()->isActive());
    }

    void windowStartsRunning()
    {
        // No unit is chosen before the window is shown.
        QCOMPARE(m_window->radioIndex(), -1);
        m_window->show();
        QCOMPARE(label("Label1")->text(), QStringLiteral("10:20:30"));
        QCOMPARE(label("Label2")->text(), QStringLiteral("14/03/2026"));
        QVERIFY(timer()->isActive());
        QCOMPARE(timer()->interval(), 1000);
        QVERIFY(!THorloge::EnReglage);
        QCOMPARE(m_window->focusWidget(), button("Button1"));

        // Each tick shows the clock's time again.
        m_clock->current = m_clock->current.addSecs(65);
        tick();
        QCOMPARE(label("Label1")->text(), QStringLiteral("10:21:35"));
    }

    void noUnitChosenDoesNothing()
    {
        m_window->show();
        button("Button2")->click();
        // With no unit chosen the spin buttons change nothing and raise no error.
        up();
        down();
        QCOMPARE(label("Label1")->text(), QStringLiteral("10:20:30"));
        QCOMPARE(label("Label2")->text(), QStringLiteral("14/03/2026"));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void setHandsTheShownTimeToTheClock()
    {
        m_window->show();
        button("Button2")->click();
        QVERIFY(THorloge::EnReglage);
        QVERIFY(!timer()->isActive());
        // The frozen display does not follow the clock: no tick comes.
        m_clock->current = m_clock->current.addSecs(7);

        // Radio 0 steps the hour: two steps up turn 10 into 12.
        radio(0)->click();
        up();
        up();
        QCOMPARE(label("Label1")->text(), QStringLiteral("12:20:30"));
        // Enter on the unit choice does not press "Set".
        radio(0)->setFocus();
        QTest::keyClick(radio(0), Qt::Key_Return);
        QVERIFY(THorloge::EnReglage);
        QVERIFY(m_clock->requests.isEmpty());
        button("Button2")->click();
        // The clock receives the shown 12:20:30, not its own time moved on by 7 seconds.
        QCOMPARE(m_clock->requests,
            QList<QDateTime> { QDateTime(QDate(2026, 3, 14), QTime(12, 20, 30)) });
        QVERIFY(!THorloge::EnReglage);
        QVERIFY(timer()->isActive());
    }

    void refusedOrImpossibleDateChangesNothing()
    {
        // The refused request is still made once, and no box reports the refusal.
        m_clock->accept = false;
        m_window->show();
        button("Button2")->click();
        radio(0)->click();
        up();
        button("Button2")->click();
        QCOMPARE(m_clock->requests.size(), 1);
        QVERIFY(MessageBox::shown().isEmpty());

        // 31/02 never reaches the system clock.
        button("Button2")->click();
        label("Label2")->setText(QStringLiteral("31/02/2026"));
        button("Button2")->click();
        QCOMPARE(m_clock->requests.size(), 1);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void escapeClosesAndReopeningRuns()
    {
        m_window->show();
        button("Button2")->click();
        // Not from "Set": only the window and "Fermer" take Escape.
        button("Button2")->setFocus();
        QTest::keyClick(button("Button2"), Qt::Key_Escape);
        QVERIFY(m_window->isVisible());
        button("Button1")->setFocus();
        QTest::keyClick(button("Button1"), Qt::Key_Escape);
        QVERIFY(!m_window->isVisible());
        QVERIFY(!timer()->isActive());
        QVERIFY(m_clock->requests.isEmpty());

        // One hour later, reopening leaves setting mode, runs the timer and shows 11:20:30 from
        // the clock.
        m_clock->current = m_clock->current.addSecs(3600);
        m_window->show();
        QVERIFY(!THorloge::EnReglage);
        QVERIFY(timer()->isActive());
        QCOMPARE(label("Label1")->text(), QStringLiteral("11:20:30"));

        button("Button1")->click();
        QVERIFY(!m_window->isVisible());
    }

    void lookOfTheFace()
    {
        m_window->show();
        QCOMPARE(m_window->size(), QSize(277, 156));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Horloge"));
        auto *lettering = m_window->findChild<QLabel *>("Label3");
        QVERIFY(lettering);
        QCOMPARE(lettering->text(), QStringLiteral("RUVO"));
        // Holding the up arrow keeps stepping.
        QVERIFY(spin()->upButton()->autoRepeat());
        if (qEnvironmentVariableIsSet("CORVANE_GRAB"))
            m_window->grab().save(QStringLiteral("/tmp/horloge.png"));
    }

private:
    QRadioButton *radio(int index)
    {
        // Radios are named "RadioGroup1_<index>" inside the group box.
        return m_window->findChild<QGroupBox *>("RadioGroup1")
            ->findChild<QRadioButton *>(QStringLiteral("RadioGroup1_%1").arg(index));
    }
    QLabel *label(const char *name) { return m_window->findChild<QLabel *>(name); }
    QPushButton *button(const char *name) { return m_window->findChild<QPushButton *>(name); }
    QTimer *timer() { return m_window->findChild<QTimer *>("Timer1"); }
    SpinButton *spin() { return m_window->findChild<SpinButton *>("SpinButton1"); }
    // One tick of the running display, without waiting for it.
    void tick()
    {
        // Fails when the display is frozen, so a tick is only forced on a running display.
        QVERIFY(timer()->isActive());
        QMetaObject::invokeMethod(timer(), "timeout");
    }
    // Presses the spin's arrow buttons as a click would.
    void up() { spin()->upButton()->click(); }
    void down() { spin()->downButton()->click(); }

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<THorloge> m_window;
};

QTEST_MAIN(TestClock)
#include "tst_clock.moc"
