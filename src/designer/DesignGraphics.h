#pragma once

#include "DesignElement.h"

#include <QColor>
#include <QFont>
#include <QPalette>

// Turns the designer's fonts and colours into Qt's, and back.
namespace DesignGraphics {

// The font a label shows, on the surface as on the card page: its size in
// points taken on a 96-dot screen.
QFont surfaceFont(const DesignFont &font);
// The same font for the font chooser, which works in points.
QFont chooserFont(const DesignFont &font);
// A font the chooser handed back, with the colour value to keep. The face
// name stays `faceName` unless another family was picked: a face the system
// lacks shows in the chooser as the family standing in for it.
DesignFont fromChooser(const QFont &font, quint32 colour, const QByteArray &faceName);
// A font given in pixels (the designer's own), in points as a description
// holds them.
DesignFont fromPixelFont(const QFont &font, quint32 colour);

QColor colour(quint32 value, const QPalette &palette);
// 00BBGGRR.
quint32 colourValue(const QColor &colour);

} // namespace DesignGraphics
