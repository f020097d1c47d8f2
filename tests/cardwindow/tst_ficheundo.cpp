#include "formats/RecordFile.h"

#include "CardDesk.h"
#include "SavedRecords.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using Records = QList<QByteArrayList>;

const Records kRecords {
    { "Lilas", "Anne", "Arles" },
    { "Rose", "Marc", "Brest" },
    { "Oublie", "Claude", "Caen" },
    { "Lis", "Paul", "Dax" },
    { "Iris", "Lea", "Nice" },
};

using TestSupport::onNextModal;
using TestSupport::part;

// A current folder of its own, made before the windows and gone after them.
struct InFolder
{
    TestSupport::TempCurrentDir dir;
};

// A card file of three fields holding kRecords, in a folder of its own, the
// card page showing record 2.
struct Desk : InFolder, TestSupport::CardDesk
{
    Desk() : CardDesk(kRecords)
    {
        w.main->Valide();
        w.main->show();
        w.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.main));
        moveTo(2);
    }

    QAction *action(const char *name) const { return part<QAction>(w.main, name); }
    void moveTo(int row)
    {
        fiche->store().setRow(row);
        fiche->model()->currentMoved();
        fiche->LitFiche();
    }
    void showList(int col, int row)
    {
        CardDesk::showList(col, row);
        fiche->grid()->setFocus();
    }
    void replace(const char *search, const char *by)
    {
        onNextModal([search, by](QWidget *window) {
            part<QLineEdit>(window, "Edit1")->setText(QString::fromLatin1(search));
            part<QLineEdit>(window, "Edit2")->setText(QString::fromLatin1(by));
            part<QPushButton>(window, "Button2")->click();
        });
        menu("Remplacer1");
    }
    // Keys as a user types them, through the main window.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QApplication::setActiveWindow(w.main);
        QTest::keyClick(w.main->windowHandle(), key, modifiers);
    }
    void type(QWidget *widget, const QString &text)
    {
        widget->setFocus();
        QTest::keyClicks(widget, text);
    }

    // Every cell the store holds, and the record count.
    QByteArray dump() const
    {
        const RecordStore &store = fiche->store();
        QByteArray out = "records " + QByteArray::number(fiche->card().NbFiches) + '\n';
        for (int r = store.nextUsedRow(0); r < RecordStore::RowCount;
             r = store.nextUsedRow(r + 1)) {
            for (int c = 0; c < store.usedColLimit(r); ++c) {
                if (!store.cellView(c, r).isEmpty())
                    out += QByteArray::number(r) + ',' + QByteArray::number(c) + '='
                        + store.cellView(c, r).toByteArray() + '\n';
            }
        }
        return out;
    }
    // What a save writes of the records.
    QByteArray saved() const { return TestSupport::savedRecords(fiche->card()); }
    // The card page shows the current row as the store holds it.
    bool showsCurrentRow() const
    {
        for (int i = 0; i < 3; ++i) {
            if (edit(i)->text().toLatin1() != fiche->store().cell(i + 1, fiche->store().row()))
                return false;
        }
        return true;
    }
};

using Command = std::function<void(Desk &)>;

} // namespace

