/*
 * Tests the franc–euro converter at two levels: EuroEngine is driven directly through keyPress,
 * setDirection, convert and the rate steps, and the TEurof window through clicks and keys on its
 * named children. Each engine test builds a fresh engine, so it starts at rate 6,55957 converting
 * francs to euros. Keys go in one character at a time, and a carriage return converts. Window
 * tests find children by object name and read the amount from Label1 and the result from Label2.
 */
#include "TestSupport.h"
#include "tools/EuroEngine.h"
#include "tools/TEurof.h"

#include "common/SpinButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

// Maps a data-row label to a direction. Any text other than "Euro>Fr", including a mistyped label,
// yields FrancsToEuros.
EuroEngine::Direction directionOf(const QString &name)
{
    return name == QLatin1String("Euro>Fr") ? EuroEngine::EurosToFrancs : EuroEngine::FrancsToEuros;
}

// Sends each character to the engine as a keystroke. A "\r" among the keys makes the engine
// convert, and an empty string sends nothing.
void type(EuroEngine &engine, const QString &keys)
{
    for (const QChar c : keys)
        engine.keyPress(c);
}

} // namespace

class TestEuro : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any slot, so every engine and window below is built under the headless
    // setup.
    void initTestCase() { TestSupport::headless(); }

    // Each row holds a direction, the typed amount and the expected result text; an empty result
    // marks an input the engine must reject. Francs to euros rounds to cents: 100 / 6,55957 =
    // 15,2449… gives 15,24. Euros to francs rounds to tenths of a franc: 1 × 6,55957 gives 6,6,
    // and 15,24 × 6,55957 = 99,968… gives 100.
    void convert_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("result");
        const QString fr = QStringLiteral("Fr>Euro");
        const QString eu = QStringLiteral("Euro>Fr");
        QTest::newRow("100 F") << fr << "100"
                               << "15,24";
        QTest::newRow("1000 F") << fr << "1000"
                                << "152,45";
        QTest::newRow("1 F") << fr << "1"
                             << "0,15";
        QTest::newRow("the rate in francs") << fr << "6,55957"
                                            << "1";
        // A comma on its own reads as zero rather than as an error.
        QTest::newRow("lone comma") << fr << ","
                                    << "0";
        QTest::newRow("1 euro") << eu << "1"
                                << "6,6";
        QTest::newRow("10 euros") << eu << "10"
                                  << "65,6";
        QTest::newRow("100 euros") << eu << "100"
                                   << "656";
        QTest::newRow("half a euro") << eu << "0,5"
                                     << "3,3";
        QTest::newRow("back to 100 F") << eu << "15,24"
                                       << "100";
        // The 32-bit count of cents or tenths of a franc.
        QTest::newRow("largest in francs") << fr << "140865693"
                                           << "21474836,46";
        // 21474836,46 euros is 2147483646 cents, one under the signed 32-bit limit 2147483647. One
        // franc more gives about 21474836,61 euros, which is past that limit, so there is no
        // result.
        QTest::newRow("beyond in francs") << fr << "140865694"
                                          << "";
        QTest::newRow("largest in euros") << eu << "32738177"
                                          << "214748363,7";
        // 32738177 × 6,55957 gives 2147483637 tenths of a franc. One euro more adds about 66
        // tenths and passes 2147483647.
        QTest::newRow("beyond in euros") << eu << "32738178"
                                         << "";
        QTest::newRow("empty amount") << fr << ""
                                      << "";
        // Two commas, or three comma-separated groups, are rejected just like an empty amount.
        QTest::newRow("two commas") << fr << "5,,"
                                    << "";
        QTest::newRow("three groups") << eu << "1,2,3"
                                      << "";
        // A 1 followed by 39 zeros must be rejected, not converted.
        QTest::newRow("too large for the 6-byte real") << fr << "1" + QString(39, u'0') << "";
    }

    // Every row starts from a fresh engine at the default rate. The typed amount holds no "\r", so
    // convert() is the only conversion that runs.
    void convert()
    {
        QFETCH(QString, direction);
        QFETCH(QString, amount);
        QFETCH(QString, result);
        EuroEngine engine;
        engine.setDirection(directionOf(direction));
        type(engine, amount);
        engine.convert();
        QCOMPARE(engine.result(), result);
        // A failed conversion empties both displays and starts afresh.
        QCOMPARE(engine.amount(), result.isEmpty() ? QString() : amount);
        // ResultatAffiche() tells whether a result is on display; here it must match whether the
        // row expects one.
        QCOMPARE(engine.ResultatAffiche(), !result.isEmpty());
    }

    void halfCentGoesToEven()
    {
        // At one franc per euro, 12,5 cents give 12 and 37,5 cents give 38.
        EuroEngine engine;
        // Each rateDown lowers Taux() by one unit of 0,00001 (655957 stands for 6,55957). The loop
        // therefore stops at 100000, a rate of exactly 1.
        while (engine.Taux() > 100000)
            engine.rateDown();
        QCOMPARE(engine.rateText(), QStringLiteral("1"));
        // At rate 1 the euros equal the francs, so 0,125 is a tie exactly half a cent from both
        // neighbours. Both ties go to the even cent, 12 down and 38 up, where rounding every half
        // up would give 0,13.
        type(engine, "0,125\r");
        QCOMPARE(engine.result(), QStringLiteral("0,12"));
        type(engine, "0,375\r");
        QCOMPARE(engine.result(), QStringLiteral("0,38"));
    }

    void typingAfterResult()
    {
        EuroEngine engine;
        // Once "100\r" shows a result, the next digit starts a new amount and clears the result
        // instead of being appended to 100.
        type(engine, "100\r");
        type(engine, "5");
        QCOMPARE(engine.amount(), QStringLiteral("5"));
        QCOMPARE(engine.result(), QString());

        type(engine, "\r");
        // A letter typed after a result clears both displays and starts no amount.
        type(engine, "a");
        QCOMPARE(engine.amount(), QString());
        QCOMPARE(engine.result(), QString());

        // "." is entered as a comma; opening again appends to the old amount.
        type(engine, "2.5\r");
        // activate() stands for reopening the converter. The next "0" is appended to "2,5", and
        // the result 0,38 (2,5 / 6,55957 = 0,381…) stays on display.
        engine.activate();
        type(engine, "0");
        QCOMPARE(engine.amount(), QStringLiteral("2,50"));
        QCOMPARE(engine.result(), QStringLiteral("0,38"));
    }

    void rateSteps()
    {
        EuroEngine engine;
        QCOMPARE(engine.rateText(), QStringLiteral("6,55957"));
        engine.rateUp();
        QCOMPARE(engine.rateText(), QStringLiteral("6,55958"));
        engine.rateUp();
        engine.rateUp();
        // Three steps up reach 6,55960, which is shown without its trailing zero.
        QCOMPARE(engine.rateText(), QStringLiteral("6,5596"));
        // 655960 steps down from 655960 would reach zero, yet Taux() is expected to stop at 1.
        // That lowest rate is shown in exponent form as 1E-5.
        for (int i = 0; i < 655960; ++i)
            engine.rateDown();
        QCOMPARE(engine.rateText(), QStringLiteral("1E-5"));
        QVERIFY(engine.Taux() == 1);
        engine.rateUp();
        QCOMPARE(engine.rateText(), QStringLiteral("2E-5"));
    }

    // These three slots open the real TEurof window and are defined after the helpers they use.
    void window();
    void windowKeys();
    void spinRepeat();
};

