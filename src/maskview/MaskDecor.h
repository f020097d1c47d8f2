#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

class QBrush;
class QPaintDevice;
class QPainter;

// One decoration of a mask: a label, a line, a rectangle or a picture. It
// carries no data and is no widget of its own. The card page draws its
// decorations itself, in mask order; the designer's surface shows each in a
// widget of its own. Both make and draw them here, so that the two look
// alike.
struct MaskDecor
{
    enum Kind { Label, Line, Rectangle, Picture };

    Kind kind = Label;
    // Where it lies; a label takes the size of its caption.
    QRect geometry;

    // A label: its caption ("&" underlines the next character), font and colour.
    QString text;
    QFont font;
    QColor color;

    // A picture. On the card page it is drawn transparently, and columns
    // the mask line's data did not reach are white, drawn unless white is
    // its transparent colour.
    QImage image;
    bool whiteBeyond = false;

    // A rectangle's outline, in pixels: the designer keeps a thickness that
    // the mask description does not, so the card page's is always 1.
    int thickness = 1;

    // A label at `at`, sized to its caption in `font` as measured for
    // `device` (the screen when none).
    static MaskDecor label(const QPoint &at, const QString &caption, const QFont &font,
        const QColor &color, const QPaintDevice *device = nullptr);
    // A line (filled white) or a rectangle.
    static MaskDecor shape(const QRect &geometry, bool filled, int thickness = 1);
    static MaskDecor picture(const QRect &geometry, const QImage &image, bool whiteBeyond);

    // Draws it into `box`, at the painter's origin or anywhere; what falls
    // outside the box is the caller's to clip. A label's box is opaque, of
    // `background`.
    void draw(QPainter *painter, const QRect &box, const QBrush &background) const;
};
