#include "TextImport.h"

#include "CappedRead.h"
#include "FileProblem.h"
#include "LineReader.h"
#include "RecordFile.h"
#include "SeparatorScan.h"
#include "Utf8Text.h"
#include "cardfile/RecordStore.h"
#include "common/Win1252.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDevice>

#include <algorithm>
#include <bit>
#include <cstring>
#include <typeinfo>

namespace {

constexpr qsizetype kLineRest = 1024;
constexpr qsizetype kMaxValue = RecordFile::MaxValueLength;
// A Ctrl-Z ends a text's data, as MS-DOS wrote it.
constexpr char kEndOfData = '\x1A';
// No line holds more values: those after the first lie in the 1024
// characters after it, at most four bytes each.
const int kMaxFields = 4 * int(kLineRest) + 2;

// UTF-16 text, its byte-order mark first, converted to Windows-1252 over its
// own bytes from their start (each character takes one byte where it took
// two or four); returns the new size. A character Windows-1252 lacks, a NUL,
// half a surrogate pair or a lone last byte becomes "?" and is counted in
// `replaced`.
qsizetype utf16ToWin1252(char *data, qsizetype size, bool bigEndian, int &replaced)
{
    constexpr qsizetype kChunk = 32 * 1024;
    const auto *bytes = reinterpret_cast<const uchar *>(data) + 2;
    size = std::max<qsizetype>(0, size - 2);
    const qsizetype units = size / 2;
    qsizetype out = 0;
    QString chunk;
    for (qsizetype at = 0; at < units;) {
        qsizetype n = std::min(kChunk, units - at);
        chunk.resize(n);
        for (qsizetype i = 0; i < n; ++i) {
            const uchar *u = bytes + 2 * (at + i);
            chunk[i] = QChar(bigEndian ? char16_t(u[0] << 8 | u[1]) : char16_t(u[1] << 8 | u[0]));
        }
        // A surrogate pair stays whole within one chunk.
        if (at + n < units && chunk.back().isHighSurrogate()) {
            chunk.chop(1);
            --n;
        }
        const qsizetype nuls = chunk.count(QChar(u'\0'));
        chunk.replace(QChar(u'\0'), QLatin1Char('?'));
        const QByteArray converted = Win1252::fromUnicode(chunk);
        replaced += int(converted.count('?') - chunk.count(QLatin1Char('?')) + nuls);
        // Never past the units already read: out <= at.
        std::memcpy(data + out, converted.constData(), size_t(converted.size()));
        out += converted.size();
        at += n;
    }
    if (size % 2 != 0) {
        data[out++] = '?';
        ++replaced;
    }
    return out;
}

} // namespace

TextImport::TextImport(char separator) : m_separator(separator) { }

TextImport::~TextImport() = default;

void TextImport::failRead()
{
    const QString reason = m_tooBig ? LineReader::tooBigText() : m_device->errorString();
    if (const auto *file = qobject_cast<QFileDevice *>(m_device))
        m_error = QStringLiteral("Impossible de lire le fichier %1 : %2")
                      .arg(QDir::toNativeSeparators(file->fileName()), reason);
    else
        m_error = QStringLiteral("Impossible de lire les données : %1").arg(reason);
}

bool TextImport::load(QIODevice *device)
{
    m_error.clear();
    m_device = device;
    m_tooBig = false;
    m_utf8 = false;
    m_utf16 = Utf16::No;
    if (!readAll(m_bytes)) {
        m_bytes.clear();
        failRead();
        return false;
    }
    const QByteArrayView mark
        = QByteArrayView(m_bytes).first(std::min<qsizetype>(2, m_bytes.size()));
    m_utf16 = mark == "\xFF\xFE" ? Utf16::LittleEndian
        : mark == "\xFE\xFF"     ? Utf16::BigEndian
                                 : Utf16::No;
    if (m_utf16 != Utf16::No)
        return true;
    // A Ctrl-Z ends the data. Line ends are ASCII, so the whole is UTF-8
    // exactly when each of its lines is.
    m_utf8 = Utf8Text::startsWithBom(m_bytes)
        || Utf8Text::kindUpTo(m_bytes, kEndOfData) == Utf8Text::Kind::Utf8;
    return true;
}

bool TextImport::loadFile(const QString &path)
{
    m_file = std::make_unique<QFile>(path);
    if (!m_file->open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Impossible d'ouvrir le fichier %1 : %2")
                      .arg(QDir::toNativeSeparators(path),
                          FileProblem::notRead(path, m_file->errorString()));
        return false;
    }
    return load(m_file.get());
}

