/*
 * Tests the pocket calculator at two levels: a CalculatorEngine driven key by key through press(),
 * and the TPocket window driven through its buttons and keyboard. The sequences rows check what
 * the display shows after each non-digit key and which error messages come out. Other slots check
 * the engine state kept after a failure, after clear and around the comma. The resultText rows
 * round their operands through Real48 and give CalculatorEngine::resultText the uncertainty of the
 * operation. A seeded random sweep checks that short decimals come back as typed. The window tests
 * find widgets by object name and read the error boxes MessageBox records.
 */
#include "TestSupport.h"
#include "common/CorvaneError.h"
#include "common/MessageBox.h"
#include "common/NumberFormat.h"
#include "common/Real48.h"
#include "tools/CalculatorEngine.h"
#include "tools/TPocket.h"

#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>

// Lets QTest::addColumn<long double> and QFETCH carry long double values in the resultText rows.
Q_DECLARE_METATYPE(long double)

namespace {

// Presses the keys of `keys` in turn: digits, ",", "+-*/", "=", "x" (1/x),
// "s" (sqr), "C"; spaces only separate. After each key other than a digit or
// a comma the display is recorded, and every error message is collected.
struct Run
{
    // One entry per key that is not a digit or a comma, taken after the key even when it threw.
    QStringList shown;
    // Messages of the CorvaneError exceptions, in key order; any other exception leaves press().
    QStringList errors;
};

Run press(CalculatorEngine &engine, const QString &keys)
{
    Run run;
    for (const QChar key : keys) {
        // Any key not named in the chain below, such as '+', '-', '*' or '/', goes to operation()
        // as its Latin-1 char.
        const char c = key.toLatin1();
        if (c == ' ')
            continue;
        // Catching per key lets the rest of the sequence run after a failing key, and the display
        // is still recorded for that key.
        try {
            if (c >= '0' && c <= '9')
                engine.digit(c - '0');
            else if (c == ',')
                engine.comma();
            else if (c == '=')
                engine.equals();
            else if (c == 'x')
                engine.reciprocal();
            else if (c == 's')
                engine.squareRoot();
            else if (c == 'C')
                engine.clear();
            else
                engine.operation(c);
        } catch (const CorvaneError &e) {
            run.errors << e.message();
        }
        if (!key.isDigit() && c != ',')
            run.shown << engine.display();
    }
    return run;
}

// Rounds through Real48 so a test operand equals what the engine holds as a 6-byte real.
long double kept(long double v)
{
    return Real48::round(v);
}

} // namespace

