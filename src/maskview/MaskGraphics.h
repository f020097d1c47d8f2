#pragma once

#include "cardfile/ElementMasque.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>

class QFontMetrics;
class QPainter;

// Turns the colours and pictures of a mask description into Qt's, and back,
// and draws the elements of a mask: the card page and the designer's surface
// draw them with the same strokes.
namespace MaskGraphics {

// A colour value of the description: 00BBGGRR, or 800000nn for the system
// colour nn, taken from the palette ("80000008" is the window-text colour).
QColor color(quint32 value, const QPalette &palette);

// The picture as an opaque image (a null image for a null picture).
QImage toImage(const MaskPicture &picture);
// The picture as drawn in the card window: every pixel of the colour of the
// bottom-left pixel left out.
QImage toTransparentImage(const MaskPicture &picture);
// An image drawn over white at the top-left corner of a width x height canvas,
// as it is written into a description.
MaskPicture fromImage(const QImage &image, int width, int height);

// A label's font styles: a description holds one at most, the designer
// keeps any of them at once.
struct FontStyles
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};
// The font a label is drawn in, on the card page as on the designer's
// surface: its size in points taken on a 96-dot screen, size 0 asking for
// `defaultPixels`.
QFont labelFont(const QString &face, int points, const FontStyles &styles, int defaultPixels);

// The size a label takes: its caption in its font. An empty caption, or a
// lone "&", still takes one space, so the label's box hides what lies under.
QSize labelSize(const QFontMetrics &metrics, const QString &caption);
// The caption as it reads: "&" marks taken out, "&&" read as one "&".
QString plainCaption(const QString &caption);

// Each draws one element into `box`, at the painter's origin or anywhere;
// what falls outside the box is the caller's to clip.
// A label's caption, "&" underlining the next character; the opaque
// background is the caller's.
void drawCaption(QPainter *painter, const QRect &box, const QString &caption, const QColor &color);
// A line: filled white inside a 1-pixel black outline. A rectangle: its
// black outline alone, `thickness` pixels inside the box.
void drawShape(QPainter *painter, const QRect &box, bool filled, int thickness = 1);
// A picture at its own size from the box's top-left corner; with
// `whiteBeyond`, the part of the box right of it white.
void drawPicture(QPainter *painter, const QRect &box, const QImage &image, bool whiteBeyond);

} // namespace MaskGraphics