class TestFicheUndo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::headless(); }
    void init() { MessageBox::clearShown(); }

    // Each command, undone and redone through the menu: the store, and what
    // a save writes, come back to what they were before, then after it; the
    // card shows the row the command touched.
    void commands_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("undoneRow");
        QTest::addColumn<int>("doneRow");
        QTest::newRow("card stored by moving on") << Command([](Desk &d) {
            d.type(d.edit(0), "x");
            d.menu("Fichesuivante1");
        }) << "Saisie" << 2 << 2;
        QTest::newRow("field left") << Command([](Desk &d) {
            d.type(d.edit(1), "x");
            QTest::keyClick(d.edit(1), Qt::Key_Tab);
        }) << "Saisie" << 2 << 2;
        QTest::newRow("list view cell") << Command([](Desk &d) {
            d.showList(1, 3);
            QTest::keyClicks(d.fiche->grid(), "N");
            QTest::keyClicks(d.fiche->grid()->openEditor(), "euf");
            QTest::keyClick(d.fiche->grid()->openEditor(), Qt::Key_Return);
            // The editor's value goes into the store once the key is handled.
            QTRY_VERIFY(!d.fiche->grid()->openEditor());
        }) << "Saisie" << 3 << 3;
        QTest::newRow("list view, typed on a free row") << Command([](Desk &d) {
            d.showList(2, 8);
            QTest::keyClicks(d.fiche->grid(), "N");
            QTest::keyClick(d.fiche->grid()->openEditor(), Qt::Key_Return);
            // The editor's value goes into the store once the key is handled.
            QTRY_VERIFY(!d.fiche->grid()->openEditor());
        }) << "Saisie" << 8 << 8;
        QTest::newRow("Ajouter fiche")
            << Command([](Desk &d) { d.menu("Ajouterfiche1"); }) << "Ajouter fiche" << 2 << 6;
        QTest::newRow("Supprimer fiche")
            << Command([](Desk &d) { d.menu("Supprimerfiche1"); }) << "Supprimer fiche" << 2 << 2;
        QTest::newRow("Coller") << Command([](Desk &d) {
            d.menu("Copier1");
            d.moveTo(4);
            d.menu("Coller1");
        }) << "Coller" << 4 << 4;
        QTest::newRow("Coller on a free row") << Command([](Desk &d) {
            d.menu("Copier1");
            d.moveTo(9);
            d.menu("Coller1");
        }) << "Coller" << 9 << 9;
        QTest::newRow("Remplacer, one") << Command([](Desk &d) {
            MessageBox::setNextAnswer(MessageBox::Ok);
            MessageBox::setNextAnswer(MessageBox::Annuler);
            d.replace("li", "Roses");
        }) << "Remplacer" << 1 << 1;
        QTest::newRow("Remplacer, Tout") << Command([](Desk &d) {
            MessageBox::setNextAnswer(MessageBox::Non);
            MessageBox::setNextAnswer(MessageBox::Tout);
            d.replace("li", "Roses");
        }) << "Remplacer" << 3 << 3;
        QTest::newRow("Trier") << Command([](Desk &d) {
            onNextModal([](QWidget *w) {
                part<QRadioButton>(w, "Decroissant")->click();
                part<QPushButton>(w, "Button2")->click();
            });
            d.menu("Trier1");
        }) << "Trier" << 2 << 2;
        QTest::newRow("Importer") << Command([](Desk &d) {
            TestSupport::writeFile(d.dir.file("neuf.txt"), "a\tb\tc\r\nd\te\tf\r\n");
            FileDialog::setNextFileName(d.dir.file("neuf.txt"), 0);
            d.menu("Importer1");
        }) << "Importer" << 2 << 6;
    }
    void commands()
    {
        QFETCH(Command, command);
        QFETCH(QString, name);
        QFETCH(int, undoneRow);
        QFETCH(int, doneRow);
        Desk d;
        const QByteArray before = d.dump();
        const QByteArray savedBefore = d.saved();
        QAction *annuler = d.action("Annuler1");
        QAction *retablir = d.action("Rtablir1");
        QVERIFY(!annuler->isEnabled());

        command(d);
        const QByteArray after = d.dump();
        const QByteArray savedAfter = d.saved();
        QVERIFY(after != before);
        QCOMPARE(annuler->text(), "&Annuler " + name);
        QVERIFY(annuler->isEnabled());
        QCOMPARE(retablir->text(), QStringLiteral("Ré&tablir"));
        QVERIFY(!retablir->isEnabled());
        // Back to the card page, as the user would look at the result.
        d.menu("Fiche1");

        for (int round = 0; round < 2; ++round) {
            d.fiche->card().FichierModifie = false;
            d.menu("Annuler1");
            QCOMPARE(d.dump(), before);
            QCOMPARE(d.saved(), savedBefore);
            QVERIFY(d.fiche->card().FichierModifie);
            QCOMPARE(d.fiche->store().row(), undoneRow);
            QVERIFY(d.showsCurrentRow());
            QVERIFY(!annuler->isEnabled());
            QCOMPARE(annuler->text(), QStringLiteral("&Annuler"));
            QCOMPARE(retablir->text(), "Ré&tablir " + name);

            d.fiche->card().FichierModifie = false;
            d.menu("Rtablir1");
            QCOMPARE(d.dump(), after);
            QCOMPARE(d.saved(), savedAfter);
            QVERIFY(d.fiche->card().FichierModifie);
            QCOMPARE(d.fiche->store().row(), doneRow);
            QVERIFY(d.showsCurrentRow());
            QCOMPARE(annuler->text(), "&Annuler " + name);
            QVERIFY(!retablir->isEnabled());
        }
    }

    // The two items head the "Edition" menu, each with its hint and keys;
    // no other command takes those keys.
    void menuItems()
    {
        Desk d;
        auto *edition = part<QMenu>(d.w.main, "Edition1");
        const QList<QAction *> items = edition->actions();
        QCOMPARE(items.at(0), d.action("Annuler1"));
        QCOMPARE(items.at(1), d.action("Rtablir1"));
        QVERIFY(items.at(2)->isSeparator());
        QCOMPARE(items.at(3), d.action("Copier1"));
        QCOMPARE(
            d.action("Annuler1")->statusTip(), QStringLiteral("Annuler la dernière modification"));
        QCOMPARE(
            d.action("Rtablir1")->statusTip(), QStringLiteral("Rétablir la modification annulée"));
        QCOMPARE(
            d.action("Annuler1")->shortcuts(), QList<QKeySequence>({ QKeySequence("Ctrl+Z") }));
        QCOMPARE(d.action("Rtablir1")->shortcuts(),
            QList<QKeySequence>({ QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z") }));
        QSet<QKeySequence> keys;
        int count = 0;
        const auto actions = d.w.main->findChildren<QAction *>();
        for (const QAction *a : actions) {
            // The designer is a window of its own, with its own undo keys.
            const auto *owner = qobject_cast<const QWidget *>(a->parent());
            if (owner && owner->window() != d.w.main)
                continue;
            for (const QKeySequence &k : a->shortcuts()) {
                keys.insert(k);
                ++count;
            }
        }
        QCOMPARE(keys.size(), count);

        // Nothing to take yet.
        QVERIFY(!d.action("Annuler1")->isEnabled());
        QVERIFY(!d.action("Rtablir1")->isEnabled());
        d.menu("Supprimerfiche1");
        d.menu("Annuler1");
        QCOMPARE(d.action("Rtablir1")->text(), QStringLiteral("Ré&tablir Supprimer fiche"));
        // Typing not yet stored is the last change: "Annuler" takes it, and
        // there is nothing to redo before it.
        d.type(d.edit(2), "x");
        QCOMPARE(d.action("Annuler1")->text(), QStringLiteral("&Annuler Saisie"));
        QVERIFY(!d.action("Rtablir1")->isEnabled());
        d.menu("Annuler1");
        QCOMPARE(d.edit(2)->text(), QStringLiteral("Brest"));
        QCOMPARE(d.fiche->store().cell(3, 2), QByteArray("Brest"));
        // Stored, the typing dropped the deletion undone; undone, it can be
        // made again.
        QVERIFY(!d.action("Annuler1")->isEnabled());
        QCOMPARE(d.action("Annuler1")->text(), QStringLiteral("&Annuler"));
        QCOMPARE(d.action("Rtablir1")->text(), QStringLiteral("Ré&tablir Saisie"));
        // A new step drops the one undone.
        d.menu("Ajouterfiche1");
        QVERIFY(!d.action("Rtablir1")->isEnabled());
        QCOMPARE(d.action("Rtablir1")->text(), QStringLiteral("Ré&tablir"));
    }

    // Ctrl+Z in a text field or a cell editor takes back its own typing
    // first; once it has none, the key reaches "Annuler".
    void ctrlZInAField_data()
    {
        QTest::addColumn<bool>("list");
        QTest::newRow("card page") << false;
        QTest::newRow("list view") << true;
    }
    void ctrlZInAField()
    {
        QFETCH(bool, list);
        Desk d;
        d.menu("Supprimerfiche1");
        QLineEdit *edit = nullptr;
        if (list) {
            d.menu("Liste1");
            d.showList(1, 2);
            QTest::keyClicks(d.fiche->grid(), "N");
            edit = d.fiche->grid()->openEditor();
            QVERIFY(edit);
            QTest::keyClicks(edit, "ouveau");
        } else {
            edit = d.edit(0);
            d.type(edit, "Nouveau");
        }
        QVERIFY(edit->text().contains(QStringLiteral("Nouveau")));

        d.press(Qt::Key_Z);
        QCOMPARE(edit->text(), QStringLiteral("Oublie"));
        QCOMPARE(d.fiche->card().NbFiches, 4);
        // The field has nothing more to undo: the deletion is undone.
        d.press(Qt::Key_Z);
        QCOMPARE(d.fiche->card().NbFiches, 5);
        QCOMPARE(d.fiche->store().cell(1, 2), QByteArray("Rose"));
        d.press(Qt::Key_Y);
        QCOMPARE(d.fiche->card().NbFiches, 4);
        d.press(Qt::Key_Z);
        d.press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(d.fiche->card().NbFiches, 4);
        QCOMPARE(d.fiche->store().cell(1, 2), QByteArray("Oublie"));
    }

    // Saving keeps what can be undone; opening, starting a new card file
    // and closing let go of it.
    void historyLifetime()
    {
        Desk d;
        d.fiche->card().NomFichier = d.dir.file("fleurs.gwf");
        d.fiche->card().MasqueModifie = true;
        d.menu("Supprimerfiche1");
        d.menu("SaveItem");
        QVERIFY(!d.fiche->card().FichierModifie);
        QVERIFY(d.action("Annuler1")->isEnabled());

        d.fiche->Charge(d.dir.file("fleurs.gwf"));
        QCOMPARE(d.fiche->card().NbFiches, 4);
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(!d.action("Annuler1")->isEnabled());

        d.menu("Supprimerfiche1");
        MessageBox::setNextAnswer(MessageBox::Non);
        d.menu("Nouveau1");
        QVERIFY(!d.action("Annuler1")->isEnabled());

        d.fiche->card().Masque = TestSupport::threeFields();
        d.fiche->CreMasque();
        d.fiche->store().setCell(1, 1, "Lilas");
        d.menu("Supprimerfiche1");
        QVERIFY(d.action("Annuler1")->isEnabled());
        MessageBox::setNextAnswer(MessageBox::Non);
        QVERIFY(d.fiche->close());
        QVERIFY(!d.fiche->history().canUndo());
        QVERIFY(!d.action("Annuler1")->isEnabled());
    }
};

QTEST_MAIN(TestFicheUndo)
#include "tst_ficheundo.moc"
