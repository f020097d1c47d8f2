/*
 * Exercises DesignSurface on its own, with no window: the checks an element must pass to be added
 * or changed, the field numbers and the 32-field limit, automatic placement, dragging, removal,
 * and the mask lines the surface writes. Each test builds a fresh surface and feeds it
 * DesignElement values from the local helpers. It then reads the result back through Elements(),
 * the Outcome that add or change returns, and the message a refusal fills in. The last test closes
 * the loop by reading the written lines back with MaskDescription::read.
 */
#include "cardfile/MaskDescription.h"
#include "designer/DesignSurface.h"

#include <QTest>

namespace {

using Outcome = DesignSurface::Outcome;

// Builds a bare element of one kind with width, height and text taken as given and unchecked, so
// tests can hand the surface out-of-range values.
DesignElement element(
    GenreElement genre, int width = 0, int height = 0, const QByteArray &text = {})
{
    DesignElement e;
    e.genre = genre;
    e.width = width;
    e.height = height;
    e.text = text;
    // Only a picture with both sides positive and fewer than 200000 pixels gets white pixels; 420
    // x 420 (176400) still does, while a zero-sized or larger picture goes in with none.
    if (genre == GenreElement::Image && width > 0 && height > 0 && width * height < 200000)
        e.picture = MaskPicture::white(width, height);
    return e;
}

// Text fields are always 21 high and 160 wide unless a width is given, with the field's name
// carried in text.
DesignElement textField(const QByteArray &name, int width = 160)
{
    return element(GenreElement::ChampTexte, width, 21, name);
}

// Every add below is placed against this 640 x 480 window unless it passes its own size, and the
// placement rows are worked out from it.
const QSize kWindow(640, 480);

} // namespace

class TestDesignSurface : public QObject
{
    Q_OBJECT

private slots:
    // Both field tools use up a number before their dialog, whatever comes of
    // it; each showing starts again at CHAMP1.
    void fieldNamesAreUsedUp()
    {
        DesignSurface s;
        // startShowing starts the numbering afresh, so the first number taken names CHAMP1.
        s.startShowing();
        QVERIFY(s.takeFieldNumber(nullptr));
        QCOMPARE(s.proposedName(), QByteArray("CHAMP1"));
        QCOMPARE(s.add(textField(s.proposedName()), kWindow, nullptr), Outcome::Done);
        QVERIFY(s.takeFieldNumber(nullptr)); // CHAMP2, cancelled
        QVERIFY(s.takeFieldNumber(nullptr)); // an image field
        QCOMPARE(
            s.add(element(GenreElement::ChampImage, 100, 100), kWindow, nullptr), Outcome::Done);
        // The fourth number taken names CHAMP4, whatever became of the second and third: a number
        // taken is not given back.
        QVERIFY(s.takeFieldNumber(nullptr));
        QCOMPARE(s.proposedName(), QByteArray("CHAMP4"));
        // A new showing starts the count over at CHAMP1.
        s.startShowing();
        QVERIFY(s.takeFieldNumber(nullptr));
        QCOMPARE(s.proposedName(), QByteArray("CHAMP1"));
    }

    // The designer writes no more picture pixels than the mask reader keeps.
    void picturesOfOneMaskAreCapped()
    {
        DesignSurface s;
        // Forty-eight pictures of 2048 x 85 = 174080 pixels each make 8355840 pixels, still within
        // the 8388608 cap.
        for (int i = 0; i < 48; ++i)
            QCOMPARE(
                s.add(element(GenreElement::Image, 2048, 85), kWindow, nullptr), Outcome::Done);
        QString message;
        // A 49th picture would bring the total to 8529920, over the cap, so it is refused and the
        // message filled in.
        QCOMPARE(
            s.add(element(GenreElement::Image, 2048, 85), kWindow, &message), Outcome::Refused);
        QCOMPARE(message,
            QStringLiteral("Les images d'un masque ne peuvent dépasser 8 388 608 pixels en tout"));
        // A 100 x 100 picture adds 10000 for a total of 8365840, which fits: the cap is on the
        // total of pixels, not on the number of pictures.
        QCOMPARE(s.add(element(GenreElement::Image, 100, 100), kWindow, nullptr), Outcome::Done);
    }

