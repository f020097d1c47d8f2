/*
 * Drives the card window inside the main window through its actions, buttons and keys, and checks
 * what opening, saving and closing card files leave behind: the card's name and flags, the store's
 * cells and position, window titles, the current directory and the bytes on disk. Each test builds
 * a Program, which writes two card files with their mask files into a temporary folder and then
 * makes a third folder current. Dialog answers are queued before the action that asks, through
 * FileDialog::setNextFileName and MessageBox::setNextAnswer. MessageBox::shown lists the boxes
 * shown since the last clearShown, so tests compare their kinds and texts.
 */
#include "app/TMainForm.h"
#include "cardfile/RecordModel.h"
#include "cardwindow/TFiche.h"
#include "formats/CardFileIO.h"

#include "FileSizeLimit.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

using TestSupport::readFile;
using TestSupport::writeFile;

// Mask written beside both card files; after an open its two lines give two edit fields, so
// NbChamps is 2.
const QByteArray kMask = "TEdit 00A000380A0Nom\r\nTEdit 00A000600A0Ville\r\n";
// Records of a/clients as the tests read them: record 1 is Dupont and Paris, record 2 has only
// Martin in field 1, and store column 2 opens 80 wide.
const QByteArray kRecords = "07C050\r\n000001Nom\r\n000002Ville\r\n"
                            "000101Dupont\r\n000102Paris\r\n000201Martin\r\n";
// Records of b/autres: one record, Zola in field 1 and Lille in field 2.
const QByteArray kOther = "07C07C\r\n000101Zola\r\n000102Lille\r\n";

// The main window around the card window, with two card files on disk:
// a/clients (Dupont, Martin) and b/autres (Zola). The current directory is a
// third folder.
struct Program
{
    // Declared first, so it is destroyed last, after the window has gone.
    TestSupport::TempCurrentDir dir;
    TMainForm main;
    // Nothing in Program deletes it; the constructor hands it to main through setFiche.
    TFiche *fiche = new TFiche;

    Program()
    {
        main.setFiche(fiche);
        main.resize(800, 600);
        main.show();
        main.activateWindow();
        // The keys sent by type() and the Ctrl+S test need an active window.
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QDir().mkpath("a");
        QDir().mkpath("b");
        QDir().mkpath("start");
        writeFile(clients(), kRecords);
        writeFile(path("a/clients.ecr"), kMask);
        writeFile(autres(), kOther);
        writeFile(path("b/autres.ecr"), kMask);
        // The current directory is moved away from both card folders. A test can then see that an
        // open makes the file's folder current, and that a failed open leaves it as it was.
        QDir::setCurrent(path("start"));
        MessageBox::clearShown();
    }

    QString path(const QString &name) const { return dir.file(name); }
    QString clients() const { return path("a/clients.gwf"); }
    QString autres() const { return path("b/autres.gwf"); }

    // Actions are found by object name, so these names must match the ones the main window gives
    // them.
    void trigger(const char *name) { main.findChild<QAction *>(name)->trigger(); }
    void open(const QString &file)
    {
        // The file is queued for the open dialog, then the same action as the menu runs; it may
        // still ask about unsaved changes first.
        FileDialog::setNextFileName(file);
        trigger("OpenItem");
    }
    // value(i) gives null past the end of champs(), and qobject_cast gives null for a field that
    // is not a line edit.
    QLineEdit *field(int i) const { return qobject_cast<QLineEdit *>(fiche->champs().value(i)); }
    // Types into a field as a user would, which marks the card file changed.
    void type(int i, const QString &text)
    {
        // Typed at the end of the value, as after a click past its text.
        field(i)->setFocus();
        // end(false) moves the cursor to the end without selecting, so typing appends: Dupont plus
        // Hugo becomes DupontHugo.
        field(i)->end(false);
        QTest::keyClicks(field(i), text);
    }
    // A card file started in the designer: named nothing, both flags set.
    void startNew()
    {
        // The mask lines are set directly instead of read from a file; CreMasque then builds the
        // field widgets from them.
        fiche->card().Masque = { "TEdit 00A000380A0Nom", "TEdit 00A000600A0Ville" };
        // One record, so the card has a row to type into.
        fiche->card().NbFiches = 1;
        fiche->CreMasque();
        fiche->card().FichierModifie = fiche->card().MasqueModifie = true;
        main.Valide();
    }
};

} // namespace

