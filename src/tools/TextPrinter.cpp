/*
 * Prints lines of text top to bottom from the printable area's top left corner. Each line is
 * wrapped to the page width, and a new page starts when the next piece would pass the bottom of
 * the page.
 */
#include "TextPrinter.h"

#include "common/CorvaneError.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

namespace TextPrinter {

namespace {

// The pieces of one line as they fit across the page.
QStringList pieces(const QString &line, const QFont &font, QPaintDevice *device, qreal width)
{
    // An empty line still yields one empty piece, so blank lines keep their height on paper.
    if (line.isEmpty())
        return { QString() };
    QStringList result;
    QTextLayout layout(line, font, device);
    QTextOption option;
    // A word wider than the page is broken anywhere rather than running off the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine piece = layout.createLine(); piece.isValid(); piece = layout.createLine()) {
        piece.setLineWidth(width);
        result << line.mid(piece.textStart(), piece.textLength());
    }
    layout.endLayout();
    return result;
}

} // namespace

void print(QPrinter &printer, const QFont &font, const QColor &color, const QStringList &lines)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw CorvaneError(QStringLiteral("Impression impossible"));
    painter.setFont(font);
    painter.setPen(color);
    const QFontMetricsF metrics(font, &printer);
    const qreal advance = metrics.lineSpacing();
    const qreal pageWidth = printer.width();
    const qreal pageHeight = printer.height();
    qreal y = 0;
    for (const QString &line : lines) {
        for (const QString &piece : pieces(line, font, &printer, pageWidth)) {
            // The y > 0 test lets the first piece on a page print even when it is taller than the
            // page, so blank pages do not pile up. Example: a height of 1000 and a spacing of 50
            // give pieces at y = 0 to 950, twenty a page; the next piece, at y = 1000, starts a
            // new page.
            if (y > 0 && y + advance > pageHeight) {
                printer.newPage();
                y = 0;
            }
            // drawText takes the baseline, so the ascent is added to the line's top.
            painter.drawText(QPointF(0, y + metrics.ascent()), piece);
            y += advance;
        }
    }
    painter.end();
}

} // namespace TextPrinter
