#include "DesignerPictures.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace DesignerPictures {

QIcon tool(Tool which)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    switch (which) {
    case Background:
        // A paint pot with four colours.
        p.fillRect(1, 1, 7, 7, Qt::red);
        p.fillRect(8, 1, 7, 7, Qt::yellow);
        p.fillRect(1, 8, 7, 7, Qt::blue);
        p.fillRect(8, 8, 7, 7, Qt::green);
        p.drawRect(1, 1, 13, 13);
        break;
    case Label: {
        // A bold capital A, drawn rather than written: no font to load.
        QPen pen(Qt::black, 2);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(3, 14, 8, 2);
        p.drawLine(8, 2, 13, 14);
        p.drawLine(5, 10, 11, 10);
        break;
    }
    case Picture: {
        // A landscape: sky, sun and a hill.
        p.fillRect(1, 2, 14, 12, QColor(0x80, 0xC0, 0xFF));
        p.setBrush(Qt::yellow);
        p.setPen(Qt::NoPen);
        p.drawEllipse(9, 3, 4, 4);
        p.setBrush(QColor(0x00, 0x80, 0x00));
        p.drawPolygon(QPolygon({ QPoint(1, 13), QPoint(6, 7), QPoint(11, 13) }));
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(1, 2, 13, 11);
        break;
    }
    case Rectangle:
        p.drawRect(2, 3, 11, 9);
        break;
    case TextField:
        // A one-line box with a caret.
        p.setBrush(Qt::white);
        p.drawRect(0, 4, 15, 8);
        p.drawLine(3, 6, 3, 10);
        break;
    case ImageField:
        // A frame around a small landscape.
        p.setBrush(Qt::white);
        p.drawRect(1, 1, 13, 13);
        p.fillRect(3, 3, 10, 10, QColor(0x80, 0xC0, 0xFF));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x00, 0x80, 0x00));
        p.drawPolygon(QPolygon({ QPoint(3, 13), QPoint(7, 8), QPoint(12, 13) }));
        break;
    }
    return QIcon(pixmap);
}

} // namespace DesignerPictures
