/*
 * Reads records from a delimited text file or device in two passes. load() scans every line once
 * to decide whether the text is UTF-8, then seeks back to where it started. appendTo() reads the
 * lines again and writes one record per line into the store, converting UTF-8 and counting the
 * characters it had to replace. A sequential device is first copied into m_copy so that both
 * passes can seek. Read failures leave their message in m_error, through failRead().
 */
#include "TextImport.h"

#include "FileProblem.h"
#include "TextLines.h"
#include "Utf8Text.h"
#include "cardfile/RecordFile.h"
#include "cardfile/RecordStore.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QVarLengthArray>

#include <cstring>

namespace {

// This is the most characters (for UTF-8) or bytes kept of what follows each separator. The rest
// of a longer line is dropped before the next value is taken.
const qsizetype kLineRest = 1024;

QByteArrayView trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Bytes 0 to 32, control characters and space, are trimmed at both ends. Bytes above 127 are
    // kept, because the uchar cast keeps them from reading as negative.
    while (begin < end && uchar(text[begin]) <= 32)
        ++begin;
    while (end > begin && uchar(text[end - 1]) <= 32)
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace

TextImport::TextImport(char separator) : m_separator(separator) { }

TextImport::~TextImport() = default;

void TextImport::failRead()
{
    if (const auto *file = qobject_cast<QFileDevice *>(m_device))
        m_error = QStringLiteral("Impossible de lire le fichier %1 : %2")
                      .arg(QDir::toNativeSeparators(file->fileName()), file->errorString());
    else
        m_error
            = QStringLiteral("Impossible de lire les données : %1").arg(m_device->errorString());
}

bool TextImport::load(QIODevice *device)
{
    m_error.clear();
    m_device = device;
    if (device->isSequential()) {
        // A sequential device cannot seek back for the second pass, so its whole data is read into
        // the in-memory buffer and the passes read from there.
        m_copy.setData(device->readAll());
        m_copy.open(QIODevice::ReadOnly);
        m_device = &m_copy;
    }
    // Reading starts where the device stands, not at 0, and both passes return to this position.
    m_start = m_device->pos();
    // The whole data once, to learn whether it is UTF-8.
    TextLines lines(m_device);
    QByteArrayView line;
    bool first = true;
    bool nonAscii = false;
    bool other = false;
    while (!other && lines.next(line)) {
        // A byte-order mark on the first line settles UTF-8 at once and ends the scan.
        if (first && Utf8Text::startsWithBom(line)) {
            m_utf8 = true;
            break;
        }
        first = false;
        const Utf8Text::Kind kind = Utf8Text::kind(line);
        nonAscii = nonAscii || kind == Utf8Text::Kind::Utf8;
        // A single line that is neither ASCII nor UTF-8 ends the scan, and the text is then read
        // as single bytes.
        other = kind == Utf8Text::Kind::Other;
    }
    if (lines.failed() || !m_device->seek(m_start)) {
        failRead();
        return false;
    }
    // For example, lines that are ASCII, UTF-8 and ASCII give nonAscii true and other false, so
    // the text is UTF-8. An all-ASCII file stays non-UTF-8, which reads the same bytes either way.
    if (!m_utf8)
        m_utf8 = nonAscii && !other;
    return true;
}

bool TextImport::loadFile(const QString &path)
{
    // The file is kept in m_file because m_device points to it until appendTo() has read it.
    m_file = std::make_unique<QFile>(path);
    if (!m_file->open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Impossible d'ouvrir le fichier %1 : %2")
                      .arg(QDir::toNativeSeparators(path),
                          FileProblem::notRead(path, m_file->errorString()));
        return false;
    }
    return load(m_file.get());
}

void TextImport::takeValue(QByteArrayView &line, QByteArrayView &value, char separator, bool utf8)
{
    // The value is cleared first, so an empty line yields an empty value and stays empty.
    value = QByteArrayView();
    if (line.isEmpty())
        return;
    const auto *sep
        = static_cast<const char *>(std::memchr(line.data(), separator, size_t(line.size())));
    if (sep) {
        value = QByteArrayView(line.data(), sep - line.data());
        const QByteArrayView rest = line.sliced(value.size() + 1);
        // With separator ';', the line "a ; b;c" gives the value "a" once trimmed and leaves "
        // b;c", cut to kLineRest, for the next call. Without a separator, the whole line is the
        // value and the line becomes empty.
        line = rest.first(
            utf8 ? Utf8Text::bytesOfChars(rest, kLineRest) : std::min(rest.size(), kLineRest));
    } else {
        value = line;
        line = QByteArrayView();
    }
    value = trimmed(value);
}

// This is a QByteArray form of takeValue that always reads single bytes, never UTF-8. The trimmed
// first value goes to value, and line keeps what followed the separator.
void TextImport::Champ(QByteArray &line, QByteArray &value, char separator)
{
    QByteArrayView rest(line);
    QByteArrayView taken;
    takeValue(rest, taken, separator, false);
    value = taken.toByteArray();
    line = rest.toByteArray();
}

int TextImport::appendTo(RecordStore &store, int firstRow, int nbChamps)
{
    m_storeFull = false;
    m_replaced = 0;
    TextLines lines(m_device);
    QByteArrayView line;
    // A firstRow below 1 is raised to 1, so row 0 is never written.
    const int first = std::max(1, firstRow);
    int row = first;
    while (lines.next(line)) {
        if (row > RecordStore::MaxRecords) {
            m_storeFull = true;
            break;
        }
        // Only the first line read can carry the byte-order mark.
        if (row == first && m_utf8)
            line = Utf8Text::withoutBom(line);
        // A new record starts blank, whatever a free row held.
        store.clearRow(row);
        QVarLengthArray<QByteArrayView, 32> values;
        do {
            QByteArrayView value;
            takeValue(line, value, m_separator, m_utf8);
            // Values beyond nbChamps are dropped. With nbChamps 3, "a;b;c;d" keeps a, b and c, and
            // the loop stops when d is taken.
            if (values.size() >= nbChamps)
                break;
            values.append(value);
        } while (!line.isEmpty());
        // The last field first, so the row takes its size at once.
        for (qsizetype k = values.size(); k-- > 0;) {
            const QByteArrayView value = values[k];
            // Empty values are skipped, since the row was just cleared.
            if (value.isEmpty())
                continue;
            QByteArray cell = m_utf8 ? Utf8Text::toWin1252(value, m_replaced) : value.toByteArray();
            // No longer than the record file reads back.
            if (cell.size() > RecordFile::MaxValueLength)
                cell.truncate(RecordFile::MaxValueLength);
            store.setCell(int(k) + 1, row, cell);
        }
        ++row;
    }
    // A failed read clears every row this call wrote and reports 0, so the store keeps none of a
    // partial import.
    if (lines.failed()) {
        for (int r = first; r < row; ++r)
            store.clearRow(r);
        failRead();
        return 0;
    }
    // This is the count of records appended. When the store is full, m_storeFull is set and the
    // lines after row MaxRecords are left unread.
    return row - first;
}

// Only a count of exactly 1 takes the singular; 0 takes the plural.
QString TextImport::replacedText(int count)
{
    if (count == 1)
        return QStringLiteral("1 caractère du fichier importé n'a pas d'équivalent dans les "
                              "fiches : il a été remplacé par « ? ».");
    return QStringLiteral("%1 caractères du fichier importé n'ont pas d'équivalent dans les "
                          "fiches : ils ont été remplacés par « ? ».")
        .arg(count);
}
