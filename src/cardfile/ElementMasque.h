#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

// The kinds of element a mask holds.
enum class GenreElement { Libelle, ChampTexte, Ligne, Rectangle, Image, ChampImage };

// The pixels of a decorative picture, row by row, each as 0xFFRRGGBB (the
// layout of a 32-bit RGB image, so the window layer copies it as it is).
// A null picture has no pixels at all: nothing is drawn for it. A picture
// read from a line holds only the columns its data reached, so it may be
// narrower than its element: the columns beyond it are white.
struct MaskPicture
{
    static constexpr quint32 White = 0xFFFFFFFFu;

    int width = 0;
    int height = 0;
    std::vector<quint32> pixels;

    bool isNull() const { return pixels.empty(); }
    bool operator==(const MaskPicture &other) const = default;
    // Columns beyond the picture's own are white.
    quint32 pixel(int x, int y) const
    {
        return x < width ? pixels[size_t(y) * size_t(width) + size_t(x)] : White;
    }
    // A picture of the given size, every pixel white.
    static MaskPicture white(int width, int height);
};

// One element of a mask description, the parsed form of one line: a class
// token, one space, X and Y as 4 hex digits each, then the kind's own part.
class ElementMasque
{
public:
    enum class ParseResult { Element, Skipped, Error };

    // Characters of a line used after the class token's space.
    static constexpr int MaxLineData = 1048576;
    // Characters used after a label's TAB, and of a text field's name.
    static constexpr int MaxTail = 1024;
    // The largest picture whose pixels all fit in MaxLineData characters
    // after X, Y, the width and the height (6 characters a pixel).
    static constexpr int MaxPicturePixels = (MaxLineData - 14) / 6;

    GenreElement Genre = GenreElement::Libelle;
    int X = 0;
    int Y = 0;
    // Libelle
    QByteArray Texte;
    int TaillePolice = 0;
    int StylePolice = 0; // 0 none, 1 bold, 2 underline, 3 italic, 4 strike-out
    quint32 CouleurPolice = 0x80000008u;
    QByteArray NomPolice;
    // ChampTexte
    QByteArray NomChamp;
    // ChampTexte, Ligne, Rectangle, Image
    int Largeur = 0;
    int Hauteur = 0;
    bool Plein = false;
    // Image; null when the line held no pixel data that could be read
    MaskPicture Pixels;

    // Reads one line. A line whose class token is none of the four is
    // skipped (its position must still read). On failure `error` holds the
    // message to show and `element` holds whatever was read.
    static ParseResult parse(QByteArrayView line, ElementMasque &element, QString *error);

    // Writes this element as one line. Values that do not fit their field,
    // captions holding a TAB or a line break, and names that would not read
    // back are refused: the result is false and `error` says why.
    bool write(QByteArray *line, QString *error) const;

    // The style code of a font: the one style it has, or 0 for none or
    // for two or more at once.
    static int styleCode(bool bold, bool underline, bool italic, bool strikeOut);

    // A letter or underscore, then letters, digits or underscores.
    static bool isValidName(QByteArrayView name);
    static QString conversionError(QByteArrayView text);
    static QString invalidNameError(QByteArrayView name);
    static QString duplicateNameError(QByteArrayView name);
};
