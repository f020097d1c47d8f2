/*
 * Plays a metafile through the hooks each kind supplies. play resets the picture, error and object
 * table, pads a copy of the bytes with zeros, and lets readHeader start the picture. It then walks
 * the records with recordAt and playRecord until the end record. Damage or a spent cap, thrown as
 * a MetafileRefusal from anywhere in the walk, becomes the error message. The canvas is destroyed
 * before the image is cleared or kept. selectObject and chargeBitmap serve the records while the
 * canvas lives.
 */
#include "MetafilePlayer.h"

#include "GdiCanvas.h"
#include "MetafileRecord.h"
#include "PictureLimits.h"
#include "formats/CappedRead.h"

namespace {

// Zero bytes after the file's last one (see file()).
constexpr qsizetype kPadding = 4096;

} // namespace

MetafilePlayer::MetafilePlayer(QString invalidMessage) : m_invalidMessage(std::move(invalidMessage))
{
}

MetafilePlayer::~MetafilePlayer() = default;

bool MetafilePlayer::play(QIODevice *device)
{
    QByteArray bytes;
    // A read that fails leaves what was read, refused as damaged if it is.
    if (CappedRead::readWhole(*device, PictureLimits::kMaxFileBytes, &bytes)
        == CappedRead::Result::TooBig) {
        m_error = PictureLimits::tooBigFile();
        return false;
    }
    return play(bytes);
}

bool MetafilePlayer::play(const QByteArray &bytes)
{
    m_image = QImage();
    m_error.clear();
    m_objects = GdiObjectTable();
    QByteArray buffer = bytes;
    // m_file points into this local copy, so it is reset before the copy goes out of scope; its
    // span leaves the padding out.
    buffer.append(QByteArray(kPadding, '\0'));
    m_file = QByteArrayView(buffer.constData(), bytes.size());
    bool played = true;
    try {
        qint64 count = 0;
        quint64 offset = readHeader(&count);
        // A file that stops before its end record is damaged.
        for (++count;; ++count) {
            if (count > PictureLimits::kMaxRecords)
                refuseTooComplex();
            const MetafileRecord r = recordAt(offset);
            if (!playRecord(r))
                break;
            if (m_canvas->exhausted())
                refuseTooComplex();
            offset += r.size;
        }
    } catch (const MetafileRefusal &refusal) {
        m_error = refusal.tooComplex ? PictureLimits::tooComplex() : m_invalidMessage;
        played = false;
    }
    // The canvas paints on the picture: it goes first.
    m_canvas.reset();
    if (!played)
        m_image = QImage();
    m_file = QByteArrayView();
    return played;
}

// The base knows no stock objects and leaves `stock` untouched.
const GdiObject *MetafilePlayer::findObject(quint32 index, GdiObject *) const
{
    return m_objects.find(index);
}

void MetafilePlayer::startPicture(QSize size, const QTransform &deviceToPicture, QSizeF pixelsPerMm)
{
    m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    require(!m_image.isNull());
    m_image.fill(Qt::transparent);
    m_canvas = std::make_unique<GdiCanvas>(&m_image, deviceToPicture, pixelsPerMm);
}

void MetafilePlayer::selectObject(quint32 index)
{
    GdiObject stock;
    const GdiObject *object = findObject(index, &stock);
    if (!object)
        return;
    GdiState &s = m_canvas->state();
    switch (object->kind) {
    case GdiObject::Pen:
        s.pen = object->pen;
        break;
    case GdiObject::Brush:
        s.brush = object->brush;
        break;
    case GdiObject::Font:
        s.font = object->font;
        break;
    default:
        break;
    }
}

bool MetafilePlayer::chargeBitmap(qint64 pixels)
{
    // A bitmap with no pixels, or a negative count, is refused rather than charged.
    if (pixels <= 0)
        return false;
    m_canvas->charge(pixels);
    return !m_canvas->exhausted();
}