    void thirtyTwoFields()
    {
        DesignSurface s;
        // Even i gives a text field named F0, F2 and so on, odd i an image field, so both kinds
        // count toward the 32; each add follows a takeFieldNumber, as in the designer.
        for (int i = 0; i < DesignSurface::MaxFields; ++i) {
            QVERIFY(s.takeFieldNumber(nullptr));
            const DesignElement e = i % 2 ? element(GenreElement::ChampImage, 10, 10)
                                          : textField("F" + QByteArray::number(i));
            QCOMPARE(s.add(e, kWindow, nullptr), Outcome::Done);
        }
        // Decorations do not count.
        QCOMPARE(s.add(element(GenreElement::Rectangle, 5, 5), kWindow, nullptr), Outcome::Done);
        QCOMPARE(s.fieldCount(), 32);
        QString message;
        // Kept so the refused take below can be shown to leave CompteurChamps as it was.
        const int counter = s.CompteurChamps();
        QVERIFY(!s.takeFieldNumber(&message));
        QCOMPARE(message, QStringLiteral("Vous avez déjà 32 champs"));
        QCOMPARE(s.CompteurChamps(), counter);
        // Element 3 is an image field (odd index); removing it frees one place, so one more number
        // can be taken and then the limit holds again.
        s.remove(3);
        QVERIFY(s.takeFieldNumber(nullptr));
        QCOMPARE(s.add(textField("Autre"), kWindow, nullptr), Outcome::Done);
        QVERIFY(!s.takeFieldNumber(nullptr));
    }

    // What may reach a surface: nothing a description could not hold back.
    void check_data()
    {
        // Each row gives the element, the expected Outcome as an int and part of the message; rows
        // with an empty message pass check()'s contains test whatever is said, since every string
        // contains the empty one.
        QTest::addColumn<DesignElement>("e");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message"); // a part of it

        const int done = int(Outcome::Done), ignored = int(Outcome::Ignored),
                  refused = int(Outcome::Refused);
        // A 40 x 13 label that is accepted; the font size rows reuse it with only the size
        // changed.
        DesignElement label = element(GenreElement::Libelle, 40, 13, "Nom");
        QTest::newRow("label") << label << done << QString();
        QTest::newRow("empty label") << element(GenreElement::Libelle) << ignored << QString();
        QTest::newRow("label with TAB")
            << element(GenreElement::Libelle, 0, 0, "a\tb") << refused << "tabulation";
        QTest::newRow("label with line break")
            << element(GenreElement::Libelle, 0, 0, "a\nb") << refused << "saut de ligne";
        // 255 is the largest accepted font size, and 256 is the first refused, with 255 quoted in
        // the message.
        label.font.size = 255;
        QTest::newRow("font size 255") << label << done << QString();
        label.font.size = 256;
        QTest::newRow("font size 256") << label << refused << "255";

        // A name of letters, digits and underscore is accepted, and 4095 is the top of the
        // accepted width range 1 to 4095.
        QTest::newRow("text field") << textField("Nom_2", 4095) << done << QString();
        // An element with nothing to show, such as an empty name or an empty label, is Ignored
        // rather than Refused and adds nothing.
        QTest::newRow("empty name") << textField("") << ignored << QString();
        QTest::newRow("name with accent")
            << textField("Pr\xE9nom") << refused << "n'est pas un nom de composant correct";
        QTest::newRow("name with space")
            << textField("Le nom") << refused << "n'est pas un nom de composant correct";
        // check() builds its surface with StringGrid1 reserved, so this name in lower case
        // collides with it.
        QTest::newRow("name of a card window part")
            << textField("stringgrid1") << refused << "Un composant nommé stringgrid1 existe déjà";
        QTest::newRow("text field 1 wide") << textField("A", 1) << done << QString();
        QTest::newRow("text field 0 wide")
            << textField("A", 0) << refused << "entre 1 et 4095 pixels";
        QTest::newRow("text field 4096 wide") << textField("A", 4096) << refused << "4095";
        QTest::newRow("text field -1 wide") << textField("A", -1) << refused << "4095";

        // Line and rectangle sides accept 65535; 65536 or any negative value is refused, with
        // 65535 quoted.
        QTest::newRow("line 65535") << element(GenreElement::Ligne, 65535, 1) << done << QString();
        QTest::newRow("line 65536") << element(GenreElement::Ligne, 65536, 1) << refused << "65535";
        QTest::newRow("line -50") << element(GenreElement::Ligne, -50, 1) << refused << "65535";
        QTest::newRow("rectangle -1 high")
            << element(GenreElement::Rectangle, 10, -1) << refused << "65535";
        // An outline thickness of 25 is refused, the message quoting 24 as the limit.
        DesignElement thick = element(GenreElement::Rectangle, 10, 10);
        thick.thickness = 25;
        QTest::newRow("outline 25 thick") << thick << refused << "24";

        QTest::newRow("image field 10 x 10")
            << element(GenreElement::ChampImage, 10, 10) << done << QString();
        // An image field under 10 on either side is Ignored, not Refused.
        QTest::newRow("image field 9 x 200")
            << element(GenreElement::ChampImage, 9, 200) << ignored << QString();
        QTest::newRow("image field 200 x 9")
            << element(GenreElement::ChampImage, 200, 9) << ignored << QString();

        // 680 x 257 is exactly 174760 pixels, the most one picture may have; 420 x 420 (176400) is
        // refused with that figure, and a 4096-wide picture breaks the 4095 side limit.
        QTest::newRow("picture 680 x 257")
            << element(GenreElement::Image, 680, 257) << done << QString();
        QTest::newRow("picture 420 x 420")
            << element(GenreElement::Image, 420, 420) << refused << "174 760";
        QTest::newRow("picture 4096 x 1")
            << element(GenreElement::Image, 4096, 1) << refused << "4095";
    }