class TestCalculator : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any widget is built.
    void initTestCase() { TestSupport::headless(); }

    void sequences_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("errors");
        // none is the empty error list; notNumber is the message filled with the unreadable text.
        const QStringList none;
        const QString notNumber = QStringLiteral("'%1' n'est pas une valeur flottante correcte");
        // No precedence: "+" shows 2, "*" applies 2+3 and shows 5, "=" gives 5*4 = 20.
        QTest::newRow("left to right") << "2 + 3 * 4 =" << QStringList { "2", "5", "20" } << none;
        // Each extra "=" adds the shown result to itself: 5, then 5+5 = 10, then 10+10 = 20, so
        // the 3 first typed is not reused.
        QTest::newRow("= repeats") << "2 + 3 = = =" << QStringList { "2", "5", "10", "20" } << none;
        // "+" right after "=" applies the pending "+" to the shown 5 again (5+5 = 10) before 4 is
        // added, giving 14.
        QTest::newRow("operator after =")
            << "2 + 3 = + 4 =" << QStringList { "2", "5", "10", "14" } << none;
        // With no pending operator the second "=" shows the accumulated 5 again and drops the
        // typed 7.
        QTest::newRow("no pending operator") << "C 5 = 7 =" << QStringList { "", "5", "5" } << none;
        // "=" leaves the typed ",5" as it was; the next operator rewrites it as "0,5", and 0,5+1
        // shows "1,5".
        QTest::newRow("typed text kept, then rewritten")
            << ",5 = + 1 =" << QStringList { ",5", "0,5", "1,5" } << none;
        QTest::newRow("= on empty display") << "=" << QStringList { "" } << none;
        // An unreadable first number gives an empty display and no error, unlike the next row.
        QTest::newRow("first number unreadable") << "5,, =" << QStringList { "" } << none;
        // An unreadable second operand raises the message with the text and leaves "5,," on the
        // display.
        QTest::newRow("later number unreadable")
            << "1 + 5,, =" << QStringList { "1", "5,," } << QStringList { notNumber.arg("5,,") };
        // 1/x shows 15 digits, while the division in the thirds row is shortened to 12.
        QTest::newRow("reciprocal not shortened")
            << "3 x" << QStringList { "0,333333333333333" } << none;
        QTest::newRow("root not shortened") << "2 s" << QStringList { "1,4142135623731" } << none;
        QTest::newRow("root then operator") << "9 s + 1 =" << QStringList { "3", "3", "4" } << none;
        // The root 3 replaces the accumulator 2, so "=" computes 3+3 = 6.
        QTest::newRow("root replaces accumulator")
            << "2 + 9 s =" << QStringList { "2", "3", "6" } << none;
        // "-" is taken as subtraction, giving -4; the root of -4 raises the error and the display
        // keeps -4.
        QTest::newRow("minus is subtraction, root of negative")
            << "0 - 4 = s" << QStringList { "0", "-4", "-4" }
            << QStringList { "Opération flottante incorrecte" };
        QTest::newRow("division by zero") << "1 / 0 =" << QStringList { "1", "0" }
                                          << QStringList { "Division flottante par zéro" };
        // 0/0 raises the invalid-operation message, not the division-by-zero one.
        QTest::newRow("zero by zero") << "0 / 0 =" << QStringList { "0", "0" }
                                      << QStringList { "Opération flottante incorrecte" };
        QTest::newRow("reciprocal of zero")
            << "0 x" << QStringList { "0" } << QStringList { "Division flottante par zéro" };
        QTest::newRow("reciprocal of unreadable")
            << "5,, x" << QStringList { "5,," } << QStringList { notNumber.arg("5,,") };
        // Binary noise in 0,1 + 0,2 is not shown.
        QTest::newRow("0,1 + 0,2") << "0,1 + 0,2 =" << QStringList { "0,1", "0,3" } << none;
        QTest::newRow("1,05 + 0") << "1,05 + 0 =" << QStringList { "1,05", "1,05" } << none;
        QTest::newRow("running sum")
            << "0,1 + 0,2 + 0,3 + 0,4 =" << QStringList { "0,1", "0,3", "0,6", "1" } << none;
        // The third is shown with 12 digits, and multiplying it back by 3 shows 1.
        QTest::newRow("thirds") << "1 / 3 * 3 =" << QStringList { "1", "0,333333333333", "1" }
                                << none;
        // big is 1E19: "=" squares it to 1E38, and the next "=" would give 1E76, which overflows,
        // leaving 1E38 shown.
        const QString big = QStringLiteral("1") + QString(19, QLatin1Char('0'));
        QTest::newRow("result overflows") << big + " * = =" << QStringList { big, "1E38", "1E38" }
                                          << QStringList { "Débordement flottant" };
        // huge is 2E38: as a first number "=" empties the display silently, but as a second
        // operand it raises overflow and stays shown.
        const QString huge = QStringLiteral("2") + QString(38, QLatin1Char('0'));
        QTest::newRow("first number too large") << huge + " =" << QStringList { "" } << none;
        QTest::newRow("later number too large") << "1 + " + huge + " =" << QStringList { "1", huge }
                                                << QStringList { "Débordement flottant" };
        // tiny is 1E-20; squared to 1E-40 it becomes 0 without an error.
        const QString tiny = QStringLiteral("0,") + QString(19, QLatin1Char('0')) + "1";
        QTest::newRow("underflow gives 0") << tiny + " * =" << QStringList { tiny, "0" } << none;
        // Stored as the nearest 6-byte real, an even number, and shown whole.
        QTest::newRow("many digits rounded")
            << "1234567890123 + 0 =" << QStringList { "1234567890123", "1234567890124" } << none;
        // 2^40 doubled is shown with every digit, not in exponent form.
        QTest::newRow("whole result beyond 2^40")
            << "1099511627776 * 2 =" << QStringList { "1099511627776", "2199023255552" } << none;
        // Only the real difference 0,1 is shown, not the digits left by cancellation.
        QTest::newRow("cancelled digits") << "1,1 - 1 =" << QStringList { "1,1", "0,1" } << none;
    }

    // A fresh engine per row, so no state carries over between rows.
    void sequences()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, errors);
        CalculatorEngine engine;
        const Run run = press(engine, keys);
        QCOMPARE(run.shown, shown);
        QCOMPARE(run.errors, errors);
    }

    void failureKeepsState()
    {
        CalculatorEngine engine;
        // Leaves the accumulator at 1 with '/' pending and 0 typed.
        press(engine, "1 / 0");
        const long double before = engine.Accumulateur();
        // The failing "=" keeps the accumulator, the pending '/', the active flag and
        // NouvelleSaisie false, so typing still continues the 0.
        QCOMPARE(press(engine, "=").errors, QStringList { "Division flottante par zéro" });
        QCOMPARE(engine.display(), QStringLiteral("0"));
        QVERIFY(engine.Accumulateur() == before);
        QCOMPARE(engine.Operateur(), '/');
        QVERIFY(engine.AccumulateurActif());
        QVERIFY(!engine.NouvelleSaisie());

        // A failing operator key leaves the pending operator alone.
        press(engine, "+");
        QCOMPARE(engine.Operateur(), '/');
    }

    void operatorOnEmptyDisplayOnlySetsIt()
    {
        // On an empty display an operator only sets Operateur, and the accumulator stays inactive.
        CalculatorEngine engine;
        press(engine, "+");
        QCOMPARE(engine.Operateur(), '+');
        QVERIFY(!engine.AccumulateurActif());
        QCOMPARE(engine.display(), QString());
    }

    void commaAfterResultVanishesWithIt()
    {
        CalculatorEngine engine;
        // After "=" a comma is appended to the result text, but the next digit starts a new entry
        // and the "5," goes.
        press(engine, "2 + 3 = ,");
        QCOMPARE(engine.display(), QStringLiteral("5,"));
        press(engine, "7");
        QCOMPARE(engine.display(), QStringLiteral("7"));
    }

    void clearKeepsNouvelleSaisie()
    {
        CalculatorEngine engine;
        // Clear resets the operator to '\0', the accumulator to 0 and its active flag, but
        // NouvelleSaisie stays true from the "=".
        press(engine, "4 = C");
        QVERIFY(engine.NouvelleSaisie());
        QCOMPARE(engine.Operateur(), '\0');
        QVERIFY(!engine.AccumulateurActif());
        QVERIFY(engine.Accumulateur() == 0);
    }

    // Each row: the kept operands and the operator of one "=", and what it shows.
    void resultText_data()
    {
        QTest::addColumn<long double>("a");
        QTest::addColumn<char>("op");
        QTest::addColumn<long double>("b");
        QTest::addColumn<QString>("text");
        // Both operands go through kept() so each row computes on the values the engine would
        // hold.
        auto row = [](const char *name, long double a, char op, long double b, const char *text) {
            QTest::newRow(name) << kept(a) << op << kept(b) << QString::fromLatin1(text);
        };
        row("0,1 + 0,2", 0.1L, '+', 0.2L, "0,3");
        row("1,05 + 0", 1.05L, '+', 0, "1,05");
        row("9,9 near the top of a decade", 9.9L, '+', 0, "9,9");
        row("twelve digits of a third", 1, '/', 3, "0,333333333333");
        row("0,1 * 3", 0.1L, '*', 3, "0,3");
        row("1,1 * 1,1", 1.1L, '*', 1.1L, "1,21");
        row("whole number shown whole", 999999999999.0L, '+', 0, "999999999999");
        // Beyond 2^40 the 6-byte real holds even numbers only: every digit
        // of the stored value is shown, none rounded away.
        row("2^40 * 2 shown whole", 1099511627776.0L, '*', 2, "2199023255552");
        row("odd 13 digits kept even", 1234567890123.0L, '+', 0, "1234567890124");
        row("15 digits, every one stored", 123456789012345.0L, '*', 1, "123456789012352");
        row("halves kept", 123456789012.5L, '+', 0, "123456789012,5");
        row("negative", -2.75L, '+', 0, "-2,75");
        // Subtractions that cancel digits: the operands' noise goes too.
        row("1,1 - 1", 1.1L, '-', 1, "0,1");
        row("1 - 0,9", 1, '-', 0.9L, "0,1");
        row("large operands cancel", 123456789.123L, '-', 123456789, "0,123");
        // 1/-3000 is cut to 15 characters: "-0,000333333333".
        row("cut to 15 characters", 1, '/', -3000, "-0,000333333333");
        // With op '\0' the result is a itself, 2^-20, shown in exponent form with a shortened
        // mantissa.
        row("exponent cut", std::ldexp(1.0L, -20), '\0', 0, "9,5367431641E-7");
        row("large", 1e20L, '+', 0, "1E20");
        row("largest 6-byte real", 1.7e38L, '+', 0, "1,7E38");
        row("zero", 0, '+', 0, "0");
    }

    void resultText()
    {
        QFETCH(long double, a);
        QFETCH(char, op);
        QFETCH(long double, b);
        // exact starts as a, so a row whose op is '\0' passes a through unchanged.
        long double exact = a;
        if (op == '+')
            exact = a + b;
        else if (op == '-')
            exact = a - b;
        else if (op == '*')
            exact = a * b;
        else if (op == '/')
            exact = a / b;
        // The long double result is rounded like the engine's, then formatted with the uncertainty
        // derived from the operator, both operands and that rounded result.
        const long double result = kept(exact);
        QTEST(CalculatorEngine::resultText(result, CalculatorEngine::uncertainty(op, a, b, result)),
            "text");
    }

    void shortDecimalsComeBackExactly()
    {
        // Any decimal of up to 11 significant digits, stored and shown again,
        // reads as typed; whole numbers from 2^40 on, where the 6-byte real
        // holds even numbers only, read as the value stored.
        QRandomGenerator random(4);
        int checked = 0;
        while (checked < 20000) {
            // 1 to 11 significant digits, and the exponent of the leading digit from -4 to 14.
            const int digits = random.bounded(1, 12);
            const int exponent = random.bounded(-4, 15);
            // The leading digit is 1 to 9, so the mantissa has exactly `digits` digits.
            long double mantissa = random.bounded(1, 10);
            for (int d = 1; d < digits; ++d)
                mantissa = mantissa * 10 + random.bounded(10);
            // For example, digits 3, mantissa 125 and exponent -2 build "125E-4", whose general
            // form "0,0125" is the typed text.
            const QString typed = NumberFormat::general(NumberFormat::toNumber(
                QString::number(qint64(mantissa)) + "E" + QString::number(exponent - digits + 1)));
            // These are skipped without counting, so exactly 20000 values are checked.
            if (typed.size() > 15 && typed.contains(QLatin1Char(',')))
                continue;
            ++checked;
            const long double value = kept(NumberFormat::toNumber(typed));
            const QString shown = CalculatorEngine::resultText(
                value, CalculatorEngine::uncertainty('+', value, 0, value));
            // Whole numbers at or above 2^SignificandBits are the ones the 6-byte real can only
            // hold as even.
            const bool wholeBeyond = !typed.contains(QLatin1Char(','))
                && value >= std::ldexp(1.0L, Real48::SignificandBits);
            // Such numbers expect the stored value's own text; all others expect the typed text
            // back.
            const QString expected = wholeBeyond ? NumberFormat::general(value) : typed;
            QVERIFY2(shown == expected, qPrintable(typed + " shown as " + shown));
            // For whole numbers beyond the limit, the shown text must read back as exactly the
            // stored value.
            QVERIFY(NumberFormat::toNumber(shown) == value || !wholeBeyond);
        }
    }

    void windowKeyboardAndFocus();
    void windowErrorKeepsState();
};

