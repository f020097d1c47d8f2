/*
 * Paints a one-pixel black rectangle over the whole widget, filled white when it was built filled.
 */
#include "MaskShape.h"

#include <QPainter>

MaskShape::MaskShape(bool filled, QWidget *parent) : QWidget(parent), m_filled(filled) { }

void MaskShape::paintEvent(QPaintEvent *)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(m_filled ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
    // The rectangle is shrunk by one pixel so its right and bottom edges fall inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
