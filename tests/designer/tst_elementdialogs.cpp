/*
 * Drives the element dialogs for labels, lines, rectangles, text fields and image fields through
 * Init, a modal showing and Result, as a user would. Each showing goes through ModalWindow::exec,
 * and a callback set beforehand with ModalWindow::setNextAnswer does the user's part while the
 * dialog is up: typing into spin boxes, opening the font chooser, and closing by button, key or
 * close box. The tests then compare what Result hands back, including the cancel marks and the
 * outputs left untouched. They also check captions, sizes, initial focus and the limits put on
 * typed numbers.
 */
#include "common/Fonts.h"
#include "designer/DesignGraphics.h"
#include "designer/SpinEdit.h"
#include "designer/TCreEdt.h"
#include "designer/TCreImg.h"
#include "designer/TCreLbl.h"
#include "designer/TCreLig.h"
#include "designer/TCreRec.h"

#include "TestSupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

// Works the dialog as a user would between Init and Result: types into the
// named spin boxes ("SpinEdit3=99;SpinEdit1=-") and closes it one way.
void work(ElementDialog *dialog, const QString &typing, const QString &closing)
{
    // The callback runs while the dialog is shown, inside the modal loop; it captures typing and
    // closing by reference, which stay alive because exec returns before work does.
    ModalWindow::setNextAnswer([&](QDialog *) {
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        // Empty entries between semicolons are skipped; the part before '=' names the spin box,
        // and the rest is typed as it is, so "SpinEdit1=-" types a lone minus.
        for (const QString &entry : typing.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString name = entry.section(QLatin1Char('='), 0, 0);
            auto *spin = dialog->findChild<SpinEdit *>(name);
            QVERIFY2(spin, qPrintable(name));
            spin->lineEdit()->setFocus();
            // Cleared first so the typed text replaces the shown value instead of adding to it.
            spin->lineEdit()->clear();
            QTest::keyClicks(spin->lineEdit(), entry.section(QLatin1Char('='), 1));
        }
        // "OK" and "Annuler" click the buttons, "Escape" and "Enter" go to whichever widget has
        // focus, and any other word closes the window as the close box would.
        if (closing == QLatin1String("OK"))
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        else if (closing == QLatin1String("Annuler"))
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        else if (closing == QLatin1String("Escape"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else if (closing == QLatin1String("Enter"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            dialog->close(); // the title-bar close box
        // However it was closed, the dialog must already be hidden before exec returns.
        QVERIFY(!dialog->isVisible());
    });
    ModalWindow::exec(dialog);
}

} // namespace

class TestElementDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::headless(); }

    void captionsSizesAndFocus_data()
    {
        // The dialog column holds the short code that make() turns into a dialog.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("focus");

        QTest::newRow("label") << "Lbl"
                               << "Libellé" << QSize(422, 89) << "Edit1";
        QTest::newRow("line") << "Lig"
                              << "Ligne" << QSize(323, 159) << "RadioGroup1Item0";
        QTest::newRow("rectangle") << "Rec"
                                   << "Rectangle" << QSize(353, 126) << "Edit";
        QTest::newRow("text field") << "Edt"
                                    << "Champ texte" << QSize(364, 95) << "Button1";
        QTest::newRow("image field") << "Img"
                                     << "Champ image" << QSize(283, 101) << "Button1";
    }

    void captionsSizesAndFocus()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(QString, focus);

        std::unique_ptr<ElementDialog> d = make(dialog);
        QCOMPARE(d->windowTitle(), caption);
        QCOMPARE(d->size(), size);
        QCOMPARE(d->cancelButton()->text(), QStringLiteral("Annuler"));
        // Only the text field's dialog spells its button "Ok".
        QCOMPARE(
            d->okButton()->text(), dialog == "Edt" ? QStringLiteral("Ok") : QStringLiteral("OK"));
        QString focused;
        // The focus is read as soon as the dialog is shown, before any input.
        ModalWindow::setNextAnswer([&](QDialog *) {
            if (QWidget *w = d->focusWidget())
                focused = w->objectName();
        });
        ModalWindow::exec(d.get());
        QCOMPARE(focused, focus);
    }

    // Init, the user, Result: the values handed back, or the cancel mark with
    // the caller's other values left alone (they start as 7 here).
    void numbers_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QList<int>>("init"); // empty: the window's own values
        QTest::addColumn<QString>("typing");
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QList<int>>("result");

        using L = QList<int>;
        // Without Init the line dialog hands back its window's values 0, 400 and 1.
        QTest::newRow("line as set in the window") << "Lig" << L {} << ""
                                                   << "OK" << L { 0, 400, 1 };
        QTest::newRow("line vertical") << "Lig" << L { 1, 50, 2 } << ""
                                       << "OK" << L { 1, 50, 2 };
        // Any cancel, whether by button, Escape or close box, sets the first value to -1 and
        // leaves the other two at 7, even after typing.
        QTest::newRow("line cancelled") << "Lig" << L { 0, 400, 1 } << ""
                                        << "Annuler" << L { -1, 7, 7 };
        QTest::newRow("line by Escape") << "Lig" << L { 0, 400, 1 } << ""
                                        << "Escape" << L { -1, 7, 7 };
        QTest::newRow("line by close box") << "Lig" << L { 0, 400, 1 } << "SpinEdit1=5"
                                           << "close" << L { -1, 7, 7 };
        // The line dialog passes typed numbers through unchecked, negative or above 65535.
        QTest::newRow("line of any length")
            << "Lig" << L { 0, 400, 1 } << "SpinEdit1=-5;SpinEdit2=99999"
            << "OK" << L { 0, -5, 99999 };

        QTest::newRow("rectangle as set in the window") << "Rec" << L {} << ""
                                                        << "OK" << L { 1, 300, 100 };
        // The rectangle's thickness comes back at most 24, whether it was typed (99) or given by
        // Init (30); a lone minus keeps the earlier 1.
        QTest::newRow("rectangle 99 thick") << "Rec" << L { 1, 300, 100 } << "SpinEdit3=99"
                                            << "OK" << L { 24, 300, 100 };
        QTest::newRow("rectangle lone minus thick") << "Rec" << L { 1, 300, 100 } << "SpinEdit3=-"
                                                    << "OK" << L { 1, 300, 100 };
        QTest::newRow("rectangle thickness set too large") << "Rec" << L { 30, 300, 100 } << ""
                                                           << "OK" << L { 24, 300, 100 };
        QTest::newRow("rectangle cancelled") << "Rec" << L { 5, 300, 100 } << ""
                                             << "Annuler" << L { -1, 7, 7 };

        QTest::newRow("text field as set in the window") << "Edt" << L {} << ""
                                                         << "OK" << L { 160 };
        // The text field's width is read from the typed text: a lone minus or "1,5" gives 0, "-50"
        // stays negative, and letters are dropped, so "1a2" gives 12.
        QTest::newRow("text field lone minus wide") << "Edt" << L { 160 } << "SpinEdit1=-"
                                                    << "OK" << L { 0 };
        QTest::newRow("text field -50 wide") << "Edt" << L { 160 } << "SpinEdit1=-50"
                                             << "OK" << L { -50 };
        QTest::newRow("text field decimal wide") << "Edt" << L { 160 } << "SpinEdit1=1,5"
                                                 << "OK" << L { 0 };
        QTest::newRow("text field letters typed") << "Edt" << L { 160 } << "SpinEdit1=1a2"
                                                  << "OK" << L { 12 };
        // Enter pressed at once does not confirm here: the width stays at 7, and numbers() expects
        // an empty name.
        QTest::newRow("text field Enter at once") << "Edt" << L { 160 } << ""
                                                  << "Enter" << L { 7 };

        // The image field dialog's own values are 0 and 0.
        QTest::newRow("image field as set in the window") << "Img" << L {} << ""
                                                          << "OK" << L { 0, 0 };
        QTest::newRow("image field unchanged") << "Img" << L { 100, 100 } << ""
                                               << "OK" << L { 100, 100 };
        // Cancel, Enter at once and the close box all put 0 in the first output and leave the
        // second at 7.
        QTest::newRow("image field cancelled") << "Img" << L { 100, 100 } << ""
                                               << "Annuler" << L { 0, 7 };
        QTest::newRow("image field Enter at once") << "Img" << L { 100, 100 } << ""
                                                   << "Enter" << L { 0, 7 };
        QTest::newRow("image field by close box") << "Img" << L { 100, 100 } << ""
                                                  << "close" << L { 0, 7 };
    }

    void numbers()
    {
        QFETCH(QString, dialog);
        QFETCH(QList<int>, init);
        QFETCH(QString, typing);
        QFETCH(QString, closing);
        QFETCH(QList<int>, result);

        std::unique_ptr<ElementDialog> d = make(dialog);
        // Every output starts at 7, so any value that Result does not set shows up as 7.
        QList<int> out(result.size(), 7);
        // qobject_cast picks each dialog's own Init and Result signatures; an empty init row skips
        // Init and keeps the window's values.
        if (auto *lig = qobject_cast<TCreLig *>(d.get())) {
            if (!init.isEmpty())
                lig->Init(init[0], init[1], init[2]);
            work(d.get(), typing, closing);
            lig->Result(out[0], out[1], out[2]);
        } else if (auto *rec = qobject_cast<TCreRec *>(d.get())) {
            if (!init.isEmpty())
                rec->Init(init[0], init[1], init[2]);
            work(d.get(), typing, closing);
            rec->Result(out[0], out[1], out[2]);
        } else if (auto *edt = qobject_cast<TCreEdt *>(d.get())) {
            if (!init.isEmpty())
                edt->Init(QStringLiteral("CHAMP1"), init[0]);
            work(d.get(), typing, closing);
            // The name starts as "untouched" so the test can see Result overwrite it, with the
            // edit's text on OK and an empty string otherwise.
            QString name = QStringLiteral("untouched");
            edt->Result(name, out[0]);
            QCOMPARE(name, closing == "OK" ? edt->edit()->text() : QString());
        } else if (auto *img = qobject_cast<TCreImg *>(d.get())) {
            if (!init.isEmpty())
                img->Init(init[0], init[1]);
            work(d.get(), typing, closing);
            img->Result(out[0], out[1]);
        }
        QCOMPARE(out, result);
    }

    // A typed thickness is brought into range as soon as the focus leaves.
    void thicknessIsBoundedWhenTheFocusLeaves()
    {
        TCreRec rec;
        rec.Init(1, 300, 100);
        ModalWindow::setNextAnswer([&](QDialog *) {
            rec.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&rec));
            auto *thickness = rec.findChild<SpinEdit *>("SpinEdit3");
            thickness->lineEdit()->setFocus();
            // Selecting all first makes the typed 99 replace the shown value.
            thickness->lineEdit()->selectAll();
            QTest::keyClicks(thickness->lineEdit(), "99");
            // While the box keeps the focus, the typed text is not yet brought into range.
            QCOMPARE(thickness->lineEdit()->text(), QStringLiteral("99"));
            // Moving the focus to another spin box is what turns the 99 into 24.
            rec.findChild<SpinEdit *>("SpinEdit1")->lineEdit()->setFocus();
            QCOMPARE(thickness->lineEdit()->text(), QStringLiteral("24"));
            // The arrows stop at the range's ends too.
            QTest::keyClick(thickness->lineEdit(), Qt::Key_Up);
            QCOMPARE(thickness->value(), 24);
        });
        ModalWindow::exec(&rec);
    }

    void labelDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("closing");
        QTest::addColumn<int>("chooser"); // 0 not opened, 1 cancelled, 2 confirmed
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("chosenFont");

        QTest::newRow("OK") << "Nom"
                            << "OK" << 0 << "Nom" << false;
        QTest::newRow("Enter in the text") << "Nom"
                                           << "Enter" << 0 << "Nom" << false;
        QTest::newRow("chooser cancelled") << "Nom"
                                           << "OK" << 1 << "Nom" << false;
        QTest::newRow("chooser confirmed") << "Nom"
                                           << "OK" << 2 << "Nom" << true;
        // Empty text confirmed with OK gives empty text and the caller's font unchanged.
        QTest::newRow("empty text") << ""
                                    << "OK" << 0 << "" << false;
        // Cancel or the close box after a confirmed chooser give empty text, and Result leaves the
        // font argument as it was, so the chosen font is dropped.
        QTest::newRow("cancelled") << "Nom"
                                   << "Annuler" << 2 << "" << false;
        QTest::newRow("close box") << "Nom"
                                   << "close" << 2 << "" << false;
        QTest::newRow("Escape") << "Nom"
                                << "Escape" << 0 << "" << false;
    }

    void labelDialog()
    {
        QFETCH(QString, typed);
        QFETCH(QString, closing);
        QFETCH(int, chooser);
        QFETCH(QString, text);
        QFETCH(bool, chosenFont);

        TCreLbl lbl;
        // The designer's own font: 13 pixels are 10 points.
        const DesignFont callers = DesignGraphics::fromPixelFont(
            Fonts::pixelFont(QStringLiteral("MS Sans Serif"), 13), 0x80000008u);
        QCOMPARE(callers.size, 10);
        // Init with empty text, so the edit starts empty and holds only what is typed; the colour
        // 0x80000008 is passed as it is, and the later checks compare the whole font with callers.
        lbl.Init(QString(), callers);
        // The chooser's answer in the confirmed rows: italic and underline set, bold and
        // strike-out not.
        QFont bigRed(QStringLiteral("Liberation Serif"), 24);
        bigRed.setItalic(true);
        bigRed.setUnderline(true);
        ModalWindow::setNextAnswer([&](QDialog *) {
            lbl.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&lbl));
            // The edit has the focus when the dialog shows, so typing lands there and Enter is
            // pressed in it.
            QCOMPARE(QApplication::focusWidget(), lbl.edit());
            QTest::keyClicks(lbl.edit(), typed);
            // The chooser's answer is set before the font button is clicked, so the chooser's next
            // showing takes it.
            if (chooser == 1)
                FontDialog::setNextCancel();
            else if (chooser == 2)
                FontDialog::setNextAnswer(bigRed, Qt::red);
            if (chooser > 0) {
                lbl.fontButton()->click();
                // The chooser opens on the label's font.
                QCOMPARE(FontDialog::lastInitialFont().family(), QStringLiteral("MS Sans Serif"));
                QCOMPARE(FontDialog::lastInitialFont().pointSize(), 10);
            }
            if (closing == "OK")
                lbl.okButton()->click();
            else if (closing == "Annuler")
                lbl.cancelButton()->click();
            else if (closing == "Enter")
                QTest::keyClick(lbl.edit(), Qt::Key_Return);
            else if (closing == "Escape")
                QTest::keyClick(lbl.edit(), Qt::Key_Escape);
            else
                lbl.close();
            QVERIFY(!lbl.isVisible());
        });
        ModalWindow::exec(&lbl);

        // The outputs start marked, so an output that Result leaves alone can be seen.
        QString outText = QStringLiteral("untouched");
        DesignFont outFont;
        outFont.name = "untouched";
        lbl.Result(outText, outFont);
        QCOMPARE(outText, text);
        // A cancelled showing gives empty text and leaves the font argument untouched.
        if (text.isEmpty() && closing != "OK") {
            QCOMPARE(outFont.name, QByteArray("untouched"));
            return;
        }
        // Without a confirmed chooser, the label keeps exactly the caller's font, even after a
        // cancelled chooser.
        if (!chosenFont) {
            QCOMPARE(outFont, callers);
            return;
        }
        // A confirmed chooser hands back bigRed's family, size and styles, and Qt::red comes back
        // as 0x000000FF.
        QCOMPARE(outFont.name, QByteArray("Liberation Serif"));
        QCOMPARE(outFont.size, 24);
        QVERIFY(outFont.italic && outFont.underline && !outFont.bold && !outFont.strikeOut);
        QCOMPARE(outFont.colour, 0x000000FFu);
    }

    // Confirming the chooser without touching the colour keeps a system colour.
    void chooserKeepsASystemColourLeftAlone()
    {
        TCreLbl lbl;
        DesignFont font;
        lbl.Init(QStringLiteral("x"), font);
        // The chooser is answered with the very colour the default font colour resolves to in this
        // palette, so only the font changes.
        FontDialog::setNextAnswer(QFont(QStringLiteral("Liberation Sans"), 12),
            DesignGraphics::colour(font.colour, lbl.palette()));
        // Button1Click opens the chooser straight away, with no modal showing of the label dialog.
        lbl.Button1Click();
        // The colour stays as stored, 0x80000008, while the size takes the chooser's 12.
        QCOMPARE(lbl.Police().colour, 0x80000008u);
        QCOMPARE(lbl.Police().size, 12);
    }

private:
    // Maps the short codes in the data rows to a new dialog; any code other than the four tested
    // gives the image field dialog.
    static std::unique_ptr<ElementDialog> make(const QString &which)
    {
        if (which == "Lbl")
            return std::make_unique<TCreLbl>();
        if (which == "Lig")
            return std::make_unique<TCreLig>();
        if (which == "Rec")
            return std::make_unique<TCreRec>();
        if (which == "Edt")
            return std::make_unique<TCreEdt>();
        return std::make_unique<TCreImg>();
    }
};

// QTEST_MAIN, because the dialogs need a GUI application.
QTEST_MAIN(TestElementDialogs)
#include "tst_elementdialogs.moc"
