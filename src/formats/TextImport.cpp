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
#include <cstring>
#include <typeinfo>

namespace {

const qsizetype kLineRest = 1024;
const qsizetype kMaxValue = RecordFile::MaxValueLength;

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
    m_dataSize = 0;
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
    m_dataSize = dataEnd(m_bytes);
    const QByteArrayView text(m_bytes.constData(), m_dataSize);
    m_utf8 = Utf8Text::startsWithBom(text) || Utf8Text::kind(text) == Utf8Text::Kind::Utf8;
    return true;
}

qsizetype TextImport::dataEnd(const QByteArray &bytes)
{
    const void *eof = std::memchr(bytes.constData(), 26, size_t(bytes.size()));
    return eof ? static_cast<const char *>(eof) - bytes.constData() : bytes.size();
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
    qsizetype size = std::exchange(m_dataSize, 0);
    // The bytes are ours alone: a UTF-8 file's values are converted where
    // they lie, before any cell points at them, a UTF-16 file whole.
    if (m_utf16 != Utf16::No) {
        bytes.truncate(
            utf16ToWin1252(bytes.data(), bytes.size(), m_utf16 == Utf16::BigEndian, m_replaced));
        bytes.squeeze();
        size = dataEnd(bytes);
    } else if (m_utf8) {
        bytes.detach();
    }
    const QByteArray &kept = store.keep(std::move(bytes));
    const char *const text = kept.constData();
    const SeparatorScan scan(m_separator, text + size);
    m_scan = &scan;
    m_separators.assign(size_t(std::clamp(nbChamps, 1, 0xFFFF) + SeparatorScan::kSlack), nullptr);

    const int first = std::max(1, firstRow);
    // The records' cells in one block: a row holds the columns up to its
    // last value, and a value in column c takes at least c bytes of its line.
    const qsizetype rowsLeft = std::max(0, RecordStore::MaxRecords - first + 1);
    store.reserveCells(
        size_t(std::min(rowsLeft * (std::clamp(nbChamps, 0, 256) + 1), 2 * kept.size() + 1)));
    RecordStore::KeptRowFill fill(store, kept);
    int row = first;
    LineReader lines(QByteArrayView(text, size));
    QByteArrayView line;
    while (lines.next(&line)) {
        if (row > RecordStore::MaxRecords) {
            m_storeFull = true;
            break;
        }
        if (row == first && m_utf8)
            line = Utf8Text::withoutBom(line);
        // A new record starts blank, whatever a free row held.
        fill.begin(row, true);
        takeValues(line, nbChamps, fill);
        fill.end();
        ++row;
    }
    store.trimKept();
    m_scan = nullptr;
    return row - first;
}

// A line's values: the one up to the first separator and those in the 1024
// characters after it, trimmed; those of fields 1..nbChamps that are not
// empty become cells.
void TextImport::takeValues(QByteArrayView line, int nbChamps, RecordStore::KeptRowFill &cells)
{
    const auto take = [&](int col, const char *begin, const char *end) {
        while (begin < end && uchar(*begin) <= 32)
            ++begin;
        while (end > begin && uchar(end[-1]) <= 32)
            --end;
        if (begin == end)
            return;
        QByteArrayView value(begin, end);
        if (m_utf8)
            value = toWin1252InPlace(value);
        // No longer than the record file reads back.
        cells.set(col, value.data(), std::min(value.size(), kMaxValue));
    };
    if (nbChamps < 1)
        return;
    const char *const at = line.data();
    const char *const end = at + line.size();
    const char **const seps = m_separators.data();
    // No more separators than the room for them: columns past the last one
    // the store holds are dropped anyway.
    const int wanted
        = std::clamp(nbChamps - 1, 1, int(m_separators.size()) - SeparatorScan::kSlack);
    // A UTF-8 character takes at most four bytes.
    int n = m_scan->find(at, end, wanted, 4 * kLineRest + 1, seps);
    if (n == 0) {
        take(1, at, end);
        return;
    }
    const QByteArrayView rest(seps[0] + 1, end);
    const char *const stop = seps[0] + 1
        + (m_utf8 ? Utf8Text::bytesOfChars(rest, kLineRest) : std::min(rest.size(), kLineRest));
    while (seps[n - 1] >= stop)
        --n;
    take(1, at, seps[0]);
    const int last = std::min(nbChamps, n + 1);
    for (int col = 2; col <= last; ++col)
        take(col, seps[col - 2] + 1, col - 1 < n ? seps[col - 1] : stop);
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
