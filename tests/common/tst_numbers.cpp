/*
 * Checks the numeric helpers. Real48::round brings an extended-precision value to the spacing and
 * range of a 48-bit real and throws CorvaneError on overflow. NumberFormat converts between long
 * double and text that uses a comma as the decimal separator. general() writes 15 significant
 * digits by default, in fixed notation from 0,0001 up to just below 10^15 and with an E exponent
 * outside that range. toNumber() reads such text back and throws on malformed input, tryToNumber()
 * reports the same failure through a result that tests false, and the last test checks that
 * written text reads back to the same text.
 */
#include "common/CorvaneError.h"
#include "common/NumberFormat.h"
#include "common/Real48.h"

#include <QTest>

#include <cmath>

// Lets QTest data columns hold long double values.
Q_DECLARE_METATYPE(long double)

class TestNumbers : public QObject
{
    Q_OBJECT

private slots:
    void extendedPrecisionIsReal()
    {
        // 1 + 2^-63 only survives in a 64-bit significand.
        volatile long double one = 1;
        // volatile keeps the sum from being folded at compile time, so the runtime's long double
        // arithmetic is what is checked; with only a double significand the sum would round back
        // to one, and the rounding rows below depend on that extra precision.
        QVERIFY(one + std::ldexp(1.0L, -63) != one);
    }

    void real48Rounding_data()
    {
        QTest::addColumn<long double>("value");
        QTest::addColumn<long double>("stored");
        // Every rounding row is built from this step: just above 1, values a 48-bit real holds are
        // 2^-39 apart.
        const long double ulp1 = std::ldexp(1.0L, -39); // spacing just above 1
        QTest::newRow("exact") << 1.5L << 1.5L;
        QTest::newRow("below half") << 1 + ulp1 * 0.49L << 1.0L;
        // Exactly half a step rounds away from zero, to 1 + 2^-39, where round-half-to-even would
        // give 1; the negative row mirrors it.
        QTest::newRow("half goes away from zero") << 1 + ulp1 / 2 << 1 + ulp1;
        QTest::newRow("negative half") << -(1 + ulp1 / 2) << -(1 + ulp1);
        // 2 - 2^-41 lies a quarter step below 2, so rounding carries out of the significand into
        // the next exponent and gives exactly 2.
        QTest::newRow("half below 2 carries") << 2 - ulp1 / 4 << 2.0L;
        QTest::newRow("largest") << std::ldexp(2 - 2 * ulp1, 126) << std::ldexp(2 - 2 * ulp1, 126);
        QTest::newRow("smallest") << std::ldexp(1.0L, -128) << std::ldexp(1.0L, -128);
        // Values below 2^-128 that do not round up to it become zero rather than raising an error:
        // 1.99 x 2^-129 is too far below, while (2 - 2^-40) x 2^-129 is within half a step and
        // rounds up to 2^-128.
        QTest::newRow("below smallest") << std::ldexp(1.99L, -129) << 0.0L;
        QTest::newRow("rounds up to smallest")
            << std::ldexp(2 - ulp1 / 2, -129) << std::ldexp(1.0L, -128);
        QTest::newRow("tiny negative") << -std::ldexp(1.0L, -200) << 0.0L;
        QTest::newRow("zero") << 0.0L << 0.0L;
    }

    void real48Rounding()
    {
        QFETCH(long double, value);
        QFETCH(long double, stored);
        const long double r = Real48::round(value);
        // On failure the message shows r with 20 significant digits, so a difference in its low
        // bits is visible.
        QVERIFY2(r == stored, qPrintable(NumberFormat::general(r, 20)));
    }

    void real48Overflow_data()
    {
        QTest::addColumn<long double>("value");
        const long double ulp1 = std::ldexp(1.0L, -39);
        QTest::newRow("2^127") << std::ldexp(1.0L, 127);
        QTest::newRow("-2^127") << -std::ldexp(1.0L, 127);
        // (2 - 2^-40) x 2^126 is half a step below 2^127; rounding away from zero carries it past
        // the top exponent, so it overflows like 2^127 itself.
        QTest::newRow("rounds up to 2^127") << std::ldexp(2 - ulp1 / 2, 126);
        QTest::newRow("1E39") << 1e39L;
        QTest::newRow("infinity") << HUGE_VALL;
    }

    void real48Overflow()
    {
        QFETCH(long double, value);
        try {
            // round is called only for its exception: reaching QFAIL means nothing was thrown, and
            // an exception of another type is not caught here.
            Real48::round(value);
            QFAIL("no overflow");
        } catch (const CorvaneError &e) {
            QCOMPARE(e.message(), QStringLiteral("Débordement flottant"));
        }
    }