    void check()
    {
        QFETCH(DesignElement, e);
        QFETCH(int, outcome);
        QFETCH(QString, message);

        // The reserved name is given in capitals, and the surface starts empty, so only the
        // element's own checks and that name decide the outcome.
        DesignSurface s(QStringList { QStringLiteral("StringGrid1") });
        QString said;
        QCOMPARE(int(s.add(e, kWindow, &said)), outcome);
        QVERIFY2(said.contains(message), qPrintable(said));
        // An Ignored or Refused element must leave the surface empty.
        QCOMPARE(s.Elements().size(), outcome == int(Outcome::Done) ? 1 : 0);
    }

    void namesAreComparedWithoutCase()
    {
        DesignSurface s;
        QCOMPARE(s.add(textField("Nom"), kWindow, nullptr), Outcome::Done);
        QCOMPARE(s.add(textField("Ville"), kWindow, nullptr), Outcome::Done);
        QString message;
        // "NOM" clashes with "Nom" despite the case, and the message quotes the name as it was
        // offered.
        QCOMPARE(s.add(textField("NOM"), kWindow, &message), Outcome::Refused);
        QCOMPARE(message, QStringLiteral("Un composant nommé NOM existe déjà"));
        // A field may keep its own name in another case, not take another's.
        QCOMPARE(s.change(0, textField("nom", 80), nullptr), Outcome::Done);
        // Element 0 is now "nom", so renaming element 1 to "NOM" clashes with it; the refusal
        // leaves "Ville" in place.
        QCOMPARE(s.change(1, textField("NOM"), &message), Outcome::Refused);
        QCOMPARE(s.Elements().at(1).text, QByteArray("Ville"));
        QCOMPARE(s.Elements().at(0).width, 80);
    }

    // Labels and text fields are centred across with their top at half the
    // window's outer height; the rest are centred both ways; never negative.
    void placement_data()
    {
        QTest::addColumn<int>("genre");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<QPoint>("at");

        // Worked from 640 x 480: a 41-wide label gets x = (640 - 41) / 2 = 299 after rounding down
        // and y = 480 / 2 = 240; a 400 x 1 line gets (120, 239); a 301 x 101 rectangle gets (169,
        // 189).
        QTest::newRow("label") << int(GenreElement::Libelle) << 41 << 13 << QPoint(299, 240);
        QTest::newRow("text field")
            << int(GenreElement::ChampTexte) << 160 << 21 << QPoint(240, 240);
        QTest::newRow("line") << int(GenreElement::Ligne) << 400 << 1 << QPoint(120, 239);
        QTest::newRow("rectangle")
            << int(GenreElement::Rectangle) << 301 << 101 << QPoint(169, 189);
        QTest::newRow("image field")
            << int(GenreElement::ChampImage) << 100 << 100 << QPoint(270, 190);
        // When the element is wider or higher than the window, the centred coordinate would be
        // negative and is held at 0; a text field keeps y = 240 whatever its width.
        QTest::newRow("line wider than the window")
            << int(GenreElement::Ligne) << 1000 << 600 << QPoint(0, 0);
        QTest::newRow("text field wider than the window")
            << int(GenreElement::ChampTexte) << 4000 << 21 << QPoint(0, 240);
    }

    void placement()
    {
        QFETCH(int, genre);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(QPoint, at);

        DesignSurface s;
        // Each kind gets the text "Nom", so labels and text fields are not ignored for being
        // empty.
        QCOMPARE(s.add(element(GenreElement(genre), w, h, "Nom"), kWindow, nullptr), Outcome::Done);
        const DesignElement &e = s.Elements().constFirst();
        QCOMPARE(QPoint(e.x, e.y), at);
    }

