/*
 * Tests, with Qt Test, how a card window copies and pastes one record and exports and imports its
 * records as delimited text, and how the main window's shortcuts reach these operations. Helpers
 * in the anonymous namespace build a mask of text fields, fill the window's store with cells
 * reading "r<row>c<column>" and wrap one shown window per case. Each check compares store cells,
 * card fields and the modified flag. TestFicheExchange calls the operations directly, answering
 * file dialogs through FileDialog::setNextFileName. TestExchangeShortcuts puts the window in a
 * main form and sends real key presses; messages are read back through MessageBox::shown().
 */
#include "app/Startup.h"
#include "app/TMainForm.h"
#include "cardfile/RecordModel.h"
#include "cardwindow/TFiche.h"
#include "common/ErrorBox.h"

#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

using TestSupport::readFile;
using TestSupport::writeFile;

// A mask of `fields` text fields, one under the other.
QList<QByteArray> textMask(int fields)
{
    QList<QByteArray> mask;
    for (int i = 1; i <= fields; ++i)
        mask << "TEdit 0010" + QByteArray::number(0x30 + 0x20 * i, 16).rightJustified(4, '0')
                + "0A0Champ" + QByteArray::number(i);
    return mask;
}

// Fills a card window: a mask of `fields` text fields, `records` records
// whose cells read "r<row>c<column>", the card page on record 1.
void fill(TFiche &fiche, int fields, int records)
{
    // The mask is set before CreMasque so that the fields exist before any record is read into
    // them.
    fiche.card().Masque = textMask(fields);
    fiche.CreMasque();
    fiche.card().NbFiches = records;
    for (int r = 1; r <= records; ++r) {
        // Column 0 holds the record number as text; columns 1 to `fields` hold the field values.
        fiche.store().setCell(0, r, QByteArray::number(r));
        for (int c = 1; c <= fields; ++c)
            fiche.store().setCell(c, r, "r" + QByteArray::number(r) + "c" + QByteArray::number(c));
    }
    fiche.store().setRow(1);
    // The store row, the model notification and LitFiche come in this order so the card shows
    // record 1; Card::moveTo repeats the same order.
    fiche.model()->currentMoved();
    fiche.LitFiche();
    // The flag is reset last so that each test starts from an unmodified file, whatever the set-up
    // steps did to it.
    fiche.card().FichierModifie = false;
}

// Owns one card window, sized and shown before it is filled, and gives tests short access to its
// fields and store.
struct Card
{
    TFiche fiche;

    Card(int fields, int records)
    {
        fiche.resize(640, 480);
        fiche.show();
        fill(fiche, fields, records);
    }

    // Field indexes start at 0 while store columns start at 1: edit(0) shows cell column 1.
    QLineEdit *edit(int i) const { return qobject_cast<QLineEdit *>(fiche.champs().at(i)); }
    QByteArray cell(int col, int row) const { return fiche.card().StringGrid1.cell(col, row); }
    void moveTo(int row)
    {
        fiche.store().setRow(row);
        fiche.model()->currentMoved();
        fiche.LitFiche();
    }
    void showList() { fiche.pageControl()->setCurrentWidget(fiche.listPage()); }
};

// The message of the standard error box for what `operation` threw.
QString errorShown(TFiche &fiche, void (TFiche::*operation)())
{
    MessageBox::clearShown();
    // The operation runs inside ErrorBox::guard, so whatever it throws ends as a recorded message
    // instead of leaving the test.
    ErrorBox::guard(&fiche, [&] { (fiche.*operation)(); });
    // Returns the text of the last recorded message, or a null QString when nothing was reported.
    return MessageBox::shown().isEmpty() ? QString() : MessageBox::shown().last().text;
}

} // namespace

