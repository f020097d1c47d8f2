#include "TextExport.h"

#include "FileProblem.h"
#include "TextFileType.h"
#include "cardfile/RecordStore.h"

#include <QDir>
#include <QIODevice>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace {

// Copies a value. Most are short: copied in two overlapping moves of fixed
// size rather than through a call, never reading past their last byte.
inline void copyValue(char *out, const char *from, size_t n)
{
    if (n >= 8 && n <= 16) {
        quint64 head;
        quint64 tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + n - 8, 8);
        std::memcpy(out, &head, 8);
        std::memcpy(out + n - 8, &tail, 8);
    } else if (n >= 4 && n < 8) {
        quint32 head;
        quint32 tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        std::memcpy(out, &head, 4);
        std::memcpy(out + n - 4, &tail, 4);
    } else if (n > 0) {
        std::memcpy(out, from, n);
    }
}

} // namespace

bool TextExport::writeRecords(
    QIODevice *device, const RecordStore &store, int nbFiches, int nbChamps, char separator)
{
    // The text goes out in pieces of one buffer, used again and again: a
    // buffer for the whole text would cost its size in fresh pages.
    const qsizetype piece = 64 * 1024;
    // Room past the piece for a copy of sixteen bytes of a shorter value.
    QByteArray buffer(piece + 16, Qt::Uninitialized);
    char *const base = buffer.data();
    char *const stop = base + piece;
    char *out = base;
    bool ok = true;
    const auto put = [&](const char *bytes, qsizetype n) {
        ok = ok && (n == 0 || device->write(bytes, n) == n);
    };
    const auto flush = [&] {
        put(base, out - base);
        out = base;
    };
    // Bytes that may not fit the buffer's room: what is in it goes first,
    // and bytes larger than the whole buffer straight to the device.
    const auto room = [&](qsizetype n) {
        if (n > stop - out)
            flush();
        return n <= stop - out;
    };
    const int fields = std::max(nbChamps, 1);
    // The next row with cells; the rows before it are lines of separators.
    int held = 0;
    for (int r = 1; r <= nbFiches && ok; ++r) {
        if (held < r)
            held = store.nextUsedRow(r);
        const RecordStore::RowCells cells = r == held ? store.rowCells(r) : RecordStore::RowCells();
        // Values past a row's last cell are empty.
        const int cols = std::min(nbChamps, cells.count() - 1);
        int c = 1;
        // Most values are short, and not at the end of their block: sixteen
        // bytes copied, whatever their length, cost no branch on it. The
        // room for a row of them, seventeen bytes each with a separator, is
        // made once; a longer value and those after it go the way below.
        if (const qsizetype most = 17 * qsizetype(std::max(cols, 0)); most <= piece) {
            if (most > stop - out)
                flush();
            for (; c <= cols; ++c) {
                const QByteArrayView value = cells.value(c);
                const qsizetype n = value.size();
                if (n > 16)
                    break;
                if (c > 1)
                    *out++ = separator;
                if (cells.blockEnd(c) - value.data() >= 16)
                    std::memcpy(out, value.data(), 16);
                else
                    copyValue(out, value.data(), size_t(n));
                out += n;
            }
        }
        for (; c <= cols; ++c) {
            const QByteArrayView value = cells.value(c);
            const qsizetype n = value.size();
            if (!room(n + 1)) {
                if (c > 1)
                    put(&separator, 1);
                put(value.data(), n);
                continue;
            }
            if (c > 1)
                *out++ = separator;
            if (n <= 16 && cells.blockEnd(c) - value.data() >= 16)
                std::memcpy(out, value.data(), 16);
            else
                copyValue(out, value.data(), size_t(n));
            out += n;
        }
        // The separators of the empty values after them, and the line's end.
        const qsizetype rest = fields - std::max(cols, 1);
        if (room(rest + 2)) {
            std::memset(out, separator, size_t(rest));
            out += rest;
            *out++ = '\r';
            *out++ = '\n';
        } else {
            for (qsizetype i = 0; i < rest; ++i)
                put(&separator, 1);
            put("\r\n", 2);
        }
    }
    flush();
    return ok;
}

bool TextExport::write(QIODevice *device, const RecordStore &store, int nbFiches, int nbChamps,
    char separator, QString *error)
{
    if (writeRecords(device, store, nbFiches, nbChamps, separator))
        return true;
    if (error)
        *error = QStringLiteral("Impossible d'écrire les fiches : %1").arg(device->errorString());
    return false;
}

bool TextExport::writeFile(const QString &path, const RecordStore &store, int nbFiches,
    int nbChamps, char separator, QString *error)
{
    const QString shown = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Impossible de créer le fichier %1 : %2")
                         .arg(shown, FileProblem::notWritten(path, file.errorString()));
        return false;
    }
    if (!writeRecords(&file, store, nbFiches, nbChamps, separator) || !file.commit()) {
        if (error)
            *error = QStringLiteral("Impossible d'écrire le fichier %1 : %2")
                         .arg(shown, file.errorString());
        return false;
    }
    return true;
}

QString TextExport::fileName(const QString &chosen, int filterIndex)
{
    if (chosen.contains(QLatin1Char('.')))
        return chosen;
    return chosen + TextFileType::extension(filterIndex);
}