bool TextImport::readAll(QByteArray &bytes)
{
    // Bytes already in memory are shared rather than copied: nothing writes
    // into them but a conversion, which detaches them first. Not so for a
    // subclass, which may read otherwise, nor for bytes Qt does not own
    // (QByteArray::fromRawData, no capacity), which may go before the store.
    const auto *buffer
        = typeid(*m_device) == typeid(QBuffer) ? static_cast<QBuffer *>(m_device) : nullptr;
    if (buffer && buffer->isReadable() && buffer->pos() == 0
        && buffer->data().capacity() >= buffer->data().size()
        && buffer->size() <= LineReader::MaxFileBytes) {
        bytes = buffer->data();
        m_device->seek(m_device->size());
        return true;
    }
    const auto result = CappedRead::readWhole(*m_device, LineReader::MaxFileBytes, &bytes);
    m_tooBig = result == CappedRead::Result::TooBig;
    return result == CappedRead::Result::Read;
}

int TextImport::appendTo(RecordStore &store, int firstRow, int nbChamps)
{
    m_storeFull = false;
    m_replaced = 0;
    QByteArray bytes = std::move(m_bytes);
    m_bytes = QByteArray();
    // The bytes are ours alone: a UTF-8 file's values are converted where
    // they lie, before any cell points at them, a UTF-16 file whole.
    if (m_utf16 != Utf16::No) {
        bytes.truncate(
            utf16ToWin1252(bytes.data(), bytes.size(), m_utf16 == Utf16::BigEndian, m_replaced));
        bytes.squeeze();
    } else if (m_utf8) {
        bytes.detach();
    }
    const QByteArray &kept = store.keep(std::move(bytes));
    const int first = std::max(1, firstRow);
    const int fields = std::clamp(nbChamps, 0, kMaxFields);
    // The records' cells in one block: a row holds the columns up to its
    // last value, and a value in column c takes at least c bytes of its line.
    const qsizetype rowsLeft = std::max(0, RecordStore::MaxRecords - first + 1);
    store.reserveCells(
        size_t(std::min(rowsLeft * (std::min(fields, 256) + 1), 2 * kept.size() + 1)));
    RecordStore::KeptRowFill fill(store, kept);
    const char *const text = kept.constData();
    const qsizetype size = kept.size();
    const int added = size == 0 || *text == kEndOfData ? 0
        : m_utf8 ? cutLines<true>(fill, text, size, first, fields)
                 : cutLines<false>(fill, text, size, first, fields);
    store.trimKept();
    return added;
}

