#include "MaskImage.h"

#include "common/Win1252.h"
#include "maskview/MaskGraphics.h"

#include <QMouseEvent>
#include <QPainter>

MaskImage::MaskImage(QWidget *parent) : QWidget(parent) { }

void MaskImage::setImage(const QImage &image)
{
    m_image = image;
    // Drawn by the parent, the picture may also show through later elements
    // that lie over the control: the parent draws the whole box again.
    if (m_drawnByParent && parentWidget())
        parentWidget()->update(geometry());
    else
        update();
}

void MaskImage::setValue(const QByteArray &value)
{
    m_value = value;
    // A screen reader says which picture the field holds.
    setAccessibleDescription(Win1252::toUnicode(value));
}

void MaskImage::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void MaskImage::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}

void MaskImage::paintEvent(QPaintEvent *)
{
    if (m_drawnByParent || m_image.isNull())
        return;
    QPainter p(this);
    MaskGraphics::drawPicture(&p, rect(), m_image, false);
}
