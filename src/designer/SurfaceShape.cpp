/*
 * Draws a surface shape: a filled one as a white box in a hairline black outline, any other as
 * four black edge bands.
 */
#include "SurfaceShape.h"

#include <QPainter>

#include <algorithm>

SurfaceShape::SurfaceShape(bool filled, QWidget *parent) : QWidget(parent), m_filled(filled) { }

void SurfaceShape::setThickness(int thickness)
{
    m_thickness = std::max(1, thickness);
    update();
}

void SurfaceShape::paintEvent(QPaintEvent *)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    if (m_filled) {
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::white);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    // The bands are held to half of each side, rounded up: thickness 4 on a 5×3 widget gives
    // (5+1)/2 = 3 and (3+1)/2 = 2, so bands of 2.
    const int t = std::min({ m_thickness, (width() + 1) / 2, (height() + 1) / 2 });
    p.fillRect(0, 0, width(), t, Qt::black);
    p.fillRect(0, height() - t, width(), t, Qt::black);
    p.fillRect(0, 0, t, height(), Qt::black);
    p.fillRect(width() - t, 0, t, height(), Qt::black);
}
