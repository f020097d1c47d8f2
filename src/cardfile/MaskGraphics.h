#pragma once

#include "ElementMasque.h"

#include <QColor>
#include <QImage>
#include <QPalette>

// Turns the colours and pictures of a mask description into Qt's, and back.
namespace MaskGraphics {

// A colour value of the description: 00BBGGRR, or 800000nn for the system
// colour nn, taken from the palette ("80000008" is the window-text colour).
QColor color(quint32 value, const QPalette &palette);

// The picture as an opaque image (a null image for a null picture).
QImage toImage(const MaskPicture &picture);
// The picture as drawn in the card window: every pixel of the colour of the
// bottom-left pixel left out.
QImage toTransparentImage(const MaskPicture &picture);
// An image drawn over white at the top-left corner of a width x height canvas,
// as it is written into a description.
MaskPicture fromImage(const QImage &image, int width, int height);

} // namespace MaskGraphics
