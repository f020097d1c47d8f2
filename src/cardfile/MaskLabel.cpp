#include "MaskLabel.h"

#include <QEvent>
#include <QPainter>

MaskLabel::MaskLabel(QWidget *parent) : QWidget(parent)
{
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
    // An empty caption, or a lone "&", still takes one space: the label's
    // opaque box hides what lies under it.
    const bool blank = m_text.isEmpty() || m_text == QLatin1String("&");
    const QString measured = blank ? m_text + QLatin1Char(' ') : m_text;
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.size(Qt::TextShowMnemonic, measured).width(), fm.height());
}

void MaskLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        resize(sizeHint());
}

void MaskLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(m_color);
    p.drawText(
        rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine, m_text);
}