class TestFicheExchange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::headless(); }
    // Every case starts with no recorded messages, so checks on MessageBox::shown() count only
    // their own.
    void init() { MessageBox::clearShown(); }

    void copyAndPasteByPosition()
    {
        QList<QByteArray> copied;
        {
            Card four(4, 5);
            four.moveTo(3);
            // Typed, not yet in the store: the copy takes what the card shows.
            four.edit(1)->setText(QStringLiteral("tapé"));
            // Copier reads the card's fields, so the typed text is copied while the store still
            // holds "r3c2", and copying leaves the file unmodified.
            four.fiche.Copier(copied);
            QCOMPARE(copied, QList<QByteArray>({ "r3c1", "tap\xE9", "r3c3", "r3c4" }));
            QVERIFY(!four.fiche.card().FichierModifie);
        }
        // The copy is kept so that the later comparison shows Coller leaves the copied list
        // unchanged.
        const QList<QByteArray> kept = copied;

        // Into a file of two fields: the first two values.
        Card two(2, 3);
        two.moveTo(2);
        two.fiche.Coller(copied);
        QCOMPARE(two.cell(1, 2), QByteArray("r3c1"));
        QCOMPARE(two.cell(2, 2), QByteArray("tap\xE9"));
        // Only field columns are written: the record number in column 0 and the other records keep
        // their values.
        QCOMPARE(two.cell(0, 2), QByteArray("2"));
        QCOMPARE(two.cell(1, 1), QByteArray("r1c1"));
        QCOMPARE(two.edit(1)->text(), QStringLiteral("tapé"));
        QVERIFY(two.fiche.card().FichierModifie);
        QCOMPARE(copied, kept);

        // Into six fields: the last two keep their values, and what was typed
        // in a field the copy does not reach is not lost.
        Card six(6, 2);
        // Typed into the sixth field, edit(5), which the four copied values do not reach.
        six.edit(5)->setText(QStringLiteral("mien"));
        six.edit(5)->setFocus();
        six.fiche.Coller(copied);
        QCOMPARE(six.cell(4, 1), QByteArray("r3c4"));
        QCOMPARE(six.cell(5, 1), QByteArray("r1c5"));
        // The text typed in the sixth field ends up in the store, so the paste writes the card
        // back rather than dropping what it showed.
        QCOMPARE(six.cell(6, 1), QByteArray("mien"));
        QCOMPARE(six.edit(0)->text(), QStringLiteral("r3c1"));
        QCOMPARE(six.edit(5)->text(), QStringLiteral("mien"));
        // After the paste, focus moves to the first field.
        QCOMPARE(six.fiche.focusWidget(), six.edit(0));
    }

    void pasteBeforeAnyCopy()
    {
        Card card(3, 2);
        // Pasting an empty list changes no value but still marks the file modified.
        card.fiche.Coller({});
        QCOMPARE(card.cell(1, 1), QByteArray("r1c1"));
        QCOMPARE(card.edit(2)->text(), QStringLiteral("r1c3"));
        QVERIFY(card.fiche.card().FichierModifie);
    }

    // A record pasted onto a free row is saved: the row becomes a record,
    // as typing on it does; an empty paste adds no record.
    void pasteOntoAFreeRow_data()
    {
        QTest::addColumn<bool>("list");
        QTest::addColumn<QList<QByteArray>>("copied");
        QTest::addColumn<int>("nbFiches");
        QTest::addColumn<QByteArray>("number");
        const QList<QByteArray> abc { "a", "b", "c" };
        // With 2 records, row 8 is free; a paste there makes it record 8, so NbFiches becomes 8
        // and column 0 reads "8".
        QTest::newRow("list view") << true << abc << 8 << QByteArray("8");
        QTest::newRow("card view") << false << abc << 8 << QByteArray("8");
        // Empty values count as nothing pasted: NbFiches stays 2 and the number cell stays empty.
        QTest::newRow("empty values") << true << QList<QByteArray> { "", "" } << 2 << QByteArray();
        QTest::newRow("nothing copied") << false << QList<QByteArray>() << 2 << QByteArray();
    }

    void pasteOntoAFreeRow()
    {
        QFETCH(bool, list);
        QFETCH(QList<QByteArray>, copied);
        QFETCH(int, nbFiches);
        QFETCH(QByteArray, number);
        TestSupport::TempCurrentDir dir;
        Card card(2, 2);
        card.fiche.card().NomFichier = dir.file(QStringLiteral("f.gwf"));
        if (list)
            card.showList();
        card.moveTo(8);
        card.fiche.Coller(copied);
        // copied.value() returns an empty QByteArray past the end of the list, which matches the
        // cells an empty paste leaves empty.
        QCOMPARE(card.cell(1, 8), copied.value(0));
        QCOMPARE(card.cell(2, 8), copied.value(1));
        // Model rows start at 0 and model column 1 shows store column 2, so index(7, 1) is field 2
        // of record 8.
        QCOMPARE(card.fiche.model()->index(7, 1).data().toString(),
            QString::fromLatin1(copied.value(1)));
        QCOMPARE(card.fiche.card().NbFiches, nbFiches);
        QCOMPARE(card.cell(0, 8), number);
        QCOMPARE(card.fiche.pageControl()->currentWidget(),
            list ? card.fiche.listPage() : card.fiche.cardPage());
        QCOMPARE(card.fiche.grid()->currentIndex().row(), 7);
        // What is shown is what is saved.
        card.fiche.Sauve();
        // The saved file holds the pasted record's line exactly when the row became a record.
        QCOMPARE(
            readFile(dir.file(QStringLiteral("f.gwf"))).contains("000801a\r\n"), nbFiches == 8);
    }

    void exportThenImport_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("text");
        // Type 0 writes tab-separated text and adds ".txt" to the typed name; type 1 writes
        // semicolons and adds ".csv".
        QTest::newRow("tab") << "liste" << 0 << "liste.txt"
                             << QByteArray("vu\tr1c2\r\nr2c1\tr2c2\r\n");
        QTest::newRow("semicolon")
            << "liste" << 1 << "liste.csv" << QByteArray("vu;r1c2\r\nr2c1;r2c2\r\n");
        // A typed name that already has a dot is written as it stands, with no suffix added.
        QTest::newRow("name with a dot")
            << "liste.old" << 1 << "liste.old" << QByteArray("vu;r1c2\r\nr2c1;r2c2\r\n");
    }

    void exportThenImport()
    {
        QFETCH(QString, typed);
        QFETCH(int, type);
        QFETCH(QString, written);
        QFETCH(QByteArray, text);
        TestSupport::TempCurrentDir dir;
        if (dir.path().contains(QLatin1Char('.')))
            QSKIP("the temporary folder's path holds a dot");
        Card card(2, 2);
        // Typed into the card but not stored, yet the exported first cell reads "vu": export also
        // takes what the card shows.
        card.edit(0)->setText(QStringLiteral("vu"));
        card.fiche.card().FichierModifie = false;

        FileDialog::setNextFileName(typed, type);
        card.fiche.Exporter();
        QCOMPARE(readFile(dir.file(written)), text);
        QVERIFY(!card.fiche.card().FichierModifie);

        card.edit(1)->setText(QStringLiteral("pas stocké"));
        FileDialog::setNextFileName(written, type);
        // The import appends the two lines after the 2 records, making rows 3 and 4 and NbFiches
        // 4; column 0 of the new rows stays empty.
        card.fiche.Importer();
        QCOMPARE(card.fiche.card().NbFiches, 4);
        QCOMPARE(card.cell(1, 3), QByteArray("vu"));
        QCOMPARE(card.cell(2, 4), QByteArray("r2c2"));
        QCOMPARE(card.cell(0, 3), QByteArray());
        QVERIFY(card.fiche.card().FichierModifie);
        // The current record and the card stay as they were.
        QCOMPARE(card.fiche.store().row(), 1);
        QCOMPARE(card.edit(1)->text(), QStringLiteral("pas stocké"));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void dialogsOfferTheTypeChosenLastTime()
    {
        TestSupport::TempCurrentDir dir;
        Card card(1, 1);
        // Exporting once with type 1 makes the semicolon type the one the next dialog offers.
        FileDialog::setNextFileName(QStringLiteral("liste"), 1);
        card.fiche.Exporter();

        // The real dialog this time, read and closed as soon as it shows.
        QString offered;
        // The timer must run before Exporter is called, because Exporter waits inside the modal
        // dialog; polling every 10 ms reads the offered filter and then closes the dialog.
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                offered = d->selectedNameFilter();
                d->reject();
            }
        });
        poll.start();
        FileDialog::setHeadless(false);
        card.fiche.Exporter();
        // Headless mode is restored before the comparison, so the later cases still get their
        // dialogs answered.
        TestSupport::headless();
        QCOMPARE(offered, QStringLiteral("Texte + point virgule (*.csv)"));
    }

    void cancelledDialogsDoNothing()
    {
        TestSupport::TempCurrentDir dir;
        Card card(2, 2);
        // An empty file name stands for a cancelled dialog: nothing is written, nothing is
        // imported and the flag stays unset.
        FileDialog::setNextFileName(QString());
        card.fiche.Exporter();
        FileDialog::setNextFileName(QString());
        card.fiche.Importer();
        QVERIFY(QDir(dir.path()).isEmpty());
        QCOMPARE(card.fiche.card().NbFiches, 2);
        QVERIFY(!card.fiche.card().FichierModifie);
    }

    void failuresAreReported()
    {
        TestSupport::TempCurrentDir dir;
        Card card(2, 2);
        FileDialog::setNextFileName(QStringLiteral("absent.txt"));
        QCOMPARE(errorShown(card.fiche, &TFiche::Importer),
            QStringLiteral("Impossible d'ouvrir le fichier %1 : le fichier n'existe pas.")
                .arg(QDir::toNativeSeparators(dir.file(QStringLiteral("absent.txt")))));
        QCOMPARE(card.fiche.card().NbFiches, 2);
        QVERIFY(!card.fiche.card().FichierModifie);

        FileDialog::setNextFileName(QStringLiteral("absent/liste.csv"), 1);
        QCOMPARE(errorShown(card.fiche, &TFiche::Exporter),
            QStringLiteral("Impossible de créer le fichier %1 : le dossier %2 n'existe pas.")
                .arg(QDir::toNativeSeparators(dir.file(QStringLiteral("absent/liste.csv"))),
                    QDir::toNativeSeparators(dir.file(QStringLiteral("absent")))));
    }

    void importStopsAtTheLastRow()
    {
        TestSupport::TempCurrentDir dir;
        writeFile(dir.file(QStringLiteral("cinq.txt")), "a\r\nb\r\nc\r\nd\r\ne\r\n");
        // 16380 records leave room for 3 more: "a", "b" and "c" fill rows 16381 to 16383, then the
        // import stops with one message.
        Card card(1, 16380);
        FileDialog::setNextFileName(QStringLiteral("cinq.txt"));
        card.fiche.Importer();
        QCOMPARE(card.fiche.card().NbFiches, 16383);
        QCOMPARE(card.cell(1, 16383), QByteArray("c"));
        QCOMPARE(card.fiche.store().usedRowLimit(), 16384);
        QVERIFY(card.fiche.card().FichierModifie);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text,
            QStringLiteral("Plus de place pour ajouter une fiche"));

        // Once full, the message again and nothing changed.
        card.fiche.card().FichierModifie = false;
        FileDialog::setNextFileName(QStringLiteral("cinq.txt"));
        card.fiche.Importer();
        QCOMPARE(card.fiche.card().NbFiches, 16383);
        QVERIFY(!card.fiche.card().FichierModifie);
        QCOMPARE(MessageBox::shown().size(), 2);
    }

    void importTellsWhatWasReplaced_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("UTF-8") << QByteArray(
            "\xC3\xA9t\xC3\xA9;\xE2\x82\xAC;\xCE\xA9\r\n\xE2\x9C\x93;\xF0\x9F\x98\x80");
        // The same text as Windows' Notepad writes it in "Unicode", LF ends.
        const QString text = QStringLiteral("été;€;Ω\n✓;") + QString::fromUcs4(U"\U0001F600");
        // Starts with a little-endian byte order mark, then each UTF-16 code unit is written low
        // byte first.
        QByteArray utf16("\xFF\xFE");
        for (const QChar c : text)
            utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        QTest::newRow("UTF-16") << utf16;
    }

    void importTellsWhatWasReplaced()
    {
        QFETCH(QByteArray, text);
        TestSupport::TempCurrentDir dir;
        writeFile(dir.file(QStringLiteral("utf8.csv")), text);
        Card card(3, 1);
        FileDialog::setNextFileName(QStringLiteral("utf8.csv"), 1);
        card.fiche.Importer();
        // The imported line goes after the single record, in row 2, and the second line goes in
        // row 3.
        QCOMPARE(card.cell(1, 2), QByteArray("\xE9t\xE9"));
        QCOMPARE(card.cell(2, 2), QByteArray("\x80"));
        QCOMPARE(card.cell(3, 2), QByteArray("?"));
        QCOMPARE(card.cell(1, 3), QByteArray("?"));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text,
            QStringLiteral("3 caractères du fichier importé n'ont pas d'équivalent dans les "
                           "fiches : ils ont été remplacés par « ? »."));
    }

    // The card shows a free row (its last record was deleted). Left empty,
    // the import turns it into a record: the card shows the imported values,
    // and what the fields held can no longer be written over them. Typed on,
    // it is a record of its own, and the import comes after it.
    void importOntoTheRowTheCardShows_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("nbFiches");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty free row") << QString() << 2 << "x";
        QTest::newRow("typed on") << "mien" << 3 << "mien";
    }

    void importOntoTheRowTheCardShows()
    {
        QFETCH(QString, typed);
        QFETCH(int, nbFiches);
        QFETCH(QString, shown);
        TestSupport::TempCurrentDir dir;
        writeFile(dir.file(QStringLiteral("un.csv")), "x;y\r\n");
        Card card(2, 2);
        // Lowering NbFiches to 1 and clearing row 2 turns the second row into a free row for the
        // card to show.
        card.fiche.card().NbFiches = 1;
        card.fiche.store().clearRow(2);
        card.moveTo(2);
        card.edit(0)->setText(typed);
        FileDialog::setNextFileName(QStringLiteral("un.csv"), 1);
        card.fiche.Importer();
        QCOMPARE(card.fiche.card().NbFiches, nbFiches);
        QCOMPARE(card.edit(0)->text(), shown);
        // Writing the card back afterwards must give the shown value, not an older one still in
        // the fields.
        card.fiche.EcritFiche();
        QCOMPARE(card.cell(1, 2), shown.toLatin1());
        QCOMPARE(card.cell(1, nbFiches), QByteArray("x"));
        QCOMPARE(card.cell(2, nbFiches), QByteArray("y"));
    }
};

