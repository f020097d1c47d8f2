/*
 * Tests the reading and writing of one mask element line through ElementMasque::parse and write,
 * the style code from four font flags, and the reading and writing of a whole list of lines
 * through MaskDescription. The helper describe turns a parsed element into one string, so each
 * table row compares a whole element against a single expected value. parseLine also writes each
 * accepted element back and parses the result again, so every row checks the round trip as well as
 * the reading. Other tests probe the field-width limits, the white filling of pictures, and the
 * cap on how much of a long picture line is read.
 */
#include "cardfile/ElementMasque.h"
#include "cardfile/MaskDescription.h"

#include <QTest>

namespace {

// Gives each kind a fixed name for describe; the switch has no default, so "?" is returned only
// for a value outside the enumeration.
const char *kindName(GenreElement g)
{
    switch (g) {
    case GenreElement::Libelle:
        return "Libelle";
    case GenreElement::ChampTexte:
        return "ChampTexte";
    case GenreElement::Ligne:
        return "Ligne";
    case GenreElement::Rectangle:
        return "Rectangle";
    case GenreElement::Image:
        return "Image";
    case GenreElement::ChampImage:
        return "ChampImage";
    }
    return "?";
}

// One readable line per element, so a table row states the whole result.
QString describe(const ElementMasque &e)
{
    // Every description starts with the kind name and the position in decimal, for example
    // "ChampTexte 160,56".
    QString s = QStringLiteral("%1 %2,%3").arg(QLatin1String(kindName(e.Genre))).arg(e.X).arg(e.Y);
    switch (e.Genre) {
    case GenreElement::Libelle:
        // A caption and a font name are bracketed so that leading, trailing or inner spaces stay
        // visible; the colour is padded to 8 hex digits, so 0x80000008 shows as 80000008.
        s += QStringLiteral(" [%1] %2 %3 %4 [%5]")
                 .arg(QString::fromLatin1(e.Texte))
                 .arg(e.TaillePolice)
                 .arg(e.StylePolice)
                 .arg(e.CouleurPolice, 8, 16, QLatin1Char('0'))
                 .arg(QString::fromLatin1(e.NomPolice));
        break;
    case GenreElement::ChampTexte:
        s += QStringLiteral(" %1 [%2]").arg(e.Largeur).arg(QString::fromLatin1(e.NomChamp));
        break;
    case GenreElement::Ligne:
    case GenreElement::Rectangle:
    case GenreElement::ChampImage:
        s += QStringLiteral(" %1x%2").arg(e.Largeur).arg(e.Hauteur);
        break;
    case GenreElement::Image:
        s += QStringLiteral(" %1x%2").arg(e.Largeur).arg(e.Hauteur);
        // A null picture is shown as "sans image", which keeps it apart from a picture whose
        // pixels are all white.
        if (e.Pixels.isNull()) {
            s += QStringLiteral(" sans image");
        } else {
            // Row by row, RRGGBB each.
            for (int y = 0; y < e.Hauteur; ++y) {
                // The alpha byte is masked off so that only the colour is compared, as six
                // lower-case hex digits.
                for (int x = 0; x < e.Largeur; ++x)
                    s += QStringLiteral(" %1").arg(
                        e.Pixels.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
            }
        }
        break;
    }
    return s;
}

} // namespace

class TestElementMasque : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a line, then either the expected description, the skip marker or the exact
    // error message, then whether writing gives the same bytes back.
    void parseLine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("expected"); // the element, or the error message
        QTest::addColumn<bool>("writesBack"); // writing the element gives the line again

        // No description begins with this text, so parseLine can use it to mark rows where the
        // line must be skipped rather than read.
        const QString skipped = QStringLiteral("(ignorée)");

