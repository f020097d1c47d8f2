/*
 * Tests the main form and start-up. They cover each menu command and tool button (caption, hint,
 * shortcut, enabled state before and after Valide), the status bar's hint and clock panels, the
 * card window and its grid, the error box, the about box, the modal desk tools, what screen
 * readers read, and quitting. init builds fresh windows around a FakeClock before each test and
 * cleanup deletes them, so no test sees another's state. Timers are ticked by hand, and modal
 * windows are answered from single-shot timers queued before they open.
 */
#include "TestSupport.h"

#include "app/Startup.h"
#include "app/TAboutBox.h"
#include "app/TMainForm.h"
#include "cardwindow/TFiche.h"
#include "common/ErrorBox.h"
#include "common/Fonts.h"
#include "common/SystemClock.h"
#include "tools/TBlocnotes.h"
#include "tools/TCalendrier.h"
#include "tools/TEurof.h"
#include "tools/THorloge.h"
#include "tools/TPocket.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// One menu command as the menu bar must show it: object name, caption with its '&' mnemonic,
// status-bar hint, shortcut in portable text (empty for none), and whether it is enabled before
// Valide.
struct Item
{
    const char *name;
    const char *caption;
    const char *hint;
    const char *shortcut;
    bool fromStart;
};

// Every command of the menu bar.
const Item kItems[] = {
    { "Nouveau1", "&Nouveau", "Nouveau fichier", "", true },
    { "OpenItem", "&Ouvrir...", "Ouvrir un fichier", "Ctrl+O", true },
    { "SaveItem", "&Enregistrer", "Enregistrer le fichier en cours", "Ctrl+S", false },
    { "Enregistrersous1", "Enregistrer &sous...", "Enregistrer sous un autre nom", "", false },
    { "Importer1", "I&mporter...", "Importer fichier", "", false },
    { "Exporter1", "E&xporter...", "Exporter fichier", "", false },
    { "ExitItem", "&Quitter", "Quitter l'application", "Alt+X", true },
    { "Copier1", "Co&pier", "Copier", "Ctrl+C", false },
    { "Coller1", "C&oller", "Coller", "Ctrl+V", false },
    { "Rechercher1", "&Rechercher...", "Rechercher", "", false },
    { "Continuer1", "Co&ntinuer", "Continuer la recherche", "F3", false },
    { "Remplacer1", "Re&mplacer...", "Remplacer", "", false },
    { "Fiche1", "&Fiche", "Vue fiche", "", false },
    { "Liste1", "&Liste", "Vue liste", "", false },
    { "Ficheprcdente1", "&Fiche précédente", "Fiche précédente", "", false },
    { "Fichesuivante1", "Fiche &suivante", "Fiche suivante", "", false },
    { "Premirefiche1", "&Première fiche", "Première fiche", "", false },
    { "Dernirefiche1", "&Dernière fiche", "Dernière fiche", "", false },
    { "Ajouterfiche1", "&Ajouter fiche", "Ajouter fiche", "", false },
    { "Supprimerfiche1", "&Supprimer fiche", "Supprimer fiche", "", false },
    { "Trier1", "&Trier", "Trier le fichier", "", false },
    { "Calendrier1", "&Calendrier", "Calendrier", "", true },
    { "Horloge1", "&Horloge", "Horloge", "", true },
    { "Calculatrice1", "C&alculatrice", "Calculatrice", "", true },
    { "Euroconversion1", "&Euro-conversion", "Convertisseur euro", "", true },
    { "Blocnotes1", "&Bloc-notes", "Bloc-notes", "", true },
    { "About1", "&A propos", "Informations sur le logiciel, la version", "", true },
};

// One tool button: its object name, the hint it must carry both as tool tip and as accessible
// name, and whether it is enabled before Valide.
struct Button
{
    const char *name;
    const char *hint;
    bool fromStart;
};

const Button kButtons[] = {
    { "SpeedButton1", "Nouveau", true },
    { "OpenBtn", "Ouvrir", true },
    { "SaveBtn", "Enregistrer", false },
    { "SpeedButton2", "Copier", false },
    { "SpeedButton3", "Coller", false },
    { "SpeedButton4", "Rechercher", false },
    { "SpeedButton5", "Ajouter fiche", false },
    { "SpeedButton6", "Supprimer fiche", false },
    { "SpeedButton7", "Première fiche", false },
    { "SpeedButton8", "Fiche précédente", false },
    { "SpeedButton9", "Fiche suivante", false },
    { "SpeedButton10", "Dernière fiche", false },
};

