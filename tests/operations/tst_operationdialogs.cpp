/*
 * Checks the sort, find and replace dialogs on their own: their title, fixed size, font, buttons,
 * labels and centring, and what each one hands back after being closed by OK, Enter, Annuler,
 * Escape or its close box. Each modal run goes through runModal, which queues the test's action on
 * a zero-delay timer so that it runs inside exec(), then ends the dialog if the action left it
 * open. Widgets are reached by object name through part, and text goes in key by key through type,
 * so the dialogs get real key events.
 */
#include "operations/TFindDialog.h"
#include "operations/TReplaceDialog.h"
#include "operations/TTri.h"

#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs act on the dialog once its exec() has shown it, then runs the dialog
// and returns its modal result. A dialog act leaves open is closed, so a
// failing test never hangs.
int runModal(QDialog &dialog, const std::function<void()> &act)
{
    // The dialog is the timer's context, so the lambda runs only once exec() has started its event
    // loop, and it is dropped with the dialog; act is copied into it.
    QTimer::singleShot(0, &dialog, [&dialog, act] {
        QTRY_VERIFY(QApplication::activeModalWidget() == &dialog);
        act();
        // One pass of the event loop lets a close that the action only queued finish first. A
        // dialog still open after that is ended with -1, which is neither Accepted nor Rejected.
        if (dialog.isVisible()) {
            QTest::qWait(0);
            if (dialog.isVisible())
                dialog.done(-1);
        }
    });
    return dialog.exec();
}

// findChild searches all descendants by object name. A missing widget aborts the whole run, so
// callers use the pointer without a check.
template<typename T> T *part(QWidget &window, const char *name)
{
    auto *w = window.findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no %s", name);
    return w;
}