        // The six example lines.
        QTest::newRow("label") << QByteArray(
            "TLabel 0028003CNom du client\t0A180000008MS Sans Serif")
                               << "Libelle 40,60 [Nom du client] 10 1 80000008 [MS Sans Serif]"
                               << true;
        // Trace: after "TEdit " come X "00A0" = 160 and Y "0038" = 56, then a width of three hex
        // digits, "0A0" = 160, then the field name, CHAMP1.
        QTest::newRow("text field")
            << QByteArray("TEdit 00A000380A0CHAMP1") << "ChampTexte 160,56 160 [CHAMP1]" << true;
        // After the position, one digit picks the shape ('1' gives Ligne here), then four hex
        // digits of width ("0190" = 400) and four of height ("0001" = 1).
        QTest::newRow("line") << QByteArray("TShape 00140064101900001") << "Ligne 20,100 400x1"
                              << true;
        QTest::newRow("rectangle")
            << QByteArray("TShape 001400782012C0064") << "Rectangle 20,120 300x100" << true;
        // Width "002" and height "002" are followed by groups of six hex digits, one per pixel row
        // by row, with byte pairs reversed: "0000FF" reads as red ff0000.
        QTest::newRow("picture") << QByteArray("TImage 012C003C0020020000FFFFFFFFFF0000000000")
                                 << "Image 300,60 2x2 ff0000 0000ff ffffff 000000" << true;
        // A picture line that stops after the position is read as an image field with the default
        // size of 105 by 105.
        QTest::newRow("image field")
            << QByteArray("TImage 012C00C8") << "ChampImage 300,200 105x105" << true;

        // Reading accepts lower case; writing is upper case.
        QTest::newRow("lower-case hex")
            << QByteArray("TEdit 00a000380a0Champ_1") << "ChampTexte 160,56 160 [Champ_1]" << false;
        // The digits '0' here and '2' in the rectangle row both give Rectangle, so only '1' gives
        // Ligne in these rows.
        QTest::newRow("fill flag 0")
            << QByteArray("TShape 00140078000100010") << "Rectangle 20,120 16x16" << false;
        // Characters after the height are ignored, so the written line drops them and does not
        // match.
        QTest::newRow("shape tail ignored")
            << QByteArray("TShape 00140078100100001xyz") << "Ligne 20,120 16x1" << false;
        // Trace: the caption "a b" runs up to the TAB, then size "08" = 8, style digit 0, colour
        // "80000000" and the font name Arial.
        QTest::newRow("label no style") << QByteArray("TLabel 00000000a b\t08080000000Arial")
                                        << "Libelle 0,0 [a b] 8 0 80000000 [Arial]" << true;
        QTest::newRow("label style 4") << QByteArray("TLabel 00000000x\t0840000FF00Arial")
                                       << "Libelle 0,0 [x] 8 4 0000ff00 [Arial]" << true;
        // Style digit 7 reads as 0, and with nothing after the colour the font name is empty; the
        // writer emits 0, so the bytes differ.
        QTest::newRow("label style 7 is none") << QByteArray("TLabel 00000000x\t08780000008")
                                               << "Libelle 0,0 [x] 8 0 80000008 []" << false;
        // Without a TAB the caption is empty, and the characters right after the position are read
        // as size "0C" = 12, style 3 and colour.
        QTest::newRow("label without TAB") << QByteArray("TLabel 000000000C380000008Arial")
                                           << "Libelle 0,0 [] 12 3 80000008 [Arial]" << false;
        // A known line shape with an unknown token is Skipped, not an error.
        QTest::newRow("unknown token")
            << QByteArray("TButton 00100010whatever") << skipped << false;
        // Token matching is exact, so lower case is not recognised.
        QTest::newRow("token is case-sensitive")
            << QByteArray("tlabel 00100010x\t0A1") << skipped << false;

