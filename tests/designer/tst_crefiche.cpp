/*
 * Tests the card designer TCrefiche through DesignerFixture: the window's layout and tools, the
 * element dialogs that add or change labels, lines, rectangles, pictures, text fields and image
 * fields, the limits and refusals on what an element may hold, dragging and deletion with the
 * mouse, and the description lines Result writes. Answers for element dialogs and for the file,
 * colour, font and message choosers are queued before the action that opens them, and the record
 * of shown messages is cleared before each test. Some tests grab the surface's pixels and compare
 * only their dark ink with what the card window TFiche draws from the same description. The last
 * test runs the designer through the main window's Nouveau action and checks the card file built
 * from what it hands back.
 */
#include "app/TMainForm.h"
#include "cardwindow/TFiche.h"
#include "common/WindowFrame.h"
#include "designer/DesignGraphics.h"
#include "designer/SpinEdit.h"
#include "designer/SurfaceDecor.h"
#include "designer/TCreEdt.h"
#include "designer/TCreImg.h"
#include "designer/TCreLbl.h"
#include "designer/TCreLig.h"
#include "designer/TCreRec.h"
#include "designer/TCrefiche.h"

#include "DesignerFixture.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace DesignerTest;

namespace {

// Sets a dialog's controls from "name=value" pairs: text boxes and spin
// boxes by name, a radio item by name, "font=N" a font of N points chosen in
// the label's font chooser.
void fill(QDialog *d, const QStringList &settings)
{
    // Each setting is split at its first '='. The name is tried in turn as the font key, a
    // SpinEdit, a QLineEdit and finally a radio button, which ignores any value.
    for (const QString &setting : settings) {
        const QString name = setting.section(QLatin1Char('='), 0, 0);
        const QString value = setting.section(QLatin1Char('='), 1);
        if (name == QLatin1String("font")) {
            // The chooser's answer is queued before Button1Click opens it; it keeps the dialog's
            // text colour so that only the size changes.
            FontDialog::setNextAnswer(QFont(QStringLiteral("Liberation Sans"), value.toInt()),
                d->palette().color(QPalette::WindowText));
            static_cast<TCreLbl *>(d)->Button1Click();
        } else if (auto *spinBox = d->findChild<SpinEdit *>(name)) {
            spinBox->setValue(value.toInt());
        } else if (auto *edit = d->findChild<QLineEdit *>(name)) {
            edit->setText(value);
        } else {
            // If no control has that name, QVERIFY2 fails the test and returns from fill, skipping
            // the remaining settings.
            QVERIFY2(d->findChild<QRadioButton *>(name), qPrintable(name));
            d->findChild<QRadioButton *>(name)->setChecked(true);
        }
    }
}

// Every text a dialog's boxes hold.
QStringList texts(QDialog *d)
{
    // Collected in findChildren order, so lists taken before and after OK on the same dialog can
    // be compared item by item.
    QStringList all;
    for (QLineEdit *edit : d->findChildren<QLineEdit *>())
        all << edit->text();
    return all;
}

} // namespace

class TestCrefiche : public QObject
{
    Q_OBJECT

    // The dark, opaque pixels of a picture of the screen: the ink, whatever
    // lies behind.
    static QImage ink(const QImage &shot)
    {
        // A two-colour indexed image: index 1 for a pixel more than half opaque and darker than
        // mid grey, 0 for the rest, so two pictures compare by their ink whatever background and
        // light edge pixels they have.
        QImage ink(shot.size(), QImage::Format_Indexed8);
        ink.setColorTable({ qRgb(255, 255, 255), qRgb(0, 0, 0) });
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb p = shot.pixel(x, y);
                ink.setPixel(x, y, qAlpha(p) > 128 && qGray(p) < 128 ? 1 : 0);
            }
        }
        return ink;
    }

