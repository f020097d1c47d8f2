#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <algorithm>
#include <cmath>

// Bounds that keep a damaged or hostile picture file from exhausting memory
// or time: the file size and the picture's pixels bound every picture file,
// the others the metafiles. A file beyond them is refused with a message;
// none of them is reached by the pictures people draw.
namespace PictureLimits {

// The file is read whole; larger files are refused before reading.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
// The drawn picture: each side and the pixel count (2048 x 2048). A
// metafile's frame beyond them is drawn smaller (see fittedSize).
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// The picture fuzzer's own copy of this code draws into small pictures, so
// that its time goes to reading records rather than filling 16 MB canvases;
// every branch of the bounds is still taken, at a smaller size.
constexpr int kMaxSide = 1024;
constexpr qint64 kMaxPixels = 256 * 256;
#else
constexpr int kMaxSide = 8192;
constexpr qint64 kMaxPixels = 4 * 1024 * 1024;
#endif
// Records walked, the end record included.
constexpr qint64 kMaxRecords = 1000000;
// Drawing work: the picture area each record covers, plus a share per point,
// summed over the file; 256 times the largest picture.
constexpr qint64 kMaxWork = 256 * kMaxPixels;
// Points in one record (a polygon, a polyline), and in an open path.
constexpr qint64 kMaxPoints = 1024 * 1024;
// A bitmap inside the file, and all brush patterns alive at once.
constexpr qint64 kMaxBitmapPixels = kMaxPixels;
// Nesting of saved drawing states; further saves are ignored.
constexpr int kMaxSavedStates = 1024;
// Characters drawn from one text record.
constexpr int kMaxTextChars = 8192;
// Objects (pens, brushes, fonts) a file may keep at once.
constexpr quint32 kMaxObjects = 65536;
// Device coordinates beyond this distance from the picture make a shape
// that is skipped rather than drawn.
constexpr qreal kMaxCoordinate = 1 << 22;

// The picture a metafile's frame of width x height pixels is drawn into: the
// frame itself, rounded, when it is within the caps on sides and pixels, or
// else the largest size within them of the same proportions. A metafile is
// drawn, not decoded: a large frame only makes a smaller picture.
inline QSize fittedSize(qreal width, qreal height)
{
    const qreal w = qMax<qreal>(1, std::round(qMin<qreal>(width, 1e15)));
    const qreal h = qMax<qreal>(1, std::round(qMin<qreal>(height, 1e15)));
    if (w <= kMaxSide && h <= kMaxSide && w * h <= qreal(kMaxPixels))
        return QSize(int(w), int(h));
    const qreal scale
        = std::min({ kMaxSide / w, kMaxSide / h, std::sqrt(qreal(kMaxPixels) / w / h) });
    qint64 fittedW = std::clamp<qint64>(qint64(w * scale), 1, kMaxSide);
    qint64 fittedH = std::clamp<qint64>(qint64(h * scale), 1, kMaxSide);
    // Rounding must not take the product past the cap.
    while (fittedW * fittedH > kMaxPixels) {
        if (fittedW >= fittedH)
            --fittedW;
        else
            --fittedH;
    }
    return QSize(int(fittedW), int(fittedH));
}

// The messages of a file beyond the bounds.
inline QString tooLargePicture(qint64 width, qint64 height)
{
    return QStringLiteral("Image trop grande (%1 x %2 pixels)").arg(width).arg(height);
}
inline QString tooComplex()
{
    return QStringLiteral("Métafichier trop complexe");
}
inline QString tooBigFile()
{
    return QStringLiteral("Métafichier trop volumineux");
}

} // namespace PictureLimits
