#pragma once

#include "cardfile/ElementMasque.h"

#include <QByteArray>

// A label's font as the designer keeps it: every style at once, the size in
// points and the colour as a description writes it (00BBGGRR, or 800000nn
// for a system colour).
struct DesignFont
{
    QByteArray name = QByteArrayLiteral("MS Sans Serif");
    int size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    quint32 colour = 0x80000008u;

    bool operator==(const DesignFont &other) const = default;
};

// One element on the designer's surface, with what the description cannot
// hold: a label's whole font, a rectangle's line thickness, an image field's
// size. Positions are the surface's, tool bar band included.
struct DesignElement
{
    GenreElement genre = GenreElement::Libelle;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // A label's caption, a text field's name (Windows-1252).
    QByteArray text;
    DesignFont font;
    // A rectangle's outline, 1 to 24 pixels.
    int thickness = 1;
    // A decorative picture drawn over white at its own size.
    MaskPicture picture;

    bool operator==(const DesignElement &other) const = default;

    bool isField() const
    {
        return genre == GenreElement::ChampTexte || genre == GenreElement::ChampImage;
    }

    // The element as one line of a description sees it.
    ElementMasque toElementMasque() const
    {
        ElementMasque e;
        e.Genre = genre;
        e.X = x;
        e.Y = y;
        e.Largeur = width;
        e.Hauteur = height;
        e.Plein = genre == GenreElement::Ligne;
        switch (genre) {
        case GenreElement::Libelle:
            e.Texte = text;
            e.TaillePolice = font.size;
            e.StylePolice
                = ElementMasque::styleCode(font.bold, font.underline, font.italic, font.strikeOut);
            e.CouleurPolice = font.colour;
            e.NomPolice = font.name;
            break;
        case GenreElement::ChampTexte:
            e.NomChamp = text;
            break;
        case GenreElement::Image:
            e.Pixels = picture;
            break;
        default:
            break;
        }
        return e;
    }
};
