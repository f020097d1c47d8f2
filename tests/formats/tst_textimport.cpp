/*
 * Tests that TextImport reads delimited text into a RecordStore. load reads the whole device once
 * and works out whether the bytes are UTF-8, UTF-16 or single bytes kept as they are. appendTo
 * then splits the lines into values, writes them to rows from a given row onward, and returns how
 * many records it added. The helper Import runs both steps on a buffer, and rows() renders records
 * as "a|b|c" so whole records compare in one QCOMPARE. Further tests cover line ends, Ctrl-Z,
 * value and line length limits, character conversion with its count of replaced characters,
 * importing over rows already held, memory kept, the single pass over the device, and read errors.
 */
#include "cardfile/RecordStore.h"
#include "formats/RecordFile.h"
#include "formats/TextImport.h"
#include "formats/Utf8Text.h"

#include "TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Fields 1..fields of rows first..first + count - 1, each row as "a|b|c".
QList<QByteArray> rows(const RecordStore &store, int first, int count, int fields)
{
    // Empty cells show as nothing between the bars. With three fields, "||" is a record whose
    // values are all empty.
    QList<QByteArray> out;
    for (int r = first; r < first + count; ++r) {
        QByteArray line;
        for (int c = 1; c <= fields; ++c)
            line += (c > 1 ? "|" : "") + store.cell(c, r);
        out << line;
    }
    return out;
}

// Hands out its data in small pieces and fails from byte failAt on; tells
// whether it was ever sought.
class ShortDevice : public QBuffer
{
public:
    // m_failAt counts bytes handed out, so a value above the data size means reads never fail.
    explicit ShortDevice(qint64 failAt) : m_failAt(failAt) { }
    bool sought() const { return m_sought; }

    bool seek(qint64 pos) override
    {
        // Records any seek at all, so a test can prove load never went back over the data.
        m_sought = true;
        return QBuffer::seek(pos);
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_given >= m_failAt) {
            setErrorString(QStringLiteral("support retiré"));
            return -1;
        }
        // Capping each read at 4096 bytes forces load to loop over many short reads.
        const qint64 got = QBuffer::readData(data, std::min<qint64>(maxSize, 4096));
        // A failed read returns -1, and the max keeps that from lowering the count.
        m_given += std::max<qint64>(0, got);
        return got;
    }

private:
    qint64 m_failAt;
    qint64 m_given = 0;
    bool m_sought = false;
};

struct Import
{
    RecordStore store;
    TextImport import;
    int added = 0;

    // When load fails, appendTo is not called, so added stays 0 and the store stays empty.
    Import(const QByteArray &data, char separator, int fields, int firstRow = 1) : import(separator)
    {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        // appendTo puts the records from firstRow onward and reads at most fields values per line.
        if (import.load(&buffer))
            added = import.appendTo(store, firstRow, fields);
    }
};

} // namespace

