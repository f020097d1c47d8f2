#pragma once

#include <QFont>
#include <QString>

// The windows name the faces of the original design ("MS Sans Serif",
// "System", "Arial"); Qt resolves them to installed look-alikes.
namespace Fonts {

void installSubstitutions();

// A font of the given face at a size in pixels.
QFont pixelFont(const QString &family, int pixelSize, bool bold = false, bool italic = false);

} // namespace Fonts
