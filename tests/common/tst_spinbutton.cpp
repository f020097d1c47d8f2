/*
 * Checks that SpinButton emits upClick or downClick when its arrow is pressed rather than when it
 * is released, and that holding an arrow repeats the signal after RepeatDelay every RepeatInterval
 * until release. QTest presses and releases the button's child buttons while QSignalSpy counts the
 * emissions.
 */
#include "common/SpinButton.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

class TestSpinButton : public QObject
{
    Q_OBJECT

private slots:
    void stepsOnPressNotOnRelease();
    void repeatsWhileHeld();
};

void TestSpinButton::stepsOnPressNotOnRelease()
{
    SpinButton spin;
    spin.resize(30, 80);
    spin.show();
    QSignalSpy up(&spin, &SpinButton::upClick);
    QSignalSpy down(&spin, &SpinButton::downClick);

    QTest::mousePress(spin.upButton(), Qt::LeftButton);
    QCOMPARE(up.count(), 1);
    QTest::mouseRelease(spin.upButton(), Qt::LeftButton);
    QCOMPARE(up.count(), 1);

    // click() both presses and releases the down arrow; it must give one downClick and leave the
    // upClick count alone.
    spin.downButton()->click();
    QCOMPARE(down.count(), 1);
    QCOMPARE(up.count(), 1);
}

void TestSpinButton::repeatsWhileHeld()
{
    SpinButton spin;
    spin.resize(30, 80);
    spin.show();
    QSignalSpy up(&spin, &SpinButton::upClick);

    QTest::mousePress(spin.upButton(), Qt::LeftButton);
    // Half the delay has passed, so only the emission from the press itself may have happened.
    QTest::qWait(SpinButton::RepeatDelay / 2);
    QCOMPARE(up.count(), 1); // no repeat before the delay
    // At least two repeats after the first emission, allowing up to two seconds for the timer.
    QTRY_VERIFY_WITH_TIMEOUT(up.count() >= 3, 2000);
    const int held = up.count();
    QTest::mouseRelease(spin.upButton(), Qt::LeftButton);
    QCOMPARE(up.count(), held);
    // Twice the interval is long enough for a repeat to show if the timer were still running after
    // release.
    QTest::qWait(SpinButton::RepeatInterval * 2);
    QCOMPARE(up.count(), held); // no more after release
}

QTEST_MAIN(TestSpinButton)
#include "tst_spinbutton.moc"