    void general_data()
    {
        QTest::addColumn<long double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0L << "0";
        // Negative zero is written without its sign.
        QTest::newRow("negative zero") << -0.0L << "0";
        QTest::newRow("whole") << 15.0L << "15";
        QTest::newRow("trailing zero dropped") << 15.1L << "15,1";
        QTest::newRow("negative") << -4.0L << "-4";
        QTest::newRow("negative decimals") << -0.5L << "-0,5";
        // 1/3 and 2/3 show the 15-digit limit: the digits past the fifteenth are dropped, and for
        // 2/3 the last kept 6 rounds up to 7.
        QTest::newRow("15 digits") << 1.0L / 3 << "0,333333333333333";
        QTest::newRow("rounded at 15") << 2.0L / 3 << "0,666666666666667";
        QTest::newRow("0,0001 fixed") << 0.0001L << "0,0001";
        // Below 0,0001 the exponent form is used, with no zero padding and no plus sign: 1E-5, and
        // 1,2345E-5 when the mantissa has decimals.
        QTest::newRow("below 0,0001") << 0.00001L << "1E-5";
        QTest::newRow("small mantissa") << 0.000012345L << "1,2345E-5";
        // Rounding to 15 digits comes before the notation is chosen: 0,0000999... rounds to 0,0001
        // and is then written in fixed notation.
        QTest::newRow("rounds up to 0,0001") << 0.00009999999999999999L << "0,0001";
        QTest::newRow("largest fixed") << 999999999999999.0L << "999999999999999";
        QTest::newRow("10^15") << 1e15L << "1E15";
        // Likewise 999999999999999,9 rounds to 10^15 first and so takes the exponent form.
        QTest::newRow("rounds up to 10^15") << 999999999999999.9L << "1E15";
        QTest::newRow("-10^15") << -1e15L << "-1E15";
        QTest::newRow("1,7E38") << 1.7e38L << "1,7E38";
        // The exponent form also keeps 15 significant digits, as 2^127 and 2^-128 show.
        QTest::newRow("2^127") << std::ldexp(1.0L, 127) << "1,70141183460469E38";
        QTest::newRow("2^-128") << std::ldexp(1.0L, -128) << "2,93873587705572E-39";
        // 655960 x 0,00001 carries a binary rounding error that the 15-digit rounding hides,
        // giving exactly 6,5596.
        QTest::newRow("rate") << 655960 * 0.00001L << "6,5596";
    }

    void general()
    {
        QFETCH(long double, value);
        QFETCH(QString, text);
        QCOMPARE(NumberFormat::general(value), text);
    }

    void generalWithFewerDigits()
    {
        // The second argument lowers the digit count: 2/3 at 4 digits is 0,6667. The switch to the
        // exponent form still happens only at 10^15: 999999999999 at 11 digits rounds to 10^12 and
        // 123456 at 2 digits to 120000, both written out in full with zeros.
        QCOMPARE(NumberFormat::general(2.0L / 3, 4), QStringLiteral("0,6667"));
        QCOMPARE(NumberFormat::general(999999999999.0L, 11), QStringLiteral("1000000000000"));
        QCOMPARE(NumberFormat::general(123456.0L, 2), QStringLiteral("120000"));
    }

    void toNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<long double>("value");
        QTest::newRow("digits") << "42" << 42.0L;
        QTest::newRow("decimals") << "1,05" << 1.05L;
        // A comma alone or with digits on one side only is accepted; the missing side counts as
        // zero.
        QTest::newRow("lone comma") << "," << 0.0L;
        QTest::newRow("trailing comma") << "1," << 1.0L;
        QTest::newRow("leading comma") << ",5" << 0.5L;
        // Leading and trailing spaces are ignored, while a leading tab is refused (see the
        // notANumber rows).
        QTest::newRow("spaces") << "  -2,5  " << -2.5L;
        QTest::newRow("plus") << "+7" << 7.0L;
        QTest::newRow("exponent") << "1,7E38" << 1.7e38L;
        QTest::newRow("small exponent") << "1e-5" << 1e-5L;
        QTest::newRow("signed exponent") << "25E+1" << 250.0L;
        QTest::newRow("leading zeros") << "000,250" << 0.25L;
        // An exponent beyond the long double range gives infinity, and one below it gives zero,
        // with no error from toNumber.
        QTest::newRow("beyond extended") << "1E99999" << HUGE_VALL;
        QTest::newRow("below extended") << "1E-99999" << 0.0L;
        QTest::newRow("typed noise") << "0,300000000000291" << 0.300000000000291L;
    }

    void toNumber()
    {
        QFETCH(QString, text);
        QFETCH(long double, value);
        QCOMPARE(NumberFormat::toNumber(text), value);
    }

    void notANumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "   ";
        QTest::newRow("sign only") << "-";
        QTest::newRow("two commas") << "5,,";
        QTest::newRow("three groups") << "1,2,3";
        // Only the comma is a decimal separator; a point makes the text invalid.
        QTest::newRow("point") << "1.5";
        QTest::newRow("letters") << "12a";
        QTest::newRow("exponent without digits") << "1E";
        QTest::newRow("inner space") << "1 2";
        QTest::newRow("two signs") << "+-1";
        QTest::newRow("tab") << "\t1";
    }

    void notANumber()
    {
        QFETCH(QString, text);
        // tryToNumber and toNumber must agree: both refuse each row, and the second throws a
        // message that quotes the text.
        QVERIFY(!NumberFormat::tryToNumber(text));
        try {
            NumberFormat::toNumber(text);
            QFAIL("accepted");
        } catch (const CorvaneError &e) {
            QCOMPARE(e.message(),
                QStringLiteral("'%1' n'est pas une valeur flottante correcte").arg(text));
        }
    }

    void generalReadsBack()
    {
        // What the display shows is what the next step reads.
        for (long double v : { 1.0L / 3, -2.5e-7L, 1.7e38L, 123456789012.5L }) {
            // Each value, one of them negative with an exponent and one needing 15 digits, is
            // written, read back and written again; both texts must match.
            const QString text = NumberFormat::general(v);
            QCOMPARE(NumberFormat::general(NumberFormat::toNumber(text)), text);
        }
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
