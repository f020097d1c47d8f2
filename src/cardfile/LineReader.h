#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstring>

class QIODevice;

// The lines of a text file's bytes, each without its end. A line ends with
// CR LF, LF or CR; a break at the very end starts no further line.
class LineReader
{
public:
    explicit LineReader(QByteArrayView bytes)
        : m_pos(bytes.data()), m_end(bytes.data() + bytes.size())
    {
    }

    bool next(QByteArrayView *line)
    {
        if (m_pos >= m_end)
            return false;
        // The next LF is looked for once and kept, so a file of CR-ended lines
        // is not scanned again for every line.
        if (!m_lf || m_lf < m_pos) {
            m_lf = static_cast<const char *>(std::memchr(m_pos, '\n', size_t(m_end - m_pos)));
            if (!m_lf)
                m_lf = m_end;
        }
        const char *cr = static_cast<const char *>(std::memchr(m_pos, '\r', size_t(m_lf - m_pos)));
        const char *stop = cr ? cr : m_lf;
        *line = QByteArrayView(m_pos, stop - m_pos);
        m_pos = stop == m_end ? m_end : stop + 1;
        if (cr && m_pos == m_lf && m_lf != m_end)
            ++m_pos;
        return true;
    }

    // Reads everything the device still holds. False, with a French reason,
    // when it cannot be read.
    static bool readAll(QIODevice *device, QByteArray *bytes, QString *error);

private:
    const char *m_pos;
    const char *m_end;
    const char *m_lf = nullptr;
};