class TestFicheFiles : public QObject
{
    Q_OBJECT

private slots:
    // Message boxes are recorded, not shown; fileNamesAreShownAsTheyAre turns this off for a
    // single open.
    void initTestCase() { TestSupport::headless(); }
    // Runs before each test function and each data row, so no boxes carry over.
    void init() { MessageBox::clearShown(); }

    void openFromTheMainWindow()
    {
        Program p;
        // The spies are made before the open, so their counts cover only that open.
        QSignalSpy resets(p.fiche->model(), &QAbstractItemModel::modelReset);
        QSignalSpy cells(p.fiche->model(), &QAbstractItemModel::dataChanged);
        FileDialog::setNextFileName(p.clients());
        // The toolbar button is clicked instead of the action, to check that it leads to the same
        // open.
        p.main.findChild<QToolButton *>("OpenBtn")->click();

        // The card file's folder is current, for its image fields.
        QCOMPARE(QDir::currentPath(), p.path("a"));
        QCOMPARE(p.fiche->card().NomFichier, p.clients());
        QCOMPARE(p.fiche->windowTitle(), QStringLiteral("clients.gwf"));
        QCOMPARE(p.main.windowTitle(), QStringLiteral("Corvane - [clients.gwf]"));
        QCOMPARE(p.fiche->card().NbFiches, 2);
        QCOMPARE(p.fiche->card().NbChamps, 2);
        // Store rows count from 1, so after an open the first record is current.
        QCOMPARE(p.fiche->store().row(), 1);
        QCOMPARE(p.field(0)->text(), QStringLiteral("Dupont"));
        QCOMPARE(p.field(1)->text(), QStringLiteral("Paris"));
        // The store's columns count from 1 and the grid's from 0, so store column 2 is grid column
        // 1, both 80 wide.
        QCOMPARE(p.fiche->store().colWidth(2), 80);
        QCOMPARE(p.fiche->grid()->columnWidth(1), 80);
        QVERIFY(!p.fiche->card().FichierModifie);
        // Save is enabled even though nothing changed; unchangedSaveWritesNothing checks that such
        // a save writes nothing.
        QVERIFY(p.main.findChild<QAction *>("SaveItem")->isEnabled());
        // The grid learns of the new card file once, not cell by cell.
        QCOMPARE(resets.count(), 1);
        QCOMPARE(cells.count(), 0);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void failedOpenKeepsTheCardFile_data()
    {
        // Each row breaks the second open in one way: its mask file removed, or its record file
        // replaced by a folder of the same name.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("mask missing")
            << "mask missing" << int(MessageBox::Plain) << "Le fichier autres.ecr n'existe pas";
        QTest::newRow("record file unreadable")
            << "record folder" << int(MessageBox::Error)
            << "Impossible de lire le fichier autres.gwf : c'est un dossier.";
    }

    void failedOpenKeepsTheCardFile()
    {
        QFETCH(QString, failure);
        QFETCH(int, kind);
        QFETCH(QString, message);
        Program p;
        p.open(p.clients());
        // Moves to record 2, so the test can see that the position is kept and not reset to 1.
        p.fiche->Suivant();
        // These widget pointers are compared later, to show the failed open did not rebuild the
        // mask.
        const QList<QWidget *> fields = p.fiche->champs();
        if (failure == "mask missing") {
            QVERIFY(QFile::remove(p.path("b/autres.ecr")));
        } else {
            QVERIFY(QFile::remove(p.autres()));
            // A folder under the record file's name makes the read fail while the mask file is
            // still there.
            QVERIFY(QDir().mkdir(p.autres()));
        }
        // Clears the boxes of the first open, so only the failed one is counted.
        MessageBox::clearShown();
        p.open(p.autres());

        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(int(MessageBox::shown().at(0).kind), kind);
        QCOMPARE(MessageBox::shown().at(0).text, message);
        // Name, records, mask and screen all still belong to the first file,
        // and so does the current directory.
        QCOMPARE(p.fiche->card().NomFichier, p.clients());
        QCOMPARE(p.fiche->windowTitle(), QStringLiteral("clients.gwf"));
        QCOMPARE(p.fiche->card().NbFiches, 2);
        QCOMPARE(p.fiche->store().cell(1, 1), QByteArray("Dupont"));
        QCOMPARE(p.fiche->champs(), fields);
        QCOMPARE(p.fiche->store().row(), 2);
        QCOMPARE(p.field(0)->text(), QStringLiteral("Martin"));
        QCOMPARE(QDir::currentPath(), p.path("a"));
        QVERIFY(!p.fiche->card().FichierModifie);
    }

    // A mask line that cannot be read stops the building of the mask, not
    // the opening: the new file's records are all there, under its name.
    void badMaskLineStillOpensTheRecords()
    {
        Program p;
        // The second line names its field nom, which clashes with Nom. The expected message shows
        // that names clash whatever their case, and only the first field is built.
        writeFile(p.path("b/autres.ecr"), "TEdit 00A000380A0Nom\r\nTEdit 00A000600A0nom\r\n");
        p.open(p.autres());
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().at(0).kind, MessageBox::Error);
        QCOMPARE(
            MessageBox::shown().at(0).text, QStringLiteral("Un composant nommé nom existe déjà."));
        QCOMPARE(p.fiche->card().NomFichier, p.autres());
        QCOMPARE(p.fiche->windowTitle(), QStringLiteral("autres.gwf"));
        // One field widget, yet the store still holds the second field's cell, Lille.
        QCOMPARE(p.fiche->champs().size(), 1);
        QCOMPARE(p.field(0)->text(), QStringLiteral("Zola"));
        QCOMPARE(p.fiche->store().cell(2, 1), QByteArray("Lille"));
        QCOMPARE(QDir::currentPath(), p.path("b"));
    }

