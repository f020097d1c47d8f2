/*
 * Paints a caption through MaskGraphics and keeps the widget sized to it. setText and a font
 * change both resize the widget to sizeHint, which is measured with the current font metrics.
 */
#include "MaskLabel.h"

#include "maskview/MaskGraphics.h"

#include <QEvent>
#include <QPainter>

MaskLabel::MaskLabel(QWidget *parent) : QWidget(parent)
{
    // Auto-fill paints the palette's window colour under the caption; this is what makes the
    // background opaque.
    setAutoFillBackground(true);
}

void MaskLabel::setText(const QString &text)
{
    m_text = text;
    resize(sizeHint());
    update();
}

void MaskLabel::setTextColor(const QColor &color)
{
    m_color = color;
    update();
}

QSize MaskLabel::sizeHint() const
{
    return MaskGraphics::labelSize(fontMetrics(), m_text);
}

void MaskLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The base handler runs first, so fontMetrics already gives the new font when the size is
    // taken.
    if (event->type() == QEvent::FontChange)
        resize(sizeHint());
}

void MaskLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    MaskGraphics::drawCaption(&p, rect(), m_text, m_color);
}
