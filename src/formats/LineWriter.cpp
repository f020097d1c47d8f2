#include "LineWriter.h"

#include <QIODevice>

#include <algorithm>

namespace {

constexpr size_t kBufferSize = size_t(1) << 20;

} // namespace

LineWriter::LineWriter(QIODevice *device) : m_device(device), m_buffer(kBufferSize) { }

// A text longer than half the buffer goes through in pieces.
void LineWriter::longText(QByteArrayView text)
{
    const size_t piece = m_buffer.size() / 2;
    for (qsizetype done = 0; done < text.size(); done += qsizetype(piece))
        this->text(text.sliced(done, std::min(qsizetype(piece), text.size() - done)));
}

void LineWriter::flush()
{
    if (!m_failed && m_used > 0
        && m_device->write(m_buffer.data(), qint64(m_used)) != qint64(m_used))
        m_failed = true;
    m_used = 0;
}

bool LineWriter::finish(QString *error)
{
    flush();
    if (m_failed)
        *error = QStringLiteral("l'écriture a échoué");
    return !m_failed;
}