namespace {

// Finds the named child of w. T defaults to QPushButton, and the result is null when no child of
// that name and type exists.
template<typename T = QPushButton> T *child(QWidget *w, const QString &name)
{
    return w->findChild<T *>(name);
}

// Reads a label's text by object name. The label must exist, because the pointer is used without a
// check.
QString text(QWidget *w, const QString &label)
{
    return child<QLabel>(w, label)->text();
}

} // namespace

void TestEuro::window()
{
    TEurof eurof;
    eurof.show();
    // Waits until the window is exposed, so the focus checks and clicks below reach it.
    QVERIFY(QTest::qWaitForWindowExposed(&eurof));
    QCOMPARE(eurof.windowTitle(), QStringLiteral("Euro convertisseur"));
    QCOMPARE(child<QLineEdit>(&eurof, "Edit3")->text(), QStringLiteral("6,55957"));
    QVERIFY(child<QRadioButton>(&eurof, "RadioButton1")->isChecked());
    QCOMPARE(eurof.focusWidget(), child(&eurof, "Button11"));

    // Clicks 1, 0, 0 and then "=" (Button11), which converts 100 francs to 15,24 euros.
    for (const char *name : { "Button1", "Button0", "Button0", "Button11" })
        QTest::mouseClick(child(&eurof, name), Qt::LeftButton);
    QCOMPARE(text(&eurof, "Label1"), QStringLiteral("100"));
    QCOMPARE(text(&eurof, "Label2"), QStringLiteral("15,24"));

    // The direction counts at the next conversion only.
    QTest::mouseClick(child<QRadioButton>(&eurof, "RadioButton2"), Qt::LeftButton);
    QVERIFY(!child<QRadioButton>(&eurof, "RadioButton1")->isChecked());
    QCOMPARE(text(&eurof, "Label2"), QStringLiteral("15,24"));

    // Closing and opening keeps everything but the fresh-amount flag.
    QTest::mouseClick(child(&eurof, "Button10"), Qt::LeftButton);
    // Button10 closes the window by hiding it; the engine and both displays survive.
    QVERIFY(!eurof.isVisible());
    eurof.show();
    QCOMPARE(eurof.focusWidget(), child(&eurof, "Button11"));
    // Focus is back on "=", which passes typed keys on. The 0 is appended to 100 while the old
    // result stays shown.
    QTest::keyClicks(child(&eurof, "Button11"), "0");
    QCOMPARE(text(&eurof, "Label1"), QStringLiteral("1000"));
    QCOMPARE(text(&eurof, "Label2"), QStringLiteral("15,24"));
    QTest::keyClick(child(&eurof, "Button11"), Qt::Key_Return);
    // The Euro>Fr direction chosen earlier now applies: 1000 × 6,55957 = 6559,57, rounded to
    // tenths of a franc.
    QCOMPARE(text(&eurof, "Label2"), QStringLiteral("6559,6"));
}

