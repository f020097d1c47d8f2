#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>

class QPrinter;

// The printer as a text device: lines one below the other from the top left
// corner of the printable area, no margins of its own, header or page
// numbers; a line wider than the page goes on in the next line and a new page
// begins when the page is full. No line at all still gives one empty page.
namespace TextPrinter {

// Throws CorvaneError when the print job cannot be opened.
void print(QPrinter &printer, const QFont &font, const QColor &color, const QStringList &lines);

} // namespace TextPrinter