        // Pictures.
        QTest::newRow("picture without data")
            << QByteArray("TImage 012C003C002002") << "Image 300,60 2x2 sans image" << true;
        // A bad group leaves only its own pixel white; the groups after it still land in their
        // places.
        QTest::newRow("one bad group") << QByteArray("TImage 00000000002002")
                + "0000FF"
                  "ZZZZZZ"
                  "FF0000"
                  "000000"
                                       << "Image 0,0 2x2 ff0000 0000ff ffffff 000000" << false;
        // The six characters " 12345" hold no valid group, and when no group is valid no picture
        // is kept at all.
        QTest::newRow("every group bad")
            << QByteArray("TImage 00000000001001 12345") << "Image 0,0 1x1 sans image" << false;
        // The short leftover "FF" still sets the first pixel's red byte; pixels with no data stay
        // white.
        QTest::newRow("data runs out") << QByteArray("TImage 00000000002002FF")
                                       << "Image 0,0 2x2 ff0000 ffffff ffffff ffffff" << false;
        // An all-white picture is still written with its pixel data, so it writes back exactly.
        QTest::newRow("all white") << QByteArray("TImage 00000000002001FFFFFFFFFFFF")
                                   << "Image 0,0 2x1 ffffff ffffff" << true;
        // A zero-sized element keeps no picture even when pixel data follows.
        QTest::newRow("empty picture with data")
            << QByteArray("TImage 00000000000000FFFFFF") << "Image 0,0 0x0 sans image" << false;

        // Failures, each with its message.
        const QString bad = QStringLiteral("'$%1' n'est pas une valeur entière correcte");
        // An empty line has nothing to read, so the quoted part is empty.
        QTest::newRow("blank line") << QByteArray() << bad.arg(QString()) << false;
        // With no space, the first four characters, "TLab", are taken as X.
        QTest::newRow("no space") << QByteArray("TLabel") << bad.arg(QStringLiteral("TLab"))
                                  << false;
        QTest::newRow("bad X") << QByteArray("TEdit 00G000380A0A")
                               << bad.arg(QStringLiteral("00G0")) << false;
        // The position is read before the token is looked up, so a bad Y is an error even on a
        // line that would be skipped.
        QTest::newRow("bad Y on skipped token")
            << QByteArray("TButton 0010zz10") << bad.arg(QStringLiteral("zz10")) << false;
        // The quoted part is whatever remained, here only two characters instead of four.
        QTest::newRow("position cut short")
            << QByteArray("TEdit 00A000") << bad.arg(QStringLiteral("00")) << false;
        // The width takes three characters, including the space and the letter after it.
        QTest::newRow("text field width")
            << QByteArray("TEdit 00A000380 X") << bad.arg(QStringLiteral("0 X")) << false;
        QTest::newRow("shape height cut short")
            << QByteArray("TShape 001400641019000") << bad.arg(QStringLiteral("00")) << false;
        QTest::newRow("shape without kind part")
            << QByteArray("TShape 00140064") << bad.arg(QString()) << false;
        QTest::newRow("picture height")
            << QByteArray("TImage 0000000000200") << bad.arg(QStringLiteral("00")) << false;
        QTest::newRow("font size") << QByteArray("TLabel 00000000x\tG8180000008Arial")
                                   << bad.arg(QStringLiteral("G8")) << false;
        QTest::newRow("style not a digit") << QByteArray("TLabel 00000000x\t08B80000008Arial")
                                           << bad.arg(QStringLiteral("B")) << false;
        QTest::newRow("style missing")
            << QByteArray("TLabel 00000000x\t08") << bad.arg(QString()) << false;
        QTest::newRow("colour") << QByteArray("TLabel 00000000x\t0818000000GArial")
                                << bad.arg(QStringLiteral("8000000G")) << false;

