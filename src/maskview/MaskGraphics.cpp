/*
 * Converts description colours and pictures to Qt values and back, and draws each mask element
 * into a caller's box. Pictures pass between the description's row-major 32-bit pixel array and
 * RGB32 images. Labels are sized and drawn with Qt's "&" mnemonic rules, and plainCaption strips
 * those marks the same way.
 */
#include "MaskGraphics.h"

#include "common/Fonts.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace MaskGraphics {

QColor color(quint32 value, const QPalette &palette)
{
    // Only a top byte of exactly 0x80 selects a system colour. Any other value is read as 00BBGGRR
    // with the top byte ignored, so 0x000000FF is pure red.
    if ((value & 0xFF000000u) != 0x80000000u)
        return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));

    // The system colour indexes, each with the palette role closest to it.
    switch (value & 0xFF) {
    case 1: // desktop
    case 12: // application workspace
        return palette.color(QPalette::Dark);
    case 2: // active caption
    case 13: // highlight
        return palette.color(QPalette::Highlight);
    case 9: // caption text
    case 14: // highlight text
        return palette.color(QPalette::HighlightedText);
    case 3: // inactive caption
    case 16: // button shadow
        return palette.color(QPalette::Mid);
    case 5: // window
        return palette.color(QPalette::Base);
    case 7: // menu text
    case 18: // button text
        return palette.color(QPalette::ButtonText);
    case 17: // grey text
    case 19: // inactive caption text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 20: // button highlight
        return palette.color(QPalette::Light);
    case 21: // 3-D dark shadow
    case 6: // window frame
        return palette.color(QPalette::Shadow);
    case 22: // 3-D light
        return palette.color(QPalette::Midlight);
    case 23: // tooltip text
        return palette.color(QPalette::ToolTipText);
    case 24: // tooltip background
        return palette.color(QPalette::ToolTipBase);
    case 0: // scroll bar
    case 4: // menu
    case 10: // active border
    case 11: // inactive border
    case 15: // button face
        return palette.color(QPalette::Button);
    case 8: // window text
    // Index 8 and any index not listed fall back to the window-text colour.
    default:
        return palette.color(QPalette::WindowText);
    }
}

QImage toImage(const MaskPicture &picture)
{
    if (picture.isNull())
        return QImage();
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    // Row y of the picture starts at y * width in the pixel array and is copied whole into the
    // image's scan line.
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y), &picture.pixels[size_t(y) * size_t(picture.width)],
            size_t(picture.width) * sizeof(quint32));
    return image;
}

QImage toTransparentImage(const MaskPicture &picture)
{
    QImage image = toImage(picture);
    if (image.isNull())
        return image;
    // The image is converted to ARGB32 so alpha can be cleared. Opaque pixels carry alpha 0xFF,
    // and a matching pixel set to 0 becomes fully transparent.
    image = image.convertToFormat(QImage::Format_ARGB32);
    // The transparent colour is that of the bottom-left pixel (column 0, last row).
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == key)
                line[x] = 0;
        }
    }
    return image;
}

MaskPicture fromImage(const QImage &image, int width, int height)
{
    // A width or height of zero or less gives a null picture.
    if (width <= 0 || height <= 0)
        return MaskPicture();
    QImage canvas(width, height, QImage::Format_RGB32);
    // The white fill shows wherever the image is smaller or transparent. Any part of the image
    // beyond width x height is cut off.
    canvas.fill(Qt::white);
    {
        QPainter p(&canvas);
        p.drawImage(0, 0, image);
    }
    // This only provides a width x height buffer; the copy below overwrites every entry with the
    // canvas rows.
    MaskPicture picture = MaskPicture::white(width, height);
    for (int y = 0; y < height; ++y)
        std::memcpy(&picture.pixels[size_t(y) * size_t(width)], canvas.constScanLine(y),
            size_t(width) * sizeof(quint32));
    return picture;
}

QFont labelFont(const QString &face, int points, const FontStyles &styles, int defaultPixels)
{
    // Points become pixels at 96 per 72 points: 10 points is 13.33, rounded to 13. A tiny size
    // still gets 1 pixel, and 0 or less takes defaultPixels.
    const int pixels
        = points <= 0 ? defaultPixels : std::max(1, int(std::lround(points * 96.0 / 72.0)));
    QFont font = Fonts::pixelFont(face, pixels, styles.bold, styles.italic);
    font.setUnderline(styles.underline);
    font.setStrikeOut(styles.strikeOut);
    return font;
}

QSize labelSize(const QFontMetrics &metrics, const QString &caption)
{
    // "" is measured as " " and "&" as "& ". The mnemonic mark takes no width, so both measure as
    // one space. The height is always the font's line height.
    const bool blank = caption.isEmpty() || caption == QLatin1String("&");
    const QString measured = blank ? caption + QLatin1Char(' ') : caption;
    return QSize(metrics.size(Qt::TextShowMnemonic, measured).width(), metrics.height());
}

QString plainCaption(const QString &caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // For example, "A&&B&c" reads "A&Bc"; a lone "&" at the very end is dropped.
        if (caption.at(i) == QLatin1Char('&')) {
            // "&&" reads as one "&"; a lone "&" marks the next character.
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
                ++i;
            else
                continue;
        }
        plain += caption.at(i);
    }
    return plain;
}

void drawCaption(QPainter *painter, const QRect &box, const QString &caption, const QColor &color)
{
    painter->setPen(color);
    painter->drawText(
        box, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine, caption);
}

void drawShape(QPainter *painter, const QRect &box, bool filled, int thickness)
{
    // An empty box draws nothing.
    if (box.width() <= 0 || box.height() <= 0)
        return;
    if (filled) {
        // The zero-width pen is one pixel wide. Shrinking the rectangle by one keeps its outline
        // inside the box, because drawRect's outline reaches one pixel past width and height.
        painter->setPen(QPen(Qt::black, 0));
        painter->setBrush(Qt::white);
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        return;
    }
    // No thicker than fills the box.
    const int t
        = std::min({ std::max(1, thickness), (box.width() + 1) / 2, (box.height() + 1) / 2 });
    painter->fillRect(box.left(), box.top(), box.width(), t, Qt::black);
    // bottom() is top + height - 1, so this band ends exactly on the box's last row. The same
    // holds for right() in the right band. The four bands overlap at the corners.
    painter->fillRect(box.left(), box.bottom() + 1 - t, box.width(), t, Qt::black);
    painter->fillRect(box.left(), box.top(), t, box.height(), Qt::black);
    painter->fillRect(box.right() + 1 - t, box.top(), t, box.height(), Qt::black);
}

void drawPicture(QPainter *painter, const QRect &box, const QImage &image, bool whiteBeyond)
{
    if (image.isNull())
        return;
    // The image is drawn unscaled. Only the strip to its right is whitened, never the area below
    // it.
    painter->drawImage(box.topLeft(), image);
    if (whiteBeyond && image.width() < box.width())
        painter->fillRect(
            QRect(box.left() + image.width(), box.top(), box.width() - image.width(), box.height()),
            Qt::white);
}

} // namespace MaskGraphics