    void dragStopsAtTheLeftAndTopOnly()
    {
        DesignSurface s;
        s.add(element(GenreElement::Rectangle, 300, 100), kWindow, nullptr);
        // Pressing at (5, 7) on element 0 selects it and starts a drag; that offset then stays
        // between the mouse and the element's corner.
        s.press(0, QPoint(5, 7));
        QVERIFY(s.Deplacement());
        QCOMPARE(s.Selection(), 0);
        // Dragging to (2, 3) less the (5, 7) offset would give (-3, -4), which is held at (0, 0).
        QVERIFY(s.drag(QPoint(2, 3)));
        QCOMPARE(QPoint(s.Elements().at(0).x, s.Elements().at(0).y), QPoint(0, 0));
        // There is no right or bottom limit: (2000, 1500) less (5, 7) gives (1995, 1493), far
        // outside the 640 x 480 window.
        QVERIFY(s.drag(QPoint(2000, 1500)));
        QCOMPARE(QPoint(s.Elements().at(0).x, s.Elements().at(0).y), QPoint(1995, 1493));
        // Release ends the drag but keeps the selection; later drags return false and move
        // nothing.
        s.release();
        QVERIFY(!s.Deplacement());
        QCOMPARE(s.Selection(), 0);
        QVERIFY(!s.drag(QPoint(10, 10)));
        // A press that is on no element moves nothing.
        s.press(-1, QPoint(1, 1));
        QCOMPARE(s.Selection(), -1);
        QVERIFY(!s.drag(QPoint(10, 10)));
    }

    void changeKeepsTheTopLeftCorner()
    {
        DesignSurface s;
        s.add(element(GenreElement::Ligne, 400, 3), kWindow, nullptr);
        const QPoint before(s.Elements().at(0).x, s.Elements().at(0).y);
        // Turning a 400 x 3 line into a 3 x 400 one keeps x and y; nothing is centred again.
        QCOMPARE(s.change(0, element(GenreElement::Ligne, 3, 400), nullptr), Outcome::Done);
        const DesignElement &e = s.Elements().at(0);
        QCOMPARE(QRect(e.x, e.y, e.width, e.height), QRect(before, QSize(3, 400)));
        // A refused change leaves the element as it was.
        QCOMPARE(s.change(0, element(GenreElement::Ligne, 3, 70000), nullptr), Outcome::Refused);
        QCOMPARE(s.Elements().at(0).height, 400);
    }

    void removeLastAndOnly()
    {
        DesignSurface s;
        for (int w : { 10, 20, 30 })
            s.add(element(GenreElement::Rectangle, w, 5), kWindow, nullptr);
        // Pressing on element 2 starts a drag on it, and removing that element must end the drag.
        s.press(2, QPoint());
        s.remove(2);
        QVERIFY(!s.Deplacement());
        QCOMPARE(s.Elements().size(), 2);
        // Removing index 0 shifts the rest down, so the 20-wide rectangle comes first.
        s.remove(0);
        QCOMPARE(s.Elements().size(), 1);
        QCOMPARE(s.Elements().at(0).width, 20);
        s.remove(0);
        QVERIFY(s.Elements().isEmpty());
        s.remove(0); // nothing there
    }

    // Every kind, with what the description leaves out: two styles at once,
    // a rectangle's thickness, an image field's size.
    void writesEveryKind()
    {
        DesignSurface s;
        // A label with bold and italic both set, which the description is said to leave out.
        DesignElement label = element(GenreElement::Libelle, 50, 13, "Nom du client");
        label.font.bold = true;
        label.font.italic = true;
        label.font.colour = 0x000000FF;
        DesignElement rectangle = element(GenreElement::Rectangle, 300, 100);
        rectangle.thickness = 5;
        DesignElement picture = element(GenreElement::Image, 2, 1);
        picture.picture.pixels = { 0xFFFF0000u, 0xFF0000FFu };
        const QList<DesignElement> all { label, textField("CHAMP1"),
            element(GenreElement::Ligne, 400, 1), rectangle, picture,
            element(GenreElement::ChampImage, 30, 40) };
        // The written positions follow from this 600 x 400 window, not from kWindow.
        for (const DesignElement &e : all)
            QCOMPARE(s.add(e, QSize(600, 400), nullptr), Outcome::Done);

        // The list starts with one line, and the expected list has none of it, so write replaces
        // the list's contents rather than adding to them.
        QList<QByteArray> lines { "old line" };
        QString error;
        QVERIFY2(s.write(&lines, &error), qPrintable(error));
        const QList<QByteArray> expected {
            "TLabel 011300C8Nom du client\t0A0000000FFMS Sans Serif",
            "TEdit 00DC00C80A0CHAMP1",
            "TShape 006400C7101900001",
            "TShape 009600962012C0064",
            "TImage 012B00C70020010000FFFF0000",
            "TImage 011D00B4",
        };
        // One line for each element, in the order they were added.
        QCOMPARE(lines, expected);
        // And it reads back as drawn.
        const MaskDescription::Result back = MaskDescription::read(lines);
        QVERIFY(back.ok());
        QCOMPARE(back.elements.size(), 6);
    }
};

// A GUI-less main is enough, because the surface needs no widgets.
QTEST_GUILESS_MAIN(TestDesignSurface)
#include "tst_designsurface.moc"
