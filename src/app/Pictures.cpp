/*
 * Draws the program's pictures with QPainter instead of loading image files: the tool bar images,
 * the program picture and the window icon. tool makes a transparent pixmap of toolSize and lets
 * draw paint the chosen Tool on it. The helpers page and triangle draw shapes that several tools
 * share, using whatever pen and brush the painter already holds. toolIcon wraps tool's pixmaps in
 * a QIcon, and windowIcon gathers program at three sizes.
 */
#include "Pictures.h"

#include <QPainter>
#include <QPolygon>

namespace Pictures {

namespace {

const QColor kInk(0, 0, 0);
const QColor kGrey(128, 128, 128);
const QColor kLight(255, 255, 255);

// Fills the sheet white and outlines it in the given ink, leaving the brush white for the caller;
// the two lines draw the crease of the 3-pixel fold.
void page(QPainter &p, const QRect &r, const QColor &ink)
{
    // A sheet with a folded top-right corner and a few text lines.
    const int fold = 3;
    QPolygon sheet;
    sheet << r.topLeft() << QPoint(r.right() - fold, r.top()) << QPoint(r.right(), r.top() + fold)
          << r.bottomRight() << r.bottomLeft();
    p.setBrush(kLight);
    p.setPen(ink);
    p.drawPolygon(sheet);
    p.drawLine(r.right() - fold, r.top(), r.right() - fold, r.top() + fold);
    p.drawLine(r.right() - fold, r.top() + fold, r.right(), r.top() + fold);
}

// Fills with the brush the caller set. The tip points left when tipX is smaller than baseX: Left's
// (4, 11, 8, 5) gives the tip (4, 8) and the base from (11, 3) to (11, 13).
void triangle(QPainter &p, int tipX, int baseX, int midY, int half)
{
    QPolygon t;
    t << QPoint(tipX, midY) << QPoint(baseX, midY - half) << QPoint(baseX, midY + half);
    p.drawPolygon(t);
}

// Coordinates are device pixels of the tool pixmap; the diskette reaches x = 18, which is why
// toolSize gives it 20 x 20. Greyed swaps every colour for a grey, so the disabled picture keeps
// its shapes.
void draw(QPainter &p, Tool which, bool greyed)
{
    const QColor ink = greyed ? kGrey : kInk;
    const QColor fill1 = greyed ? kGrey : QColor(0, 0, 128);
    const QColor fill2 = greyed ? QColor(192, 192, 192) : QColor(255, 255, 0);
    p.setPen(ink);
    switch (which) {
    case BlankPage:
        page(p, QRect(3, 1, 10, 13), ink);
        break;
    case OpenFolder: {
        p.setBrush(fill2);
        p.drawRect(1, 4, 11, 9);
        p.drawRect(1, 3, 4, 1);
        QPolygon flap;
        flap << QPoint(3, 7) << QPoint(15, 7) << QPoint(12, 13) << QPoint(1, 13);
        p.setBrush(QColor(greyed ? 160 : 192, greyed ? 160 : 160, greyed ? 160 : 0));
        p.drawPolygon(flap);
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree, so 0 to 180 * 16 draws the upper half of the
        // circle, unfilled since the brush was cleared.
        p.drawArc(8, 0, 6, 6, 0, 180 * 16);
        break;
    }
    case Diskette: {
        p.setBrush(fill1);
        p.drawRect(1, 1, 17, 17);
        p.setBrush(kLight);
        p.drawRect(4, 2, 11, 7);
        p.setBrush(greyed ? QColor(192, 192, 192) : QColor(128, 128, 128));
        p.drawRect(5, 12, 9, 6);
        p.setBrush(fill1);
        p.drawRect(6, 13, 2, 4);
        p.drawLine(6, 4, 13, 4);
        p.drawLine(6, 6, 13, 6);
        break;
    }
    case TwoPages:
        page(p, QRect(1, 1, 8, 10), ink);
        page(p, QRect(6, 5, 8, 10), ink);
        break;
    case ClipboardArrow: {
        p.setBrush(greyed ? QColor(192, 192, 192) : QColor(160, 96, 32));
        p.drawRect(1, 2, 10, 13);
        p.setBrush(kLight);
        p.drawRect(3, 4, 6, 9);
        p.setBrush(kGrey);
        p.drawRect(4, 1, 4, 2);
        // The arrow into the clipboard.
        p.setBrush(ink);
        p.drawRect(12, 7, 3, 2);
        triangle(p, 9, 12, 8, 3);
        break;
    }
    case Binoculars:
        p.setBrush(ink);
        p.drawEllipse(1, 7, 6, 7);
        p.drawEllipse(9, 7, 6, 7);
        p.drawRect(2, 2, 4, 6);
        p.drawRect(10, 2, 4, 6);
        p.drawRect(6, 5, 4, 3);
        p.setBrush(greyed ? kGrey : QColor(0, 128, 255));
        p.drawEllipse(3, 9, 2, 3);
        p.drawEllipse(11, 9, 2, 3);
        break;
    case Plus:
        p.setBrush(ink);
        p.drawRect(7, 2, 2, 12);
        p.drawRect(2, 7, 12, 2);
        break;
    case Minus:
        p.setBrush(ink);
        p.drawRect(2, 7, 12, 2);
        break;
    case BarLeft:
        p.setBrush(ink);
        p.drawRect(3, 3, 1, 10);
        triangle(p, 5, 12, 8, 5);
        break;
    case Left:
        p.setBrush(ink);
        triangle(p, 4, 11, 8, 5);
        break;
    case Right:
        p.setBrush(ink);
        triangle(p, 11, 4, 8, 5);
        break;
    case RightBar:
        p.setBrush(ink);
        triangle(p, 10, 3, 8, 5);
        p.drawRect(12, 3, 1, 10);
        break;
    }
}

} // namespace

QSize toolSize(Tool which)
{
    return which == Diskette ? QSize(20, 20) : QSize(16, 16);
}

QPixmap tool(Tool which, bool greyed)
{
    QPixmap pixmap(toolSize(which));
    // Transparent first, so only the drawn shapes show on the tool bar.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    draw(p, which, greyed);
    return pixmap;
}

QIcon toolIcon(Tool which)
{
    QIcon icon;
    icon.addPixmap(tool(which), QIcon::Normal);
    // Only these two get a drawn greyed picture; for the other tools QIcon derives the disabled
    // look from the normal one.
    if (which == Diskette || which == ClipboardArrow)
        icon.addPixmap(tool(which, true), QIcon::Disabled);
    return icon;
}

QPixmap program(const QSize &size)
{
    // Drawn on a 57 x 65 grid, stretched to the size asked for.
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // For 16 x 16 the factors are about 0.28 and 0.25, so each grid unit is less than a pixel;
    // antialiasing keeps the shapes readable.
    p.scale(size.width() / 57.0, size.height() / 65.0);
    // Width 0 is a cosmetic pen: one device pixel whatever the scale.
    p.setPen(QPen(kInk, 0));
    // Three index cards fanned out behind one another.
    const QColor cards[] = { QColor(255, 255, 192), QColor(192, 255, 192), QColor(255, 255, 255) };
    // Each card sits 5 right and 6 down from the one before, its tab shifted 8 further along;
    // drawn in order, the white third card ends up in front, at (14, 16).
    for (int i = 0; i < 3; ++i) {
        const QRectF r(4 + i * 5, 4 + i * 6, 40, 28);
        p.setBrush(cards[i]);
        p.drawRect(r);
        p.drawRect(QRectF(r.left() + 6 + i * 8, r.top() - 4, 10, 4));
    }
    // The four lines at y = 25, 29, 33 and 37 fall inside the front card.
    p.setPen(QPen(QColor(0, 0, 128), 0));
    for (int y = 25; y <= 38; y += 4)
        p.drawLine(QPointF(18, y), QPointF(50, y));
    // The box the cards stand in.
    p.setPen(QPen(kInk, 0));
    p.setBrush(QColor(0, 128, 128));
    // Drawn after the cards, the box covers their lower edges: the front card reaches y = 44 and
    // the box starts at 40.
    p.drawRect(QRectF(2, 40, 52, 22));
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(QRectF(20, 47, 16, 6));
    return pixmap;
}

QIcon windowIcon()
{
    QIcon icon;
    // Three sizes let QIcon pick the closest one for each use.
    for (int side : { 16, 32, 48 })
        icon.addPixmap(program(QSize(side, side)));
    return icon;
}

} // namespace Pictures
