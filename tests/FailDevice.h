#pragma once

#include <QBuffer>

// A device that takes `limit` bytes, then fails every write, as a full disk
// does.
class FailDevice : public QBuffer
{
public:
    explicit FailDevice(qint64 limit) : m_limit(limit) { open(QIODevice::WriteOnly); }

protected:
    qint64 writeData(const char *data, qint64 size) override
    {
        const qint64 room = m_limit - pos();
        if (room <= 0) {
            setErrorString(QStringLiteral("disque plein"));
            return -1;
        }
        return QBuffer::writeData(data, std::min(size, room));
    }

private:
    qint64 m_limit;
};
