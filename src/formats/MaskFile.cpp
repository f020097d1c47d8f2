#include "MaskFile.h"

#include "LineReader.h"
#include "LineWriter.h"
#include "cardfile/ElementMasque.h"

#include <QFileDevice>
#include <QIODevice>

#include <cstring>

namespace {

// A token longer than this is no class token: its start says as much.
constexpr qsizetype kTokenKept = 64;

// Gathers one line piece by piece, keeping only what the mask reader uses:
// the class token (cut to its start when it is long) and at most
// MaxLineData characters after its space; or, for a line with no space, its
// first MaxLineData characters. The kept line reads as the whole one would.
class LineClip
{
public:
    void add(QByteArrayView piece)
    {
        while (!piece.isEmpty()) {
            if (m_afterSpace >= 0) {
                const qsizetype room = ElementMasque::MaxLineData - m_afterSpace;
                const qsizetype n = std::min(room, piece.size());
                m_line.append(piece.first(n));
                m_afterSpace += n;
                return;
            }
            const qsizetype space = piece.indexOf(' ');
            const QByteArrayView head = space < 0 ? piece : piece.first(space);
            // Without a space the start of the line is its data.
            const qsizetype room = ElementMasque::MaxLineData - m_line.size();
            if (room > 0)
                m_line.append(head.first(std::min(room, head.size())));
            m_tokenSize += head.size();
            if (space < 0)
                return;
            if (m_tokenSize > kTokenKept)
                m_line.truncate(kTokenKept);
            m_line.append(' ');
            m_afterSpace = 0;
            piece = piece.sliced(space + 1);
        }
    }

    QByteArray take()
    {
        QByteArray line = std::move(m_line);
        m_line = QByteArray();
        m_tokenSize = 0;
        m_afterSpace = -1;
        return line;
    }

private:
    QByteArray m_line;
    qsizetype m_tokenSize = 0;
    // Characters kept after the token's space, or -1 before it.
    qsizetype m_afterSpace = -1;
};

} // namespace

QString MaskFile::tooManyLinesText()
{
    return QStringLiteral("le masque a plus de %1 éléments").arg(MaxLines);
}

bool MaskFile::read(QIODevice *device, QList<QByteArray> *lines, QString *error)
{
    if (!device || !device->isReadable()) {
        *error = QStringLiteral("le fichier n'est pas ouvert en lecture");
        return false;
    }
    if (!device->isSequential() && device->size() - device->pos() > LineReader::MaxFileBytes) {
        *error = LineReader::tooBigText();
        return false;
    }
    if (device->peek(3) == LineReader::Utf8Bom)
        device->skip(3);
    QList<QByteArray> out;
    LineClip clip;
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    bool open = false; // a line has begun and not ended
    bool afterCr = false;
    for (;;) {
        const qint64 got = device->read(piece.data(), piece.size());
        if (got < 0) {
            *error = QStringLiteral("la lecture a échoué");
            return false;
        }
        if (got == 0)
            break;
        total += got;
        if (total > LineReader::MaxFileBytes) {
            *error = LineReader::tooBigText();
            return false;
        }
        const char *p = piece.constData();
        const char *end = p + got;
        while (p < end) {
            // The LF of a CR LF split between two pieces.
            if (afterCr) {
                afterCr = false;
                if (*p == '\n') {
                    ++p;
                    continue;
                }
            }
            const char *stop = LineReader::findBreak(p, end);
            clip.add(QByteArrayView(p, stop - p));
            open = true;
            if (stop == end)
                break;
            out.append(clip.take());
            open = false;
            if (out.size() > MaxLines) {
                *error = tooManyLinesText();
                return false;
            }
            afterCr = *stop == '\r';
            p = stop + 1;
        }
    }
    if (open)
        out.append(clip.take());
    if (out.size() > MaxLines) {
        *error = tooManyLinesText();
        return false;
    }
    const auto *file = qobject_cast<QFileDevice *>(device);
    if (file && file->error() != QFileDevice::NoError) {
        *error = QStringLiteral("la lecture a échoué");
        return false;
    }
    *lines = std::move(out);
    return true;
}

QList<QByteArray> MaskFile::parse(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    LineReader reader(LineReader::withoutBom(bytes));
    QByteArrayView line;
    while (reader.next(&line))
        lines.append(line.toByteArray());
    return lines;
}

bool MaskFile::write(QIODevice *device, const QList<QByteArray> &lines, QString *error)
{
    LineWriter out(device);
    for (const QByteArray &line : lines) {
        out.text(line);
        out.endLine();
    }
    return out.finish(error);
}
