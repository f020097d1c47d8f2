/*
 * Holds a copy of one MaskDecor, sizes itself to the decor's geometry and paints it with the
 * decor's own draw.
 */
#include "SurfaceDecor.h"

#include <QPainter>

SurfaceDecor::SurfaceDecor(const MaskDecor &decor, QWidget *parent)
    : QWidget(parent), m_decor(decor)
{
    resize(decor.geometry.size());
}

void SurfaceDecor::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    m_decor.draw(&p, rect(), palette().brush(backgroundRole()));
}
