/*
 * Converts the designer's DesignFont and 00BBGGRR colour values into Qt fonts and colours and
 * back. Face names are kept as Windows-1252 bytes, and a size in pixels is turned into points on a
 * 96-dot screen.
 */
#include "DesignGraphics.h"

#include "common/Win1252.h"
#include "maskview/MaskGraphics.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <cmath>

namespace DesignGraphics {

namespace {

DesignFont styled(const QFont &font, int points, quint32 colour)
{
    DesignFont f;
    // A family name with characters that have no Windows-1252 byte gets '?' in their place.
    f.name = Win1252::fromUnicode(font.family());
    f.size = points;
    f.bold = font.bold();
    f.italic = font.italic();
    f.underline = font.underline();
    f.strikeOut = font.strikeOut();
    f.colour = colour;
    return f;
}

void applyStyles(QFont &font, const DesignFont &f)
{
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
}

} // namespace

QFont surfaceFont(const DesignFont &f)
{
    // Size 0 asks for the designer's own height.
    return MaskGraphics::labelFont(
        Win1252::toUnicode(f.name), f.size, { f.bold, f.italic, f.underline, f.strikeOut }, 13);
}

QFont chooserFont(const DesignFont &f)
{
    QFont font(Win1252::toUnicode(f.name));
    // Size 0, which means the designer's own height, is shown to the chooser as 1 point.
    font.setPointSize(std::max(1, f.size));
    applyStyles(font, f);
    return font;
}

DesignFont fromChooser(const QFont &font, quint32 colour, const QByteArray &faceName)
{
    // A font set in pixels reports a point size of -1, so it goes through the pixel conversion
    // instead.
    DesignFont f = font.pointSizeF() <= 0
        ? fromPixelFont(font, colour)
        : styled(font, int(std::lround(font.pointSizeF())), colour);
    const QString face = Win1252::toUnicode(faceName);
    const QString shown = QFontDatabase::hasFamily(face) ? face : QFontInfo(QFont(face)).family();
    if (font.family().compare(face, Qt::CaseInsensitive) == 0
        || font.family().compare(shown, Qt::CaseInsensitive) == 0)
        f.name = faceName;
    return f;
}

DesignFont fromPixelFont(const QFont &font, quint32 colour)
{
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    // 13 pixels give 13 × 72 / 96 = 9,75, which rounds to 10 points.
    return styled(font, int(std::lround(pixels * 72.0 / 96.0)), colour);
}

QColor colour(quint32 value, const QPalette &palette)
{
    return MaskGraphics::color(value, palette);
}

quint32 colourValue(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    // Red 0x12, green 0x34 and blue 0x56 give 0x00563412; the alpha is dropped.
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}

} // namespace DesignGraphics
