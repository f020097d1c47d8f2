#pragma once

#include <QFont>
#include <QString>

// Corvane's windows, its masks and the metafiles it draws name Windows faces
// ("MS Sans Serif", "System", "Arial"); Qt resolves them to installed
// look-alikes.
namespace Fonts {

void installSubstitutions();

// A font of the given face at a size in pixels.
QFont pixelFont(const QString &family, int pixelSize, bool bold = false, bool italic = false);

// The average character width, as a share of the em, that the regular style
// of `face` states for itself, when `drawnFamily` is its metric-compatible
// stand-in (same advance for every character); 0 otherwise.
qreal namedAverageWidth(const QString &face, const QString &drawnFamily);

} // namespace Fonts
