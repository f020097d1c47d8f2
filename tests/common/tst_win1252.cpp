/*
 * Checks the Win1252 helpers, which convert between bytes of the Windows-1252 code page and
 * Unicode text and also work on such bytes directly: trimming, upper-casing and comparing. The
 * round trip over all 256 byte values requires every byte, including those the code page leaves
 * unassigned, to map to one character and back to the same byte. The remaining tests fix single
 * characters, the '?' used for characters outside the code page, and the byte rules of trim, upper
 * and compare.
 */
#include "common/Win1252.h"

#include <QTest>

class TestWin1252 : public QObject
{
    Q_OBJECT

private slots:
    void everyByteRoundTrips()
    {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        const QString text = Win1252::toUnicode(all);
        // 256 characters for 256 bytes: each byte gives exactly one UTF-16 unit.
        QCOMPARE(text.size(), 256);
        QCOMPARE(Win1252::fromUnicode(text), all);
    }

    void knownCharacters_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The euro, œ and the right single quote rows use bytes in 0x80 to 0x9F, the range where
        // Windows-1252 differs from Latin-1.
        QTest::newRow("euro") << QByteArray("\x80") << QStringLiteral("€");
        QTest::newRow("e acute") << QByteArray("\xE9") << QStringLiteral("é");
        QTest::newRow("oe") << QByteArray("\x9C") << QStringLiteral("œ");
        QTest::newRow("quote") << QByteArray("\x92") << QStringLiteral("’");
        QTest::newRow("ascii") << QByteArray("Nom du client") << QStringLiteral("Nom du client");
    }

    void knownCharacters()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(Win1252::toUnicode(bytes), text);
        QCOMPARE(Win1252::fromUnicode(text), bytes);
    }

    void unmappableBecomesQuestionMark()
    {
        // A character with no Windows-1252 byte becomes one '?', so the length is kept.
        QCOMPARE(Win1252::fromUnicode(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
    }

    void trimmedRemovesControlsAndSpaces()
    {
        // Tab, 0x01, space, CR and LF are cut from both ends, while the no-break space 0xA0 is
        // kept; a string of spaces only gives an empty array.
        QCOMPARE(Win1252::trimmed(QByteArray("\t\x01 abc \r\n")), QByteArray("abc"));
        QCOMPARE(Win1252::trimmed(QByteArray("\xA0x\xA0")), QByteArray("\xA0x\xA0"));
        QCOMPARE(Win1252::trimmed(QByteArray("   ")), QByteArray());
    }

    void upperChangesOnlyAsciiLetters()
    {
        // Only a to z change; the accented bytes and '{', which follows 'z', stay as they are.
        QCOMPARE(Win1252::upper(QByteArray("abz\xE9\xE0{")), QByteArray("ABZ\xE9\xE0{"));
    }

    void compareUsesUnsignedBytes_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<int>("sign");
        // Bytes compare as unsigned values, so 0xE9 sorts after 'z'; uppercase sorts before
        // lowercase, a prefix before the longer array, and an empty array before any byte.
        QTest::newRow("accent after z") << QByteArray("\xE9") << QByteArray("z") << 1;
        QTest::newRow("upper before lower") << QByteArray("Z") << QByteArray("a") << -1;
        QTest::newRow("prefix first") << QByteArray("ab") << QByteArray("abc") << -1;
        QTest::newRow("equal") << QByteArray("abc") << QByteArray("abc") << 0;
        QTest::newRow("empty") << QByteArray() << QByteArray("\x01") << -1;
    }

    void compareUsesUnsignedBytes()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(int, sign);
        // compare must give exactly -1, 0 or 1, and the opposite sign with its arguments swapped.
        QCOMPARE(Win1252::compare(a, b), sign);
        QCOMPARE(Win1252::compare(b, a), -sign);
    }
};

QTEST_GUILESS_MAIN(TestWin1252)
#include "tst_win1252.moc"