        // Name failures quote the name between doubled quotes; in the expected text \xE9 is shown
        // as é because the byte is treated as Latin-1.
        const QString badName = QStringLiteral("''%1'' n'est pas un nom de composant correct");
        QTest::newRow("accented name") << QByteArray("TEdit 00000000050Pr\xE9nom")
                                       << badName.arg(QStringLiteral("Prénom")) << false;
        QTest::newRow("name with space") << QByteArray("TEdit 00000000050CHAMP 1")
                                         << badName.arg(QStringLiteral("CHAMP 1")) << false;
        QTest::newRow("name starts with digit")
            << QByteArray("TEdit 000000000501A") << badName.arg(QStringLiteral("1A")) << false;
        // An empty name is refused, not read as an unnamed field.
        QTest::newRow("empty name")
            << QByteArray("TEdit 00000000050") << badName.arg(QString()) << false;
    }

    // An error row compares only the message, and a skipped row only the marker; an element row
    // must describe correctly, write without error, and parse again to the same description.
    void parseLine()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, expected);
        QFETCH(bool, writesBack);

        ElementMasque e;
        QString error;
        const auto result = ElementMasque::parse(line, e, &error);
        if (result == ElementMasque::ParseResult::Error) {
            QCOMPARE(error, expected);
            return;
        }
        if (result == ElementMasque::ParseResult::Skipped) {
            QCOMPARE(QStringLiteral("(ignorée)"), expected);
            return;
        }
        QCOMPARE(describe(e), expected);

        QByteArray written;
        // Every element that was read must also be writable, even when the bytes written differ
        // from the line read.
        QVERIFY2(e.write(&written, &error), qPrintable(error));
        if (writesBack)
            QCOMPARE(written, line);
        // Whatever was read, what is written reads back the same.
        ElementMasque again;
        QCOMPARE(ElementMasque::parse(written, again, &error), ElementMasque::ParseResult::Element);
        QCOMPARE(describe(again), describe(e));
    }

    // Exactly one flag gives its own code, 1 to 4; no flags, or two or more together, give 0.
    void styleCodes_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("strikeOut");
        QTest::addColumn<int>("code");
        QTest::newRow("none") << false << false << false << false << 0;
        QTest::newRow("bold") << true << false << false << false << 1;
        QTest::newRow("underline") << false << true << false << false << 2;
        QTest::newRow("italic") << false << false << true << false << 3;
        QTest::newRow("strike-out") << false << false << false << true << 4;
        QTest::newRow("bold italic") << true << false << true << false << 0;
        QTest::newRow("all") << true << true << true << true << 0;
    }

    void styleCodes()
    {
        QFETCH(bool, bold);
        QFETCH(bool, underline);
        QFETCH(bool, italic);
        QFETCH(bool, strikeOut);
        QFETCH(int, code);
        QCOMPARE(ElementMasque::styleCode(bold, underline, italic, strikeOut), code);
    }

    // Values that would not fit their fields are refused, never written
    // with extra digits that shift the rest of the line.
    void writeRefusesWhatWouldNotReadBack_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("taille");
        QTest::addColumn<QByteArray>("text");

        const int label = int(GenreElement::Libelle);
        const int edit = int(GenreElement::ChampTexte);
        const int shape = int(GenreElement::Rectangle);
        const int picture = int(GenreElement::Image);
        // X has four hex digits, so only 0 to 65535 fit.
        QTest::newRow("negative X") << shape << -1 << 10 << 0 << QByteArray();
        QTest::newRow("X too large") << shape << 65536 << 10 << 0 << QByteArray();
        // A text field width has three hex digits, so 4096 (0x1000) needs one digit too many.
        QTest::newRow("text field 4096 wide") << edit << 0 << 4096 << 0 << QByteArray("A");
        QTest::newRow("shape 65536 wide") << shape << 0 << 65536 << 0 << QByteArray();
        // A picture width also has three digits, unlike a shape width, which has four.
        QTest::newRow("picture 4096 wide") << picture << 0 << 4096 << 0 << QByteArray();
        // The font size has two hex digits, so the largest that fits is 255.
        QTest::newRow("font size 256") << label << 0 << 0 << 256 << QByteArray("x");
        // A TAB would end the caption early when the line is read again, and a line break would
        // split the line in two.
        QTest::newRow("caption with TAB") << label << 0 << 0 << 8 << QByteArray("a\tb");
        QTest::newRow("caption with line break") << label << 0 << 0 << 8 << QByteArray("a\r\nb");
        QTest::newRow("invalid field name") << edit << 0 << 10 << 0 << QByteArray("Pr\xE9nom");
    }

    void writeRefusesWhatWouldNotReadBack()
    {
        QFETCH(int, kind);
        QFETCH(int, x);
        QFETCH(int, largeur);
        QFETCH(int, taille);
        QFETCH(QByteArray, text);

        // The text goes into both caption and field name, so one column serves both the label rows
        // and the text-field rows.
        ElementMasque e;
        e.Genre = GenreElement(kind);
        e.X = x;
        e.Largeur = largeur;
        e.Hauteur = 1;
        e.TaillePolice = taille;
        e.Texte = text;
        e.NomChamp = text;
        // The output is filled in advance to show that a refused write leaves it unchanged.
        QByteArray line("untouched");
        QString error;
        QVERIFY(!e.write(&line, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(line, QByteArray("untouched"));
    }

    void pictureIsWrittenOnWhiteCanvas()
    {
        // A 1 x 1 picture in a 2 x 2 element: the rest of the canvas is white.
        ElementMasque e;
        e.Genre = GenreElement::Image;
        e.Largeur = e.Hauteur = 2;
        e.Pixels = MaskPicture::white(1, 1);
        // With alpha FF and colour 112233, the pixel is written as "332211": byte pairs reversed
        // and alpha dropped; the three pixels not covered are written as FFFFFF.
        e.Pixels.pixels[0] = 0xFF112233u;
        QByteArray line;
        QString error;
        QVERIFY(e.write(&line, &error));
        QCOMPARE(line,
            QByteArray("TImage 00000000002002"
                       "332211"
                       "FFFFFF"
                       "FFFFFF"
                       "FFFFFF"));
    }

    // Only 1 048 576 characters after the token's space are used: a 500 x 400
    // picture keeps 174 760 pixels, the next one is set from the 2 characters
    // left, and the rest stay white.
    void longLineIsCut()
    {
        // 500 is 0x1F4 and 400 is 0x190, which fill the three-digit width and height fields.
        const int w = 500, h = 400;
        QByteArray line("TImage 00000000");
        line += "1F4190";
        QByteArray red("0000FF");
        // 200 000 groups make 1 200 000 characters; after the space, the 14 characters of position
        // and size leave 1 048 562, which is 174 760 groups of six with 2 characters over.
        line += red.repeated(w * h);
        ElementMasque e;
        QString error;
        QCOMPARE(ElementMasque::parse(line, e, &error), ElementMasque::ParseResult::Element);
        QCOMPARE(e.Largeur, w);
        QCOMPARE(e.Hauteur, h);
        auto at = [&](int index) { return e.Pixels.pixel(index / h, index % h) & 0xFFFFFF; };
        QCOMPARE(at(0), 0xFF0000u);
        QCOMPARE(at(174759), 0xFF0000u);
        QCOMPARE(at(174760), 0x000000u); // from "00"
        QCOMPARE(at(174761), 0xFFFFFFu);
        QCOMPARE(at(w * h - 1), 0xFFFFFFu);
    }

    // So the writer takes only pictures whose every pixel comes back: 680 x
    // 257 (174 760 pixels) is read back exactly, one column more is refused.
    void writerKeepsPicturesThatComeBackWhole()
    {
        // 680 × 257 = 174 760, exactly the number of pixels a line can bring back.
        ElementMasque e;
        e.Genre = GenreElement::Image;
        e.Largeur = 680;
        e.Hauteur = 257;
        e.Pixels = MaskPicture::white(e.Largeur, e.Hauteur);
        for (size_t i = 0; i < e.Pixels.pixels.size(); ++i)
            e.Pixels.pixels[i] = 0xFF000000u | quint32(i * 2654435761u & 0xFFFFFF);
        QByteArray line;
        QString error;
        QVERIFY2(e.write(&line, &error), qPrintable(error));
        ElementMasque back;
        QCOMPARE(ElementMasque::parse(line, back, &error), ElementMasque::ParseResult::Element);
        QVERIFY(back.Pixels.pixels == e.Pixels.pixels);

        // 681 × 257 = 175 017, above the limit, so the write must fail and its message must name
        // 174760.
        e.Largeur = 681;
        e.Pixels = MaskPicture::white(e.Largeur, e.Hauteur);
        line = "untouched";
        QVERIFY(!e.write(&line, &error));
        QVERIFY2(error.contains(QStringLiteral("174760")), qPrintable(error));
        QCOMPARE(line, QByteArray("untouched"));
        // A picture line without pixels is short whatever its size.
        e.Pixels = MaskPicture();
        QVERIFY(e.write(&line, &error));
    }

    void description_data()
    {
        // errorLine is the index, starting at 0, of the line that stopped reading, or -1 when
        // reading did not stop; warning counts the skipped lines.
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<int>("elements");
        QTest::addColumn<int>("errorLine");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("warning");

        const QByteArray label("TLabel 0028003CNom\t0A080000008Arial");
        const QString one
            = QStringLiteral("Une ligne mal formée du fichier masque n'a pas été lue.");
        QTest::newRow("empty") << QList<QByteArray>() << QStringList() << 0 << -1 << QString()
                               << QString();
        // One skipped line gives the singular warning, and the two lines around it are still read.
        QTest::newRow("unknown token skipped, and told")
            << QList<QByteArray> { label, "TButton 00000000", "TEdit 00000000050Nom" }
            << QStringList() << 2 << -1 << QString() << one;
        // The three bytes in front keep the token from matching, so that line is skipped like an
        // unknown token.
        QTest::newRow("a byte-order mark the file reader did not take off")
            << QList<QByteArray> { "\xEF\xBB\xBFTEdit 00000000050Nom", "TEdit 00000000050Ville" }
            << QStringList() << 1 << -1 << QString() << one;
        // The blank line at index 2 stops reading with the blank-line message; the two elements
        // before it are kept and the line after it is not read.
        QTest::newRow("blank line stops, earlier kept")
            << QList<QByteArray> { label, "TEdit 00000000050Nom", "", "TEdit 00000000050Ville" }
            << QStringList() << 2 << 2
            << QStringLiteral("'$' n'est pas une valeur entière correcte") << QString();
        // The warning for the two skipped lines is still given together with the error.
        QTest::newRow("lines skipped before a line that stops")
            << QList<QByteArray> { "TButton 00000000", "TMemo 00000000", "", "TPanel 00000000" }
            << QStringList() << 0 << 2
            << QStringLiteral("'$' n'est pas une valeur entière correcte")
            << QStringLiteral("2 lignes mal formées du fichier masque n'ont pas été lues.");
        // Names are compared regardless of case; the error quotes the later spelling, and the
        // picture line between them, which has no name, is still read.
        QTest::newRow("duplicate name, any case")
            << QList<QByteArray> { "TEdit 00000000050Nom", "TImage 00000000",
                   "TEdit 00000000050NOM" }
            << QStringList() << 2 << 2 << QStringLiteral("Un composant nommé NOM existe déjà")
            << QString();
        // Names passed in by the caller also count as taken, again regardless of case.
        QTest::newRow("name already taken")
            << QList<QByteArray> { "TEdit 00000000050stringgrid1" } << QStringList { "StringGrid1" }
            << 0 << 0 << QStringLiteral("Un composant nommé stringgrid1 existe déjà") << QString();
    }

    void description()
    {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QStringList, taken);
        QFETCH(int, elements);
        QFETCH(int, errorLine);
        QFETCH(QString, error);
        QFETCH(QString, warning);

        const MaskDescription::Result r = MaskDescription::read(lines, taken);
        QCOMPARE(r.elements.size(), elements);
        QCOMPARE(r.errorLine, errorLine);
        QCOMPARE(r.error, error);
        QCOMPARE(r.warning, warning);
    }

    // Reading these lines and writing the elements back must give the same lines, in the same
    // order.
    void descriptionWritesEveryElement()
    {
        const QList<QByteArray> lines { "TLabel 0028003CNom du client\t0A180000008MS Sans Serif",
            "TEdit 00A000380A0CHAMP1", "TImage 012C00C8" };
        const MaskDescription::Result r = MaskDescription::read(lines);
        QVERIFY(r.ok());
        QList<QByteArray> out;
        QString error;
        QVERIFY(MaskDescription::write(r.elements, &out, &error));
        QCOMPARE(out, lines);
    }
};

// Runs the tests without a GUI application object; the included moc file holds the meta-object
// code that Q_OBJECT needs for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestElementMasque)
#include "tst_elementmasque.moc"
