/*
 * Drives the sort, find and replace commands through the main window of a TestSupport::CardDesk,
 * using its menu entries, the F3 key and a toolbar button. A test registers with onNextModal what
 * to do in the next modal window, then triggers the command, whose dialog runs that action inside
 * its exec(). Message boxes run headless: answers are queued with MessageBox::setNextAnswer, and
 * each box shown is recorded, with the record cleared before every test. Each test then checks the
 * records, the current row, what the card page or list view shows, and the card flags.
 */
#include "operations/TFindDialog.h"
#include "operations/TReplaceDialog.h"
#include "operations/TTri.h"

#include "CardDesk.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

using Records = QList<QByteArrayList>;

using TestSupport::onNextModal;
using TestSupport::part;

// A card file of three fields holding the given records, the commands
// enabled, the card page showing record 1.
struct Desk : TestSupport::CardDesk
{
    // The row is set before Valide enables the commands and LitFiche loads the row into the card
    // page's edits. The window is shown and activated so that keys and shortcuts reach it.
    explicit Desk(const Records &records) : CardDesk(records)
    {
        fiche->store().setRow(1);
        w.main->Valide();
        w.main->show();
        w.main->activateWindow();
        fiche->LitFiche();
    }

    QByteArray cell(int col, int row) const { return fiche->store().cell(col, row); }
    QByteArrayList column(int col) const
    {
        QByteArrayList values;
        // Only rows 1 to NbFiches are read, so a blank record left out of the count is not listed.
        for (int r = 1; r <= fiche->card().NbFiches; ++r)
            values.append(cell(col, r));
        return values;
    }
    // The platform gives the main window back its activation once a modal
    // window closes; the offscreen one does not.
    void pressF3()
    {
        // F3 reaches the main window only while it is active.
        activateMain();
        QTest::keyClick(w.main, Qt::Key_F3);
    }
    void activateMain()
    {
        QApplication::setActiveWindow(w.main);
        // setActiveWindow takes effect through events, so the test waits until Qt reports the
        // window active.
        QTRY_COMPARE(QApplication::activeWindow(), w.main);
    }

    void search(const QString &text)
    {
        // The action is registered before the menu command, because the command runs the dialog
        // modally and returns only once it closes.
        onNextModal([text](QWidget *d) {
            auto *e = part<QLineEdit>(d, "Edit1");
            e->setText(text);
            // Return in the search box accepts the find dialog.
            QTest::keyClick(e, Qt::Key_Return);
        });
        menu("Rechercher1");
    }
    // then runs once the dialog is confirmed, before the walk starts.
    void replace(const QString &search, const QString &by, const std::function<void()> &then = {})
    {
        onNextModal([search, by, then](QWidget *d) {
            part<QLineEdit>(d, "Edit1")->setText(search);
            part<QLineEdit>(d, "Edit2")->setText(by);
            part<QPushButton>(d, "Button2")->click();
            // Because then runs inside the dialog's action, it can queue handlers for the question
            // boxes the replace walk will open.
            if (then)
                then();
        });
        menu("Remplacer1");
    }
    // Sorts on the field the dialog opens with, unless champ names another.
    void sort(bool descending = false)
    {
        // One of the two radio buttons is always clicked, because the sort dialog keeps the last
        // order chosen between openings.
        onNextModal([descending](QWidget *d) {
            if (descending)
                part<QRadioButton>(d, "Decroissant")->click();
            else
                part<QRadioButton>(d, "Croissant")->click();
            part<QPushButton>(d, "Button2")->click();
        });
        menu("Trier1");
    }
};

} // namespace

class TestSearchCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::headless(); }
    // The record of shown message boxes is cleared, so each test counts only its own boxes.
    void init() { MessageBox::clearShown(); }

    void sortOnTheCardPage()
    {
        Desk desk(
            { { "c", "Claude", "Caen" }, { "a", "Anne", "Arles" }, { "b", "Marc", "Brest" } });
        QStringList items;
        int selected = -2;
        onNextModal([&](QWidget *d) {
            // The sort command opens the sort dialog that the desk holds.
            QCOMPARE(d, desk.w.tri);
            auto *combo = part<QComboBox>(d, "ComboBox1");
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            selected = combo->currentIndex();
            part<QPushButton>(d, "Button2")->click();
        });
        desk.menu("Trier1");
        // The combo lists the field names, and on the card page the first field is selected.
        QCOMPARE(items, QStringList({ "Nom", "Prenom", "Ville" }));
        QCOMPARE(selected, 0);
        // Whole records move; the card shows what is now in row 1.
        QCOMPARE(desk.column(1), QByteArrayList({ "a", "b", "c" }));
        QCOMPARE(desk.column(2), QByteArrayList({ "Anne", "Marc", "Claude" }));
        QCOMPARE(desk.column(3), QByteArrayList({ "Arles", "Brest", "Caen" }));
        // After the sort, row 1 is current and its new contents are shown.
        QCOMPARE(desk.fiche->store().row(), 1);
        QCOMPARE(desk.edit(0)->text(), QStringLiteral("a"));
        QCOMPARE(desk.edit(1)->text(), QStringLiteral("Anne"));
        QVERIFY(desk.fiche->card().FichierModifie);
        // ChampTri keeps the key field, counted from 1.
        QCOMPARE(desk.fiche->card().ChampTri, 1);
    }

    void sortInTheListViewMovesRecordNumbers()
    {
        Desk desk({ { "x", "a" }, { "y", "b" }, { "z", "c" } });
        // Row 0 holds the field names, and the dialog shows them without the spaces and the tab.
        desk.fiche->store().setCell(1, 0, "  Nom\t"); // names are offered trimmed
        // showList takes a column and a row. Here column 2 of row 3 is current, so the dialog
        // selects field index 1.
        desk.showList(2, 3);
        int selected = -2;
        QString first;
        onNextModal([&](QWidget *d) {
            auto *combo = part<QComboBox>(d, "ComboBox1");
            selected = combo->currentIndex();
            first = combo->itemText(0);
            part<QRadioButton>(d, "Decroissant")->click();
            part<QPushButton>(d, "Button2")->click();
        });
        desk.menu("Trier1");
        QCOMPARE(selected, 1);
        QCOMPARE(first, QStringLiteral("Nom"));
        QCOMPARE(desk.column(2), QByteArrayList({ "c", "b", "a" }));
        QAbstractItemModel *model = desk.fiche->grid()->model();
        QStringList numbers;
        for (int r = 0; r < 3; ++r)
            numbers << model->headerData(r, Qt::Vertical).toString();
        // The numbers in the vertical header move with the records, so after a descending sort
        // they read 3, 2, 1.
        QCOMPARE(numbers, QStringList({ "3", "2", "1" }));
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("z"));
        // The grid still shows the current cell where it was.
        QCOMPARE(desk.fiche->grid()->currentIndex(), model->index(2, 1));
    }

    void sortBlankLastRecordAndNoRecords()
    {
        Desk desk({ { "c" }, { "a" }, {} });
        // The blank third record leaves the count at 2 and keeps its place and its number.
        desk.sort();
        QCOMPARE(desk.fiche->card().NbFiches, 2);
        QCOMPARE(desk.column(1), QByteArrayList({ "a", "c" }));
        QCOMPARE(desk.cell(0, 3), QByteArray("3"));

        Desk empty({});
        // Even with no records, an accepted sort marks the file changed.
        empty.sort();
        QVERIFY(empty.fiche->card().FichierModifie);
        QCOMPARE(empty.fiche->card().NbFiches, 0);
    }

    void cancelledSortKeepsTheEdit()
    {
        Desk desk({ { "c" }, { "a" } });
        // Not typed, so nothing marks the file changed.
        desk.edit(0)->setText(QStringLiteral("zz"));
        onNextModal([](QWidget *d) { QTest::keyClick(d, Qt::Key_Escape); });
        desk.menu("Trier1");
        // The command writes the edit's text into the store even though the sort is cancelled;
        // nothing else changes.
        QCOMPARE(desk.column(1), QByteArrayList({ "zz", "a" }));
        QCOMPARE(desk.edit(0)->text(), QStringLiteral("zz"));
        QCOMPARE(desk.fiche->card().ChampTri, 0);
        QVERIFY(!desk.fiche->card().FichierModifie);
    }

    void findWithF3()
    {
        Desk desk({ { "Dupont" }, { "DUPONTEL" }, { "Martin" } });
        desk.fiche->store().setRow(3);
        desk.fiche->LitFiche();
        // The main window must be active for F3 to reach it.
        QVERIFY(QTest::qWaitForWindowActive(desk.w.main));
        // F3 before any search does nothing.
        desk.pressF3();
        QCOMPARE(desk.fiche->store().row(), 3);
        desk.search(QStringLiteral("dupont"));
        QCOMPARE(desk.fiche->store().row(), 1);
        QCOMPARE(desk.edit(0)->text(), QStringLiteral("Dupont"));
        // PositionRecherche is the row after the last match, where F3 resumes: it is 2 after
        // finding row 1.
        QCOMPARE(desk.fiche->card().PositionRecherche, 2);
        desk.pressF3();
        QCOMPARE(desk.fiche->store().row(), 2);
        QCOMPARE(desk.edit(0)->text(), QStringLiteral("DUPONTEL"));
        // No wrap, no message: the record stays.
        desk.pressF3();
        QCOMPARE(desk.fiche->store().row(), 2);
        // A failed F3 leaves the current row and PositionRecherche as they were after the last
        // match.
        QCOMPARE(desk.fiche->card().PositionRecherche, 3);
        QVERIFY(MessageBox::shown().isEmpty());
        // A new search starts again from the first record.
        desk.search(QStringLiteral("tin"));
        QCOMPARE(desk.fiche->store().row(), 3);
        // Cancelled, the dialog leaves nothing to search; F3 does nothing either.
        desk.fiche->store().setRow(1);
        onNextModal([](QWidget *d) { part<QPushButton>(d, "Button1")->click(); });
        desk.menu("Rechercher1");
        // Annuler puts PositionRecherche back to 1 and leaves no text to search, so F3 then moves
        // nothing.
        QCOMPARE(desk.fiche->card().PositionRecherche, 1);
        desk.pressF3();
        QCOMPARE(desk.fiche->store().row(), 1);
        QVERIFY(!desk.fiche->card().FichierModifie);
    }

    void findMatchesAToZOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::newRow("e is not É") << "e" << 0;
        QTest::newRow("É itself") << QStringLiteral("É") << 2;
        QTest::newRow("longer than every cell") << "Martine et Dupont" << 0;
    }

    void findMatchesAToZOnly()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        Desk desk({ { "Martin" }, { QByteArray("\xC9") } });
        desk.search(text);
        // When nothing is found, the row stays 1 and PositionRecherche stays 1. When row r is
        // found, the row becomes r and PositionRecherche becomes r + 1.
        QCOMPARE(desk.fiche->store().row(), row == 0 ? 1 : row);
        QCOMPARE(desk.fiche->card().PositionRecherche, row == 0 ? 1 : row + 1);
    }

    void findLooksOnlyAtTheCurrentColumn()
    {
        Desk desk(
            { { "Lyon", "x", "Paris" }, { "Nice", "Lyon", "Lille" }, { "Caen", "y", "Lyon" } });
        // Column 3 of row 1 is current, so only column 3 is searched. The Lyon in column 1 of row
        // 1 and the one in column 2 of row 2 are passed over, and row 3 is found.
        desk.showList(3, 1);
        desk.search(QStringLiteral("lyon"));
        QCOMPARE(desk.fiche->store().row(), 3);
        // The matching cell is selected in the list view.
        QCOMPARE(desk.fiche->grid()->currentIndex(), desk.fiche->model()->index(2, 2));
        QVERIFY(desk.fiche->grid()->selectionModel()->isSelected(desk.fiche->model()->index(2, 2)));
    }

    void typedTextSurvivesF3()
    {
        Desk desk({ { "Dupont" }, { "Dupontel" } });
        QVERIFY(QTest::qWaitForWindowActive(desk.w.main));
        desk.search(QStringLiteral("dupont"));
        QCOMPARE(desk.fiche->store().row(), 1);
        desk.activateMain();
        QLineEdit *ville = desk.edit(2);
        ville->setFocus();
        QTest::keyClicks(ville, "Paris");
        // Typing alone has not yet written the edit into the store.
        QCOMPARE(desk.cell(3, 1), QByteArray());
        // F3 stores the edit into record 1 before moving to record 2, whose empty third field then
        // shows.
        desk.pressF3();
        QCOMPARE(desk.fiche->store().row(), 2);
        QCOMPARE(desk.cell(3, 1), QByteArray("Paris"));
        QCOMPARE(ville->text(), QString());
    }

    void binocularsSearch()
    {
        Desk desk({ { "a" } });
        QWidget *seen = nullptr;
        onNextModal([&](QWidget *d) {
            seen = d;
            part<QPushButton>(d, "Button1")->click();
        });
        // The toolbar button opens the same find dialog as the menu.
        QTest::mouseClick(part<QToolButton>(desk.w.main, "SpeedButton4"), Qt::LeftButton);
        QCOMPARE(seen, desk.w.findDialog);
    }

    void replaceAnswers_data()
    {
        QTest::addColumn<QList<MessageBox::Button>>("answers");
        QTest::addColumn<QByteArrayList>("after");
        // The answers are queued in order, one per question, and currentRow is where the walk
        // stops. In "OK, then Annuler", row 1 becomes Roses and row 2 holds no li. Annuler at row
        // 3 stops the walk with Oublie kept and row 3 current.
        QTest::addColumn<int>("currentRow");
        const auto non = MessageBox::Non;
        const auto ok = MessageBox::Ok;
        QTest::newRow("Non, OK, Annuler")
            << QList<MessageBox::Button> { non, ok, MessageBox::Annuler }
            << QByteArrayList { "Lilas", "Rose", "Roses", "Lis" } << 4;
        QTest::newRow("Non to every one")
            << QList<MessageBox::Button> { non, non, non }
            << QByteArrayList { "Lilas", "Rose", "Oublie", "Lis" } << 4;
        QTest::newRow("Tout at the first")
            << QList<MessageBox::Button> { MessageBox::Tout }
            << QByteArrayList { "Roses", "Rose", "Roses", "Roses" } << 4;
        QTest::newRow("OK, then Annuler")
            << QList<MessageBox::Button> { ok, MessageBox::Annuler }
            << QByteArrayList { "Roses", "Rose", "Oublie", "Lis" } << 3;
    }

    void replaceAnswers()
    {
        QFETCH(QList<MessageBox::Button>, answers);
        QFETCH(QByteArrayList, after);
        QFETCH(int, currentRow);
        Desk desk({ { "Lilas", "1" }, { "Rose", "2" }, { "Oublie", "3" }, { "Lis", "4" } });
        // Row 2 is current, yet the walk still starts at row 1.
        desk.fiche->store().setRow(2);
        desk.fiche->LitFiche();
        for (MessageBox::Button b : answers)
            MessageBox::setNextAnswer(b);
        desk.replace(QStringLiteral("li"), QStringLiteral("Roses"));
        QCOMPARE(desk.column(1), after);
        QCOMPARE(desk.column(2), QByteArrayList({ "1", "2", "3", "4" }));
        // One box is shown per queued answer, so every answer is used.
        QCOMPARE(MessageBox::shown().size(), answers.size());
        const MessageBox::Shown first = MessageBox::shown().constFirst();
        QCOMPARE(first.kind, MessageBox::Confirmation);
        QCOMPARE(first.title, QStringLiteral("Confirmation"));
        QCOMPARE(first.text, QStringLiteral("Remplacer LILAS par Roses"));
        // Changed whatever the answers; left on the last record that matched.
        QVERIFY(desk.fiche->card().FichierModifie);
        QCOMPARE(desk.fiche->store().row(), currentRow);
        QCOMPARE(desk.edit(0)->text(), QString::fromLatin1(after[currentRow - 1]));
        // A replace resets PositionRecherche to 0.
        QCOMPARE(desk.fiche->card().PositionRecherche, 0);
    }

    void replaceWithNothingToSearch()
    {
        Desk desk({ { "Lilas" } });
        // Annuler in the dialog, then OK with an empty search text.
        onNextModal([](QWidget *d) { part<QPushButton>(d, "Button1")->click(); });
        desk.menu("Remplacer1");
        // An empty search text with OK changes nothing and leaves the file unmarked.
        desk.replace(QString(), QStringLiteral("x"));
        QVERIFY(!desk.fiche->card().FichierModifie);
        QCOMPARE(desk.column(1), QByteArrayList({ "Lilas" }));
        // Text with no match still counts as a change.
        desk.replace(QStringLiteral("zz"), QStringLiteral("x"));
        QVERIFY(desk.fiche->card().FichierModifie);
        // With no match, no question box is shown.
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // The real question box: its look, the match showing while it asks, and
    // Enter and Escape on it.
    void replaceQuestionBox_data()
    {
        QTest::addColumn<bool>("list");
        QTest::newRow("card page") << false;
        QTest::newRow("list view") << true;
    }

    void replaceQuestionBox()
    {
        QFETCH(bool, list);
        Desk desk({ { "Rue des Lilas" }, { "Rose" }, { "Lilas" } });
        if (list)
            desk.showList(1, 2);
        // Real message boxes are shown until setHeadless(true) restores the default below.
        MessageBox::setHeadless(false);
        QList<QStringList> orders;
        QStringList texts;
        QStringList showing;
        QStringList defaults;
        bool questionIcons = true;
        // Each call queues a zero-delay handler that waits for the question box. The handler
        // records the buttons sorted left to right by screen position, the default button, the
        // title and text, whether the box has the question icon, and what the card or grid shows,
        // then presses the first key. The next call is queued before the key is pressed, because
        // the key closes the box, and the walk opens the next box in a nested exec() before this
        // handler returns.
        std::function<void(QList<int>)> answer = [&](QList<int> keys) {
            // keys is captured by value and mutable, so takeFirst works on the handler's own list.
            QTimer::singleShot(0, qApp, [&, keys]() mutable {
                QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                QList<QPushButton *> buttons = box->findChildren<QPushButton *>();
                std::sort(buttons.begin(), buttons.end(), [](QPushButton *a, QPushButton *b) {
                    return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
                });
                QStringList order;
                for (QPushButton *b : buttons) {
                    order << b->text();
                    if (b->isDefault())
                        defaults << b->text();
                }
                orders << order;
                texts << box->windowTitle() + ": " + box->text();
                questionIcons = questionIcons && box->icon() == QMessageBox::Question;
                showing << (list ? desk.fiche->grid()->currentIndex().data().toString()
                                 : desk.edit(0)->text());
                const int key = keys.takeFirst();
                if (!keys.isEmpty())
                    answer(keys);
                QTest::keyClick(box, Qt::Key(key));
            });
        };
        desk.replace(QStringLiteral("lilas"), QStringLiteral("Roses"), [&] {
            // answer is started from the replace dialog's action, once OK is clicked and before
            // the walk opens the first box.
            answer({ Qt::Key_Return, Qt::Key_Escape });
        });
        MessageBox::setHeadless(true);
        const QStringList order { "&Non", "OK", "Annuler", "&Tout" };
        // Both boxes show Non, OK, Annuler and Tout in that order, with OK as the default.
        QCOMPARE(orders, QList<QStringList>({ order, order }));
        QCOMPARE(defaults, QStringList({ "OK", "OK" }));
        QVERIFY(questionIcons);
        QCOMPARE(texts,
            QStringList({ "Confirmation: Remplacer RUE DES LILAS par Roses",
                "Confirmation: Remplacer LILAS par Roses" }));
        QCOMPARE(showing, QStringList({ "Rue des Lilas", "Lilas" }));
        // Enter is OK, Escape is Annuler.
        QCOMPARE(desk.column(1), QByteArrayList({ "Roses", "Rose", "Lilas" }));
        // Return replaced row 1, row 2 holds no lilas, and Escape at row 3 stopped the walk with
        // that row current and unchanged.
        QCOMPARE(desk.fiche->store().row(), 3);
    }

    // A value that looks like markup is asked about as it is, tags and all.
    void replaceQuestionShowsTagsAsTheyAre()
    {
        Desk desk({ { "<b>gras</b>" } });
        MessageBox::setHeadless(false);
        TestSupport::BoxSeen box;
        desk.replace(QStringLiteral("gras"), QStringLiteral("<i>x</i>"),
            [&] { TestSupport::seeNextMessageBox(&box); });
        MessageBox::setHeadless(true);
        // The cell is upper-cased, tags included, while the replacement is shown as given. The
        // plain text format keeps either from being rendered.
        QCOMPARE(box.text, QStringLiteral("Remplacer <B>GRAS</B> par <i>x</i>"));
        QCOMPARE(box.format, int(Qt::PlainText));
        QCOMPARE(desk.column(1), QByteArrayList({ "<i>x</i>" }));
    }
};

QTEST_MAIN(TestSearchCommands)
#include "tst_searchcommands.moc"