// The text's lines into rows first, first + 1, ...: a line's value up to
// its first separator and those in the 1024 characters after it, trimmed;
// those of fields 1..fields that are not empty become cells. The whole text
// is scanned once, the separators and line breaks of 64 bytes at a time,
// and each value goes straight into its row.
template<bool Utf8>
int TextImport::cutLines(
    RecordStore::KeptRowFill &fill, const char *text, qsizetype size, int first, int fields)
{
    const char *const end = text + size;
    if (first > RecordStore::MaxRecords) {
        m_storeFull = true;
        return 0;
    }
    int row = first;
    StoredCell *cells = fill.start(row, fields + 1);
    int col = 1;
    int last = -1;
    qsizetype used = 0;
    const char *start = text;
    if (Utf8 && Utf8Text::startsWithBom(QByteArrayView(text, size)))
        start += 3;
    // Separators from here on end no value: past the 1024 characters after
    // the first, or once every field has its value.
    const char *sepEnd = fields > 0 ? end : text;
    // Where the line's last value ends at the latest. In UTF-8, the 1024
    // characters after the first separator take at least as many bytes:
    // only a line longer than that has its characters counted (widen()).
    const char *restEnd = end;
    const char *restFrom = nullptr;
    bool restExact = true;
    const auto widen = [&] {
        const QByteArrayView rest(restFrom, std::min<qsizetype>(end - restFrom, 4 * kLineRest));
        restEnd = restFrom + Utf8Text::bytesOfChars(rest, kLineRest);
        sepEnd = restEnd;
        restExact = true;
    };
    // Where the line's value ending at the break or end p is cut.
    const auto lineEnd = [&](const char *p) {
        if (Utf8 && !restExact && p > restEnd)
            widen();
        return std::min(p, restEnd);
    };
    // The LF of a CR LF, which ends no line of its own.
    const char *skip = nullptr;

    const auto take = [&](const char *from, const char *to) {
        while (from < to && uchar(*from) <= 32)
            ++from;
        while (to > from && uchar(to[-1]) <= 32)
            --to;
        if (from == to)
            return;
        QByteArrayView value(from, to);
        if constexpr (Utf8) {
            // A byte-order mark alone converts to nothing.
            value = toWin1252InPlace(value);
            if (value.isEmpty())
                return;
        }
        // No longer than the record file reads back.
        const qsizetype n = std::min(value.size(), kMaxValue);
        cells[col] = RecordStore::KeptRowFill::keptCell(value.data() - text, n);
        used += n;
        last = col;
    };

    // The first separator of a line sets how far its values reach.
    const auto firstSeparator = [&](const char *p) {
        restFrom = p + 1;
        restEnd = restFrom + std::min<qsizetype>(end - restFrom, kLineRest);
        restExact = !Utf8 || restEnd == end;
        sepEnd = restEnd;
    };

    const char separator = m_separator;
    const SeparatorScan scan(separator, end);
    for (const char *block = text; block < end; block += SeparatorScan::kBlock) {
        const SeparatorScan::Marks found = scan.split(block);
        quint64 marks = found.separators | found.codes;
        if (!Utf8 && block + SeparatorScan::kBlock <= sepEnd) {
            // Most values: the separators before the block's first code
            // each end a value, with no look at their byte.
            quint64 quick = found.separators & ((found.codes & (0 - found.codes)) - 1);
            marks &= ~quick;
            if (col == 1 && quick != 0) {
                const char *const p = block + std::countr_zero(quick);
                quick &= quick - 1;
                firstSeparator(p);
                take(start, p);
                start = p + 1;
                if (++col > fields) {
                    sepEnd = text;
                    quick = 0;
                }
            }
            for (; quick != 0; quick &= quick - 1) {
                const char *const p = block + quint32(std::countr_zero(quick));
                const char *const from = start;
                start = p + 1;
                if (p > from && uchar(*from) > 32 && uchar(p[-1]) > 32) {
                    // Nothing to trim. A value after the first is no longer
                    // than the rest of its line's first 1024 characters, so
                    // within the longest kept.
                    static_assert(kLineRest <= kMaxValue);
                    cells[col] = RecordStore::KeptRowFill::keptCell(from - text, p - from);
                    used += p - from;
                    last = col;
                } else {
                    take(from, p);
                }
                if (++col > fields) {
                    // The block's other separators end no value.
                    sepEnd = text;
                    break;
                }
            }
        }
        for (; marks != 0; marks &= marks - 1) {
            const char *const p = block + std::countr_zero(marks);
            if (*p == separator) {
                if (p >= sepEnd) {
                    if (!Utf8 || restExact || col > fields)
                        continue;
                    widen();
                    if (p >= sepEnd)
                        continue;
                }
                const char *const from = start;
                start = p + 1;
                if (col == 1)
                    firstSeparator(p);
                take(from, p);
                if (++col > fields)
                    sepEnd = text;
                continue;
            }
            if (*p == kEndOfData) {
                if (col <= fields)
                    take(start, lineEnd(p));
                fill.finish(last, used);
                return row + 1 - first;
            }
            if ((*p != '\r' && *p != '\n') || p == skip)
                continue;
            if (col <= fields)
                take(start, lineEnd(p));
            fill.finish(last, used);
            ++row;
            skip = *p == '\r' && p + 1 < end && p[1] == '\n' ? p + 1 : nullptr;
            start = skip ? p + 2 : p + 1;
            // A break at the very end starts no further line.
            if (start >= end || *start == kEndOfData)
                return row - first;
            if (row > RecordStore::MaxRecords) {
                m_storeFull = true;
                return row - first;
            }
            cells = fill.start(row, fields + 1);
            col = 1;
            last = -1;
            used = 0;
            sepEnd = fields > 0 ? end : text;
            restEnd = end;
            restExact = true;
        }
    }
    if (col <= fields)
        take(start, lineEnd(end));
    fill.finish(last, used);
    return row + 1 - first;
}

QByteArrayView TextImport::toWin1252InPlace(QByteArrayView value)
{
    if (Utf8Text::kind(value) == Utf8Text::Kind::Ascii)
        return value;
    // Each character, one to four bytes, becomes one byte: the result fits.
    const QByteArray converted = Utf8Text::toWin1252(value, m_replaced);
    const qsizetype n = std::min(converted.size(), value.size());
    char *at = const_cast<char *>(value.data());
    std::memcpy(at, converted.constData(), size_t(n));
    return QByteArrayView(at, n);
}

QString TextImport::replacedText(int count)
{
    if (count == 1)
        return QStringLiteral("1 caractère du fichier importé n'a pas d'équivalent dans les "
                              "fiches : il a été remplacé par « ? ».");
    return QStringLiteral("%1 caractères du fichier importé n'ont pas d'équivalent dans les "
                          "fiches : ils ont été remplacés par « ? ».")
        .arg(count);
}
