/*
 * Turns device-independent bitmap data into a QImage. readHeader parses either header form, checks
 * size, compression and bit depth against the accepted combinations, and works out how many bytes
 * the header, masks and colour table take. decode then hands embedded JPEG or PNG data to Qt
 * directly, builds a 32-bit image with alpha itself when asked, or puts a 14-byte BMP file header
 * in front and lets Qt's BMP reader do the rest. decodePacked first splits a single block at that
 * computed size.
 */
#include "DibDecoder.h"

#include "PictureLimits.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <limits>

namespace DibDecoder {

namespace {

enum Compression : quint32 { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, Jpeg = 4, Png = 5 };

struct Header
{
    quint32 size = 0; // of the header itself
    qint64 width = 0;
    qint64 height = 0; // negative: rows from the top
    quint32 bitCount = 0;
    quint32 compression = Rgb;
    qint64 colours = 0;
    qint64 infoBytes = 0; // header, masks and colour table

    qint64 rows() const { return height < 0 ? -height : height; }
    // Each row is padded to a multiple of four bytes. Width 3 at 24 bits is 72 bits, and (72 + 31)
    // / 32 * 4 gives 12 bytes.
    qint64 stride() const { return (width * bitCount + 31) / 32 * 4; }
};

quint32 u32(QByteArrayView v, qsizetype at)
{
    return qFromLittleEndian<quint32>(v.data() + at);
}

quint16 u16(QByteArrayView v, qsizetype at)
{
    return qFromLittleEndian<quint16>(v.data() + at);
}

bool readHeader(QByteArrayView info, Header *h)
{
    if (info.size() < 4)
        return false;
    h->size = u32(info, 0);
    // A 12-byte core header holds unsigned 16-bit width and height, so it cannot mark top-down
    // rows, and it has no compression or colour count.
    if (h->size == 12 && info.size() >= 12) {
        h->width = u16(info, 4);
        h->height = u16(info, 6);
        h->bitCount = u16(info, 10);
    } else if (h->size >= 40 && h->size <= 1024 && info.size() >= 40) {
        // Larger headers hold signed 32-bit width and height. Only their first 40 bytes are read.
        h->width = qint32(u32(info, 4));
        h->height = qint32(u32(info, 8));
        h->bitCount = u16(info, 14);
        h->compression = u32(info, 16);
        h->colours = u32(info, 32);
    } else {
        return false;
    }
    if (h->width <= 0 || h->height == 0 || h->height == std::numeric_limits<qint32>::min())
        return false;
    // Width, rows and their product are each bounded before any buffer is sized from them.
    if (h->width > PictureLimits::kMaxBitmapPixels || h->rows() > PictureLimits::kMaxBitmapPixels
        || h->width * h->rows() > PictureLimits::kMaxBitmapPixels)
        return false;
    switch (h->compression) {
    case Rgb:
        if (h->bitCount != 1 && h->bitCount != 4 && h->bitCount != 8 && h->bitCount != 16
            && h->bitCount != 24 && h->bitCount != 32)
            return false;
        break;
    case Rle8:
    case Rle4:
        // A run-length bitmap must be 8 or 4 bits, matching its compression, and must be stored
        // bottom-up.
        if (h->bitCount != (h->compression == Rle8 ? 8u : 4u) || h->height < 0)
            return false;
        break;
    case BitFields:
        if (h->bitCount != 16 && h->bitCount != 32)
            return false;
        break;
    case Jpeg:
    case Png:
        break;
    default:
        return false;
    }
    // Up to 8 bits, the full table is 2^bitCount entries: 2, 16 or 256. A colour count of 0, or
    // one above that, means the full table, so 4 bits with count 0 gives 16. Deeper bitmaps keep
    // the header's count, up to 256.
    const qint64 palette = h->bitCount <= 8 ? qint64(1) << h->bitCount : 0;
    if (h->colours == 0 || (palette > 0 && h->colours > palette))
        h->colours = palette;
    if (h->colours > 256)
        return false;
    const qint64 masks = h->compression == BitFields && h->size == 40 ? 12 : 0;
    // Core headers store each colour in 3 bytes and others in 4. A 40-byte header with BitFields
    // is followed by three 4-byte masks. For example, a 40-byte header at 8 bits with count 0
    // takes 40 + 256 × 4 = 1064 bytes.
    h->infoBytes = h->size + masks + h->colours * (h->size == 12 ? 3 : 4);
    return h->infoBytes <= info.size();
}

QImage readWith(const QByteArray &bytes, const char *format)
{
    // QBuffer takes a pointer to a non-const QByteArray, so the const input is read through a
    // copy.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    // The size comes from the header before read() decodes anything, so an oversized picture is
    // refused without its pixels being built.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > PictureLimits::kMaxBitmapPixels)
        return QImage();
    return reader.read();
}

// 32-bit pixels with their alpha byte, which Qt's reader drops.
QImage withAlpha(const Header &h, QByteArrayView bits)
{
    QImage image(int(h.width), int(h.rows()), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    for (qint64 y = 0; y < h.rows(); ++y) {
        // A positive height stores the bottom row first, so output line y comes from stored row
        // rows - 1 - y.
        const qint64 row = h.height > 0 ? h.rows() - 1 - y : y;
        const uchar *from = reinterpret_cast<const uchar *>(bits.data()) + row * h.stride();
        auto *to = reinterpret_cast<QRgb *>(image.scanLine(int(y)));
        for (qint64 x = 0; x < h.width; ++x) {
            const uchar *p = from + 4 * x;
            const int a = p[3];
            // The stored bytes are blue, green, red and alpha. Each colour is clamped to alpha, so
            // no channel exceeds alpha as the premultiplied format requires.
            to[x] = qRgba(qMin<int>(p[2], a), qMin<int>(p[1], a), qMin<int>(p[0], a), a);
        }
    }
    return image;
}

} // namespace

qint64 pixelCount(QByteArrayView info)
{
    Header h;
    return readHeader(info, &h) ? h.width * h.rows() : -1;
}

QImage decode(QByteArrayView info, QByteArrayView bits, bool keepAlpha)
{
    Header h;
    if (!readHeader(info, &h))
        return QImage();
    // Embedded JPEG or PNG data is decoded on its own; the bitmap header only chooses the reader.
    if (h.compression == Jpeg || h.compression == Png)
        return readWith(bits.toByteArray(), h.compression == Jpeg ? "jpeg" : "png");

    QByteArray pixels = bits.toByteArray();
    if (h.compression == Rgb || h.compression == BitFields) {
        // Missing rows read as zeros rather than as whatever memory holds.
        const qint64 needed = h.stride() * h.rows();
        if (pixels.size() < needed)
            pixels.append(QByteArray(needed - pixels.size(), '\0'));
        if (keepAlpha && h.bitCount == 32 && h.compression == Rgb)
            return withAlpha(h, pixels);
    }

    // A bitmap file: its 14-byte file header, the info, then the bits.
    const qint64 offset = 14 + h.infoBytes;
    // Per the BMP file format, the header holds "BM", the total file size at byte 2 and the offset
    // of the pixel bits at byte 10, with bytes 6 to 9 left zero.
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(quint32(offset + pixels.size()), file.data() + 2);
    qToLittleEndian<quint32>(quint32(offset), file.data() + 10);
    // Exactly infoBytes of the info are copied, so the bits start at the offset written above.
    file.append(info.first(h.infoBytes).toByteArray());
    file.append(pixels);
    return readWith(file, "bmp");
}

QImage decodePacked(QByteArrayView dib)
{
    Header h;
    if (!readHeader(dib, &h))
        return QImage();
    // The block is split where readHeader says the colour table ends, and the bits are everything
    // after it.
    return decode(dib.first(h.infoBytes), dib.sliced(h.infoBytes));
}

} // namespace DibDecoder
