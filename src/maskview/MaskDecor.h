#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

// One decoration of the card page: a label, a line, a rectangle or a
// picture. It carries no data and is no widget of its own: the card page
// draws its decorations itself, in mask order.
struct MaskDecor
{
    enum Kind { Label, Line, Rectangle, Picture };

    Kind kind = Label;
    // Where it lies on the card page; a label takes the size of its caption.
    QRect geometry;

    // A label: its caption ("&" underlines the next character), font and colour.
    QString text;
    QFont font;
    QColor color;

    // A picture, drawn transparently; columns the mask line's data did not
    // reach are white, and drawn unless white is its transparent colour.
    QImage image;
    bool whiteBeyond = false;
};
