#pragma once

#include <QIcon>

// The pictures of the designer's tools, drawn in code.
namespace DesignerPictures {

enum Tool {
    Background, // "Couleur de fond"
    Label, // "Libellé"
    Picture, // "Image"
    Rectangle, // "Rectangle"
    TextField, // "Champ texte"
    ImageField, // "Champ image"
};

QIcon tool(Tool which);

} // namespace DesignerPictures
