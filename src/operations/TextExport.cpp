/*
 * Writes records as text: one line per record, with fields 1..nbChamps joined by the separator and
 * each line ended by CR LF. writeRecords streams cells through ChunkWriter, which buffers 64 KiB
 * and remembers the first failed write. write reports a device failure with the device's message.
 * writeFile goes through QSaveFile, so the target file is replaced only when every write and the
 * commit succeed.
 */
#include "TextExport.h"

#include "FileProblem.h"
#include "TextFileType.h"
#include "cardfile/RecordStore.h"

#include <QDir>
#include <QIODevice>
#include <QSaveFile>

#include <cstring>

namespace {

// Gathers the text in a buffer of its own and hands it to the device in
// large pieces.
class ChunkWriter
{
public:
    // m_data points into m_buffer, which is never resized, so the pointer stays valid for the
    // writer's whole life.
    explicit ChunkWriter(QIODevice *device)
        : m_device(device), m_buffer(64 * 1024, Qt::Uninitialized), m_data(m_buffer.data())
    {
    }

    void put(char c)
    {
        if (m_used == m_buffer.size())
            flush();
        m_data[m_used++] = c;
    }

    void put(const QByteArray &bytes)
    {
        const qsizetype n = bytes.size();
        // A piece that does not fit flushes the buffer first. One larger than the whole buffer,
        // over 64 KiB, then goes straight to the device, which keeps the bytes in order.
        if (m_used + n > m_buffer.size()) {
            flush();
            if (n > m_buffer.size()) {
                // Once any write has failed, m_ok stays false and later writes are skipped, so the
                // first failure decides the result.
                m_ok = m_ok && m_device->write(bytes) == n;
                return;
            }
        }
        std::memcpy(m_data + m_used, bytes.constData(), size_t(n));
        m_used += n;
    }

    bool flush()
    {
        if (m_used > 0)
            m_ok = m_ok && m_device->write(m_data, m_used) == m_used;
        m_used = 0;
        return m_ok;
    }

    bool ok() const { return m_ok; }

private:
    QIODevice *m_device;
    QByteArray m_buffer;
    char *m_data;
    qsizetype m_used = 0;
    bool m_ok = true;
};

} // namespace

bool TextExport::writeRecords(
    QIODevice *device, const RecordStore &store, int nbFiches, int nbChamps, char separator)
{
    ChunkWriter out(device);
    // The failure check runs once per record, so a record already begun is still buffered to its
    // end.
    for (int r = 1; r <= nbFiches && out.ok(); ++r) {
        for (int c = 1; c <= nbChamps; ++c) {
            if (c > 1)
                out.put(separator);
            out.put(store.cell(c, r));
        }
        out.put('\r');
        out.put('\n');
    }
    // The final flush writes what is left and returns whether every write, buffered or direct,
    // succeeded.
    return out.flush();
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

// The filter's extension is added only when the chosen name has no dot anywhere, a dot in a folder
// name included. So "liste" gets the extension of the chosen filter, while "liste.old" stays as
// chosen.
QString TextExport::fileName(const QString &chosen, int filterIndex)
{
    if (chosen.contains(QLatin1Char('.')))
        return chosen;
    return chosen + TextFileType::extension(filterIndex);
}