    // Replacing a changed card file asks first.
    void openAsksAboutUnsavedChanges_data()
    {
        // named chooses between an opened file and a new unnamed one; an empty saveName answers
        // the name dialog as a cancel.
        QTest::addColumn<bool>("named");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveName"); // the name dialog's answer, if asked
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Oui saves, then opens")
            << true << int(MessageBox::Oui) << "" << true << true;
        QTest::newRow("Non drops the changes")
            << true << int(MessageBox::Non) << "" << true << false;
        QTest::newRow("Annuler keeps all")
            << true << int(MessageBox::Annuler) << "" << false << false;
        QTest::newRow("Oui, name dialog cancelled")
            << false << int(MessageBox::Oui) << "" << false << false;
        QTest::newRow("Oui, name given")
            << false << int(MessageBox::Oui) << "nouveau" << true << true;
    }

    void openAsksAboutUnsavedChanges()
    {
        QFETCH(bool, named);
        QFETCH(int, answer);
        QFETCH(QString, saveName);
        QFETCH(bool, opened);
        QFETCH(bool, saved);
        Program p;
        if (named)
            p.open(p.clients());
        else
            p.startNew();
        // Typing marks the file changed, and that is what makes the open ask.
        p.type(0, "Hugo");
        QVERIFY(p.fiche->card().FichierModifie);
        // Kept to check that an open that stops leaves the directory alone.
        const QString before = QDir::currentPath();

        MessageBox::clearShown();
        MessageBox::setNextAnswer(MessageBox::Button(answer));
        // The open dialog comes first, then the name dialog of the save.
        FileDialog::setNextFileName(p.autres());
        if (!named)
            FileDialog::setNextFileName(saveName.isEmpty() ? QString() : p.path(saveName));
        p.trigger("OpenItem");

        QVERIFY(!MessageBox::shown().isEmpty());
        const MessageBox::Shown question = MessageBox::shown().at(0);
        QCOMPARE(question.kind, MessageBox::Confirmation);
        QCOMPARE(question.title, QStringLiteral("Confirmation"));
        QCOMPARE(question.text, QStringLiteral("Enregistrer le fichier ?"));
        // Expected name: the new file when it opened, otherwise the earlier one; an unnamed card
        // file keeps an empty name.
        QCOMPARE(
            p.fiche->card().NomFichier, opened ? p.autres() : (named ? p.clients() : QString()));
        if (!opened) {
            QVERIFY(p.fiche->card().FichierModifie);
            QCOMPARE(
                p.field(0)->text(), named ? QStringLiteral("DupontHugo") : QStringLiteral("Hugo"));
            QCOMPARE(QDir::currentPath(), before);
        }
        // Saving an unnamed file adds .gwf to the name given, so nouveau becomes nouveau.gwf.
        const QString savedFile = named ? p.clients() : p.path(saveName + ".gwf");
        if (saved)
            QVERIFY(readFile(savedFile).contains("Hugo"));
        else if (named)
            QCOMPARE(readFile(p.clients()), kRecords);
    }

