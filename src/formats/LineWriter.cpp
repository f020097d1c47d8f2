#include "LineWriter.h"

#include <QIODevice>

#include <algorithm>

namespace {

// Large enough that writes come in few calls, small enough to stay out of
// the allocator's mapped blocks.
constexpr size_t kBufferSize = size_t(64) << 10;

} // namespace

LineWriter::LineWriter(QIODevice *device)
    : m_device(device), m_buffer(new char[kBufferSize]), m_capacity(kBufferSize)
{
}

// A text longer than half the buffer goes through in pieces.
void LineWriter::longText(QByteArrayView text)
{
    const size_t piece = m_capacity / 2;
    for (qsizetype done = 0; done < text.size(); done += qsizetype(piece))
        this->text(text.sliced(done, std::min(qsizetype(piece), text.size() - done)));
}

void LineWriter::flush()
{
    if (!m_failed && m_used > 0
        && m_device->write(m_buffer.get(), qint64(m_used)) != qint64(m_used))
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
