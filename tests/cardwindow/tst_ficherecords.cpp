#include "app/TMainForm.h"
#include "cardfile/RecordModel.h"
#include "cardwindow/TFiche.h"

#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// The main window around a card file of two text fields, Nom and Ville,
// whose record r holds ("nom r", "ville r") and its number label.
struct Records
{
    TMainForm main;
    TFiche *fiche = new TFiche;

    explicit Records(int count, int row = 1)
    {
        main.setFiche(fiche);
        main.resize(800, 600);
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        CardFile &card = fiche->card();
        card.Masque = { "TEdit 00A000380A0Nom", "TEdit 00A000600A0Ville" };
        for (int r = 1; r <= count; ++r) {
            store().setCell(0, r, QByteArray::number(r));
            store().setCell(1, r, "nom " + QByteArray::number(r));
            store().setCell(2, r, "ville " + QByteArray::number(r));
        }
        card.NbFiches = count;
        fiche->CreMasque();
        moveTo(row);
        main.Valide();
        MessageBox::clearShown();
    }

    RecordStore &store() { return fiche->store(); }
    int row() { return store().row(); }
    int nbFiches() { return fiche->card().NbFiches; }
    void moveTo(int row)
    {
        store().setRow(row);
        fiche->model()->currentMoved();
        fiche->LitFiche();
    }
    QLineEdit *field(int i) const { return qobject_cast<QLineEdit *>(fiche->champs().at(i)); }
    // What the card page shows.
    QString shown() const { return field(0)->text() + QLatin1Char('|') + field(1)->text(); }
    // A menu item or a tool bar button, as the user would use it.
    void run(const QString &name)
    {
        if (auto *action = main.findChild<QAction *>(name))
            action->trigger();
        else
            main.findChild<QToolButton *>(name)->click();
    }
    void type(int i, const QString &text)
    {
        // Typed at the end of the value, as after a click past its text.
        field(i)->setFocus();
        field(i)->end(false);
        QTest::keyClicks(field(i), text);
    }
    QStringList messages() const
    {
        QStringList out;
        for (const MessageBox::Shown &s : MessageBox::shown())
            out << s.text;
        return out;
    }
};

QString record(int r)
{
    return QStringLiteral("nom %1|ville %1").arg(r);
}

} // namespace

class TestFicheRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::headless(); }
    void init() { MessageBox::clearShown(); }

    // Every move first writes the card into the store, whether it moves or
    // not, and shows the row it lands on.
    void moves_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("previous") << "Ficheprcdente1" << 5 << 3 << 2;
        QTest::newRow("previous button") << "SpeedButton8" << 5 << 3 << 2;
        QTest::newRow("previous on record 1") << "SpeedButton8" << 5 << 1 << 1;
        QTest::newRow("previous from a free row") << "Ficheprcdente1" << 5 << 8 << 7;
        QTest::newRow("next") << "Fichesuivante1" << 5 << 3 << 4;
        QTest::newRow("next button") << "SpeedButton9" << 5 << 3 << 4;
        QTest::newRow("next on the last record") << "SpeedButton9" << 5 << 5 << 5;
        QTest::newRow("next from a free row") << "Fichesuivante1" << 5 << 8 << 8;
        QTest::newRow("first") << "Premirefiche1" << 5 << 4 << 1;
        QTest::newRow("first button") << "SpeedButton7" << 5 << 4 << 1;
        QTest::newRow("last") << "Dernirefiche1" << 5 << 2 << 5;
        QTest::newRow("last button") << "SpeedButton10" << 5 << 2 << 5;
        // What is typed on a free row makes it the last record.
        QTest::newRow("last, typed on a free row") << "SpeedButton10" << 0 << 3 << 3;
        QTest::newRow("last of a full store") << "Dernirefiche1" << 16383 << 1 << 16383;
    }

    void moves()
    {
        QFETCH(QString, command);
        QFETCH(int, count);
        QFETCH(int, from);
        QFETCH(int, to);
        Records f(count, from);
        f.type(1, "!");
        f.fiche->card().FichierModifie = false;
        f.run(command);
        QCOMPARE(f.row(), to);
        const QByteArray stored
            = from <= count ? QByteArray("ville " + QByteArray::number(from)) : QByteArray();
        QCOMPARE(f.store().cell(2, from), stored + "!");
        // Without a move the card is not shown again.
        const QString landed = to <= count ? record(to) : QStringLiteral("|");
        QCOMPARE(f.shown(), to == from ? landed + "!" : landed);
        QVERIFY(!f.fiche->card().FichierModifie);
        QCOMPARE(f.fiche->grid()->currentIndex().row(), to - 1);
    }

    void pageKeysInATextField()
    {
        Records f(3, 2);
        f.field(0)->setFocus();
        QTest::keyClick(f.field(0), Qt::Key_PageDown);
        QCOMPARE(f.row(), 3);
        QTest::keyClick(f.field(1), Qt::Key_PageDown);
        QCOMPARE(f.row(), 3);
        QTest::keyClick(f.field(1), Qt::Key_PageUp);
        QTest::keyClick(f.field(0), Qt::Key_PageUp);
        QCOMPARE(f.row(), 1);
        QCOMPARE(f.shown(), record(1));
    }

    void add_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("to"); // the current row and the last record after
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("messages");
        // The first free row holds something left there; a new record starts
        // empty all the same.
        QTest::newRow("after the last, wherever the current row")
            << 10 << 3 << "" << 11 << "|" << QStringList();
        // What is typed on a free row is a record; the new one follows it.
        QTest::newRow("typed on the first free row") << 3 << 4 << "a" << 5 << "|" << QStringList();
        QTest::newRow("up to the last row")
            << 16382 << 16382 << "" << 16383 << "|" << QStringList();
        QTest::newRow("no room left") << 16383 << 16383 << "" << 16383 << record(16383)
                                      << QStringList({ "Plus de place pour ajouter une fiche" });
    }

    void add()
    {
        QFETCH(int, count);
        QFETCH(int, from);
        QFETCH(QString, typed);
        QFETCH(int, to);
        QFETCH(QString, shown);
        QFETCH(QStringList, messages);
        Records f(count, from);
        if (count < RecordStore::MaxRecords)
            f.store().setCell(2, count + 1, "left over");
        f.moveTo(from);
        if (!typed.isEmpty()) {
            f.field(1)->clear();
            f.type(0, typed);
        }
        f.fiche->card().FichierModifie = false;
        f.run("Ajouterfiche1");
        QCOMPARE(f.row(), to);
        QCOMPARE(f.nbFiches(), to);
        QCOMPARE(f.shown(), shown);
        QCOMPARE(f.messages(), messages);
        if (!typed.isEmpty())
            QCOMPARE(f.store().cell(1, from) + '|' + f.store().cell(2, from), QByteArray("a|"));
        // An added record is no change until something is typed into it.
        QVERIFY(!f.fiche->card().FichierModifie);
    }

    // An empty record is not followed by another; one character typed into
    // it is enough.
    void addAfterAnEmptyRecord()
    {
        Records f(3, 1);
        f.run("SpeedButton5");
        QCOMPARE(f.row(), 4);
        f.run("SpeedButton5");
        QCOMPARE(f.row(), 4);
        QCOMPARE(f.nbFiches(), 4);
        QVERIFY(MessageBox::shown().isEmpty());
        f.type(1, "a");
        f.run("SpeedButton5");
        QCOMPARE(f.row(), 5);
        QCOMPARE(f.nbFiches(), 5);
        QCOMPARE(f.store().cell(2, 4), QByteArray("a"));
    }

    void deleteCases_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("from");
        QTest::addColumn<QStringList>("rows"); // each row's label and name afterwards
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("record 2 of 5")
            << 5 << 2 << QStringList({ "1 nom 1", "3 nom 3", "4 nom 4", "5 nom 5", " " })
            << record(3) << QStringList();
        QTest::newRow("the last of 5")
            << 5 << 5 << QStringList({ "1 nom 1", "2 nom 2", "3 nom 3", "4 nom 4", " " }) << "|"
            << QStringList();
        QTest::newRow("the only record") << 1 << 1 << QStringList({ " " }) << "|" << QStringList();
        // Nothing changes: the card keeps what was typed, the store does not get it.
        QTest::newRow("no record") << 0 << 1 << QStringList({ " " }) << "typed|"
                                   << QStringList({ QStringLiteral("Aucune fiche à supprimer") });
    }

    void deleteCases()
    {
        QFETCH(int, count);
        QFETCH(int, from);
        QFETCH(QStringList, rows);
        QFETCH(QString, shown);
        QFETCH(QStringList, messages);
        Records f(count, from);
        // What was typed on the deleted record goes with it.
        f.type(0, "typed");
        f.fiche->card().FichierModifie = false;
        f.run("SpeedButton6");
        QStringList got;
        for (int r = 1; r <= rows.size(); ++r)
            got << QString::fromLatin1(f.store().cell(0, r) + ' ' + f.store().cell(1, r));
        QCOMPARE(got, rows);
        QCOMPARE(f.row(), from);
        QCOMPARE(f.nbFiches(), std::max(0, count - 1));
        QCOMPARE(f.shown(), shown);
        QCOMPARE(f.messages(), messages);
        QCOMPARE(f.fiche->card().FichierModifie, count > 0);
        QVERIFY(!f.store().cellView(1, from).contains("typed"));
    }

    // On a free row no record goes: the row is emptied and nothing else
    // changes.
    void deleteOnAFreeRow()
    {
        Records f(3, 6);
        f.type(0, "typed");
        f.fiche->card().FichierModifie = false;
        f.run("Supprimerfiche1");
        QCOMPARE(f.nbFiches(), 3);
        QCOMPARE(f.row(), 6);
        QVERIFY(f.store().isRowEmpty(6, 0, 2));
        QCOMPARE(f.store().cell(1, 3), QByteArray("nom 3"));
        QCOMPARE(f.shown(), QStringLiteral("|"));
        QVERIFY(!f.fiche->card().FichierModifie);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void listViewShowsTheCurrentRow()
    {
        Records f(5000, 4000);
        f.type(0, "x");
        f.run("Liste1");
        QVERIFY(!f.fiche->cardPageShowing());
        QCOMPARE(f.store().cell(1, 4000), QByteArray("nom 4000x"));
        QTableView *grid = f.fiche->grid();
        QCOMPARE(grid->currentIndex().row(), 3999);
        QVERIFY(grid->viewport()->rect().intersects(grid->visualRect(grid->currentIndex())));
        // Moves in the list view scroll too.
        f.run("SpeedButton7");
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(grid->verticalScrollBar()->value(), 0);
        f.run("SpeedButton10");
        QVERIFY(grid->viewport()->rect().intersects(grid->visualRect(grid->currentIndex())));
        // Choosing the list view again changes nothing.
        f.run("Liste1");
        QCOMPARE(f.row(), 5000);
    }

    void viewsKeepWhatWasTyped()
    {
        Records f(3, 2);
        f.type(1, "+");
        f.run("Liste1");
        QCOMPARE(f.store().cell(2, 2), QByteArray("ville 2+"));
        QAbstractItemModel *model = f.fiche->grid()->model();
        QVERIFY(model->setData(model->index(1, 0), QStringLiteral("édité")));
        f.run("Fiche1");
        QVERIFY(f.fiche->cardPageShowing());
        QCOMPARE(f.shown(), QStringLiteral("édité|ville 2+"));
        // "Fiche" on the card page reloads the card: typing not yet in the
        // store is replaced.
        f.field(1)->setText(QStringLiteral("not stored"));
        f.run("Fiche1");
        QCOMPARE(f.shown(), QStringLiteral("édité|ville 2+"));
    }

    // A tool bar button takes no focus, so a cell editor may still be open
    // when its command runs: what it holds is kept.
    void anOpenCellEditorIsKept()
    {
        Records f(3, 2);
        f.run("Liste1");
        QTableView *grid = f.fiche->grid();
        grid->setCurrentIndex(grid->model()->index(1, 1));
        grid->edit(grid->currentIndex());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setText(QStringLiteral("Lyon"));
        f.run("SpeedButton5");
        QCOMPARE(f.store().cell(2, 2), QByteArray("Lyon"));
        QCOMPARE(f.row(), 4);
        // Back to the card view from a cell being edited.
        grid->edit(grid->model()->index(3, 0));
        qobject_cast<QLineEdit *>(QApplication::focusWidget())->setText(QStringLiteral("Hugo"));
        f.run("Fiche1");
        QCOMPARE(f.shown(), QStringLiteral("Hugo|"));
    }
};

QTEST_MAIN(TestFicheRecords)
#include "tst_ficherecords.moc"