namespace {

QPushButton *button(QWidget *w, int id)
{
    // Buttons are found by object name "Button<id>".
    return w->findChild<QPushButton *>(QStringLiteral("Button%1").arg(id));
}

// The display is the label named "Label1".
QString display(QWidget *w)
{
    return w->findChild<QLabel *>(QStringLiteral("Label1"))->text();
}

} // namespace

void TestCalculator::windowKeyboardAndFocus()
{
    // Focus starts on button 11, the "=" key, which forwards keyboard keys to the calculator.
    TPocket pocket;
    pocket.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pocket));
    pocket.activateWindow();
    QCOMPARE(pocket.focusWidget(), button(&pocket, 11));

    // A typed "." enters the comma: 12 + 3,5 shows 15,5.
    QTest::keyClicks(button(&pocket, 11), "12+3.5=");
    QCOMPARE(display(&pocket), QStringLiteral("15,5"));
    // Enter presses "=", the focused button: 15,5 + 15,5.
    QTest::keyClick(button(&pocket, 11), Qt::Key_Return);
    QCOMPARE(display(&pocket), QStringLiteral("31"));

    // "x" is 1/x from "=", but "1/x" itself does not pass keys on.
    QTest::keyClicks(button(&pocket, 11), "4x");
    // From "=", "x" is 1/x: 4 becomes 0,25.
    QCOMPARE(display(&pocket), QStringLiteral("0,25"));
    button(&pocket, 16)->setFocus();
    QTest::keyClicks(button(&pocket, 16), "x7");
    // Keys typed on the 1/x button change nothing, so 0,25 stays.
    QCOMPARE(display(&pocket), QStringLiteral("0,25"));

    // A digit key forwards; "C" from the keyboard clears and focuses "=".
    QTest::mouseClick(button(&pocket, 9), Qt::LeftButton);
    // A mouse click moves the focus to the clicked digit button.
    QCOMPARE(pocket.focusWidget(), button(&pocket, 9));
    // Lowercase "c" clears as well, and focus goes back to "=".
    QTest::keyClicks(button(&pocket, 9), "1c");
    QCOMPARE(display(&pocket), QString());
    QCOMPARE(pocket.focusWidget(), button(&pocket, 11));

    // Escape closes from a button that does not forward keys; reopening
    // clears whatever was on the display.
    QTest::keyClicks(button(&pocket, 11), "8");
    button(&pocket, 17)->setFocus();
    QTest::keyClick(button(&pocket, 17), Qt::Key_Escape);
    // Escape from button 17 hides the window.
    QVERIFY(!pocket.isVisible());
    pocket.show();
    QCOMPARE(display(&pocket), QString());
    QCOMPARE(pocket.focusWidget(), button(&pocket, 11));
    QTest::keyClicks(button(&pocket, 11), "7");
    QCOMPARE(display(&pocket), QStringLiteral("7"));
}

void TestCalculator::windowErrorKeepsState()
{
    TPocket pocket;
    pocket.show();
    // Clears the boxes recorded so far, so only this test's error box is counted.
    MessageBox::clearShown();
    QTest::keyClicks(button(&pocket, 11), "1/0=");
    QCOMPARE(MessageBox::shown().size(), 1);
    // The box text ends with a period, unlike the engine message in the sequences rows.
    QCOMPARE(MessageBox::shown().front().text, QStringLiteral("Division flottante par zéro."));
    QCOMPARE(MessageBox::shown().front().kind, MessageBox::Error);
    QCOMPARE(display(&pocket), QStringLiteral("0"));
    QCOMPARE(pocket.engine().Operateur(), '/');
    // The pending '/' survived the failure, so typing 2 and "=" gives 1/2 = 0,5.
    QTest::keyClicks(button(&pocket, 11), "2=");
    QCOMPARE(display(&pocket), QStringLiteral("0,5"));
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestCalculator)
#include "tst_calculator.moc"
