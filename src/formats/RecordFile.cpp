#include "RecordFile.h"

#include "CappedRead.h"
#include "LineReader.h"
#include "LineWriter.h"
#include "cardfile/RecordStore.h"

#include <QIODevice>

#include <algorithm>
#include <array>

namespace {

// Hexadecimal digit values, -1 for every other byte.
constexpr std::array<signed char, 256> kHex = [] {
    std::array<signed char, 256> t {};
    for (int c = 0; c < 256; ++c)
        t[size_t(c)] = -1;
    for (int c = 0; c < 10; ++c)
        t[size_t('0' + c)] = static_cast<signed char>(c);
    for (int c = 0; c < 6; ++c) {
        t[size_t('A' + c)] = static_cast<signed char>(10 + c);
        t[size_t('a' + c)] = static_cast<signed char>(10 + c);
    }
    return t;
}();

// The number written in the given characters, or -1 when one is no digit.
int hexNumber(const char *p, qsizetype count)
{
    int value = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const int digit = kHex[static_cast<unsigned char>(p[i])];
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

// Column i + 1 takes the i-th group of 3 characters; a group that is no
// number leaves its column as it is.
int readWidths(QByteArrayView line, RecordStore *store)
{
    int groups = 0;
    for (qsizetype at = 0; at < line.size() && groups < RecordFile::MaxWidths; at += 3) {
        ++groups;
        const int width = hexNumber(line.data() + at, std::min<qsizetype>(3, line.size() - at));
        if (width >= 0)
            store->setColWidth(groups, width);
    }
    return groups;
}

// A data line's row in 4 upper-case hexadecimal digits and column in 2.
QByteArrayView cellHead(int row, int col, char (&head)[6])
{
    static const char kDigits[] = "0123456789ABCDEF";
    head[0] = kDigits[(row >> 12) & 0xF];
    head[1] = kDigits[(row >> 8) & 0xF];
    head[2] = kDigits[(row >> 4) & 0xF];
    head[3] = kDigits[row & 0xF];
    head[4] = kDigits[(col >> 4) & 0xF];
    head[5] = kDigits[col & 0xF];
    return QByteArrayView(head, 6);
}

} // namespace

bool RecordFile::read(
    QIODevice *device, RecordStore *store, int *nbFiches, QString *error, int *tooLong)
{
    QByteArray bytes;
    if (!CappedRead::readWhole(
            *device, LineReader::MaxFileBytes, LineReader::tooBigText(), &bytes, error))
        return false;
    *nbFiches = parse(std::move(bytes), store, tooLong);
    return true;
}

QString RecordFile::tooLongText(int count)
{
    if (count == 1)
        return QStringLiteral("Une valeur de plus de 1 048 576 caractères n'a pas été lue.");
    return QStringLiteral("%1 valeurs de plus de 1 048 576 caractères n'ont pas été lues.")
        .arg(count);
}

int RecordFile::parse(QByteArray input, RecordStore *store, int *tooLong)
{
    if (tooLong)
        *tooLong = 0;
    const QByteArray &bytes = store->keep(std::move(input));
    LineReader lines(LineReader::withoutBom(bytes));
    QByteArrayView line;
    if (!lines.next(&line)) {
        store->trimKept();
        return 1;
    }
    readWidths(line, store);
    // The cells of all rows in one block: at most one per line and a record
    // number per row, a row's columns mostly all named.
    store->reserveCells(size_t(bytes.size() / 8 + 1));

    int nbFiches = 1;
    // Lines come row after row: a row's cells go into the store together.
    RecordStore::KeptRowFill fill(*store, bytes);
    int pendingRow = -1;
    while (lines.next(&line)) {
        if (line.size() < 6)
            continue;
        const int row = hexNumber(line.data(), 4);
        const int col = hexNumber(line.data() + 4, 2);
        // Column 0 holds record numbers, never values; rows past the last
        // one the store holds are dropped.
        if (row < 0 || col <= 0 || row > RecordStore::MaxRecords)
            continue;
        if (line.size() - 6 > MaxValueLength) {
            if (tooLong)
                ++*tooLong;
            continue;
        }
        if (row != pendingRow) {
            fill.end();
            pendingRow = row;
            fill.begin(row, false);
            if (row > 0) {
                fill.setNumber();
                nbFiches = std::max(nbFiches, row);
            }
        }
        fill.set(col, line.data() + 6, line.size() - 6);
    }
    fill.end();
    // Bytes no cell points at (line heads, skipped lines) need not stay.
    store->trimKept();
    return nbFiches;
}

bool RecordFile::write(QIODevice *device, const RecordStore &store, int nbFiches, QString *error)
{
    LineWriter out(device);
    for (int c = 1; c < store.colCount(); ++c)
        out.hex(unsigned(std::clamp(store.colWidth(c), 0, MaxWidth)), 3);
    out.endLine();

    // Only rows with cells are visited; a column needs its 2 digits.
    const int lastRow = std::min(nbFiches, RecordStore::MaxRecords);
    char head[6];
    for (int r = store.nextUsedRow(0); r <= lastRow; r = store.nextUsedRow(r + 1)) {
        // Columns past the mask's fields hold what the file held there.
        const RecordStore::RowCells cells = store.rowCells(r);
        const int lastCol = std::min(cells.count() - 1, 0xFF);
        for (int c = 1; c <= lastCol; ++c) {
            const QByteArrayView value = cells[c];
            if (value.isEmpty())
                continue;
            out.line(cellHead(r, c, head), value);
        }
    }
    return out.finish(error);
}