class TestTextImport : public QObject
{
    Q_OBJECT

private slots:
    // How one line splits into values.
    void values_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("record");
        // An empty line still yields one record, here with three empty fields.
        QTest::newRow("empty line") << QByteArray() << QByteArray("||");
        QTest::newRow("first of two") << QByteArray("a;b;") << QByteArray("a|b|");
        QTest::newRow("separator ends the line") << QByteArray("b;") << QByteArray("b||");
        // Spaces, tabs and control bytes at either end of a value are trimmed. With no separator,
        // the whole line is the first value.
        QTest::newRow("no separator, trimmed") << QByteArray(" \t x y \x01") << QByteArray("x y||");
        QTest::newRow("spaces around the separator")
            << QByteArray("Dupont ; Jean") << QByteArray("Dupont|Jean|");
        // Quotes get no special meaning, so a separator between them still splits the value.
        QTest::newRow("quotes are characters") << QByteArray("\"a;b\"") << QByteArray("\"a|b\"|");
        // Before the first separator, all 3000 bytes are kept. After it, only 1024 characters
        // count, so "xyz" is dropped.
        QTest::newRow("1024 characters kept after the separator")
            << QByteArray(3000, 'v') + ';' + QByteArray(1024, 'w') + "xyz"
            << QByteArray(3000, 'v') + '|' + QByteArray(1024, 'w') + '|';
    }

    void values()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, record);
        // A CR LF is added to each line, so every row must give exactly one record.
        Import in(line + "\r\n", ';', 3);
        QCOMPARE(in.added, 1);
        QCOMPARE(rows(in.store, 1, 1, 3), QList<QByteArray>({ record }));
    }

    void lines_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QList<QByteArray>>("records");
        const char semi = ';';
        using L = QList<QByteArray>;
        QTest::newRow("empty file") << QByteArray() << semi << L {};
        QTest::newRow("one empty line") << QByteArray("\r\n") << semi << L { "||" };
        QTest::newRow("Dupont ; Jean")
            << QByteArray("Dupont ; Jean") << semi << L { "Dupont|Jean|" };
        QTest::newRow("CR LF") << QByteArray("a;b\r\nc;d\r\n") << semi << L { "a|b|", "c|d|" };
        // A lone CR ends a line just as CR LF does.
        QTest::newRow("CR alone") << QByteArray("a\rb\r") << semi << L { "a||", "b||" };
        QTest::newRow("LF alone, as Linux and macOS write")
            << QByteArray("a;b\nc;d\ne;f") << semi << L { "a|b|", "c|d|", "e|f|" };
        // The first CR ends "a" on its own, and the following CR LF ends an empty line. That makes
        // three records.
        QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << semi << L { "a||", "||", "b||" };
        QTest::newRow("LF CR is two ends")
            << QByteArray("a\n\rb\n") << semi << L { "a||", "||", "b||" };
        QTest::newRow("blank lines are records")
            << QByteArray("a\r\n\r\n \r\nb\r\n") << semi << L { "a||", "||", "||", "b||" };
        // Ctrl-Z (0x1A) ends the data wherever it falls. Records before it stay, and nothing after
        // it is read.
        QTest::newRow("Ctrl-Z ends the data") << QByteArray("a;b\r\n\x1A"
                                                            "c;d\r\n")
                                              << semi << L { "a|b|" };
        // The part of the line before Ctrl-Z still forms a record.
        QTest::newRow("Ctrl-Z inside a line") << QByteArray("a;b\x1A"
                                                            "c\r\nd")
                                              << semi << L { "a|b|" };
        QTest::newRow("Ctrl-Z first") << QByteArray("\x1A"
                                                    "a;b")
                                      << semi << L {};
        QTest::newRow("Ctrl-Z after a CR LF's CR")
            << QByteArray("a\r\x1A\nb") << semi << L { "a||" };
        // The value begun by the separator ends at Ctrl-Z and is empty.
        QTest::newRow("Ctrl-Z after a separator") << QByteArray("a;\x1A;b") << semi << L { "a||" };
        QTest::newRow("Ctrl-Z past the first 64 bytes") << QByteArray(70, 'x')
                + ";y\x1A;z\r\n" << semi << L { QByteArray(70, 'x') + "|y|" };
        QTest::newRow("more values than fields")
            << QByteArray("1;2;3;4;5") << semi << L { "1|2|3" };
        QTest::newRow("fewer values") << QByteArray("1") << semi << L { "1||" };
        QTest::newRow("a;b;") << QByteArray("a;b;") << semi << L { "a|b|" };
        QTest::newRow("empty values between") << QByteArray(";;c") << semi << L { "||c" };
        QTest::newRow("control codes trimmed")
            << QByteArray("\x01 a \x02;\tb\x7F") << semi << L { "a|b\x7F|" };
        QTest::newRow("tab separated") << QByteArray("a \t b;c\t") << '\t' << L { "a|b;c|" };
        QTest::newRow("no quoting") << QByteArray("\"x;y\";z") << semi << L { "\"x|y\"|z" };
        // The CR is byte 65535 and the LF is byte 65536, so they land in two 64 KiB pieces and
        // must still make a single line end.
        QTest::newRow("CR and LF in two pieces of the file") << QByteArray(65535, 'a')
                + "\r\nb" << semi << L { QByteArray(65535, 'a') + "||", "b||" };
        QTest::newRow("LF at every place of a 16-byte block")
            << QByteArray("a\nbb\nccc\ndddd\neeeee\nffffff\n") << semi
            << L { "a||", "bb||", "ccc||", "dddd||", "eeeee||", "ffffff||" };
        // Without valid UTF-8 the bytes are stored unchanged.
        QTest::newRow("Windows-1252 bytes as they are")
            << QByteArray("caf\xE9;\x80;na\xEFve") << semi << L { "caf\xE9|\x80|na\xEFve" };
    }

    void lines()
    {
        QFETCH(QByteArray, data);
        QFETCH(char, separator);
        QFETCH(QList<QByteArray>, records);
        Import in(data, separator, 3);
        QCOMPARE(in.added, records.size());
        QCOMPARE(rows(in.store, 1, in.added, 3), records);
        // No row here reaches the store's last row or holds a character without an equivalent.
        QVERIFY(!in.import.storeFull());
        QCOMPARE(in.import.replaced(), 0);
        // Nothing past the records read.
        QVERIFY(in.store.usedRowLimit() <= records.size() + 1);
    }

    void longLines()
    {
        const QByteArray first(5000, 'a');
        // A value before the first separator keeps any length; after it only
        // 1024 characters count, here the 1020 b's, the separator and "xyz".
        const QByteArray line = first + ';' + QByteArray(1020, 'b') + ";xyz;dropped\r\nnext";
        Import in(line, ';', 4);
        QCOMPARE(in.added, 2);
        QCOMPARE(in.store.cell(1, 1), first);
        QCOMPARE(in.store.cell(2, 1), QByteArray(1020, 'b'));
        QCOMPARE(in.store.cell(3, 1), QByteArray("xyz"));
        QCOMPARE(in.store.cell(4, 1), QByteArray());
        QCOMPARE(in.store.cell(1, 2), QByteArray("next"));
    }

    // Values of every length from 0 to 40, so separators fall at every place
    // of the blocks of bytes looked at together, and lines end anywhere;
    // spaces to trim before or after them, and lines holding more values
    // than the fields read.
    void valuesOfEveryLength_data()
    {
        QTest::addColumn<char>("separator");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        QTest::addColumn<int>("fields");
        QTest::newRow("semicolons, spaces before") << ';' << true << false << 41;
        QTest::newRow("semicolons, spaces after") << ';' << false << true << 41;
        QTest::newRow("tabs, spaces around") << '\t' << true << true << 41;
        QTest::newRow("tabs, 35 fields of 41") << '\t' << false << false << 35;
        QTest::newRow("semicolons, 3 fields of 41") << ';' << true << true << 3;
        QTest::newRow("semicolons, 2 fields of 41") << ';' << false << false << 2;
        QTest::newRow("tabs, 1 field of 41") << '\t' << false << false << 1;
    }

    void valuesOfEveryLength()
    {
        QFETCH(char, separator);
        QFETCH(bool, before);
        QFETCH(bool, after);
        QFETCH(int, fields);
        const int values = 41;
        QByteArray data;
        QList<QList<QByteArray>> expected;
        // Seventeen lines, each of 41 values, shift every length by one per line.
        for (int shift = 0; shift < 17; ++shift) {
            QList<QByteArray> record;
            QByteArray line;
            for (int c = 1; c <= values; ++c) {
                // Example: c = 1 gives 7 + shift, and c = 6 gives (42 + shift) % 41, which is 1 +
                // shift. Over the 17 shifts, each field's separator falls at many offsets.
                const int length = (c * 7 + shift) % 41;
                QByteArray value(length, char('a' + c % 26));
                // Only values longer than 3 get a leading space, and only those longer than 5 get
                // two trailing spaces, so some letters remain after trimming.
                if (before && length > 3)
                    value[0] = ' ';
                if (after && length > 5)
                    value[length - 2] = value[length - 1] = ' ';
                line += value + (c < values ? QByteArray(1, separator) : QByteArray());
                // Values beyond the fields read are expected empty, because the store must not
                // hold them.
                record += c <= fields ? value.trimmed() : QByteArray();
            }
            // Odd lines end in LF and even ones in CR LF, so both endings fall at many places.
            data += line + (shift % 2 ? "\n" : "\r\n");
            expected += record;
        }
        Import in(data, separator, fields);
        QCOMPARE(in.added, int(expected.size()));
        for (int r = 1; r <= in.added; ++r) {
            // No cell is used past the fields read.
            QVERIFY(in.store.usedColLimit(r) <= fields + 1);
            for (int c = 1; c <= values; ++c)
                QCOMPARE(in.store.cell(c, r), expected[r - 1][c - 1]);
        }
    }

    // Bytes in memory are shared with the store, not copied: the caller's
    // bytes stay as they were through a conversion, and the records through
    // a change of the caller's bytes.
    void bytesInMemoryStayTheCallers()
    {
        QByteArray data("caf\xC3\xA9;th\xC3\xA9\r\nb;c\r\n");
        // Building from constData and size makes a separate copy, so the later comparison does not
        // compare data with itself.
        const QByteArray original(data.constData(), data.size());
        RecordStore store;
        {
            QBuffer buffer(&data);
            QVERIFY(buffer.open(QIODevice::ReadOnly));
            TextImport import(';');
            QVERIFY(import.load(&buffer));
            QCOMPARE(import.appendTo(store, 1, 2), 2);
        }
        QCOMPARE(data, original);
        // Overwriting and then releasing the caller's bytes shows the store no longer depends on
        // them.
        data.fill('x');
        data = QByteArray();
        QCOMPARE(store.cell(1, 1), QByteArray("caf\xE9"));
        QCOMPARE(store.cell(2, 1), QByteArray("th\xE9"));
        QCOMPARE(store.cell(2, 2), QByteArray("c"));

        // Bytes Qt does not own are copied: they may go before the store.
        QByteArray raw("d;e\r\n");
        RecordStore other;
        {
            QBuffer buffer;
            buffer.setData(QByteArray::fromRawData(raw.constData(), raw.size()));
            QVERIFY(buffer.open(QIODevice::ReadOnly));
            TextImport import(';');
            QVERIFY(import.load(&buffer));
            QCOMPARE(import.appendTo(other, 1, 2), 1);
        }
        raw.fill('x');
        QCOMPARE(other.cell(2, 1), QByteArray("e"));
    }

    void appendsAfterTheRecordsOnBlankRows()
    {
        RecordStore store;
        // Row 11 is a free row that still holds what was typed on it.
        store.setCell(0, 11, "11");
        store.setCell(2, 11, "old");
        store.setCell(9, 11, "hidden");
        TextImport import(';');
        QBuffer buffer;
        buffer.setData("a\r\nb;c\r\n\r\nd\r\ne\r\n");
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QVERIFY(import.load(&buffer));
        // Five lines go to rows 11..15. The blank third line becomes an empty record in row 13.
        QCOMPARE(import.appendTo(store, 11, 3), 5);
        QCOMPARE(
            rows(store, 10, 6, 3), QList<QByteArray>({ "||", "a||", "b|c|", "||", "d||", "e||" }));
        // The new record replaces row 11 whole: the number in column 0 and the value in column 9
        // beyond the three fields are both cleared.
        QCOMPARE(store.cell(0, 11), QByteArray());
        QCOMPARE(store.cell(9, 11), QByteArray());
    }

    void stopsAtTheLastRow_data()
    {
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("added");
        QTest::addColumn<bool>("full");
        QTest::newRow("fills the store exactly") << 16381 << 3 << 3 << false;
        // A fourth line finds no row left, so only three are added and storeFull reports the line
        // that did not fit.
        QTest::newRow("one line too many") << 16381 << 4 << 3 << true;
        QTest::newRow("store already full") << 16384 << 1 << 0 << true;
        // With no line to add, a full store is not reported as full.
        QTest::newRow("full store, empty file") << 16384 << 0 << 0 << false;
    }

    void stopsAtTheLastRow()
    {
        QFETCH(int, firstRow);
        QFETCH(int, lines);
        QFETCH(int, added);
        QFETCH(bool, full);
        QByteArray data;
        for (int i = 0; i < lines; ++i)
            data += "v" + QByteArray::number(i) + "\r\n";
        Import in(data, ';', 2, firstRow);
        QCOMPARE(in.added, added);
        QCOMPARE(in.import.storeFull(), full);
        if (added > 0)
            QCOMPARE(
                in.store.cell(1, RecordStore::MaxRecords), "v" + QByteArray::number(added - 1));
        // Nothing is written past the store's last row.
        QVERIFY(in.store.usedRowLimit() <= RecordStore::RowCount);
    }

    void utf8_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QList<QByteArray>>("records");
        QTest::addColumn<int>("replaced");
        using L = QList<QByteArray>;
        // Each "?" stands for a character without a single-byte equivalent. Here that is Ω and the
        // four-byte character, so replaced is 2, while é and € get their single-byte forms.
        QTest::newRow("é, € and a character Windows-1252 lacks") << QByteArray(
            "caf\xC3\xA9;\xE2\x82\xAC"
            "5;\xCE\xA9 ?\r\n\xF0\x9F\x98\x80") << true
                                                                 << L { "caf\xE9|\x80"
                                                                        "5|? ?",
                                                                        "?||" }
                                                                 << 2;
        QTest::newRow("byte-order mark, ASCII")
            << QByteArray("\xEF\xBB\xBFnom;ville") << true << L { "nom|ville|" } << 0;
        // The Ω sits in a fourth value, beyond the three fields read, so it is neither stored nor
        // counted.
        QTest::newRow("values past the fields are not counted")
            << QByteArray("a;b;c;\xCE\xA9") << true << L { "a|b|c" } << 0;
        QTest::newRow("Windows-1252, not valid UTF-8")
            << QByteArray("caf\xE9;\x80;\xEF\xBB") << false << L { "caf\xE9|\x80|\xEF\xBB" } << 0;
        // One byte that is not valid UTF-8 makes the whole file be read as single bytes. The
        // earlier valid é then stays as two bytes.
        QTest::newRow("one bad byte makes the file Windows-1252")
            << QByteArray("caf\xC3\xA9\r\nna\xEFve") << false << L { "caf\xC3\xA9||", "na\xEFve||" }
            << 0;
        QTest::newRow("overlong form is no UTF-8")
            << QByteArray("\xC0\xAF") << false << L { "\xC0\xAF||" } << 0;
        // Plain ASCII is not reported as UTF-8.
        QTest::newRow("ASCII only") << QByteArray("a;b") << false << L { "a|b|" } << 0;
        // Found by the import fuzzer: the value converted to nothing.
        QTest::newRow("a value that is a byte-order mark alone")
            << QByteArray("\x07\xEF\xBB\xBF;b") << true << L { "|b|" } << 0;
        // Whatever follows the data's end has no say.
        QTest::newRow("UTF-8 up to a Ctrl-Z, other bytes after")
            << QByteArray("abcdefgh\xC3\xA9;b\x1A\xE9") << true << L { "abcdefgh\xE9|b|" } << 0;
        QTest::newRow("Ctrl-Z amid eight ASCII bytes, UTF-8 after") << QByteArray("abc\x1A"
                                                                                  "defg\xC3\xA9")
                                                                    << false << L { "abc||" } << 0;
        QTest::newRow("Windows-1252 up to a Ctrl-Z, UTF-8 after")
            << QByteArray("caf\xE9\x1A\xC3\xA9") << false << L { "caf\xE9||" } << 0;
        // The first non-ASCII bytes come after about 200000 bytes, yet the whole file is still
        // read as UTF-8.
        QTest::newRow("UTF-8 after many lines")
            << QByteArray(100000, 'x') + "\r\n" + QByteArray(100000, ';') + "\r\n\xC3\xA9" << true
            << L { QByteArray(100000, 'x') + "||", "||", "\xE9||" } << 0;
        // More than a line's worth of bytes looked at: each LF ends a line.
        QTest::newRow("UTF-8 after many LF lines")
            << QByteArray(1000, 'x').append('\n').repeated(1100) + "\xC3\xA9" << true
            << L(1100, QByteArray(1000, 'x') + "||") + L { "\xE9||" } << 0;
    }

    // UTF-16 is converted as UTF-8 is; none of its NUL bytes reach a value.
    void utf16_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<QByteArray>>("records");
        QTest::addColumn<int>("replaced");
        using L = QList<QByteArray>;
        const int le = int(TextImport::Utf16::LittleEndian);
        const int be = int(TextImport::Utf16::BigEndian);
        // "café;€5" CR LF "Ω" LF "b", then U+1F600 (a surrogate pair).
        const QString text = QStringLiteral("café;€5\r\nΩ\nb;") + QString::fromUcs4(U"\U0001F600");
        // Builds the byte-order mark followed by each UTF-16 code unit in the chosen byte order.
        // The pair for U+1F600 is two QChars.
        auto utf16 = [&](bool big) {
            QByteArray out = big ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
            for (const QChar c : text) {
                const char hi = char(c.unicode() >> 8);
                const char lo = char(c.unicode() & 0xFF);
                out.append(big ? hi : lo).append(big ? lo : hi);
            }
            return out;
        };
        const L records { "caf\xE9|\x80"
                          "5|",
            "?||", "b|?|" };
        // € becomes its single byte. Ω and the surrogate pair become one "?" each, giving replaced
        // = 2.
        QTest::newRow("little-endian") << utf16(false) << le << records << 2;
        QTest::newRow("big-endian") << utf16(true) << be << records << 2;
        // The 15 bytes are a little-endian mark, 'a', a NUL character, 'b', a lone high surrogate,
        // ';', 'c' and a last odd byte 'd'. The NUL, the lone half and the odd byte each become
        // "?", so replaced is 3.
        QTest::newRow("NUL, half a pair, an odd last byte") << QByteArray(
            "\xFF\xFE"
            "a\0\0\0b\0\x3D\xD8;\0c\0d",
            15) << le << L { "a?b?|c?|" } << 3;
        // A byte-order mark alone still sets the kind and yields no record.
        QTest::newRow("byte-order mark alone") << QByteArray("\xFE\xFF") << be << L {} << 0;
        QTest::newRow("Ctrl-Z ends the data") << QByteArray("\xFF\xFE"
                                                            "a\0\x1A\0b\0",
            8) << le << L { "a||" } << 0;
    }

    void utf16()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, kind);
        QFETCH(QList<QByteArray>, records);
        QFETCH(int, replaced);
        Import in(data, ';', 3);
        // UTF-16 input is reported by utf16(), and isUtf8 stays false for it.
        QCOMPARE(int(in.import.utf16()), kind);
        QVERIFY(!in.import.isUtf8());
        QCOMPARE(rows(in.store, 1, in.added, 3), records);
        QCOMPARE(in.import.replaced(), replaced);
        for (int r = 1; r <= in.added; ++r) {
            for (int c = 1; c <= 3; ++c)
                QVERIFY(!in.store.cellView(c, r).contains('\0'));
        }
    }

    void utf8()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, utf8);
        QFETCH(QList<QByteArray>, records);
        QFETCH(int, replaced);
        Import in(data, ';', 3);
        QCOMPARE(in.import.isUtf8(), utf8);
        QCOMPARE(rows(in.store, 1, in.added, 3), records);
        QCOMPARE(in.import.replaced(), replaced);
    }

    // Found by the import fuzzer: a UTF-8 value converted to nothing (a
    // byte-order mark alone) held an empty cell that pointed somewhere.
    void valueConvertedToNothingTakesNoCell()
    {
        // The leading 0x07 is trimmed and the byte-order mark converts to nothing. The record is
        // still counted, but usedColLimit of 0 shows it took no cell.
        const Import in(QByteArray("\x07\xEF\xBB\xBF"), ';', 2);
        QVERIFY(in.import.isUtf8());
        QCOMPARE(in.added, 1);
        QCOMPARE(in.store.usedColLimit(1), 0);
    }

    // In UTF-8, the 1024 characters after a line's first separator take
    // more bytes than that: a separator or line end past 1024 bytes may
    // still lie within them.
    void utf8LineLimitCountsCharacters_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QList<QByteArray>>("records");
        // e(n) is n two-byte UTF-8 characters, and w(n) is the same characters as single bytes
        // after conversion.
        const auto e = [](int count) { return QByteArray("\xC3\xA9").repeated(count); };
        const auto w = [](int count) { return QByteArray(count, '\xE9'); };
        using L = QList<QByteArray>;
        // 1100 characters take 2200 bytes. Only the first 1024 characters are kept, not the first
        // 1024 bytes.
        QTest::newRow("last line cut at 1024 characters")
            << "x;" + e(1100) << L { "x|" + w(1024) + "|" };
        // The second separator is at byte 1202 but only 600 characters into the limit, so it still
        // splits off "y".
        QTest::newRow("separator past 1024 bytes, within the characters")
            << "x;" + e(600) + ";y\r\nz" << L { "x|" + w(600) + "|y", "z||" };
        QTest::newRow("line end past 1024 bytes, within the characters")
            << "x;" + e(700) + "\r\nz" << L { "x|" + w(700) + "|", "z||" };
        // A separator after 1030 characters is beyond the limit, so "y" is dropped. The line end
        // still ends the record, and "z" is next.
        QTest::newRow("separator past the characters")
            << "x;" + e(1030) + ";y\r\nz" << L { "x|" + w(1024) + "|", "z||" };
    }

    void utf8LineLimitCountsCharacters()
    {
        QFETCH(QByteArray, data);
        QFETCH(QList<QByteArray>, records);
        Import in(data, ';', 3);
        QVERIFY(in.import.isUtf8());
        QCOMPARE(rows(in.store, 1, in.added, 3), records);
        // "a" plus a two-byte character: the first two characters take 3 bytes.
        QCOMPARE(Utf8Text::bytesOfChars("a\xC3\xA9"
                                        "b",
                     2),
            3);
    }

    // Rows that already hold records take the new ones whole, whether their
    // cells serve again (as many columns or more), come anew from the block
    // of a large import, or, for a small one, are copied to rows of their
    // own; the rows past the new lines keep theirs.
    void importsOverHeldRows_data()
    {
        QTest::addColumn<int>("firstLines");
        QTest::addColumn<int>("firstFields");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("fields");
        QTest::newRow("large over large, same fields") << 3000 << 6 << 3000 << 6;
        QTest::newRow("large over large, more fields") << 3000 << 3 << 2000 << 8;
        QTest::newRow("large over large, fewer fields") << 3000 << 8 << 2500 << 2;
        QTest::newRow("small over large") << 3000 << 2 << 5 << 8;
        QTest::newRow("large over small") << 5 << 8 << 3000 << 3;
        QTest::newRow("small over small, more fields") << 7 << 2 << 5 << 8;
    }

    void importsOverHeldRows()
    {
        QFETCH(int, firstLines);
        QFETCH(int, firstFields);
        QFETCH(int, lines);
        QFETCH(int, fields);
        const auto text = [](int count, int values, char tag) {
            QByteArray data;
            for (int l = 0; l < count; ++l) {
                for (int v = 1; v <= values; ++v) {
                    // Every fifth value empty, every seventh trimmed.
                    if ((l + v + tag) % 5 != 0)
                        data += ((l + v) % 7 == 0 ? " " : "")
                            + (tag + QByteArray::number(l * 10 + v));
                    // Separators are written even after an empty value, so every line keeps its
                    // full number of fields.
                    data += v < values ? ";" : "\r\n";
                }
            }
            return data;
        };
        const QByteArray firstData = text(firstLines, firstFields, 'a');
        const QByteArray data = text(lines, fields, 'b');
        RecordStore store;
        // Both imports start at row 1, so the second lands on rows the first filled.
        for (const auto &[bytes, count] :
            { std::pair(firstData, firstFields), std::pair(data, fields) }) {
            QBuffer buffer;
            buffer.setData(bytes);
            QVERIFY(buffer.open(QIODevice::ReadOnly));
            TextImport import(';');
            QVERIFY(import.load(&buffer));
            import.appendTo(store, 1, count);
        }
        // Imports into empty stores give the expected rows for each file.
        const Import fresh(data, ';', fields);
        const Import old(firstData, ';', firstFields);
        const int widest = std::max(fields, firstFields) + 1;
        // Comparing one column past the wider of the two shows that columns left from the first
        // import were cleared, not only overwritten.
        QCOMPARE(rows(store, 1, lines, widest), rows(fresh.store, 1, lines, widest));
        if (firstLines > lines)
            QCOMPARE(rows(store, lines + 1, firstLines - lines, widest),
                rows(old.store, lines + 1, firstLines - lines, widest));
        for (int r = 1; r <= std::max(lines, firstLines); ++r)
            QVERIFY(store.usedColLimit(r) <= (r <= lines ? fields : firstFields) + 1);
        QCOMPARE(store.cell(1, 1), QByteArray("b1"));
    }

    // The rows point into the file's bytes, which stay only while used: a
    // second import over the same rows lets the first one's go, and the
    // parts of long lines past their 1024 characters are not held.
    void keepsOnlyTheBytesInUse()
    {
        QByteArray data;
        for (int i = 0; i < 400; ++i)
            data += "ligne " + QByteArray::number(i) + ';' + QByteArray(4000, 'x') + "\r\n";
        RecordStore store;
        for (int pass = 0; pass < 3; ++pass) {
            QBuffer buffer(&data);
            QVERIFY(buffer.open(QIODevice::ReadOnly));
            TextImport import(';');
            QVERIFY(import.load(&buffer));
            QCOMPARE(import.appendTo(store, 1, 2), 400);
            QCOMPARE(store.cell(1, 400), QByteArray("ligne 399"));
            // The 4000-byte value is held only up to its first 1024 characters.
            QCOMPARE(store.cellView(2, 1), QByteArray(1024, 'x'));
            // About 400 KiB of values in use out of 1.6 MB read.
            QVERIFY2(store.heapBytes() < 600 * 1024,
                QByteArray::number(quint64(store.heapBytes())).constData());
        }
    }

    void replacedText()
    {
        // One character uses the singular wording, and three the plural.
        QCOMPARE(TextImport::replacedText(1),
            QStringLiteral("1 caractère du fichier importé n'a pas d'équivalent dans les fiches : "
                           "il a été remplacé par « ? »."));
        QVERIFY(TextImport::replacedText(3).startsWith(QStringLiteral("3 caractères")));
    }

    void dataIsReadOnce()
    {
        QByteArray data;
        for (int i = 0; i < 3000; ++i)
            data += "ligne;\xC3\xA9t\xC3\xA9 " + QByteArray::number(i) + "\r\n";
        // One pass over the bytes serves both learning their kind and the
        // records: the device is never taken back.
        ShortDevice device(data.size() + 1);
        device.setData(data);
        QVERIFY(device.open(QIODevice::ReadOnly));
        TextImport import(';');
        QVERIFY(import.load(&device));
        QVERIFY(import.isUtf8());
        RecordStore store;
        QCOMPARE(import.appendTo(store, 1, 2), 3000);
        // Deciding on UTF-8 needed no second pass, so the device was never sought.
        QVERIFY(!device.sought());
        QCOMPARE(store.cell(2, 3000), QByteArray("\xE9t\xE9 2999"));
    }

    void dataThatStopsReadingAddsNothing()
    {
        QByteArray data;
        for (int i = 0; i < 30000; ++i)
            data += "ligne;" + QByteArray::number(i) + "\r\n";
        // About 350 KB of lines, with reads failing after 64 KiB, makes load fail partway.
        ShortDevice device(64 * 1024);
        device.setData(data);
        QVERIFY(device.open(QIODevice::ReadOnly));
        TextImport import(';');
        QVERIFY(!import.load(&device));
        QCOMPARE(import.errorString(),
            QStringLiteral("Impossible de lire les données : support retiré"));
        RecordStore store;
        // After a failed load, nothing is added and the store stays untouched.
        QCOMPARE(import.appendTo(store, 1, 2), 0);
        QCOMPARE(store.usedRowLimit(), 0);
    }

    void filesThatCannotBeRead()
    {
        TestSupport::TempCurrentDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("dossier")));
        TextImport import('\t');
        const QString missing = dir.file(QStringLiteral("absent.txt"));
        // Loading a missing file and loading a folder each give their own message naming the path
        // with native separators.
        QVERIFY(!import.loadFile(missing));
        QCOMPARE(import.errorString(),
            QStringLiteral("Impossible d'ouvrir le fichier %1 : le fichier n'existe pas")
                .arg(QDir::toNativeSeparators(missing)));
        const QString folder = dir.file(QStringLiteral("dossier"));
        QVERIFY(!import.loadFile(folder));
        QCOMPARE(import.errorString(),
            QStringLiteral("Impossible d'ouvrir le fichier %1 : c'est un dossier")
                .arg(QDir::toNativeSeparators(folder)));
        // Above 1 GiB, refused before anything is read (a sparse file takes
        // no room).
        const QString big = dir.file(QStringLiteral("gros.txt"));
        QFile file(big);
        // The file is one byte over 1 GiB.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize((qint64(1) << 30) + 1));
        file.close();
        QVERIFY(!import.loadFile(big));
        QCOMPARE(import.errorString(),
            QStringLiteral("Impossible de lire le fichier %1 : le fichier dépasse 1 Go")
                .arg(QDir::toNativeSeparators(big)));
    }

    // A value before the first separator is cut at the length the record
    // file reads back.
    void longValueIsCut()
    {
        // A first value 10 bytes longer than RecordFile::MaxValueLength is stored cut to that
        // length, and the next value is unaffected.
        const QByteArray value(RecordFile::MaxValueLength + 10, 'v');
        Import in(value + ";b\r\n", ';', 2);
        QCOMPARE(in.added, 1);
        QCOMPARE(in.store.cell(1, 1), value.first(RecordFile::MaxValueLength));
        QCOMPARE(in.store.cell(2, 1), QByteArray("b"));
    }
};

QTEST_GUILESS_MAIN(TestTextImport)
#include "tst_textimport.moc"