private slots:
    // headless is set up once before all tests; init clears the record of shown messages before
    // each test, so message checks see only that test's messages.
    void initTestCase() { TestSupport::headless(); }
    void init() { MessageBox::clearShown(); }

    void windowParts()
    {
        Designer d;
        TCrefiche &w = d.window;
        QCOMPARE(w.windowTitle(), QStringLiteral("Création du fichier"));
        // The outer frame is exactly what place asked for.
        QCOMPARE(w.frameGeometry(), QRect(0, 25, 640, 480));
        // Panel1 is the 33-pixel band across the top that holds the tools.
        QCOMPARE(w.findChild<QFrame *>("Panel1")->geometry(), QRect(0, 0, w.width(), 33));
        const struct
        {
            int x;
            const char *hint;
        } tools[] = { { 10, "Couleur de fond" }, { 35, "Libellé" }, { 60, "Image" },
            { 85, "Ligne" }, { 110, "Rectangle" }, { 142, "Champ texte" }, { 167, "Champ image" } };
        for (int i = 0; i < 7; ++i) {
            QToolButton *b = d.tool(i + 1);
            QCOMPARE(b->geometry(), QRect(tools[i].x, 4, 25, 25));
            QCOMPARE(b->toolTip(), QString::fromUtf8(tools[i].hint));
            QCOMPARE(b->accessibleName(), QString::fromUtf8(tools[i].hint));
            // Only the fourth tool, the line, has no icon; it shows the text "----" instead.
            QCOMPARE(b->icon().isNull(), i == 3);
        }
        QCOMPARE(d.tool(4)->text(), QStringLiteral("----"));
        QCOMPARE(w.findChild<QFrame *>("Bevel1")->geometry(), QRect(137, 1, 1, 31));
        auto *fermer = w.findChild<QPushButton *>("Button1");
        QCOMPARE(fermer->text(), QStringLiteral("Fermer"));
        // Fermer ends 45 pixels short of the 640-pixel frame (520 + 75 = 595); placed at 800 wide
        // it moves to 680, the same 45 from the right edge, so it is placed again at each showing.
        QCOMPARE(fermer->geometry(), QRect(520, 4, 75, 25));
        // Placed again at each showing.
        w.hide();
        w.place(0, 25, 800, 300);
        w.show();
        QCOMPARE(fermer->geometry(), QRect(680, 4, 75, 25));
        QStringList items;
        for (QAction *a : w.popupMenu()->actions())
            items << a->objectName() + QLatin1Char('=') + a->text() + QLatin1Char('/')
                    + a->statusTip();
        QCOMPARE(items,
            QStringList({ "Modifier1=Modifier/Modifier", "Supprimer1=Supprimer/Supprimer" }));
        // The tools are in reach of the keyboard; the focus starts on "Fermer".
        QCOMPARE(w.focusWidget(), fermer);
        d.tool(5)->setFocus();
        // Return on the rectangle tool opens its dialog, which the queued answer cancels at once;
        // the single showing shows that the key reached the tool.
        answer(nullptr, false);
        QTest::keyClick(d.tool(5), Qt::Key_Return);
        QCOMPARE(d.dialogShows.shows, 1);
        // Escape does not end the design; the close box and "Fermer" do.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        fermer->click();
        QVERIFY(!w.isVisible());
    }

    // CHAMP1, CHAMP2 cancelled, an image field using up CHAMP3, then CHAMP4;
    // the next showing starts again at CHAMP1.
    void fieldNamesAcrossCancelsAndImageFields()
    {
        Designer d;
        QStringList proposed;
        // note records the name the text field dialog proposes when it opens, before anything is
        // typed.
        auto note
            = [&](QDialog *dialog) { proposed << static_cast<TCreEdt *>(dialog)->edit()->text(); };
        answer(note);
        d.tool(6)->click();
        answer(note, false);
        d.tool(6)->click();
        answerImageField(100, 100);
        d.tool(7)->click();
        answer(note);
        d.tool(6)->click();
        QCOMPARE(proposed, QStringList({ "CHAMP1", "CHAMP2", "CHAMP4" }));
        // The cancelled dialog added nothing: two text fields and one image field.
        QCOMPARE(d.elements().size(), 3);
        // A new showing of the window proposes CHAMP1 again.
        d.window.hide();
        d.window.show();
        answer(note, false);
        d.tool(6)->click();
        QCOMPARE(proposed.constLast(), QStringLiteral("CHAMP1"));
    }

    void thirtyTwoFieldsThenOneFreed()
    {
        Designer d;
        for (int i = 0; i < 32; ++i) {
            // 10 x 10 image fields, the smallest accepted, count toward the 32-field limit just as
            // text fields do.
            answerImageField(10, 10);
            d.tool(7)->click();
        }
        QCOMPARE(d.elements().size(), 32);
        const int shows = d.dialogShows.shows;
        // At 32 fields both field tools refuse with a plain message and open no dialog, which the
        // unchanged show count confirms.
        for (int tool : { 6, 7 }) {
            MessageBox::clearShown();
            d.tool(tool)->click();
            QCOMPARE(lastMessage(), QStringLiteral("Vous avez déjà 32 champs"));
            QCOMPARE(MessageBox::shown().constLast().kind, MessageBox::Plain);
        }
        QCOMPARE(d.dialogShows.shows, shows);
        // Deleting the 32nd field through its popup frees one place, which the new text field then
        // takes.
        d.popup(d.view(31), QPoint(2, 2), "Supprimer1");
        QCOMPARE(d.elements().size(), 31);
        answerTextField(QStringLiteral("Nom"));
        d.tool(6)->click();
        QCOMPARE(d.elements().size(), 32);
        QCOMPARE(d.elements().constLast().text, QByteArray("Nom"));
    }

    // Empty text or name, small image fields and cancelled dialogs add nothing.
    void nothingAdded()
    {
        Designer d;
        answerLabel(QString());
        d.tool(2)->click();
        answerTextField(QString());
        d.tool(6)->click();
        // A 9-pixel side is below the 10-pixel minimum for image fields, so the field is dropped
        // without a message.
        answerImageField(9, 200);
        d.tool(7)->click();
        answer(nullptr, false);
        d.tool(4)->click();
        answer(nullptr, false);
        d.tool(5)->click();
        d.tool(3)->click(); // no picture chosen
        QVERIFY(d.elements().isEmpty());
        QVERIFY(MessageBox::shown().isEmpty());
        answerImageField(10, 10);
        d.tool(7)->click();
        // A 10 x 10 field is centred in the 640 x 480 frame: (640 - 10) / 2 = 315 and (480 - 10) /
        // 2 = 235.
        QCOMPARE(d.rect(0), QRect(315, 235, 10, 10));
    }

    // Values a description cannot hold are refused where they are entered:
    // the message shows over the dialog, which stays open with what was
    // typed and the focus on the value at fault; cancelling adds nothing.
    void refusedValueKeepsTheDialog_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("message"); // a part of it
        QTest::addColumn<QString>("atFault");

        // A text field's width, in SpinEdit1, must lie between 1 and 4095.
        QTest::newRow("text field 0 wide")
            << 6 << QStringList { "Edit1=Nom", "SpinEdit1=0" }
            << "La largeur d'un champ texte doit être comprise entre 1 et 4095 pixels."
            << "SpinEdit1";
        QTest::newRow("text field 4096 wide")
            << 6 << QStringList { "Edit1=Nom", "SpinEdit1=4096" } << "4095 pixels"
            << "SpinEdit1";
        QTest::newRow("invalid field name")
            << 6 << QStringList { "Edit1=Prénom" }
            << "''Pr\u00e9nom'' n'est pas un nom de composant correct"
            << "Edit1";
        // The name of a part of the card window is refused like the name of an existing field.
        QTest::newRow("name of a card window part")
            << 6 << QStringList { "Edit1=TabSheet1" } << "Un composant nommé TabSheet1 existe déjà"
            << "Edit1";
        // Line lengths and thicknesses are limited to 65535 pixels whichever orientation is
        // chosen.
        QTest::newRow("line 70000 long")
            << 4 << QStringList { "RadioGroup1Item0", "SpinEdit1=70000" } << "65535 pixels"
            << "SpinEdit1";
        QTest::newRow("vertical line 70000 long")
            << 4 << QStringList { "RadioGroup1Item1", "SpinEdit1=70000", "SpinEdit2=3" }
            << "65535 pixels"
            << "SpinEdit1";
        QTest::newRow("vertical line 70000 thick")
            << 4 << QStringList { "RadioGroup1Item1", "SpinEdit1=10", "SpinEdit2=70000" }
            << "65535 pixels"
            << "SpinEdit2";
        QTest::newRow("rectangle -1 long") << 5 << QStringList { "SpinEdit1=-1" } << "65535 pixels"
                                           << "SpinEdit1";
        QTest::newRow("rectangle 65536 wide")
            << 5 << QStringList { "SpinEdit2=65536" } << "65535 pixels"
            << "SpinEdit2";
        QTest::newRow("label with a TAB") << 2 << QStringList { "Edit1=a\tb" } << "tabulation"
                                          << "Edit1";
        // A font of 300 points is refused with the focus on Button1, the button that opens the
        // font chooser.
        QTest::newRow("label of 300 points")
            << 2 << QStringList { "Edit1=Titre", "font=300" } << "255 points"
            << "Button1";
    }

    void refusedValueKeepsTheDialog()
    {
        QFETCH(int, tool);
        QFETCH(QStringList, settings);
        QFETCH(QString, message);
        QFETCH(QString, atFault);

        Designer d;
        bool stillOpen = false;
        QStringList typed, kept;
        QWidget *focused = nullptr;
        QWidget *expected = nullptr;
        QWidget *shownOver = nullptr;
        QWidget *dialogShown = nullptr;
        // Everything runs inside the answer because the dialog is modal: the settings are applied,
        // OK is clicked, the dialog's state is read while it is still open, and the cancel click
        // then lets the tool click return.
        ModalWindow::setNextAnswer([&](QDialog *dialog) {
            dialogShown = dialog;
            fill(dialog, settings);
            typed = texts(dialog);
            auto *element = static_cast<ElementDialog *>(dialog);
            element->okButton()->click();
            // Read right after the refused OK: the dialog must still be visible.
            stillOpen = dialog->isVisible();
            kept = texts(dialog);
            focused = dialog->focusWidget();
            expected = dialog->findChild<QWidget *>(atFault);
            // A control may pass its focus to an inner widget through a focus proxy; the expected
            // focus is then that proxy.
            if (expected && expected->focusProxy())
                expected = expected->focusProxy();
            if (!MessageBox::shown().isEmpty())
                shownOver = MessageBox::shown().constLast().parent;
            element->cancelButton()->click();
        });
        d.tool(tool)->click();

        // Exactly one message, the error for the refusal; the cancel adds none.
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().constFirst().kind, MessageBox::Error);
        QVERIFY2(lastMessage().contains(message), qPrintable(lastMessage()));
        QVERIFY(dialogShown);
        QCOMPARE(shownOver, dialogShown);
        QVERIFY(stillOpen);
        QCOMPARE(kept, typed);
        QVERIFY(expected);
        QCOMPARE(focused, expected);
        // After the cancel the dialog is hidden and no element was added.
        QVERIFY(!dialogShown->isVisible());
        QVERIFY(d.elements().isEmpty());
    }

    // Pictures: the chooser's filter, a GIF loads, a picture that would not
    // come back whole and an unknown extension are refused with a message.
    void pictures()
    {
        TestSupport::TempCurrentDir dir;
        // The test GIF and BMP are copied into dir, beside a generated 420 x 420 picture.
        QVERIFY(QFile::copy(TestSupport::dataPath("pictures/rgb3x2.gif"), dir.file("logo.gif")));
        // 420 x 420 = 176 400 pixels; the refusal message names the limit of 174 760 pixels.
        QImage big(420, 420, QImage::Format_RGB32);
        big.fill(Qt::red);
        QVERIFY(big.save(dir.file("big.bmp")));
        // A valid BMP saved under an unknown extension is refused for its extension.
        QVERIFY(QFile::copy(TestSupport::dataPath("pictures/rgb3x2.bmp"), dir.file("logo.xyz")));

        Designer d;
        auto *chooser = d.window.findChild<FileDialog *>("OpenPictureDialog1");
        // The filter is a list of description and pattern pairs separated by '|', the first pair
        // covering all five formats.
        QCOMPARE(chooser->filter(),
            QStringLiteral("Tout (*.gif;*.bmp;*.ico;*.emf;*.wmf)|*.gif;*.bmp;*.ico;*.emf;*.wmf|"
                           "GIF Image (*.gif)|*.gif|Bitmaps (*.bmp)|*.bmp|Icônes (*.ico)|*.ico|"
                           "MétaFichiers améliorés (*.emf)|*.emf|MetaFichiers (*.wmf)|*.wmf"));
        FileDialog::setNextFileName(QStringLiteral("logo.gif"));
        d.tool(3)->click();
        // The 3 x 2 GIF is centred with integer division: (640 - 3) / 2 = 318 and (480 - 2) / 2 =
        // 239.
        QCOMPARE(d.rect(0), QRect(318, 239, 3, 2));
        QVERIFY(MessageBox::shown().isEmpty());

        FileDialog::setNextFileName(QStringLiteral("big.bmp"));
        d.tool(3)->click();
        QVERIFY2(
            lastMessage().contains(QStringLiteral("174 760 pixels")), qPrintable(lastMessage()));
        FileDialog::setNextFileName(QStringLiteral("logo.xyz"));
        d.tool(3)->click();
        QCOMPARE(lastMessage(), QStringLiteral("Extension de fichier graphique inconnue (.xyz)"));
        // "Modifier" with a refused picture keeps the old one.
        FileDialog::setNextFileName(QStringLiteral("big.bmp"));
        d.popup(d.view(0), QPoint(1, 1), "Modifier1");
        QCOMPARE(d.elements().size(), 1);
        // Still one element, with the old picture's size, after the refused replacement.
        QCOMPARE(d.rect(0), QRect(318, 239, 3, 2));
    }

    // "Modifier" on a horizontal line of 400 x 3 presets it; made vertical it
    // keeps its top-left corner.
    void modifyTurnsALineVertical()
    {
        Designer d;
        answerLine(0, 400, 3);
        d.tool(4)->click();
        const QPoint corner = d.rect(0).topLeft();
        // A horizontal line of 400 x 3 centred: (640 - 400) / 2 = 120 and (480 - 3) / 2 = 238.
        QCOMPARE(corner, QPoint(120, 238));
        QList<int> preset;
        answer([&](QDialog *dialog) {
            // The radio index and both spin values are read before anything changes, so preset
            // holds what the dialog opened with.
            preset << static_cast<TCreLig *>(dialog)->radioIndex()
                   << spin(dialog, "SpinEdit1")->value() << spin(dialog, "SpinEdit2")->value();
            dialog->findChild<QRadioButton *>("RadioGroup1Item1")->setChecked(true);
        });
        d.popup(d.view(0), QPoint(10, 1), "Modifier1");
        QCOMPARE(preset, QList<int>({ 0, 400, 3 }));
        // Made vertical, the sides swap to 3 x 400, and the element and its view keep the same
        // corner.
        QCOMPARE(d.rect(0), QRect(corner, QSize(3, 400)));
        QCOMPARE(d.view(0)->geometry(), QRect(corner, QSize(3, 400)));
    }

    void modifyPresetsTheElementsValues()
    {
        Designer d;
        answerRectangle(5, 300, 100);
        d.tool(5)->click();
        answerTextField(QStringLiteral("Nom"));
        d.tool(6)->click();
        answerTextField(QStringLiteral("Ville"));
        d.tool(6)->click();

        int thickness = 0;
        // Cancelled: the answer only reads the preset thickness.
        answer([&](QDialog *dialog) { thickness = spin(dialog, "SpinEdit3")->value(); }, false);
        d.popup(d.view(0), QPoint(1, 1), "Modifier1");
        QCOMPARE(thickness, 5);
        // The 300 x 100 rectangle stays where it was centred: (640 - 300) / 2 = 170 and (480 -
        // 100) / 2 = 190.
        QCOMPARE(d.rect(0), QRect(170, 190, 300, 100));

        // A text field may not take another's name; the refusal changes nothing.
        answer([](QDialog *dialog) { static_cast<TCreEdt *>(dialog)->edit()->setText("NOM"); });
        d.popup(d.view(2), QPoint(1, 1), "Modifier1");
        // NOM clashes with the field Nom even though the case differs.
        QCOMPARE(lastMessage(), QStringLiteral("Un composant nommé NOM existe déjà."));
        // Both the element and its QLineEdit view keep the old name Ville.
        QCOMPARE(d.elements().at(2).text, QByteArray("Ville"));
        QCOMPARE(qobject_cast<QLineEdit *>(d.view(2))->text(), QStringLiteral("Ville"));
        // Refused, the dialog stays open for another name.
        bool stillOpen = false;
        // Both OK clicks happen within one answer: the first, with NOM, is refused and leaves the
        // dialog open; the second, with Rue, is accepted.
        ModalWindow::setNextAnswer([&](QDialog *dialog) {
            auto *edt = static_cast<TCreEdt *>(dialog);
            edt->edit()->setText(QStringLiteral("NOM"));
            edt->okButton()->click();
            stillOpen = dialog->isVisible();
            edt->edit()->setText(QStringLiteral("Rue"));
            edt->okButton()->click();
        });
        d.popup(d.view(2), QPoint(1, 1), "Modifier1");
        QVERIFY(stillOpen);
        QCOMPARE(d.elements().at(2).text, QByteArray("Rue"));
        QCOMPARE(qobject_cast<QLineEdit *>(d.view(2))->text(), QStringLiteral("Rue"));
        // Its own name in another case is fine.
        answer([](QDialog *dialog) {
            static_cast<TCreEdt *>(dialog)->edit()->setText("VILLE");
            // The new width is set together with the new name, and the view takes both.
            spin(dialog, "SpinEdit1")->setValue(90);
        });
        d.popup(d.view(2), QPoint(1, 1), "Modifier1");
        QCOMPARE(d.elements().at(2).text, QByteArray("VILLE"));
        QCOMPARE(d.view(2)->width(), 90);
    }

    // "Modifier" on a label presets its text and font. The face name stays
    // the label's when only a style is chosen, though the chooser shows the
    // face standing in for it; another family replaces it.
    void modifyALabel()
    {
        Designer d;
        answerLabel(QStringLiteral("Nom"));
        d.tool(2)->click();
        const QRect before = d.rect(0);
        // standIn is the family the system actually gives for MS Sans Serif, which the chooser
        // shows; picking it with only bold added must still keep the stored face name MS Sans
        // Serif.
        const QString standIn = QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family();
        auto chooseFont = [](QDialog *dialog, const QString &text, const QFont &font) {
            auto *lbl = static_cast<TCreLbl *>(dialog);
            lbl->edit()->setText(text);
            FontDialog::setNextAnswer(
                font, DesignGraphics::colour(DesignFont().colour, lbl->palette()));
            lbl->Button1Click();
        };

        QString preset;
        answer([&](QDialog *dialog) {
            preset = static_cast<TCreLbl *>(dialog)->edit()->text();
            QFont bold(standIn, 10);
            bold.setBold(true);
            chooseFont(dialog, QStringLiteral("Client"), bold);
        });
        d.popup(d.view(0), QPoint(1, 1), "Modifier1");
        QCOMPARE(preset, QStringLiteral("Nom"));
        QCOMPARE(FontDialog::lastInitialFont().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(d.elements().at(0).text, QByteArray("Client"));
        QCOMPARE(d.elements().at(0).font.name, QByteArray("MS Sans Serif"));
        QVERIFY(d.elements().at(0).font.bold);
        QCOMPARE(qobject_cast<SurfaceDecor *>(d.view(0))->decor().text, QStringLiteral("Client"));
        // The new text changes the label's size but not its top-left corner.
        QCOMPARE(d.rect(0).topLeft(), before.topLeft());

        answer([&](QDialog *dialog) {
            chooseFont(
                dialog, QStringLiteral("Client"), QFont(QStringLiteral("Liberation Serif"), 12));
        });
        d.popup(d.view(0), QPoint(1, 1), "Modifier1");
        QCOMPARE(d.elements().at(0).font.name, QByteArray("Liberation Serif"));

        // An empty text, or a cancelled dialog, changes nothing.
        answerLabel(QString());
        d.popup(d.view(0), QPoint(1, 1), "Modifier1");
        answer(
            [&](QDialog *dialog) { chooseFont(dialog, QStringLiteral("Autre"), QFont()); }, false);
        d.popup(d.view(0), QPoint(1, 1), "Modifier1");
        QCOMPARE(d.elements().at(0).text, QByteArray("Client"));
        QVERIFY(MessageBox::shown().isEmpty());
        // After the empty text and the cancelled dialog, the label's description line still ends
        // with its text and the Liberation Serif face chosen earlier.
        QVERIFY(d.result().constFirst().endsWith("Client\t0C080000008Liberation Serif"));
    }

    // "Modifier" on an image field presets its size and takes the new one
    // only when both sides are 10 or more; it keeps its top-left corner.
    void modifyAnImageField_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QSize>("after");

        QTest::newRow("10 x 200") << 10 << 200 << true << QSize(10, 200);
        QTest::newRow("250 x 10") << 250 << 10 << true << QSize(250, 10);
        // With a side under 10, or negative sides, the field stays 100 x 100 and no message is
        // shown, although OK was clicked.
        QTest::newRow("9 x 200") << 9 << 200 << true << QSize(100, 100);
        QTest::newRow("200 x 9") << 200 << 9 << true << QSize(100, 100);
        QTest::newRow("-20 x -20") << -20 << -20 << true << QSize(100, 100);
        QTest::newRow("cancelled") << 50 << 50 << false << QSize(100, 100);
    }

    void modifyAnImageField()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, ok);
        QFETCH(QSize, after);

        Designer d;
        answerImageField(100, 100);
        d.tool(7)->click();
        const QPoint corner = d.rect(0).topLeft();
        QList<int> preset;
        answer(
            [&](QDialog *dialog) {
                preset << spin(dialog, "SpinEdit1")->value() << spin(dialog, "SpinEdit2")->value();
                spin(dialog, "SpinEdit1")->setValue(width);
                spin(dialog, "SpinEdit2")->setValue(height);
            },
            ok);
        d.popup(d.view(0), QPoint(1, 1), "Modifier1");
        QCOMPARE(preset, QList<int>({ 100, 100 }));
        // The element and its view keep the same corner and take the expected size.
        QCOMPARE(d.rect(0), QRect(corner, after));
        QCOMPARE(d.view(0)->geometry(), QRect(corner, after));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // A new picture in place of one of a mask near its pixel budget counts
    // instead of the old one.
    void modifyAPictureNearTheBudget()
    {
        TestSupport::TempCurrentDir dir;
        // Each 2048 x 85 picture has 174 080 pixels, under the 174 760 allowed for one picture; 48
        // of them make 8 355 840, leaving 32 768 below the 8 388 608 total.
        QImage wide(2048, 85, QImage::Format_RGB32);
        wide.fill(Qt::blue);
        QVERIFY(wide.save(dir.file("wide.bmp")));
        QImage square(200, 200, QImage::Format_RGB32);
        square.fill(Qt::red);
        QVERIFY(square.save(dir.file("square.bmp")));

        Designer d;
        for (int i = 0; i < 48; ++i) {
            FileDialog::setNextFileName(QStringLiteral("wide.bmp"));
            d.tool(3)->click();
        }
        QCOMPARE(d.elements().size(), 48);
        QVERIFY(MessageBox::shown().isEmpty());
        // 48 x 174 080 pixels leave no room for 40 000 more...
        FileDialog::setNextFileName(QStringLiteral("square.bmp"));
        d.tool(3)->click();
        QCOMPARE(lastMessage(),
            QStringLiteral("Les images d'un masque ne peuvent dépasser 8 388 608 pixels en tout."));
        QCOMPARE(d.elements().size(), 48);
        // ...but for one of them there is.
        MessageBox::clearShown();
        const QPoint corner = d.rect(47).topLeft();
        FileDialog::setNextFileName(QStringLiteral("square.bmp"));
        // Replacing one wide picture gives 47 x 174 080 + 40 000 = 8 221 760 pixels, within the
        // total, since the replaced picture no longer counts.
        d.popup(d.view(47), QPoint(1, 1), "Modifier1");
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(d.rect(47), QRect(corner, QSize(200, 200)));
    }

    // Elements may lie under the tool band, which stays above them: each
    // tool and "Fermer" pressed by the mouse does its work. The band's bare
    // part reaches the element beneath, so none is lost there.
    void elementsUnderTheBand()
    {
        Designer d;
        // The window must be exposed, because the clicks below go through its window handle and Qt
        // finds the widget under each point.
        QVERIFY(QTest::qWaitForWindowExposed(&d.window));
        answerRectangle(1, 300, 100);
        d.tool(5)->click();
        answerImageField(250, 20);
        d.tool(7)->click();
        for (int i : { 0, 1 }) {
            // The element is pressed at (1, 1) and moved to where the window's (1, 1) lies in the
            // view, so its corner ends at the window's (0, 0), under the tool band.
            Designer::mouse(d.view(i), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(1, 1));
            Designer::mouse(d.view(i), QEvent::MouseMove, Qt::LeftButton,
                d.view(i)->mapFrom(&d.window, QPoint(1, 1)));
            Designer::mouse(d.view(i), QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(1, 1));
            QCOMPARE(d.rect(i).topLeft(), QPoint(0, 0));
        }

        ColorDialog::setNextColor(Qt::yellow);
        // The click lands on the tool's centre, where both elements now lie beneath the band; the
        // tool must still get it.
        d.clickAt(d.onWindow(d.tool(1)));
        QCOMPARE(d.window.backgroundColour(), QColor(Qt::yellow));
        FileDialog::setNextFileName(TestSupport::dataPath("pictures/rgb3x2.bmp"));
        d.clickAt(d.onWindow(d.tool(3)));
        QCOMPARE(d.elements().size(), 3);
        QCOMPARE(d.elements().constLast().genre, GenreElement::Image);
        // Each dialog tool, clicked over the elements and cancelled, must open its dialog exactly
        // once.
        for (int tool : { 2, 4, 5, 6, 7 }) {
            const int shows = d.dialogShows.shows;
            answer(nullptr, false);
            d.clickAt(d.onWindow(d.tool(tool)));
            QCOMPARE(d.dialogShows.shows, shows + 1);
        }
        QCOMPARE(d.elements().size(), 3);

        // Pressed through the band's bare part, the rectangle is dragged out.
        QTest::mousePress(d.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(280, 10));
        // x 280 is past the last tool and beyond the 250-wide image field but within the 300-wide
        // rectangle, so the press selects element 0, starts the drag and shows the cadre.
        QVERIFY(d.window.surface().Deplacement());
        QCOMPARE(d.window.surface().Selection(), 0);
        QVERIFY(d.window.cadre()->isVisible());
        QTest::mouseMove(d.window.windowHandle(), QPoint(280, 150));
        QTest::mouseRelease(
            d.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(280, 150));
        // The mouse went from y 10 to y 150, so the rectangle moves 140 down to (0, 140).
        QCOMPARE(d.rect(0).topLeft(), QPoint(0, 140));
        QVERIFY(!d.window.cadre()->isVisible());
        // The image field, still under the band, can be deleted from there.
        d.clickAt(QPoint(230, 10), Qt::RightButton);
        QMenu *menu = d.window.popupMenu();
        QVERIFY(menu->isVisible());
        menu->findChild<QAction *>("Supprimer1")->trigger();
        menu->close();
        QCOMPARE(d.elements().size(), 2);
        // The remaining elements keep their order: the rectangle, then the picture added through
        // tool 3.
        QCOMPARE(d.elements().at(0).genre, GenreElement::Rectangle);
        QCOMPARE(d.elements().at(1).genre, GenreElement::Image);

        d.clickAt(d.onWindow(d.window.findChild<QPushButton *>("Button1")));
        QVERIFY(!d.window.isVisible());
    }

    // The outer window is what the caller asked for, whatever the frame the
    // window manager gives it, from the first showing on.
    void outerGeometryWithAFrame()
    {
        // Margins of 2 left, 21 top, 3 right and 4 bottom: the client area starts at (0 + 2, 25 +
        // 21) and measures 640 - 5 by 480 - 25, that is (2, 46, 635, 455).
        WindowFrame::setAssumedMargins(QMargins(2, 21, 3, 4));
        // The scope guard restores the default margins even when a check fails and returns early.
        const auto restore = qScopeGuard([] { WindowFrame::setAssumedMargins(std::nullopt); });
        Designer d;
        auto *fermer = d.window.findChild<QPushButton *>("Button1");
        QCOMPARE(d.window.geometry(), QRect(2, 46, 635, 455));
        QCOMPARE(d.window.outerSize(), QSize(640, 480));
        // Fermer stays at 520, which is placed from the 640 outer width; placed from the 635
        // client width it would be at 515.
        QCOMPARE(fermer->geometry(), QRect(520, 4, 75, 25));
        // New elements are centred in the outer size.
        answerImageField(10, 10);
        d.tool(7)->click();
        // Centred in the outer size: (640 - 10) / 2 = 315 and (480 - 10) / 2 = 235.
        QCOMPARE(d.rect(0), QRect(315, 235, 10, 10));
        d.result();
        d.window.hide();
        d.window.place(0, 25, 800, 300);
        d.window.show();
        // An outer 800 x 300 leaves 795 x 275 inside, at the same offset.
        QCOMPARE(d.window.geometry(), QRect(2, 46, 795, 275));
        QCOMPARE(fermer->geometry(), QRect(680, 4, 75, 25));
    }

    // A label, a line or a rectangle shows on the surface as on the card
    // page built from the description the designer writes.
    void elementsLookAsOnTheCardPage_data()
    {
        QTest::addColumn<int>("tool");
        QTest::newRow("label") << 2;
        QTest::newRow("line") << 4;
        QTest::newRow("rectangle") << 5;
    }
    void elementsLookAsOnTheCardPage()
    {
        QFETCH(int, tool);
        Designer d;
        // The ampersand in "N&om" must be drawn the same way on the surface and on the card page.
        if (tool == 2)
            answerLabel(QStringLiteral("N&om du client"));
        else if (tool == 4)
            answerLine(1, 60, 3);
        else
            answerRectangle(1, 80, 40);
        d.tool(tool)->click();
        // The view is grabbed before result(), since the surface is empty once Result has run.
        const QImage surface = d.view(0)->grab().toImage();

        TFiche fiche;
        fiche.resize(640, 480);
        // The description Result writes becomes the card's Masque, from which CreMasque builds the
        // page.
        fiche.card().Masque = d.result();
        fiche.show();
        fiche.CreMasque();
        QCOMPARE(fiche.decors().size(), 1);
        // Only the decor's area of the card page is grabbed, so both pictures are the element's
        // size and can be compared by their ink.
        const QImage page = fiche.cardPage()->grab(fiche.decors().at(0).geometry).toImage();
        QCOMPARE(ink(page), ink(surface));
    }

    // A rectangle's outline is as thick as chosen, inside its bounds.
    void thickRectangleIsOutlinedInside()
    {
        Designer d;
        answerRectangle(3, 20, 10);
        d.tool(5)->click();
        const QImage outline = ink(d.view(0)->grab().toImage());
        QCOMPARE(outline.size(), QSize(20, 10));
        auto row = [&](int y) {
            QString dots;
            for (int x = 0; x < outline.width(); ++x)
                dots += outline.pixelIndex(x, y) ? QLatin1Char('#') : QLatin1Char('.');
            return dots;
        };
        // With thickness 3 on a 20 x 10 rectangle, rows 0 to 2 and 7 to 9 are solid and rows 3 to
        // 6 have three inked columns at each side.
        for (int y : { 0, 2, 7, 9 })
            QCOMPARE(row(y), QString(20, QLatin1Char('#')));
        for (int y : { 3, 6 })
            QCOMPARE(row(y), QStringLiteral("###..............###"));
    }

    // An image field shows its outline on the surface, dotted, and nothing
    // inside it.
    void imageFieldIsOutlined()
    {
        Designer d;
        answerImageField(40, 30);
        d.tool(7)->click();
        const QImage shot = d.view(0)->grab().toImage();
        QCOMPARE(shot.size(), QSize(40, 30));
        auto ink = [&](int x, int y) {
            const QRgb p = shot.pixel(x, y);
            return qAlpha(p) > 128 && qGray(p) < 128;
        };
        int border = 0, inside = 0;
        for (int x = 0; x < 40; ++x) {
            for (int y = 0; y < 30; ++y) {
                // The edge of a 40 x 30 field has 2 x 40 + 2 x 28 = 136 pixels.
                const bool edge = x == 0 || y == 0 || x == 39 || y == 29;
                (edge ? border : inside) += ink(x, y);
            }
        }
        // Dotted: about every other pixel of the 136 on the edge.
        QVERIFY2(border >= 40 && border < 136, qPrintable(QString::number(border)));
        // Nothing is drawn inside: the field shows as an outline only.
        QCOMPARE(inside, 0);
    }

    void supprimerActsOnlyOnThePressedElement()
    {
        Designer d;
        for (int w : { 50, 60, 70 }) {
            answerRectangle(1, w, 20);
            d.tool(5)->click();
        }
        // Pressed last on the middle one, then right-clicked on bare surface
        // and on the tool bar band: nothing goes.
        Designer::mouse(d.view(1), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(1, 1));
        // The press and release make the middle rectangle the last one pressed; the popups on bare
        // surface and on the band must still not act on it.
        Designer::mouse(d.view(1), QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(1, 1));
        d.popup(&d.window, QPoint(5, 400), "Supprimer1");
        d.popup(d.window.findChild<QFrame *>("Panel1"), QPoint(300, 10), "Supprimer1");
        d.popup(&d.window, QPoint(5, 400), "Modifier1");
        QCOMPARE(d.elements().size(), 3);
        // Only the three creation dialogs were ever shown; Modifier on bare surface opened none.
        QCOMPARE(d.dialogShows.shows, 3);
        // The last, then the only one.
        d.popup(d.view(2), QPoint(1, 1), "Supprimer1");
        d.popup(d.view(0), QPoint(1, 1), "Supprimer1");
        QCOMPARE(d.elements().size(), 1);
        // With the 70-wide and 50-wide rectangles gone, the 60-wide middle one remains, and its
        // view is the only one left.
        QCOMPARE(d.elements().at(0).width, 60);
        QCOMPARE(d.window.views().size(), 1);
        d.popup(d.view(0), QPoint(1, 1), "Supprimer1");
        QVERIFY(d.elements().isEmpty());
        // An empty surface writes no description lines.
        QVERIFY(d.result().isEmpty());
    }

    void dragToTheCornerAndOffToTheRight()
    {
        Designer d;
        answerRectangle(1, 300, 100);
        d.tool(5)->click();
        QWidget *view = d.view(0);
        QWidget *cadre = d.window.cadre();
        QVERIFY(!cadre->isVisible());
        Designer::mouse(view, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(20, 10));
        QVERIFY(d.window.surface().Deplacement());
        QVERIFY(cadre->isVisible());
        // The 300 x 100 rectangle centred: (640 - 300) / 2 = 170 and (480 - 100) / 2 = 190; the
        // cadre takes its bounds.
        QCOMPARE(cadre->geometry(), QRect(170, 190, 300, 100));
        QCOMPARE(view->cursor().shape(), Qt::CrossCursor);
        // During the drag both the view and the window show a cross cursor; release restores the
        // arrow.
        QCOMPARE(d.window.cursor().shape(), Qt::CrossCursor);
        // 20 left of and 10 above the window's corner: stopped at (0, 0).
        Designer::mouse(
            view, QEvent::MouseMove, Qt::LeftButton, view->mapFrom(&d.window, QPoint(5, 3)));
        // The press was 20 right of and 10 below the corner, so moving to the window's (5, 3)
        // would put the corner at (-15, -7); it is stopped at (0, 0).
        QCOMPARE(d.rect(0).topLeft(), QPoint(0, 0));
        QCOMPARE(view->pos(), QPoint(0, 0));
        QCOMPARE(cadre->pos(), QPoint(0, 0));
        Designer::mouse(view, QEvent::MouseMove, Qt::LeftButton, QPoint(2000, 60));
        // There is no stop on the right: moving to (2000, 60) with the same (20, 10) offset puts
        // the corner at (1980, 50), past the window's width.
        QCOMPARE(d.rect(0).topLeft(), QPoint(1980, 50));
        Designer::mouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(2000, 60));
        QVERIFY(!cadre->isVisible());
        QVERIFY(!d.window.surface().Deplacement());
        QCOMPARE(view->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(d.window.cursor().shape(), Qt::ArrowCursor);
        // Moves without a press move nothing.
        Designer::mouse(view, QEvent::MouseMove, Qt::NoButton, QPoint(0, 0));
        QCOMPARE(d.rect(0).topLeft(), QPoint(1980, 50));
        // Result writes a single TShape line for the rectangle at its final place.
        QCOMPARE(d.result(), QList<QByteArray>({ "TShape 07BC00322012C0064" }));
    }

    // Every kind through the tools, written byte for byte; then the surface
    // is empty again.
    void resultForEveryKind()
    {
        TestSupport::TempCurrentDir dir;
        QVERIFY(QFile::copy(TestSupport::dataPath("pictures/rgb3x2.bmp"), dir.file("logo.bmp")));
        Designer d;
        answer([](QDialog *dialog) {
            auto *lbl = static_cast<TCreLbl *>(dialog);
            lbl->edit()->setText(QStringLiteral("Nom du client"));
            QFont font(QStringLiteral("Liberation Serif"), 12);
            font.setBold(true);
            // Bold red 12-point Liberation Serif, so the first label's line differs from the
            // default one written for Ville.
            FontDialog::setNextAnswer(font, Qt::red);
            lbl->Button1Click();
        });
        d.tool(2)->click();
        answerTextField(QStringLiteral("Nom"), 200);
        d.tool(6)->click();
        answerLine(1, 150, 2);
        d.tool(4)->click();
        answerRectangle(5, 300, 100);
        d.tool(5)->click();
        FileDialog::setNextFileName(QStringLiteral("logo.bmp"));
        d.tool(3)->click();
        answerImageField(100, 120);
        d.tool(7)->click();
        answerLabel(QStringLiteral("Ville"));
        d.tool(2)->click();
        QCOMPARE(d.elements().size(), 7);
        QVERIFY(MessageBox::shown().isEmpty());

        // A label's width depends on font metrics, so each label's x is computed from its view,
        // centred in 640.
        const int labelX = (640 - d.view(0)->width()) / 2;
        const int villeX = (640 - d.view(6)->width()) / 2;
        auto hex4
            = [](int v) { return QByteArray::number(v, 16).toUpper().rightJustified(4, '0'); };
        const QList<QByteArray> expected {
            "TLabel " + hex4(labelX) + "00F0Nom du client\t0C1000000FFLiberation Serif",
            "TEdit 00DC00F00C8Nom",
            "TShape 013F00A5100020096",
            "TShape 00AA00BE2012C0064",
            "TImage 013E00EF0030020000FFFFFFFF00FF00000000FF000000FFFF",
            "TImage 010E00B4",
            "TLabel " + hex4(villeX) + "00F0Ville\t0A080000008MS Sans Serif",
        };
        QCOMPARE(d.result(), expected);
        // Result leaves the surface empty: no elements, no views, no decor widgets, and a second
        // call writes nothing.
        QVERIFY(d.elements().isEmpty());
        QVERIFY(d.window.views().isEmpty());
        QVERIFY(d.window.findChildren<SurfaceDecor *>().isEmpty());
        QVERIFY(d.result().isEmpty());
    }

    void backgroundColourStaysForTheRun()
    {
        Designer d;
        answerLabel(QStringLiteral("Nom"));
        d.tool(2)->click();
        ColorDialog::setNextColor(Qt::yellow);
        d.tool(1)->click();
        // The colour chooser opens on grey 0xC0C0C0 the first time, and the chosen yellow then
        // colours the surface.
        QCOMPARE(ColorDialog::lastInitial(), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(d.window.backgroundColour(), QColor(Qt::yellow));
        // The label's box takes the surface's colour.
        QCOMPARE(d.view(0)->palette().color(QPalette::Window), QColor(Qt::yellow));
        d.result();
        // After Result and InitN, an invalid colour from the chooser keeps yellow, and the chooser
        // opens on yellow: the colour lasts for the whole run.
        d.window.InitN();
        ColorDialog::setNextColor(QColor());
        d.tool(1)->click();
        QCOMPARE(ColorDialog::lastInitial(), QColor(Qt::yellow));
        QCOMPARE(d.window.backgroundColour(), QColor(Qt::yellow));
    }

    // "&Nouveau" from the main window: the designer covers the card window,
    // and the card page is built from what it hands back, however it closed.
    void nouveauThroughTheMainWindow_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Fermer") << false;
        QTest::newRow("close box") << true;
    }

    void nouveauThroughTheMainWindow()
    {
        QFETCH(bool, closeBox);

        // The designer is not shown here; Nouveau shows it as a modal window, and the answer below
        // runs while it is open.
        Designer d(false);
        TMainForm main;
        auto *fiche = new TFiche;
        main.setFiche(fiche);
        // The card window gets the designer as its only dialog.
        fiche->setDialogs({ &d.window });
        main.resize(800, 600);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        fiche->setWindowTitle(QStringLiteral("ancien.gwf"));
        // An old card file that must go.
        fiche->store().setCell(1, 0, "Ancien");
        fiche->store().setCell(1, 5, "vieux");
        fiche->card().NbFiches = 5;
        fiche->card().NomFichier = QStringLiteral("ancien.gwf");

        QRect placed;
        bool emptyAtFirst = false;
        // The answer works the designer's tools, whose own dialogs take their queued answers in
        // turn, then ends the design with Fermer or the close box, as the row chooses.
        ModalWindow::setNextAnswer([&](QDialog *) {
            placed = d.window.frameGeometry();
            emptyAtFirst = d.elements().isEmpty() && d.window.views().isEmpty();
            answerTextField(QStringLiteral("Nom"));
            d.tool(6)->click();
            answerImageField(100, 100);
            d.tool(7)->click();
            answerLabel(QStringLiteral("Client"));
            d.tool(2)->click();
            if (closeBox)
                d.window.close();
            else
                d.window.findChild<QPushButton *>("Button1")->click();
        });
        main.findChild<QAction *>("Nouveau1")->trigger();

        // The designer covers the card window and the 33-pixel tool band: same corner and width,
        // with 33 added to the height.
        QCOMPARE(placed, QRect(0, 25, fiche->width(), fiche->height() + 33));
        QVERIFY(emptyAtFirst);
        QCOMPARE(fiche->card().Masque.size(), 3);
        QCOMPARE(fiche->champs().size(), 2);
        QCOMPARE(fiche->decors().size(), 1);
        QCOMPARE(fiche->card().NbChamps, 2);
        // The new card file holds one card, and the old cells are gone.
        QCOMPARE(fiche->card().NbFiches, 1);
        QCOMPARE(fiche->store().row(), 1);
        QCOMPARE(fiche->store().cell(1, 0), QByteArray("Nom"));
        // The two fields' names appear in the store as Nom and Image.
        QCOMPARE(fiche->store().cell(2, 0), QByteArray("Image"));
        QVERIFY(fiche->store().cell(1, 5).isEmpty());
        QVERIFY(fiche->card().FichierModifie);
        QVERIFY(fiche->card().MasqueModifie);
        // The file is marked modified and has no name, yet the window title still shows
        // ancien.gwf.
        QVERIFY(fiche->card().NomFichier.isEmpty());
        QCOMPARE(fiche->windowTitle(), QStringLiteral("ancien.gwf"));
        QVERIFY(main.findChild<QAction *>("SaveItem")->isEnabled());
        // The text field stands 3 further left and 37 higher than it was
        // drawn on the surface.
        const QByteArray line = fiche->card().Masque.at(0);
        // x and y are read as hexadecimal from characters 6 to 9 and 10 to 13 of the text field's
        // description line.
        QCOMPARE(fiche->champs().at(0)->pos(),
            QPoint(line.mid(6, 4).toInt(nullptr, 16) - 3, line.mid(10, 4).toInt(nullptr, 16) - 37));
        QVERIFY(d.elements().isEmpty());

        // Next time, the new card file dropped unsaved: an empty surface;
        // closing at once gives a card file with no fields.
        MessageBox::setNextAnswer(MessageBox::Non);
        // Non answers the question about the unsaved card file; the designer's answer then only
        // checks that the surface starts empty.
        ModalWindow::setNextAnswer([&](QDialog *) { emptyAtFirst = d.elements().isEmpty(); });
        main.findChild<QAction *>("Nouveau1")->trigger();
        QVERIFY(emptyAtFirst);
        QVERIFY(fiche->card().Masque.isEmpty());
        QVERIFY(fiche->champs().isEmpty());
        QCOMPARE(fiche->card().NbChamps, 0);
    }
};

QTEST_MAIN(TestCrefiche)
#include "tst_crefiche.moc"
