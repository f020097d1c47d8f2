#include "RecordFile.h"

#include "CappedRead.h"
#include "LineReader.h"
#include "LineWriter.h"
#include "SeparatorScan.h"
#include "cardfile/RecordStore.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

namespace {

// A data line's column takes two hexadecimal digits.
constexpr int kMaxCol = 0xFF;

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

// Calls f(begin, end) for each line of the text, without its end: CR LF,
// LF or CR. A break at the very end starts no further line. The line breaks
// are found 64 bytes at a time.
template<class F> void forEachLine(QByteArrayView text, F &&f)
{
    const char *const end = text.data() + text.size();
    LineBreakScan scan(end);
    const char *start = text.data();
    for (const char *block = start; block < end; block += LineBreakScan::kBlock) {
        for (quint64 breaks = scan.breaks(block); breaks != 0; breaks &= breaks - 1) {
            const char *const p = block + std::countr_zero(breaks);
            f(start, p);
            start = p + 1 + (*p == '\r' && p + 1 < end && p[1] == '\n');
        }
    }
    if (start < end)
        f(start, end);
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
    const QByteArrayView text = LineReader::withoutBom(bytes);
    const char *const base = bytes.constData();
    int nbFiches = 1;
    bool widthsRead = false;
    // Lines come row after row: a row's cells go into the store together.
    // A row met for the first time has its cells written in place; one
    // met again (its lines apart in the file) takes the new ones among
    // those it holds.
    std::optional<RecordStore::KeptRowFill> fill;
    int pendingRow = -1;
    StoredCell *cells = nullptr;
    int top = -1;
    qsizetype used = 0;
    const auto endRow = [&] {
        if (!cells) {
            fill->end();
            return;
        }
        // Column 0 holds the record number.
        while (top > 0 && cells[top].tag == 0)
            --top;
        fill->finish(top, used);
        cells = nullptr;
    };
    // Inlined, though called from two places: a call for each line costs
    // more than the line's own work.
    forEachLine(
        text, [&](const char *line, const char *end) __attribute__((always_inline)) {
            if (!widthsRead) {
                widthsRead = true;
                readWidths(QByteArrayView(line, end), store);
                // The cells of all rows in one block: at most one per line and
                // a record number per row, a row's columns mostly all named.
                store->reserveCells(size_t(bytes.size() / 8 + 1));
                fill.emplace(*store, bytes);
                return;
            }
            const qsizetype size = end - line - 6;
            if (size < 0)
                return;
            // The row's 4 digits and the column's 2, checked at once.
            // A byte that is no digit sets all bits, which no number of 4
            // digits does.
            const auto digit
                = [line](int i) { return unsigned(kHex[static_cast<unsigned char>(line[i])]); };
            const unsigned rowDigits = digit(0) << 12 | digit(1) << 8 | digit(2) << 4 | digit(3);
            const unsigned colDigits = digit(4) << 4 | digit(5);
            if ((rowDigits | colDigits) > 0xFFFF)
                return;
            const int row = int(rowDigits);
            const int col = int(colDigits);
            // Column 0 holds record numbers, never values; rows past the last
            // one the store holds are dropped.
            if (col == 0 || row > RecordStore::MaxRecords)
                return;
            if (size > MaxValueLength) {
                if (tooLong)
                    ++*tooLong;
                return;
            }
            if (row != pendingRow) {
                endRow();
                pendingRow = row;
                if (row > 0 && store->usedColLimit(row) == 0) {
                    cells = fill->start(row, kMaxCol + 1);
                    cells[0] = RecordStore::KeptRowFill::numberCell(row);
                    top = 0;
                    used = 0;
                } else {
                    fill->begin(row, false);
                    if (row > 0)
                        fill->setNumber();
                }
                nbFiches = std::max(nbFiches, row);
            }
            if (cells) {
                // A later value for a column wins; an empty one empties it.
                const StoredCell cell = size > 0
                    ? RecordStore::KeptRowFill::keptCell(line + 6 - base, size)
                    : StoredCell();
                used += RecordStore::KeptRowFill::keptSize(cell)
                    - RecordStore::KeptRowFill::keptSize(cells[col]);
                cells[col] = cell;
                top = std::max(top, col);
            } else {
                fill->set(col, line + 6, size);
            }
        });
    if (fill)
        endRow();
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