    void closeAsksAboutUnsavedChanges_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveName");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Oui saves and closes") << true << int(MessageBox::Oui) << "" << true << true;
        QTest::newRow("Non closes") << true << int(MessageBox::Non) << "" << true << false;
        QTest::newRow("Annuler stays") << true << int(MessageBox::Annuler) << "" << false << false;
        // Nothing was saved, so the program stays open with its records.
        QTest::newRow("Oui, name dialog cancelled")
            << false << int(MessageBox::Oui) << "" << false << false;
        QTest::newRow("Oui, name given")
            << false << int(MessageBox::Oui) << "nouveau" << true << true;
    }

    void closeAsksAboutUnsavedChanges()
    {
        QFETCH(bool, named);
        QFETCH(int, answer);
        QFETCH(QString, saveName);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        Program p;
        if (named)
            p.open(p.clients());
        else
            p.startNew();
        // Types into field 2 this time, so the saved records carry Nice.
        p.type(1, "Nice");
        MessageBox::clearShown();
        MessageBox::setNextAnswer(MessageBox::Button(answer));
        if (!named)
            FileDialog::setNextFileName(saveName.isEmpty() ? QString() : p.path(saveName));
        // ExitItem closes the main window and asks the same question as open.
        p.trigger("ExitItem");

        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().at(0).text, QStringLiteral("Enregistrer le fichier ?"));
        QCOMPARE(p.main.isVisible(), !closed);
        // Only a save that succeeded clears the flag.
        QCOMPARE(p.fiche->card().FichierModifie, !saved);
        const QString savedFile = named ? p.clients() : p.path(saveName + ".gwf");
        if (saved) {
            QVERIFY(readFile(savedFile).contains("Nice"));
            // Saving also writes the mask, under the name maskFileName gives for the saved file.
            QCOMPARE(readFile(CardFileIO::maskFileName(savedFile)), kMask);
        } else if (named) {
            QCOMPARE(readFile(p.clients()), kRecords);
        }
        // Unchanged, it closes without a question.
        if (!closed) {
            // The flag is cleared by hand, so the second close takes the unchanged path.
            p.fiche->card().FichierModifie = false;
            MessageBox::clearShown();
            QVERIFY(p.main.close());
            QVERIFY(MessageBox::shown().isEmpty());
        }
    }

    void unchangedSaveWritesNothing()
    {
        Program p;
        p.open(p.clients());
        // Both files are deleted after the open; if either save wrote anything, the file would
        // reappear.
        QVERIFY(QFile::remove(p.clients()));
        QVERIFY(QFile::remove(p.path("a/clients.ecr")));
        // Both the menu action and the toolbar button are tried.
        p.trigger("SaveItem");
        p.main.findChild<QToolButton *>("SaveBtn")->click();
        QVERIFY(!QFile::exists(p.clients()));
        QVERIFY(!QFile::exists(p.path("a/clients.ecr")));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void saveAsThenEditWritesBothUnderTheNewName()
    {
        Program p;
        p.open(p.clients());
        FileDialog::setNextFileName(p.path("b/copie"));
        // Save as changes the card's name at once, but the title and the disk wait for a save that
        // has changes to write.
        p.trigger("Enregistrersous1");
        QCOMPARE(p.fiche->card().NomFichier, p.path("b/copie.gwf"));
        QCOMPARE(p.fiche->windowTitle(), QStringLiteral("clients.gwf"));
        // No edit yet: saving writes nothing.
        p.trigger("SaveItem");
        QVERIFY(!QFile::exists(p.path("b/copie.gwf")));

        p.type(1, "!");
        // Ctrl+S on the main window reaches the save through its shortcut.
        QTest::keyClick(&p.main, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(readFile(p.path("b/copie.gwf")), QByteArray(kRecords).replace("Paris", "Paris!"));
        QCOMPARE(readFile(p.path("b/copie.ecr")), kMask);
        QCOMPARE(p.fiche->windowTitle(), QStringLiteral("copie.gwf"));
        QVERIFY(!p.fiche->card().FichierModifie);
        QVERIFY(!p.fiche->card().MasqueModifie);
        // The first file is untouched by saving under the new name.
        QCOMPARE(readFile(p.clients()), kRecords);
    }

    // Typed into the list view and saved before the cell was left.
    void saveTakesAnOpenCellEditor()
    {
        Program p;
        p.open(p.clients());
        p.trigger("Liste1");
        QTableView *grid = p.fiche->grid();
        // Grid row 1, column 1 is store record 2, field 2: Martin's empty Ville.
        grid->setCurrentIndex(grid->model()->index(1, 1));
        // The first key opens the cell's editor, the others go into it.
        QTest::keyClick(grid, 'N', Qt::ShiftModifier);
        // The editor opened by the first key has focus, so the rest of the text goes into it and
        // not into the grid.
        QTest::keyClicks(QApplication::focusWidget(), "antes");
        QVERIFY(p.fiche->card().FichierModifie);
        p.main.findChild<QToolButton *>("SaveBtn")->click();
        // Nantes in the file shows the save took the editor's text before writing.
        QVERIFY(readFile(p.clients()).endsWith("000202Nantes\r\n"));
        QVERIFY(!p.fiche->card().FichierModifie);
    }

    // A card file with a mask and no records reopens with one empty record.
    void maskWithoutRecordsReopens()
    {
        Program p;
        p.startNew();
        FileDialog::setNextFileName(p.path("b/vide"));
        p.trigger("SaveItem");
        QCOMPARE(
            readFile(p.path("b/vide.gwf")), QByteArray("07C07C\r\n000001Nom\r\n000002Ville\r\n"));
        p.open(p.path("b/vide.gwf"));
        // The file has no record lines, yet NbFiches is 1, so the card has a row to show.
        QCOMPARE(p.fiche->card().NbFiches, 1);
        QCOMPARE(p.fiche->card().NbChamps, 2);
        QCOMPARE(p.field(0)->text(), QString());
    }

    void failedSaveKeepsBothFlags()
    {
        Program p;
        p.open(p.clients());
        FileDialog::setNextFileName(p.path("b/autres"));
        // Save as onto b/autres, an existing file, so the test can see that a failed save does not
        // overwrite it.
        p.trigger("Enregistrersous1");
        // Each record line is then about 54 bytes (6 + 46 + 2), so 3000 of them come to about
        // 162000 bytes, well past the 64 KiB limit below.
        for (int r = 1; r <= 3000; ++r)
            p.fiche->store().setCell(1, r, QByteArray("a value of some length ").repeated(2));
        p.fiche->card().NbFiches = 3000;
        p.type(0, "x");
        MessageBox::clearShown();
        {
            // The limit lasts only for this block, so the files are read back without it.
            FileSizeLimit full(64 * 1024);
            p.trigger("SaveItem");
        }
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().at(0).kind, MessageBox::Error);
        QCOMPARE(MessageBox::shown().at(0).text,
            QStringLiteral("Impossible d'enregistrer le fichier autres.gwf : "
                           "l'écriture a échoué (disque plein ?)"));
        QVERIFY(p.fiche->card().FichierModifie);
        QVERIFY(p.fiche->card().MasqueModifie);
        QCOMPARE(p.fiche->windowTitle(), QStringLiteral("clients.gwf"));
        QCOMPARE(readFile(p.autres()), kOther);
        QCOMPARE(readFile(p.path("b/autres.ecr")), kMask);
        // Only the two old files remain in b; the failed save left nothing beside them.
        QCOMPARE(QDir(p.path("b")).entryList(QDir::Files).size(), 2);
    }

    // After the last record is deleted the card shows a free row: what is
    // typed there is a record, in the list view as on disk.
    void typedOnAFreeRowIsSaved()
    {
        Program p;
        p.open(p.clients());
        p.trigger("Dernirefiche1");
        // Deleting record 2 of 2 leaves NbFiches at 1, while the store stays on row 2, the free
        // row.
        p.trigger("Supprimerfiche1");
        QCOMPARE(p.fiche->card().NbFiches, 1);
        QCOMPARE(p.fiche->store().row(), 2);
        p.type(0, "Durand");
        p.trigger("SaveItem");
        // Once saved, the typed row counts as a record, so NbFiches is back to 2.
        QCOMPARE(p.fiche->card().NbFiches, 2);
        QVERIFY(readFile(p.clients()).endsWith("000102Paris\r\n000201Durand\r\n"));
        // Grid row index 1 is headed 2, its record number.
        QCOMPARE(p.fiche->model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("2"));
    }

    // Mask files as other editors leave them: a byte-order mark first, lines
    // of kinds no mask holds. Every field is there, and the user is told of
    // the lines left out.
    void maskFilesFromElsewhere_data()
    {
        QTest::addColumn<QByteArray>("mask");
        QTest::addColumn<QStringList>("messages");
        const QByteArray bom = "\xEF\xBB\xBF";
        QTest::newRow("UTF-8 byte-order mark") << bom + kMask << QStringList();
        QTest::newRow("a line of an unknown kind")
            << "TButton 00100010\r\n" + kMask
            << QStringList { "Une ligne mal formée du fichier masque n'a pas été lue." };
        // Two unread lines give the plural message with their count.
        QTest::newRow("a mark, and two such lines")
            << bom + "TButton 00100010\r\n" + kMask + "TMemo 00200020\r\n"
            << QStringList { "2 lignes mal formées du fichier masque n'ont pas été lues." };
    }

    void maskFilesFromElsewhere()
    {
        QFETCH(QByteArray, mask);
        QFETCH(QStringList, messages);
        Program p;
        writeFile(p.path("b/autres.ecr"), mask);
        p.open(p.autres());
        QStringList shown;
        for (const MessageBox::Shown &m : MessageBox::shown())
            shown << m.text;
        // Comparing the whole list also shows that the mark alone brings no box.
        QCOMPARE(shown, messages);
        QCOMPARE(p.fiche->card().NbChamps, 2);
        QCOMPARE(p.field(0)->text(), QStringLiteral("Zola"));
        QCOMPARE(p.field(1)->text(), QStringLiteral("Lille"));
        p.type(1, "!");
        p.trigger("SaveItem");
        // The saved file gains the Nom and Ville lines that b/autres lacked, and keeps its own
        // records.
        QCOMPARE(readFile(p.autres()),
            QByteArray("07C07C\r\n000001Nom\r\n000002Ville\r\n000101Zola\r\n000102Lille!\r\n"));
    }

    // Cells of columns the mask does not show are neither shown nor lost.
    void columnsBeyondTheMaskAreKept()
    {
        Program p;
        const QByteArray records = "07C050\r\n000001Nom\r\n000002Ville\r\n000003Pays\r\n"
                                   "000101Dupont\r\n000102Paris\r\n000103France\r\n"
                                   "000201Martin\r\n000220far\r\n";
        writeFile(p.clients(), records);
        p.open(p.clients());
        // The file has three columns but the mask has two fields, so the grid shows two.
        QCOMPARE(p.fiche->model()->columnCount(), 2);
        p.type(1, "!");
        p.trigger("SaveItem");
        // Everything else, the Pays cells and the far line included, comes back byte for byte.
        QCOMPARE(readFile(p.clients()), QByteArray(records).replace("Paris", "Paris!"));
    }

    // CLIENTS.GWF beside CLIENTS.ECR, from a system that wrote names in
    // upper case: the mask is found, and saved back where it was read.
    void upperCasePairOpens()
    {
        Program p;
        QVERIFY(QDir().mkpath(p.path("c")));
        writeFile(p.path("c/CLIENTS.GWF"), kRecords);
        // LF line ends instead of CRLF; this mask is also read without a message.
        writeFile(p.path("c/CLIENTS.ECR"), QByteArray(kMask).replace("\r\n", "\n"));
        p.open(p.path("c/CLIENTS.GWF"));
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(p.fiche->card().NbChamps, 2);
        QCOMPARE(p.field(0)->text(), QStringLiteral("Dupont"));

        FileDialog::setNextFileName(p.path("c/CLIENTS.GWF"));
        p.trigger("Enregistrersous1");
        p.type(1, "!");
        p.trigger("SaveItem");
        // The mask goes back into the upper-case file with CRLF ends, and no second copy is made
        // under another case.
        QCOMPARE(readFile(p.path("c/CLIENTS.ECR")), kMask);
        QCOMPARE(QDir(p.path("c")).entryList(QDir::Files),
            QStringList({ "CLIENTS.ECR", "CLIENTS.GWF" }));

        // A new name takes the mask file the rule gives it.
        FileDialog::setNextFileName(p.path("c/COPIE.GWF"));
        p.trigger("Enregistrersous1");
        p.type(1, "!");
        p.trigger("SaveItem");
        // For the new name the mask file is COPIE.GWF.ECR, not COPIE.ECR; only the pair found on
        // disk kept its upper-case mask name.
        QCOMPARE(readFile(p.path("c/COPIE.GWF.ECR")), kMask);
    }

    // Sort and find work on the grid's current column: opening another file
    // leaves it where the user put it, on the file's last field at most.
    void openingKeepsTheCurrentColumn()
    {
        Program p;
        p.open(p.clients());
        p.trigger("Liste1");
        p.fiche->grid()->setCurrentIndex(p.fiche->model()->index(1, 1));
        QCOMPARE(p.fiche->store().col(), 2);
        p.open(p.autres());
        // The new file starts on record 1 but keeps column 2.
        QCOMPARE(p.fiche->store().row(), 1);
        QCOMPARE(p.fiche->store().col(), 2);
        QCOMPARE(p.fiche->grid()->currentIndex(), p.fiche->model()->index(0, 1));
        // With a one-field mask, column 2 no longer exists, so the column drops to 1, the last
        // field.
        writeFile(p.path("b/autres.ecr"), "TEdit 00A000380A0Nom\r\n");
        p.open(p.autres());
        QCOMPARE(p.fiche->store().col(), 1);
    }

    // A message quoting a file name shows the name as it is, tags and all.
    void fileNamesAreShownAsTheyAre()
    {
        Program p;
        // No mask is written beside it, so the open fails with a message that quotes the name.
        writeFile(p.path("b/<i>gras<i>.gwf"), kOther);
        TestSupport::BoxSeen box;
        TestSupport::seeNextMessageBox(&box);
        // A real box is built for this one open, so its text format can be read; boxes are
        // recorded again right after.
        MessageBox::setHeadless(false);
        p.open(p.path("b/<i>gras<i>.gwf"));
        MessageBox::setHeadless(true);
        QCOMPARE(box.text, QStringLiteral("Le fichier <i>gras<i>.ecr n'existe pas"));
        // PlainText stops the box from reading <i> as markup.
        QCOMPARE(box.format, int(Qt::PlainText));
    }
};

QTEST_MAIN(TestFicheFiles)
#include "tst_fichefiles.moc"
