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
    QByteArray buffer(piece, Qt::Uninitialized);
    char *const base = buffer.data();
    qsizetype used = 0;
    bool ok = true;
    const auto put = [&](const char *bytes, qsizetype n) {
        ok = ok && (n == 0 || device->write(bytes, n) == n);
    };
    const char lineEnd[] = { '\r', '\n' };
    // The next row with cells; the rows before it are lines of separators.
    int held = 0;
    for (int r = 1; r <= nbFiches && ok; ++r) {
        if (held < r)
            held = store.nextUsedRow(r);
        const RecordStore::RowCells cells = r == held ? store.rowCells(r) : RecordStore::RowCells();
        // Values past a row's last cell are empty.
        const int cols = std::min(nbChamps, cells.count() - 1);
        // The line's length first, so its bytes go in without further checks.
        qsizetype length = std::max(nbChamps - 1, 0) + 2;
        for (int c = 1; c <= cols; ++c)
            length += cells[c].size();
        if (used + length > piece) {
            put(base, used);
            used = 0;
        }
        if (length > piece) {
            // A line longer than the buffer goes to the device value by value.
            for (int c = 1; c <= nbChamps; ++c) {
                if (c > 1)
                    put(&separator, 1);
                const QByteArrayView value = store.cellView(c, r);
                put(value.data(), value.size());
            }
            put(lineEnd, 2);
            continue;
        }
        char *out = base + used;
        for (int c = 1; c <= cols; ++c) {
            if (c > 1)
                *out++ = separator;
            const QByteArrayView value = cells[c];
            copyValue(out, value.data(), size_t(value.size()));
            out += value.size();
        }
        for (int c = std::max(cols, 1); c < nbChamps; ++c)
            *out++ = separator;
        *out++ = '\r';
        *out++ = '\n';
        used += length;
    }
    put(base, used);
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
