/*
 * Draws an image at its own size from the widget's top-left corner. It emits clicked when a
 * left-button press is followed by a left-button release that is still inside the widget. setImage
 * repaints at once.
 */
#include "MaskImage.h"

#include <QMouseEvent>
#include <QPainter>

MaskImage::MaskImage(QWidget *parent) : QWidget(parent) { }

void MaskImage::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void MaskImage::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void MaskImage::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the widget cancels the click, and any release clears the pending press.
    const bool click = m_pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}

void MaskImage::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, m_image);
    // Only the strip right of the image is filled; the area below a shorter image is left as it
    // is.
    if (m_whiteBeyond && m_image.width() < width())
        p.fillRect(QRect(m_image.width(), 0, width() - m_image.width(), height()), Qt::white);
}