// The time the status bar shows; the machine's clock is never read.
class FakeClock : public SystemClock
{
public:
    QDateTime now() const override { return current; }
    // Setting the clock always fails, so no test can change the machine's time.
    bool setLocalTime(const QDateTime &) override { return false; }

    // The time each test starts from. The clock tests expect 10:20:30 from it and count forward
    // with addSecs.
    QDateTime current { QDate(2026, 3, 14), QTime(10, 20, 30) };
};

// One tick of a timer, without waiting for it.
void tick(QTimer *timer)
{
    // Invoking the signal by name emits timeout at once in this thread. The connected slot has
    // therefore run when tick returns, and the test can compare right after.
    QMetaObject::invokeMethod(timer, "timeout");
}

} // namespace

class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once for the whole program: headless dialogs, the application set-up, and the font
        // substitutions that faceNamesResolveToLookAlikes relies on.
        TestSupport::headless();
        Startup::prepareApplication(*qApp);
        Fonts::installSubstitutions();
    }

    void qtTextsReadFrench()
    {
        QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
        // The '&' is removed because the translated captions may carry a mnemonic.
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
            QStringLiteral("Annuler"));
        QCOMPARE(box.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')),
            QStringLiteral("Oui"));
    }

    void faceNamesResolveToLookAlikes_data()
    {
        QTest::addColumn<QString>("face");
        QTest::newRow("Arial") << "Arial";
        QTest::newRow("MS Sans Serif") << "MS Sans Serif";
        QTest::newRow("System") << "System";
    }

    void faceNamesResolveToLookAlikes()
    {
        QFETCH(QString, face);
        const QFontInfo info(Fonts::pixelFont(face, 15));
        // Each face name in the table must come out as Liberation Sans at the requested 15 pixels.
        QCOMPARE(info.family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(info.pixelSize(), 15);
    }

    void init()
    {
        // Reassigning resets any time a previous test moved forward, while keeping the same object
        // whose address is installed as the current clock.
        m_clock = FakeClock();
        SystemClock::setCurrent(&m_clock);
        m_windows = Startup::createWindows();
        m_windows.main->show();
        // Waiting for exposure means the mouse and paint tests act on a window that is really on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_windows.main));
    }

    void cleanup()
    {
        // Only the main window is deleted before the Windows record is reset. Clearing the shown
        // boxes lets errorBox count exactly one per row, and the fake clock is uninstalled before
        // m_clock is reused.
        delete m_windows.main;
        m_windows = Windows();
        MessageBox::clearShown();
        SystemClock::setCurrent(nullptr);
    }

    void menuItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("fromStart");
        for (const Item &i : kItems)
            QTest::newRow(i.name) << QString::fromUtf8(i.name) << QString::fromUtf8(i.caption)
                                  << QString::fromUtf8(i.hint) << QString::fromUtf8(i.shortcut)
                                  << i.fromStart;
    }

    void menuItems()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(QString, shortcut);
        QFETCH(bool, fromStart);
        auto *action = m_windows.main->findChild<QAction *>(name);
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->statusTip(), hint);
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
        // Before Valide an item is enabled just when fromStart says so; after it, every item is.
        QCOMPARE(action->isEnabled(), fromStart);
        m_windows.main->Valide();
        QVERIFY(action->isEnabled());
    }

    void menuBarOrderAndCheckMarks()
    {
        QStringList titles;
        for (QAction *a : m_windows.main->menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles,
            QStringList({ "&Fichier", "&Edition", "&Vue", QStringLiteral("&Donnée"), "&Outils",
                "&Utilitaires", "&Aide" }));
    }

    // "&Fiche" and "&Liste" carry check marks (no radio group), and the two
    // handlers move the mark: choosing the marked view again keeps it.
    void viewCheckMarks()
    {
        auto *fiche = m_windows.main->findChild<QAction *>("Fiche1");
        auto *liste = m_windows.main->findChild<QAction *>("Liste1");
        QVERIFY(fiche->isCheckable());
        QVERIFY(liste->isCheckable());
        QVERIFY(!fiche->actionGroup());
        QVERIFY(!liste->actionGroup());
        QVERIFY(fiche->isChecked());
        QVERIFY(!liste->isChecked());
        QVERIFY(!fiche->isEnabled());
        // Valide comes first because "Fiche" starts disabled, and triggering a disabled action
        // does nothing.
        m_windows.main->Valide();
        const struct
        {
            QAction *chosen;
            bool ficheMarked;
        } steps[] = { { liste, false }, { liste, false }, { fiche, true }, { fiche, true } };
        for (const auto &step : steps) {
            step.chosen->trigger();
            QCOMPARE(fiche->isChecked(), step.ficheMarked);
            QCOMPARE(liste->isChecked(), !step.ficheMarked);
        }
    }

    void toolBar()
    {
        QWidget *panel = m_windows.main->findChild<QWidget *>("SpeedPanel");
        QVERIFY(panel);
        QCOMPARE(panel->height(), 33);
        const QList<QToolButton *> buttons
            = panel->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
        // Exactly twelve direct buttons, so no button beyond those in kButtons sits on the panel.
        QCOMPARE(buttons.size(), 12);
        // x starts below any position, so the first button passes. Each later button must lie to
        // the right of the one before, which checks that kButtons runs left to right.
        int x = -1;
        for (const Button &b : kButtons) {
            auto *button = panel->findChild<QToolButton *>(QString::fromUtf8(b.name));
            QVERIFY2(button, b.name);
            QCOMPARE(button->toolTip(), QString::fromUtf8(b.hint));
            QCOMPARE(button->accessibleName(), QString::fromUtf8(b.hint));
            QCOMPARE(button->size(), QSize(25, 25));
            QVERIFY(button->autoRaise());
            QCOMPARE(button->isEnabled(), b.fromStart);
            QVERIFY2(button->x() > x, b.name); // left to right
            x = button->x();
        }
        auto *save = panel->findChild<QToolButton *>("SaveBtn");
        QCOMPARE(save->iconSize(), QSize(20, 20));
        // The save and paste buttons carry their own greyed pictures.
        for (const char *name : { "SaveBtn", "SpeedButton3" }) {
            const QIcon icon = panel->findChild<QToolButton *>(name)->icon();
            // A picture of its own for the greyed state shows up as sizes registered for
            // QIcon::Disabled.
            QVERIFY(icon.availableSizes(QIcon::Disabled).size() > 0);
        }
        m_windows.main->Valide();
        for (const Button &b : kButtons)
            QVERIFY(panel->findChild<QToolButton *>(QString::fromUtf8(b.name))->isEnabled());
    }

    void newAndOpenRunValide()
    {
        auto *save = m_windows.main->findChild<QAction *>("SaveItem");
        // A cancelled open dialog does nothing.
        m_windows.main->findChild<QAction *>("OpenItem")->trigger();
        // Since the open did nothing, Valide has not run and Save stays disabled; "Nouveau" then
        // runs Valide.
        QVERIFY(!save->isEnabled());
        m_windows.main->findChild<QToolButton *>("SpeedButton1")->click();
        QVERIFY(save->isEnabled());
    }

    void hintPanelFollowsMouse()
    {
        QLabel *hint = m_windows.main->hintPanel();
        // The hint panel is always 100 pixels narrower than the main window.
        QCOMPARE(hint->width(), m_windows.main->width() - 100);
        auto *open = m_windows.main->findChild<QToolButton *>("OpenBtn");
        QTest::mouseMove(open, open->rect().center());
        // QTRY_COMPARE waits because the hint arrives through hover events handled in the event
        // loop.
        QTRY_COMPARE(hint->text(), QStringLiteral("Ouvrir"));
        QWidget *away = m_windows.fiche;
        QTest::mouseMove(away, away->rect().center());
        QTRY_COMPARE(hint->text(), QString());

        // Menu items send their hint the same way while highlighted.
        auto *about = m_windows.main->findChild<QAction *>("About1");
        // showStatusText sends the same status tip that a highlighted menu item sends.
        about->showStatusText(m_windows.main->menuBar());
        QCOMPARE(hint->text(), QStringLiteral("Informations sur le logiciel, la version"));
    }

    // Before Valide too, a disabled item under the mouse shows its hint; it
    // still cannot be chosen.
    void hintOfADisabledMenuItem()
    {
        QLabel *hint = m_windows.main->hintPanel();
        auto *menu = m_windows.main->findChild<QMenu *>("FileMenu");
        auto *save = m_windows.main->findChild<QAction *>("SaveItem");
        QVERIFY(!save->isEnabled());
        QSignalSpy triggered(save, &QAction::triggered);
        QMenuBar *bar = m_windows.main->menuBar();
        // The File menu is opened by a real click on its title, so hovering reaches its items as a
        // user's mouse would.
        QTest::mouseClick(
            bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::mouseMove(menu, menu->actionGeometry(save).center());
        QTRY_COMPARE(hint->text(), QStringLiteral("Enregistrer le fichier en cours"));
        auto *open = m_windows.main->findChild<QAction *>("OpenItem");
        // Moving to "Ouvrir" and back shows that the disabled item's hint is sent again each time,
        // not left over from before.
        QTest::mouseMove(menu, menu->actionGeometry(open).center());
        QTRY_COMPARE(hint->text(), QStringLiteral("Ouvrir un fichier"));
        QTest::mouseMove(menu, menu->actionGeometry(save).center());
        QTRY_COMPARE(hint->text(), QStringLiteral("Enregistrer le fichier en cours"));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(save).center());
        QCOMPARE(triggered.count(), 0);
        menu->hide();
    }

    void clockPanelTicks()
    {
        QLabel *clock = m_windows.main->clockPanel();
        auto *timer = m_windows.main->findChild<QTimer *>("Timer1");
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        // Empty until the first tick, then the clock's time at each tick.
        QCOMPARE(clock->text(), QString());
        tick(timer);
        QCOMPARE(clock->text(), QStringLiteral("10:20:30"));
        // One second on the fake clock shows as one second on the panel: 10:20:30 becomes
        // 10:20:31.
        m_clock.current = m_clock.current.addSecs(1);
        tick(timer);
        QCOMPARE(clock->text(), QStringLiteral("10:20:31"));
    }

    void clockTicksUnderAModalWindow()
    {
        QLabel *clock = m_windows.main->clockPanel();
        auto *timer = m_windows.main->findChild<QTimer *>("Timer1");
        timer->setInterval(1); // ticks that come at once, not every second
        QString during;
        // These single-shot timers run inside the about box's modal loop, which the trigger below
        // enters. First the fake clock moves 90 seconds, from 10:20:30 to 10:22:00. Then, 50 ms
        // later, the panel is read and OK closes the box, letting trigger return. A panel reading
        // 10:22:00 shows that the status-bar timer ticks while the modal window is up.
        QTimer::singleShot(0, m_windows.about, [&] {
            m_clock.current = m_clock.current.addSecs(90);
            QTimer::singleShot(50, m_windows.about, [&] {
                during = clock->text();
                m_windows.about->findChild<QPushButton *>("OKButton")->click();
            });
        });
        m_windows.main->findChild<QAction *>("About1")->trigger();
        QCOMPARE(during, QStringLiteral("10:22:00"));
    }

    // Start-up leaves the windows only a command opens until the main window
    // is first painted, and never lets a command come first.
    void commandWindowsAfterTheFirstPaint()
    {
        // Both orders are tried, each on fresh windows: first painting comes first, then a command
        // comes before any painting.
        for (bool commandFirst : { false, true }) {
            Windows w;
            Startup::createFirstWindows(w);
            bool created = false;
            w.main->createAfterFirstPaint([&] {
                created = true;
                Startup::createCommandWindows(w);
            });
            // createAfterFirstPaint only registers the callback; nothing is made yet.
            QVERIFY(!created);
            if (commandFirst) {
                QString seen;
                // Queued before the trigger, this closes the calculator once its modal loop runs,
                // so trigger returns.
                QTimer::singleShot(0, w.main, [&] {
                    if (QWidget *modal = QApplication::activeModalWidget()) {
                        seen = modal->windowTitle();
                        modal->close();
                    }
                });
                w.main->findChild<QAction *>("Calculatrice1")->trigger();
                // The command itself must have created the command windows before the calculator
                // opened.
                QVERIFY(created);
                QCOMPARE(seen, QStringLiteral("Calculatrice"));
            } else {
                w.main->show();
                // show alone does not create them; they come after the first paint, which
                // QTRY_VERIFY waits for.
                QVERIFY(!created);
                QTRY_VERIFY(created);
                QVERIFY(w.pocket);
            }
            delete w.main;
        }
    }

    void cardWindowAndGrid()
    {
        TFiche *fiche = m_windows.fiche;
        QCOMPARE(m_windows.main->windowTitle(), QStringLiteral("Corvane - [Fiche]"));
        auto *sub = qobject_cast<QMdiSubWindow *>(fiche->parentWidget());
        QVERIFY(sub);
        QVERIFY(sub->isMaximized());
        QVERIFY(sub->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(fiche->cardPageShowing());
        QCOMPARE(fiche->card().NbFiches, 0);
        QCOMPARE(fiche->card().NbChamps, 0);

        fiche->pageControl()->setCurrentWidget(fiche->listPage());
        QTableView *grid = fiche->grid();
        QCOMPARE(grid->objectName(), QStringLiteral("StringGrid1"));
        // The header row plus 16383 record rows; column 0 is the row header.
        QCOMPARE(grid->model()->rowCount() + 1, 16384);
        QCOMPARE(grid->model()->columnCount() + 1, 5);
        QCOMPARE(grid->verticalHeader()->width(), 44);
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            QCOMPARE(grid->columnWidth(c), 124);
        QVERIFY(grid->showGrid());
        QCOMPARE(grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);

        // Editing in place reaches the store as Windows-1252 bytes.
        grid->setCurrentIndex(grid->model()->index(2, 1));
        // Store rows and columns count from 1, with the headers at 0, so model index (2, 1) is
        // store row 3, column 2.
        QCOMPARE(fiche->store().row(), 3);
        QCOMPARE(fiche->store().col(), 2);
        grid->model()->setData(grid->currentIndex(), QStringLiteral("Été"));
        QCOMPARE(fiche->store().cell(2, 3), QByteArray("\xC9t\xE9"));
        // Resizing a column is kept for saving.
        grid->horizontalHeader()->resizeSection(1, 80);
        // By the same shift, header section 1 is store column 2.
        QCOMPARE(fiche->store().colWidth(2), 80);

        // A click on the fixed row or column moves nothing.
        m_windows.main->resize(900, 600);
        QHeaderView *cols = grid->horizontalHeader();
        QTest::mouseClick(
            cols->viewport(), Qt::LeftButton, {}, QPoint(cols->sectionViewportPosition(3) + 10, 5));
        QHeaderView *rows = grid->verticalHeader();
        QTest::mouseClick(
            rows->viewport(), Qt::LeftButton, {}, QPoint(5, rows->sectionViewportPosition(0) + 5));
        // After clicks on a column header and on a row header, the current cell is still row 3,
        // column 2, and it is the only cell selected.
        QCOMPARE(fiche->store().row(), 3);
        QCOMPARE(fiche->store().col(), 2);
        QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 1);
        QVERIFY(!grid->isCornerButtonEnabled());
    }

    // The hint panel follows the window's width both ways, and never holds
    // the window wide.
    void hintPanelFollowsTheWidth()
    {
        TMainForm *main = m_windows.main;
        main->resize(1200, 431);
        // A width of 1200 gives a hint panel of 1100. QTRY_COMPARE waits for the resize to reach
        // the status bar's layout.
        QTRY_COMPARE(main->hintPanel()->width(), 1100);
        QTest::qWait(50); // let the layouts settle
        // The minimum width must not exceed 534, or the hint panel would keep the window wider
        // than the next resize asks for.
        QVERIFY(main->minimumSize().width() <= 534);
        main->resize(534, 431);
        QTRY_COMPARE(main->width(), 534);
        QTRY_COMPARE(main->hintPanel()->width(), 434);
    }

    // The card window may refuse to close (its question answered "Annuler"):
    // then nothing closes and nothing is freed.
    void cardWindowCanRefuseTheClose()
    {
        struct Refuse : QObject
        {
            // Ignoring the close event and returning true stops it before the card window handles
            // it, so the close is refused.
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() != QEvent::Close)
                    return false;
                event->ignore();
                return true;
            }
        } refuse;
        // The current directory is a temporary folder, so the test can see that the refused quit
        // did not go back to the start directory.
        TestSupport::TempCurrentDir elsewhere;
        m_windows.fiche->installEventFilter(&refuse);
        m_windows.main->findChild<QAction *>("ExitItem")->trigger();
        QVERIFY(m_windows.main->isVisible());
        QVERIFY(m_windows.main->FicheCopiee());
        QCOMPARE(QDir::currentPath(), elsewhere.path());
        m_windows.fiche->removeEventFilter(&refuse);
        // With the filter gone, the same window closes and FicheCopiee turns false.
        QVERIFY(m_windows.main->close());
        QVERIFY(!m_windows.main->FicheCopiee());
    }

    void errorBox_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // Each row gives the message thrown and the text the box shows. A full stop is added after
        // "e", "t" and "/", but not after ".", ")", "!" or a quote, and an empty message stays
        // empty.
        QTest::newRow("letter") << "Fichier introuvable"
                                << "Fichier introuvable.";
        QTest::newRow("full stop") << "Fin."
                                   << "Fin.";
        QTest::newRow("bracket sorts before") << "(voir)"
                                              << "(voir)";
        QTest::newRow("exclamation sorts before") << "Attention !"
                                                  << "Attention !";
        QTest::newRow("slash sorts after") << "a/"
                                           << "a/.";
        QTest::newRow("accent") << QStringLiteral("Débordement flottant")
                                << QStringLiteral("Débordement flottant.");
        QTest::newRow("quote") << "'x' n'est pas correct'"
                               << "'x' n'est pas correct'";
        QTest::newRow("empty") << ""
                               << "";
    }

    void errorBox()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        // guard catches the CorvaneError and records exactly one headless error box titled
        // Corvane.
        ErrorBox::guard(m_windows.main, [&] { throw CorvaneError(message); });
        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown box = MessageBox::shown().constFirst();
        QCOMPARE(box.kind, MessageBox::Error);
        QCOMPARE(box.title, QStringLiteral("Corvane"));
        QCOMPARE(box.text, shown);
    }

    void aboutBox()
    {
        TAboutBox *about = m_windows.about;
        // Centred on the screen, wherever the main window is.
        m_windows.main->move(0, 0);
        QPoint centre, screenCentre;
        QTimer::singleShot(0, about, [&] {
            screenCentre = about->screen()->geometry().center();
            centre = about->frameGeometry().center();
            // Positions are read once the modal loop has shown the box; reject then ends exec.
            about->reject();
        });
        about->exec();
        // One pixel of rounding is allowed when odd sizes are halved.
        QVERIFY(qAbs(centre.x() - screenCentre.x()) <= 1);
        QVERIFY(qAbs(centre.y() - screenCentre.y()) <= 1);
        QCOMPARE(about->windowTitle(), QStringLiteral("A propos"));
        QCOMPARE(about->size(), QSize(329, 218));
        QCOMPARE(about->findChild<QLabel *>("ProductName")->text(), QStringLiteral("Corvane"));
        QCOMPARE(about->findChild<QLabel *>("Version")->text(), QStringLiteral("Version 1.0"));
        QCOMPARE(
            about->findChild<QLabel *>("Comments")->text(), QStringLiteral("Gestion de fiches."));
        QVERIFY(about->findChild<QPushButton *>("OKButton")->isDefault());
        // Escape rejects, and Return presses the default OK button and accepts.
        QTimer::singleShot(0, about, [about] { QTest::keyClick(about, Qt::Key_Escape); });
        QCOMPARE(about->exec(), int(QDialog::Rejected));
        QTimer::singleShot(0, about, [about] { QTest::keyClick(about, Qt::Key_Return); });
        QCOMPARE(about->exec(), int(QDialog::Accepted));
    }

    void deskToolsOpenModally_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        QTest::newRow("calendar") << "Calendrier1"
                                  << "Calendrier";
        QTest::newRow("clock") << "Horloge1"
                               << "Horloge";
        QTest::newRow("calculator") << "Calculatrice1"
                                    << "Calculatrice";
        QTest::newRow("converter") << "Euroconversion1"
                                   << "Euro convertisseur";
        QTest::newRow("notepad") << "Blocnotes1"
                                 << "Bloc-notes";
    }

    void deskToolsOpenModally()
    {
        QFETCH(QString, item);
        QFETCH(QString, title);
        QString seen;
        bool modal = false;
        // Queued before the trigger, this runs inside the tool's modal loop. It records the title
        // and whether the window is modal with the main window as parent, then closes it so
        // trigger returns. With no modal window nothing is recorded, and the comparisons fail.
        QTimer::singleShot(0, m_windows.main, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w)
                return;
            seen = w->windowTitle();
            modal = w->isModal() && w->parentWidget() == m_windows.main;
            w->close();
        });
        m_windows.main->findChild<QAction *>(item)->trigger();
        QCOMPARE(seen, title);
        QVERIFY(modal);
    }

    // What a screen reader reads: a label its text (a label given a name of
    // its own would hide the figure it shows), a button its caption.
    void screenReadersReadWhatControlsShow()
    {
        const QList<QWidget *> windows { m_windows.main, m_windows.about, m_windows.fiche,
            m_windows.blocnotes, m_windows.calendrier, m_windows.eurof, m_windows.horloge,
            m_windows.pocket };
        for (QWidget *window : windows) {
            for (QLabel *label : window->findChildren<QLabel *>()) {
                if (!label->pixmap().isNull())
                    continue; // a picture is named for what it shows
                QVERIFY2(label->accessibleName().isEmpty(), qPrintable(label->objectName()));
                // Overwriting the label's text is harmless because init builds fresh windows for
                // each test.
                label->setText(QStringLiteral("1234,5"));
                QAccessibleInterface *read = QAccessible::queryAccessibleInterface(label);
                QCOMPARE(read->text(QAccessible::Name), QStringLiteral("1234,5"));
            }
            for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
                // A caption of signs only ("----") may be named by its hint.
                const bool readable
                    = button->text().contains(QRegularExpression(QStringLiteral("\\w")));
                // A caption with a word character is read as it stands and must have no name of
                // its own. An empty caption needs a name unless the button is hidden in this
                // window. A caption of signs only is not checked.
                if (readable)
                    QVERIFY2(button->accessibleName().isEmpty(), qPrintable(button->text()));
                else if (button->text().isEmpty())
                    QVERIFY2(!button->accessibleName().isEmpty() || !button->isVisibleTo(window),
                        qPrintable(window->objectName() + "/" + button->objectName()));
            }
        }
        // The hints of the displays are their descriptions.
        const struct
        {
            QWidget *window;
            const char *label;
            const char *hint;
        } displays[] = { { m_windows.pocket, "Label1", "Affichage" },
            { m_windows.eurof, "Label1", "Montant" }, { m_windows.eurof, "Label2", "Résultat" } };
        for (const auto &d : displays) {
            auto *label = d.window->findChild<QLabel *>(d.label);
            QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Description),
                QString::fromUtf8(d.hint));
        }
    }

    void quitRestoresStartDirectory()
    {
        TestSupport::TempCurrentDir elsewhere;
        // Quitting must make RepertoireInitial the current directory again, leaving the temporary
        // folder, and FicheCopiee must turn false.
        const QString start = m_windows.main->RepertoireInitial;
        QVERIFY(!start.isEmpty());
        QVERIFY(m_windows.main->FicheCopiee());
        m_windows.main->findChild<QAction *>("ExitItem")->trigger();
        QVERIFY(!m_windows.main->isVisible());
        QCOMPARE(QDir::currentPath(), start);
        QVERIFY(!m_windows.main->FicheCopiee());
    }

    void quitWhenStartDirectoryIsGone()
    {
        {
            // Leaving the inner scope removes the temporary folder, so RepertoireInitial names a
            // directory that no longer exists.
            TestSupport::TempCurrentDir gone;
            m_windows.main->RepertoireInitial = gone.path();
        }
        QVERIFY(!QDir(m_windows.main->RepertoireInitial).exists());
        // close must still succeed when the start directory cannot be restored.
        QVERIFY(m_windows.main->close());
        QVERIFY(!m_windows.main->isVisible());
    }

private:
    // Its address stays installed with SystemClock from init to cleanup.
    FakeClock m_clock;
    Windows m_windows;
};

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
