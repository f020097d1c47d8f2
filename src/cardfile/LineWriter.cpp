/*
 * Buffers output bytes in a 1 MiB vector and passes them to the device in large writes. hex, text
 * and endLine each reserve space through room, which flushes the buffer first when the new bytes
 * would not fit; only a text longer than the whole buffer goes around it. send remembers the first
 * short write and writes nothing after it, so finish can report one failure after its last flush.
 * Nothing buffered reaches the device until room flushes or finish is called.
 */
#include "LineWriter.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kBufferSize = size_t(1) << 20;

} // namespace

LineWriter::LineWriter(QIODevice *device) : m_device(device), m_buffer(kBufferSize) { }

char *LineWriter::room(size_t size)
{
    // Flushing before the size check empties the buffer even for a request too large for it, so a
    // direct send that follows keeps the byte order.
    if (m_used + size > m_buffer.size())
        flush();
    if (size > m_buffer.size())
        return nullptr;
    char *at = m_buffer.data() + m_used;
    m_used += size;
    return at;
}

void LineWriter::hex(unsigned value, int digits)
{
    static const char kDigits[] = "0123456789ABCDEF";
    char *at = room(size_t(digits));
    // Digits fill right to left from the lowest nibble: 0x2A with 4 digits gives "002A", and bits
    // beyond digits times 4 are dropped.
    for (int i = digits - 1; i >= 0; --i) {
        at[i] = kDigits[value & 0xF];
        value >>= 4;
    }
}

void LineWriter::text(QByteArrayView text)
{
    const char *data = text.data();
    const size_t size = size_t(text.size());
    // The scan comes before the copy so that a text without breaks skips both replace passes.
    const bool breaks = std::memchr(data, '\r', size) || std::memchr(data, '\n', size);
    char *at = room(size);
    if (!at) {
        // Longer than the buffer: sent as it is, a piece at a time when it
        // holds a break to change.
        if (!breaks) {
            send(data, size);
            return;
        }
        // No piece is larger than the buffer, so room flushes and then finds space for it; a 2.5
        // MiB text goes in pieces of 1, 1 and 0.5 MiB.
        for (size_t done = 0; done < size; done += kBufferSize) {
            const size_t piece = std::min(kBufferSize, size - done);
            char *to = room(piece);
            std::memcpy(to, data + done, piece);
            std::replace(to, to + piece, '\r', ' ');
            std::replace(to, to + piece, '\n', ' ');
        }
        return;
    }
    std::memcpy(at, data, size);
    if (breaks) {
        std::replace(at, at + size, '\r', ' ');
        std::replace(at, at + size, '\n', ' ');
    }
}

void LineWriter::endLine()
{
    char *at = room(2);
    at[0] = '\r';
    at[1] = '\n';
}

void LineWriter::flush()
{
    send(m_buffer.data(), m_used);
    m_used = 0;
}

void LineWriter::send(const char *data, size_t size)
{
    if (m_failed || size == 0)
        return;
    // A short write sets the failure for good; later sends, the final flush included, write
    // nothing.
    if (m_device->write(data, qint64(size)) != qint64(size))
        m_failed = true;
}

bool LineWriter::finish(QString *error)
{
    flush();
    if (m_failed)
        *error = QStringLiteral("l'écriture a échoué");
    return !m_failed;
}