void TestEuro::windowKeys()
{
    TEurof eurof;
    eurof.show();
    QPushButton *equals = child(&eurof, "Button11");
    // Keys typed on "=" reach the engine, and "." arrives as a comma.
    QTest::keyClicks(equals, "1.5");
    QCOMPARE(text(&eurof, "Label1"), QStringLiteral("1,5"));

    // A keypad button takes the focus and passes no keys on.
    QTest::mouseClick(child(&eurof, "Button7"), Qt::LeftButton);
    QCOMPARE(eurof.focusWidget(), child(&eurof, "Button7"));
    QTest::keyClicks(child(&eurof, "Button7"), "3");
    QCOMPARE(text(&eurof, "Label1"), QStringLiteral("1,57"));

    // Nor do the radio buttons; "Fermer" does.
    child<QRadioButton>(&eurof, "RadioButton1")->setFocus();
    QTest::keyClicks(child<QRadioButton>(&eurof, "RadioButton1"), "9");
    QCOMPARE(text(&eurof, "Label1"), QStringLiteral("1,57"));
    // Enter on a radio button presses nothing, least of all "Fermer".
    QTest::keyClick(child<QRadioButton>(&eurof, "RadioButton1"), Qt::Key_Return);
    QVERIFY(eurof.isVisible());
    QCOMPARE(text(&eurof, "Label1"), QStringLiteral("1,57"));
    child(&eurof, "Button10")->setFocus();
    QTest::keyClicks(child(&eurof, "Button10"), "2");
    QCOMPARE(text(&eurof, "Label1"), QStringLiteral("1,572"));

    // Tab reaches only "=", "Fermer" and the selected direction.
    QStringList tabbed;
    QTest::mouseClick(child(&eurof, "Button11"), Qt::LeftButton);
    // Four Tabs starting from "=" record the focus ring. The walk ends where it began, so the list
    // shows the whole cycle.
    for (int i = 0; i < 4; ++i) {
        tabbed << eurof.focusWidget()->objectName();
        QTest::keyClick(eurof.focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(tabbed, (QStringList { "Button11", "Button10", "RadioButton1", "Button11" }));
    child<QRadioButton>(&eurof, "RadioButton2")->click();
    tabbed.clear();
    // This walk starts where the last Tab left the focus, on Button10, because click() did not
    // move it. It now passes RadioButton2 instead of RadioButton1.
    for (int i = 0; i < 4; ++i) {
        tabbed << eurof.focusWidget()->objectName();
        QTest::keyClick(eurof.focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(tabbed, (QStringList { "Button10", "RadioButton2", "Button11", "Button10" }));

    // After a result, Backspace on "=" empties both displays, as any other
    // character does.
    QTest::keyClick(equals, Qt::Key_Return);
    QVERIFY(!text(&eurof, "Label2").isEmpty());
    QTest::keyClick(equals, Qt::Key_Backspace);
    QCOMPARE(text(&eurof, "Label1"), QString());
    QCOMPARE(text(&eurof, "Label2"), QString());

    // Escape closes from a control that passes no keys on.
    child(&eurof, "Button7")->setFocus();
    QTest::keyClick(child(&eurof, "Button7"), Qt::Key_Escape);
    QVERIFY(!eurof.isVisible());
}

void TestEuro::spinRepeat()
{
    TEurof eurof;
    eurof.show();
    // upButton() is the spin button's step-up arrow; a plain click raises the rate by one step.
    QToolButton *up = child<SpinButton>(&eurof, "SpinButton1")->upButton();
    QLineEdit *rate = child<QLineEdit>(&eurof, "Edit3");
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(rate->text(), QStringLiteral("6,55958"));

    // Held down: one step at once, nothing more before 400 ms, then one
    // step every 100 ms.
    QTest::mousePress(up, Qt::LeftButton);
    QCOMPARE(rate->text(), QStringLiteral("6,55959"));
    QTest::qWait(300);
    QCOMPARE(rate->text(), QStringLiteral("6,55959"));
    // The first repeat has to arrive within a further second of waiting. More repeats may land
    // before the release, hence the >= check below.
    QTRY_COMPARE_WITH_TIMEOUT(rate->text(), QStringLiteral("6,5596"), 1000);
    QTest::mouseRelease(up, Qt::LeftButton);
    QVERIFY(eurof.engine().Taux() >= 655960);
}

QTEST_MAIN(TestEuro)
#include "tst_euro.moc"