// Menu shortcuts typed while a card field or a grid cell has the focus.
class TestExchangeShortcuts : public QObject
{
    Q_OBJECT

    TMainForm *m_main = nullptr;
    TFiche *m_fiche = nullptr;

    QLineEdit *edit(int i) const { return qobject_cast<QLineEdit *>(m_fiche->champs().at(i)); }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        // Keys go to the window handle, so shortcuts are resolved as for a real key press.
        QTest::keyClick(m_main->windowHandle(), Qt::Key(key), modifiers);
    }
    // Typed as a user would, into whatever has the focus.
    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(m_main->windowHandle(), c.toLatin1());
    }
    void focus(QWidget *w)
    {
        w->setFocus();
        // Waits until the focus really moves, because a focus change may take effect only after
        // events are processed.
        QTRY_COMPARE(QApplication::focusWidget(), w);
    }

private slots:
    void initTestCase() { TestSupport::headless(); }

    void init()
    {
        m_main = new TMainForm;
        m_fiche = new TFiche;
        m_main->setFiche(m_fiche);
        m_main->Valide();
        m_main->resize(800, 600);
        m_main->show();
        // Key events are delivered only once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        fill(*m_fiche, 3, 3);
        // A known clipboard text lets tests check that the card copy and paste leave the system
        // clipboard untouched.
        QGuiApplication::clipboard()->setText(QStringLiteral("presse-papiers"));
    }

    void cleanup()
    {
        delete m_main;
        m_main = nullptr;
    }

    void keysReachTheMenu_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+C") << "Copier1" << int(Qt::Key_C) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+V") << "Coller1" << int(Qt::Key_V) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+S") << "SaveItem" << int(Qt::Key_S) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+O") << "OpenItem" << int(Qt::Key_O) << int(Qt::ControlModifier);
        QTest::newRow("F3") << "Continuer1" << int(Qt::Key_F3) << int(Qt::NoModifier);
    }

    void keysReachTheMenu()
    {
        QFETCH(QString, item);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QSignalSpy triggered(m_main->findChild<QAction *>(item), &QAction::triggered);
        focus(edit(0));
        // With the text selected, an ordinary copy or paste in the field would act on it; the
        // field still reading "r1c1" shows the key reached only the menu.
        edit(0)->selectAll();
        press(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(edit(0)->text(), QStringLiteral("r1c1"));
        // Only the paste item marks the file modified, as a paste with nothing copied still does.
        if (item != QLatin1String("Coller1"))
            QVERIFY(!m_fiche->card().FichierModifie);

        // The grid without a cell being edited too.
        m_fiche->pageControl()->setCurrentWidget(m_fiche->listPage());
        focus(m_fiche->grid());
        press(key, Qt::KeyboardModifiers(modifiers));
        // The same key pressed on the grid must trigger the item once more, for a total of two.
        QCOMPARE(triggered.count(), 2);
    }

    void copyAndPasteFromAField()
    {
        focus(edit(0));
        edit(0)->end(false);
        type(QStringLiteral("ab"));
        m_fiche->card().FichierModifie = false;
        press(Qt::Key_C);
        // The copy includes the "ab" typed after the existing text, read from the field rather
        // than the store.
        QCOMPARE(*m_main->FicheCopiee(), QList<QByteArray>({ "r1c1ab", "r1c2", "r1c3" }));
        QVERIFY(!m_fiche->card().FichierModifie);
        QCOMPARE(edit(0)->text(), QStringLiteral("r1c1ab"));

        // Moves to record 3 without notifying the model; the paste still writes into row 3 of the
        // store.
        m_fiche->store().setRow(3);
        m_fiche->LitFiche();
        focus(edit(2));
        press(Qt::Key_V);
        QCOMPARE(edit(0)->text(), QStringLiteral("r1c1ab"));
        QCOMPARE(edit(2)->text(), QStringLiteral("r1c3"));
        QCOMPARE(m_fiche->store().cell(1, 3), QByteArray("r1c1ab"));
        QVERIFY(m_fiche->card().FichierModifie);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("presse-papiers"));
    }

    void copyAndPasteFromACellEditor()
    {
        m_fiche->pageControl()->setCurrentWidget(m_fiche->listPage());
        QTableView *grid = m_fiche->grid();
        focus(grid);
        grid->setCurrentIndex(m_fiche->model()->index(0, 1));
        type(QStringLiteral("xy"));
        // Typing into the current cell opens an editor on it.
        QVERIFY(grid->indexWidget(grid->currentIndex())); // a cell editor is open
        press(Qt::Key_C);
        // What the open cell showed was copied.
        QCOMPARE(*m_main->FicheCopiee(), QList<QByteArray>({ "r1c1", "xy", "r1c3" }));

        grid->setCurrentIndex(m_fiche->model()->index(2, 0));
        type(QStringLiteral("z"));
        QVERIFY(grid->indexWidget(grid->currentIndex())); // a cell editor is open
        press(Qt::Key_V);
        // Row index 2 is record 3; the paste puts the copied values there, in place of the "z"
        // being typed in the editor.
        QCOMPARE(m_fiche->store().cell(1, 3), QByteArray("r1c1"));
        QCOMPARE(m_fiche->store().cell(2, 3), QByteArray("xy"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("presse-papiers"));
    }

    void contextMenuStillCopiesText()
    {
        focus(edit(1));
        edit(1)->selectAll();
        std::unique_ptr<QMenu> menu(edit(1)->createStandardContextMenu());
        // Its items read French, as in the program.
        QAction *copy = nullptr;
        for (QAction *a : menu->actions()) {
            // Mnemonic markers are removed before matching the item's text.
            if (a->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Copier")))
                copy = a;
        }
        QVERIFY(copy);
        copy->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("r1c2"));
        // The context menu copy only fills the system clipboard; the card copy list stays empty.
        QVERIFY(m_main->FicheCopiee()->isEmpty());
        QVERIFY(!m_fiche->card().FichierModifie);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Startup::prepareApplication(app);
    TestFicheExchange exchange;
    TestExchangeShortcuts shortcuts;
    // qExec returns the number of failures, so the OR of the two results is nonzero exactly when
    // either class had a failure.
    return QTest::qExec(&exchange, argc, argv) | QTest::qExec(&shortcuts, argc, argv);
}

#include "tst_ficheexchange.moc"
