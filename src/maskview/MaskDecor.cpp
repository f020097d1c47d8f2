/*
 * Builds mask decorations through three factory functions and draws each one by its kind. The
 * strokes themselves come from MaskGraphics, so the card page and the designer's surface draw them
 * the same way. Each factory fills only the fields its kind uses and leaves the rest at their
 * defaults.
 */
#include "MaskDecor.h"

#include "MaskGraphics.h"

#include <QFontMetrics>
#include <QPainter>

MaskDecor MaskDecor::label(const QPoint &at, const QString &caption, const QFont &font,
    const QColor &color, const QPaintDevice *device)
{
    MaskDecor label;
    label.kind = Label;
    label.text = caption;
    label.font = font;
    label.color = color;
    // The box is sized now, from the caption measured in this font, so it must be rebuilt if the
    // caption or font changes.
    label.geometry = QRect(at, MaskGraphics::labelSize(QFontMetrics(font, device), caption));
    return label;
}

MaskDecor MaskDecor::shape(const QRect &geometry, bool filled, int thickness)
{
    MaskDecor shape;
    // A filled shape is a Line (white inside a black outline); an unfilled one is a Rectangle
    // (outline alone).
    shape.kind = filled ? Line : Rectangle;
    shape.geometry = geometry;
    shape.thickness = thickness;
    return shape;
}

MaskDecor MaskDecor::picture(const QRect &geometry, const QImage &image, bool whiteBeyond)
{
    MaskDecor picture;
    picture.kind = Picture;
    picture.geometry = geometry;
    picture.image = image;
    picture.whiteBeyond = whiteBeyond;
    return picture;
}

void MaskDecor::draw(QPainter *painter, const QRect &box, const QBrush &background) const
{
    switch (kind) {
    case Label:
        // The background is filled before the caption is drawn, so the label hides whatever lies
        // under its box.
        painter->fillRect(box, background);
        painter->setFont(font);
        MaskGraphics::drawCaption(painter, box, text, color);
        break;
    case Line:
    case Rectangle:
        // Only a Line asks drawShape for the filled form.
        MaskGraphics::drawShape(painter, box, kind == Line, thickness);
        break;
    case Picture:
        MaskGraphics::drawPicture(painter, box, image, whiteBeyond);
        break;
    }
}
