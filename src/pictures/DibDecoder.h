#pragma once

#include <QByteArrayView>
#include <QImage>

// Device-independent bitmaps inside metafiles, read by Qt's bitmap reader
// once given the file header they lack. A damaged or oversized bitmap gives a
// null image.
namespace DibDecoder {

// The bitmap info (header and colours) and the bits apart, as enhanced
// metafiles keep them. With `keepAlpha`, 32-bit pixels keep their alpha byte
// (premultiplied, as alpha blending gives them).
QImage decode(QByteArrayView info, QByteArrayView bits, bool keepAlpha = false);
// Header, colours and bits in one block, as old metafiles keep them.
QImage decodePacked(QByteArrayView dib);
// The pixels the header announces, or -1 when it cannot be read.
qint64 pixelCount(QByteArrayView info);

} // namespace DibDecoder
