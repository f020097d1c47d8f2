// The card page as a screen reader gets it, and its image fields under later
// decorations: what Qt's accessibility interfaces hand to AT-SPI, offscreen.
#include "cardwindow/MaskImage.h"
#include "cardwindow/MaskPage.h"
#include "cardwindow/RecordGrid.h"
#include "cardwindow/TFiche.h"

#include "TestSupport.h"

#include <QAccessible>
#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

namespace {

QByteArray hex(int value, int width)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(width, '0');
}

// A label line at (x, y) on the designer's surface, 10-point MS Sans Serif.
QByteArray label(int x, int y, const QByteArray &caption)
{
    return "TLabel " + hex(x, 4) + hex(y, 4) + caption + "\t0A080000008MS Sans Serif";
}

QByteArray textField(int x, int y, int width, const QByteArray &name)
{
    return "TEdit " + hex(x, 4) + hex(y, 4) + hex(width, 3) + name;
}

struct Card
{
    TFiche fiche;

    explicit Card(const QList<QByteArray> &mask)
    {
        fiche.resize(640, 480);
        fiche.card().Masque = mask;
        fiche.card().NbFiches = 1;
        fiche.store().setRow(1);
        fiche.show();
        fiche.CreMasque();
    }

    QAccessibleInterface *page() { return QAccessible::queryAccessibleInterface(fiche.cardPage()); }
    QPoint global(const QPoint &onPage) { return fiche.cardPage()->mapToGlobal(onPage); }
};

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

class TestMaskPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::headless(); }
    void init() { MessageBox::clearShown(); }

    // Labels read as labels and fields by their labels, in mask order;
    // lines, rectangles, pictures and blank labels say nothing.
    void readsLabelsAndFieldsInMaskOrder()
    {
        Card card({ "TShape 0014002D202BC01AE",
            "TLabel 00280037Fichier des &clients\t12100000080Liberation Serif",
            "TImage 02760034002002FF0000FF0000FF0000FF0000", label(40, 140, "Nom"),
            textField(140, 136, 200, "NOM"), label(40, 180, "&"), "TShape 0190008210001012C",
            label(430, 140, "Photo"), "TImage 01AE00A5" });
        QAccessibleInterface *page = card.page();
        const QList<QPair<QAccessible::Role, QString>> expected {
            { QAccessible::StaticText, QStringLiteral("Fichier des clients") },
            { QAccessible::StaticText, QStringLiteral("Nom") },
            { QAccessible::EditableText, QStringLiteral("Nom") },
            { QAccessible::StaticText, QStringLiteral("Photo") },
            { QAccessible::Graphic, QStringLiteral("Photo") },
        };
        QCOMPARE(page->childCount(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QAccessibleInterface *child = page->child(i);
            QVERIFY(child && child->isValid());
            QCOMPARE(child->role(), expected.at(i).first);
            QCOMPARE(child->text(QAccessible::Name), expected.at(i).second);
            QCOMPARE(page->indexOfChild(child), i);
            QCOMPARE(child->parent(), page);
        }

        // A label is found where it is drawn; a field above all; a line or
        // a rectangle is no child.
        const MaskDecor &nom = card.fiche.decors().at(3);
        QAccessibleInterface *nomLabel = page->child(1);
        QCOMPARE(nomLabel->rect(), QRect(card.global(nom.geometry.topLeft()), nom.geometry.size()));
        QCOMPARE(page->childAt(card.global(nom.geometry.center()).x(),
                     card.global(nom.geometry.center()).y()),
            nomLabel);
        const QPoint inField = card.global(card.fiche.champs().at(0)->geometry().center());
        QCOMPARE(page->childAt(inField.x(), inField.y()), accessible(card.fiche.champs().at(0)));
        const QPoint onLine = card.global(QPoint(397, 150));
        QCOMPARE(page->childAt(onLine.x(), onLine.y()), nullptr);

        // Taken off, the mask leaves nothing to read.
        card.fiche.Raz();
        QCOMPARE(page->childCount(), 0);
    }

    // A field is named after the label that stands nearest before it: left
    // on its line, else above it, unless another field stands between.
    void fieldNamedAfterItsLabel_data()
    {
        QTest::addColumn<QList<QByteArray>>("mask");
        QTest::addColumn<QString>("name"); // of the mask's last field

        const QByteArray field = textField(160, 60, 160, "NOM");
        QTest::newRow("left on its line")
            << QList { label(40, 64, "Nom du &client"), field } << "Nom du client";
        QTest::newRow("nearest of two on the left")
            << QList { label(8, 64, "Client"), label(100, 64, "Nom"), field } << "Nom";
        QTest::newRow("above") << QList { label(160, 40, "Adresse"), field } << "Adresse";
        QTest::newRow("left before above")
            << QList { label(160, 40, "Adresse"), label(40, 64, "Rue"), field } << "Rue";
        QTest::newRow("on the right") << QList { label(400, 64, "Ville"), field } << "NOM";
        QTest::newRow("below") << QList { label(160, 90, "Ville"), field } << "NOM";
        QTest::newRow("another field between on the line")
            << QList { label(8, 64, "Ville"), textField(60, 60, 60, "VILLE"), field } << "NOM";
        QTest::newRow("another field between above")
            << QList { label(160, 10, "Ville"), textField(160, 30, 160, "VILLE"), field } << "NOM";
        QTest::newRow("ampersands as they read")
            << QList { label(40, 64, "&Code && cl\xE9"), field } << "Code & clé";
        QTest::newRow("a blank label names nothing")
            << QList { label(160, 40, "Adresse"), label(100, 64, " & "), field } << "Adresse";
        QTest::newRow("a label later in the mask")
            << QList { field, label(40, 64, "Nom") } << "Nom";
        QTest::newRow("image field without a label")
            << QList<QByteArray> { "TImage 012C00C8" } << "Image";
        QTest::newRow("image field beside the labels of other fields")
            << QList { label(40, 200, "Nom"), textField(140, 196, 100, "NOM"),
                   label(300, 180, "Photo"), QByteArray("TImage 012C00C8") }
            << "Photo";
    }

    void fieldNamedAfterItsLabel()
    {
        QFETCH(QList<QByteArray>, mask);
        QFETCH(QString, name);
        Card card(mask);
        QVERIFY(!card.fiche.champs().isEmpty());
        QCOMPARE(accessible(card.fiche.champs().last())->text(QAccessible::Name), name);
    }

    // An image field reads as a picture, its file name as its description,
    // and pressing it picks its picture as a click does.
    void imageFieldReadsItsPictureAndCanBePressed()
    {
        TestSupport::TempCurrentDir dir;
        QVERIFY(QFile::copy(TestSupport::dataPath("pictures/rgb3x2.bmp"), dir.file("photo.bmp")));
        QVERIFY(QFile::copy(TestSupport::dataPath("pictures/rgb3x2.gif"), dir.file("autre.gif")));
        Card card({ label(300, 180, "Photo"), "TImage 012C00C8" });
        TFiche &f = card.fiche;
        f.store().setCell(1, 1, "photo.bmp");
        f.LitFiche();
        QAccessibleInterface *field = accessible(f.champs().at(0));
        QCOMPARE(field->role(), QAccessible::Graphic);
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Photo"));
        QCOMPARE(field->text(QAccessible::Description), QStringLiteral("photo.bmp"));

        QAccessibleActionInterface *actions = field->actionInterface();
        QVERIFY(
            actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        FileDialog::setNextFileName(QStringLiteral("autre.gif"));
        actions->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(f.store().cell(1, 1), QByteArray("autre.gif"));
        QCOMPARE(field->text(QAccessible::Description), QStringLiteral("autre.gif"));
        QVERIFY(f.card().FichierModifie);

        // A record without a picture describes none.
        f.store().setRow(2);
        f.LitFiche();
        QCOMPARE(field->text(QAccessible::Description), QString());
    }

    // An image field lies under the decorations that come after it in the
    // mask: they are drawn over its picture, and take the clicks there.
    void laterDecorationsCoverAnImageField()
    {
        TestSupport::TempCurrentDir dir;
        QImage red(105, 105, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(dir.file("rouge.bmp")));
        QVERIFY(QFile::copy(TestSupport::dataPath("pictures/rgb3x2.bmp"), dir.file("autre.bmp")));
        // On the page: a label under the field, the field at (297, 163), a
        // rectangle at (317, 171) and a thick line at (365, 219) over it.
        Card card({ label(300, 200, "Dessous"), "TImage 012C00C8", "TShape 014000D0200280028",
            "TShape 0170010010014000A" });
        TFiche &f = card.fiche;
        f.store().setCell(1, 1, "rouge.bmp");
        f.LitFiche();
        const QImage page = f.cardPage()->grab().toImage();
        QCOMPARE(page.pixelColor(300, 170), QColor(Qt::red)); // over the earlier label
        QCOMPARE(page.pixelColor(317, 180), QColor(Qt::black)); // the rectangle's outline
        QCOMPARE(page.pixelColor(337, 191), QColor(Qt::red)); // through the rectangle
        QCOMPARE(page.pixelColor(375, 224), QColor(Qt::white)); // the line's white bar

        QWidget *field = f.champs().at(0);
        QCOMPARE(f.cardPage()->childAt(QPoint(300, 200)), field);
        QCOMPARE(f.cardPage()->childAt(QPoint(337, 191)), nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const auto click = [&](const QPoint &onPage) {
            FileDialog::setNextFileName(QStringLiteral("autre.bmp"));
            QTest::mouseClick(
                f.windowHandle(), Qt::LeftButton, {}, f.cardPage()->mapTo(&f, onPage));
            FileDialog::setNextFileName(QString());
        };
        click(QPoint(337, 191));
        QCOMPARE(f.store().cell(1, 1), QByteArray("rouge.bmp"));
        click(QPoint(300, 200));
        QCOMPARE(f.store().cell(1, 1), QByteArray("autre.bmp"));
    }

    // The list view's column headers read as the field names.
    void listHeadersReadAsFieldNames()
    {
        Card card({ textField(160, 56, 160, "Nom"), "TImage 012C00C8",
            textField(160, 96, 160, "Ville") });
        card.fiche.pageControl()->setCurrentWidget(card.fiche.listPage());
        QAccessibleTableInterface *table = accessible(card.fiche.grid())->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->columnCount(), 3);
        const QStringList names { QStringLiteral("Nom"), QStringLiteral("Image"),
            QStringLiteral("Ville") };
        for (int c = 0; c < names.size(); ++c) {
            QCOMPARE(table->columnDescription(c), names.at(c));
            const QList<QAccessibleInterface *> headers
                = table->cellAt(0, c)->tableCellInterface()->columnHeaderCells();
            QCOMPARE(headers.size(), 1);
            // Qt hands the header cells over unregistered; the bridge
            // registers them, and so the cache frees them.
            QAccessible::uniqueId(headers.first());
            QCOMPARE(headers.first()->role(), QAccessible::ColumnHeader);
            QCOMPARE(headers.first()->text(QAccessible::Name), names.at(c));
        }
    }
};

QTEST_MAIN(TestMaskPage)
#include "tst_maskpage.moc"
