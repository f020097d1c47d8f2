/*
 * Builds an EMF and a WMF picture in memory, writes them into a temporary current folder, and
 * gives one to each of a card window's two image fields. After LitFiche loads record 1, the card
 * page is grabbed once. Each field is then checked for the picture's size, for the blue of its
 * rectangle and for a background that matches the page just beside the field.
 */
#include "cardwindow/MaskImage.h"
#include "cardwindow/TFiche.h"

#include "TestSupport.h"
#include "pictures/EmfBuilder.h"
#include "pictures/WmfBuilder.h"

#include <QFile>
#include <QTest>

// Image fields that name metafiles: the players' pictures on the card page.
class TestFicheMetafiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::headless(); }

    // One card file whose image fields name an EMF and a WMF shows both.
    void cardPageShowsBothPictures()
    {
        // A blue rectangle on the transparent background of a 120 x 72 picture.
        const QColor blue(0, 0, 200);
        // In field coordinates this box spans 10 to 50 across and 10 to 40 down, so the point
        // 30,25 falls inside it and 1,1 falls outside.
        const QRect box(10, 10, 40, 30);
        const QByteArray emf = EmfBuilder(QSize(120, 72))
                                   .brush(1, 0, blue)
                                   .select(1)
                                   .box(EmfBuilder::Rectangle, box)
                                   .bytes();
        const QByteArray wmf = WmfBuilder(QRect(0, 0, 120, 72))
                                   .brush(0, blue)
                                   .value(WmfBuilder::SelectObject, 0)
                                   .box(WmfBuilder::Rectangle, box)
                                   .bytes();
        TestSupport::TempCurrentDir dir;
        // Written into the current folder, while the cells below hold only the bare names.
        for (const auto &[name, bytes] : { std::pair(QStringLiteral("dessin.emf"), emf),
                 std::pair(QStringLiteral("plan.wmf"), wmf) }) {
            QFile out(dir.file(name));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        TFiche fiche;
        fiche.resize(640, 480);
        fiche.card().Masque = { "TImage 0028005A", "TImage 00C8005A" };
        fiche.card().NbFiches = 1;
        // The row is set before CreMasque and the cells are filled after it; LitFiche then puts
        // row 1's cells into the fields.
        fiche.store().setRow(1);
        fiche.show();
        fiche.CreMasque();
        fiche.store().setCell(1, 1, "dessin.emf");
        fiche.store().setCell(2, 1, "plan.wmf");
        fiche.LitFiche();

        const QImage page = fiche.cardPage()->grab().toImage();
        for (QWidget *control : fiche.champs()) {
            auto *field = qobject_cast<MaskImage *>(control);
            QVERIFY(field);
            QCOMPARE(field->image().size(), QSize(120, 72));
            const QPoint inside = field->mapTo(fiche.cardPage(), QPoint(30, 25));
            const QPoint outside = field->mapTo(fiche.cardPage(), QPoint(1, 1));
            // Four pixels left of the field, this point shows the page's own colour.
            const QPoint beside = field->mapTo(fiche.cardPage(), QPoint(-4, 1));
            QCOMPARE(page.pixelColor(inside), blue);
            // The background of the picture lets the page show through.
            QCOMPARE(page.pixelColor(outside), page.pixelColor(beside));
        }
    }
};

QTEST_MAIN(TestFicheMetafiles)
#include "tst_fichemetafiles.moc"