// Types the text key by key, accented letters included.
void type(QWidget *w, const QString &text)
{
    // With an empty text only the focus moves, which sortDialogFocusAndKeptOrder uses to put the
    // focus in the combo box.
    w->setFocus();
    for (const QChar c : text) {
        // ASCII characters go through keyClick, which derives a key code from the char. Any other
        // character, such as é, has no key code and travels as the text of a Key_unknown event.
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

class TestOperationDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::headless(); }

    // Each row names the dialog, its title, its size in pixels and the texts of Label1 and, for
    // replace only, Label2.
    void looks_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("TTri") << "tri"
                              << "Trier" << QSize(320, 172) << QStringList { "Trier sur champ" };
        QTest::newRow("TFindDialog")
            << "find"
            << "Rechercher" << QSize(436, 77) << QStringList { "Chercher" };
        QTest::newRow("TReplaceDialog")
            << "replace"
            << "Remplacer" << QSize(436, 110) << QStringList { "Chercher", "Remplacer par" };
    }

    void looks()
    {
        QFETCH(QString, which);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(QStringList, labels);
        // All three dialogs are built, but only the one the row names is checked; the casts give
        // the three branches of the conditional one type.
        TTri tri;
        TFindDialog find;
        TReplaceDialog replace;
        QDialog &d = which == "tri" ? static_cast<QDialog &>(tri)
            : which == "find"       ? static_cast<QDialog &>(find)
                                    : static_cast<QDialog &>(replace);
        QCOMPARE(d.windowTitle(), caption);
        QCOMPARE(d.size(), size);
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(d.minimumSize(), d.maximumSize());
        // QFontInfo reports the pixel size of the font actually matched, not just the one
        // requested.
        QCOMPARE(QFontInfo(d.font()).pixelSize(), 13);
        QCOMPARE(part<QPushButton>(d, "Button1")->text(), QStringLiteral("Annuler"));
        QCOMPARE(part<QPushButton>(d, "Button2")->text(), QStringLiteral("OK"));
        for (int i = 0; i < labels.size(); ++i) {
            auto *label = part<QLabel>(d, i == 0 ? "Label1" : "Label2");
            QCOMPARE(label->text(), labels[i]);
            // The box beside each label is read out by its caption.
            QCOMPARE(label->buddy()->accessibleName(), labels[i]);
        }
        // Centred on the screen when shown.
        runModal(d, [&] {
            // The one-pixel allowance covers rounding when an odd difference between the screen
            // and frame sizes is halved.
            const QRect screen = d.screen()->geometry();
            QVERIFY(qAbs(d.frameGeometry().center().x() - screen.center().x()) <= 1);
            QVERIFY(qAbs(d.frameGeometry().center().y() - screen.center().y()) <= 1);
            // Rejecting here shuts the dialog before runModal has to end it with -1.
            d.reject();
        });
    }

    void sortDialogResult_data()
    {
        // selected is the index passed to Init, -1 for none; typed replaces the combo's text when
        // it is not empty; close says how the dialog ends; champ and ordre are what Result hands
        // back. Result counts fields from 1, so index 1 with OK gives champ 2. Every way of
        // cancelling gives champ 0 and leaves ordre at 7.
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("close");
        QTest::addColumn<int>("champ");
        QTest::addColumn<int>("ordre");
        // ordre starts at 7 so that a value left alone shows.
        QTest::newRow("OK on the current column's field") << 1 << ""
                                                          << "ok" << 2 << 0;
        QTest::newRow("Décroissant") << 0 << ""
                                     << "ok descending" << 1 << 1;
        QTest::newRow("Enter on OK") << 2 << ""
                                     << "enter on OK" << 3 << 0;
        QTest::newRow("Annuler") << 1 << ""
                                 << "Annuler" << 0 << 7;
        QTest::newRow("Escape") << 1 << ""
                                << "escape" << 0 << 7;
        QTest::newRow("close box") << 1 << ""
                                   << "close box" << 0 << 7;
        QTest::newRow("no item selected") << -1 << ""
                                          << "ok" << 0 << 7;
        // The typed text picks the field by name: "Ville" is the third name, so champ is 3, while
        // "Vil" names no field and gives the same result as cancelling.
        QTest::newRow("a field's name typed") << 0 << "Ville"
                                              << "ok" << 3 << 0;
        QTest::newRow("no field's name typed") << 0 << "Vil"
                                               << "ok" << 0 << 7;
    }

    void sortDialogResult()
    {
        QFETCH(int, selected);
        QFETCH(QString, typed);
        QFETCH(QString, close);
        QFETCH(int, champ);
        QFETCH(int, ordre);
        TTri tri;
        auto *combo = part<QComboBox>(tri, "ComboBox1");
        tri.Init({ "Nom", QStringLiteral("Prénom"), "Ville" }, selected);
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->currentIndex(), selected);
        // The list must be editable for a field to be chosen by typing its name.
        QVERIFY(combo->isEditable());
        runModal(tri, [&] {
            if (!typed.isEmpty()) {
                // Selecting all first makes the typed text replace the shown field name instead of
                // adding to it.
                combo->lineEdit()->selectAll();
                type(combo->lineEdit(), typed);
                // Typing without Enter adds no item to the list.
                QCOMPARE(combo->count(), 3);
            }
            if (close.endsWith("descending"))
                part<QRadioButton>(tri, "Decroissant")->click();
            // Both "ok" and "ok descending" start with ok; the final else is the frame's close
            // box.
            if (close.startsWith("ok"))
                part<QPushButton>(tri, "Button2")->click();
            else if (close == "enter on OK")
                QTest::keyClick(part<QPushButton>(tri, "Button2"), Qt::Key_Return);
            else if (close == "Annuler")
                part<QPushButton>(tri, "Button1")->click();
            else if (close == "escape")
                QTest::keyClick(combo, Qt::Key_Escape);
            else
                tri.close();
        });
        // The preset values show which outputs Result writes: c is overwritten in every row, but o
        // only when a field was chosen and the dialog accepted.
        int c = 99;
        int o = 7;
        tri.Result(c, o);
        QCOMPARE(c, champ);
        QCOMPARE(o, ordre);
    }

    void sortDialogFocusAndKeptOrder()
    {
        TTri tri;
        tri.Init({ "Nom", "Ville" }, 0);
        auto *ok = part<QPushButton>(tri, "Button2");
        auto *combo = part<QComboBox>(tri, "ComboBox1");
        auto *croissant = part<QRadioButton>(tri, "Croissant");
        auto *decroissant = part<QRadioButton>(tri, "Decroissant");
        QCOMPARE(part<QGroupBox>(tri, "RadioGroup1")->title(), QStringLiteral("Ordre"));
        QCOMPARE(croissant->text(), QStringLiteral("Croissant"));
        QCOMPARE(decroissant->text(), QStringLiteral("Décroissant"));
        QVERIFY(croissant->isChecked());
        runModal(tri, [&] {
            // The OK button holds the focus when the dialog opens.
            QTRY_COMPARE(QApplication::focusWidget(), ok);
            // Enter in the field list is not OK.
            type(combo, QString());
            // Return in the field list must leave the dialog open, which the next line checks.
            QTest::keyClick(combo, Qt::Key_Return);
            QVERIFY(tri.isVisible());
            decroissant->click();
            ok->click();
        });
        QCOMPARE(tri.result(), int(QDialog::Accepted));
        // The next opening keeps the order; Annuler changes nothing of it.
        tri.Init({ "Nom", "Ville" }, 1);
        runModal(tri, [&] {
            QVERIFY(decroissant->isChecked());
            QTRY_VERIFY(QApplication::focusWidget());
            // Escape is sent to whatever widget has the focus and rejects the dialog from there.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        // champ starts at 5 to show that the cancelled dialog writes 0 into it.
        int champ = 5;
        int ordre = 0;
        tri.Result(champ, ordre);
        QCOMPARE(champ, 0);
        QCOMPARE(ordre, 0);
    }

    void findDialog()
    {
        TFindDialog find;
        auto *edit = part<QLineEdit>(find, "Edit1");
        // Before any opening, the result is empty.
        QCOMPARE(find.Result(), QByteArray());
        // Closed by its frame before any OK: nothing to search.
        runModal(find, [&] {
            // The search box has the focus when the dialog opens.
            QTRY_COMPARE(QApplication::focusWidget(), edit);
            type(edit, QStringLiteral("dupé"));
            find.close();
        });
        QVERIFY(!find.accepte());
        QCOMPARE(find.Result(), QByteArray());
        // Enter in the search box is OK; a to z only are upper-cased.
        runModal(find, [&] {
            // The text typed in the previous opening is still in the box.
            QCOMPARE(edit->text(), QStringLiteral("dupé"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QVERIFY(find.accepte());
        // Only a to z are upper-cased: é keeps its case and comes back as a single byte.
        QCOMPARE(find.Result(), QByteArray("DUP\xE9"));
        // The frame keeps the last answer, with the text now standing.
        runModal(find, [&] {
            edit->setText(QStringLiteral("Martin"));
            find.close();
        });
        // The accepted state from the previous opening still stands, so Result returns the text
        // changed in this opening, even though the frame closed the dialog.
        QCOMPARE(find.Result(), QByteArray("MARTIN"));
        // Escape is Annuler.
        runModal(find, [&] { QTest::keyClick(edit, Qt::Key_Escape); });
        // Escape clears the accepted state, so Result stays empty until the next OK.
        QVERIFY(!find.accepte());
        QCOMPARE(find.Result(), QByteArray());
        // Button2 is OK and Button1 is Annuler, as looks checks.
        runModal(find, [&] { part<QPushButton>(find, "Button2")->click(); });
        QCOMPARE(find.Result(), QByteArray("MARTIN"));
        runModal(find, [&] { part<QPushButton>(find, "Button1")->click(); });
        QCOMPARE(find.Result(), QByteArray());
    }

    void replaceDialog()
    {
        TReplaceDialog replace;
        auto *search = part<QLineEdit>(replace, "Edit1");
        auto *by = part<QLineEdit>(replace, "Edit2");
        // Non-empty starting values show that Result overwrites both outputs, even with empty
        // texts.
        QByteArray s = "x";
        QByteArray r = "y";
        runModal(replace, [&] {
            QTRY_COMPARE(QApplication::focusWidget(), search);
            type(search, QStringLiteral("lilas"));
            // Enter in the search box does nothing.
            QTest::keyClick(search, Qt::Key_Return);
            QVERIFY(replace.isVisible());
            type(by, QStringLiteral("Roses é"));
            // Enter from the keypad in the replacement box accepts the dialog.
            QTest::keyClick(by, Qt::Key_Enter);
        });
        replace.Result(s, r);
        // The search text is upper-cased; the replacement keeps its case and its é as one byte.
        QCOMPARE(s, QByteArray("LILAS"));
        QCOMPARE(r, QByteArray("Roses \xE9"));
        // Closing with the close box after an accepted run leaves the dialog accepted.
        runModal(replace, [&] { replace.close(); });
        QVERIFY(replace.accepte());
        // Escape rejects the dialog, and Result then empties both texts.
        runModal(replace, [&] { QTest::keyClick(by, Qt::Key_Escape); });
        replace.Result(s, r);
        QCOMPARE(s, QByteArray());
        QCOMPARE(r, QByteArray());
    }
};

// QTEST_MAIN builds a full QApplication, which the dialogs need.
QTEST_MAIN(TestOperationDialogs)
#include "tst_operationdialogs.moc"
