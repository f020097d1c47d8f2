#pragma once

#include <QByteArrayView>
#include <QString>

#include <vector>

class QIODevice;

// Writes text lines to a device through a buffer, each ended with CR LF.
// Nothing written through it can break a line: CR and LF inside a text go
// out as spaces.
class LineWriter
{
public:
    explicit LineWriter(QIODevice *device);

    // `value` in upper-case hexadecimal, zero-padded to `digits` digits.
    void hex(unsigned value, int digits);
    void text(QByteArrayView text);
    void endLine();

    // Writes what is buffered. False, with a French reason, when the device
    // took fewer bytes than it was given at any point.
    bool finish(QString *error);

private:
    char *room(size_t size);
    void flush();
    void send(const char *data, size_t size);

    QIODevice *m_device;
    std::vector<char> m_buffer;
    size_t m_used = 0;
    bool m_failed = false;
};
