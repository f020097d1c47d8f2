#include "app/TMainForm.h"
#include "designer/SurfaceDecor.h"
#include "designer/TCrefiche.h"

#include "DesignerFixture.h"
#include "TestSupport.h"

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace DesignerTest;

namespace {

using Act = std::function<void(Designer &)>;

// What the user sees of the surface and what closing it would write.
struct Surface
{
    QList<QByteArray> lines;
    QList<QRect> places;
    QList<QImage> looks;
};

Surface seen(Designer &d)
{
    Surface s;
    QString error;
    if (!d.window.surface().write(&s.lines, &error))
        qWarning() << error;
    for (QWidget *view : d.window.views()) {
        s.places << view->geometry();
        s.looks << view->grab().toImage();
    }
    return s;
}

// Keys go where a user's would: to the designer, the active window.
void press(Designer &d, QKeyCombination key)
{
    d.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d.window));
    QTest::keyClick(&d.window, key.key(), key.keyboardModifiers());
}

const QKeyCombination kUndo = Qt::CTRL | Qt::Key_Z;
const QKeyCombination kRedoY = Qt::CTRL | Qt::Key_Y;
const QKeyCombination kRedoShiftZ = Qt::CTRL | Qt::SHIFT | Qt::Key_Z;

QString picturePath()
{
    return TestSupport::dataPath("pictures/rgb3x2.ico");
}

// A label, a text field, a rectangle, a picture, an image field and a line,
// in this order.
void sixElements(Designer &d)
{
    answerLabel(QStringLiteral("Nom"));
    d.tool(2)->click();
    answerTextField(QStringLiteral("NOM"));
    d.tool(6)->click();
    answerRectangle(5, 300, 100);
    d.tool(5)->click();
    FileDialog::setNextFileName(picturePath());
    d.tool(3)->click();
    answerImageField(40, 30);
    d.tool(7)->click();
    answerLine(0, 400, 3);
    d.tool(4)->click();
    QCOMPARE(d.elements().size(), 6);
}

Act modify(int index, const std::function<void()> &prepare)
{
    return [=](Designer &d) {
        prepare();
        d.popup(d.view(index), QPoint(1, 1), "Modifier1");
    };
}

Act remove(int index)
{
    return [=](Designer &d) { d.popup(d.view(index), QPoint(1, 1), "Supprimer1"); };
}

Act tool(int n, const std::function<void()> &prepare)
{
    return [=](Designer &d) {
        prepare();
        d.tool(n)->click();
    };
}

} // namespace

Q_DECLARE_METATYPE(Act)

class TestCreficheHistory : public QObject
{
    Q_OBJECT

    // The views lie in surface order, text fields above the other elements,
    // the tool band above them all.
    static void checkStacking(Designer &d)
    {
        QList<QWidget *> expected;
        for (bool fields : { false, true }) {
            for (QWidget *view : d.window.views()) {
                if (bool(qobject_cast<QLineEdit *>(view)) == fields)
                    expected << view;
            }
        }
        expected << d.window.findChild<QFrame *>("Panel1");
        QList<QWidget *> stacked;
        for (QObject *child : d.window.children()) {
            auto *w = qobject_cast<QWidget *>(child);
            if (w && expected.contains(w))
                stacked << w;
        }
        QCOMPARE(stacked, expected);
    }

    static void checkSurface(Designer &d, const Surface &expected)
    {
        const Surface now = seen(d);
        QCOMPARE(now.lines, expected.lines);
        QCOMPARE(now.places, expected.places);
        QCOMPARE(now.looks, expected.looks);
        checkStacking(d);
    }

private slots:
    void initTestCase() { TestSupport::headless(); }
    void init() { MessageBox::clearShown(); }

    // Each step taken back with Ctrl+Z and done again with Ctrl+Y or
    // Ctrl+Shift+Z: the mask the designer would write, every element's
    // place and look, and their stacking come back each way.
    void stepUndoneAndRedone_data()
    {
        QTest::addColumn<Act>("act");

        QTest::newRow("add a label") << tool(2, [] { answerLabel(QStringLiteral("Ville")); });
        QTest::newRow("add a picture")
            << tool(3, [] { FileDialog::setNextFileName(picturePath()); });
        QTest::newRow("add a line") << tool(4, [] { answerLine(1, 60, 2); });
        QTest::newRow("add a rectangle") << tool(5, [] { answerRectangle(3, 80, 40); });
        QTest::newRow("add a text field")
            << tool(6, [] { answerTextField(QStringLiteral("Ville"), 90); });
        QTest::newRow("add an image field") << tool(7, [] { answerImageField(50, 60); });
        QTest::newRow("drag") << Act([](Designer &d) {
            QWidget *view = d.view(2);
            Designer::mouse(view, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
            for (QPoint to : { QPoint(30, 8), QPoint(60, -40), QPoint(90, -100) })
                Designer::mouse(view, QEvent::MouseMove, Qt::LeftButton, to);
            Designer::mouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(90, -100));
        });
        QTest::newRow("change a label")
            << modify(0, [] { answerLabel(QStringLiteral("Nom du client")); });
        QTest::newRow("change a text field")
            << modify(1, [] { answerTextField(QStringLiteral("Client"), 200); });
        QTest::newRow("change a rectangle") << modify(2, [] { answerRectangle(7, 120, 50); });
        QTest::newRow("change a picture") << modify(
            3, [] { FileDialog::setNextFileName(TestSupport::dataPath("pictures/rgb3x2.bmp")); });
        QTest::newRow("change an image field") << modify(4, [] { answerImageField(70, 20); });
        QTest::newRow("change a line") << modify(5, [] { answerLine(1, 400, 3); });
        QTest::newRow("delete the first") << remove(0);
        QTest::newRow("delete a text field") << remove(1);
        QTest::newRow("delete a picture") << remove(3);
        QTest::newRow("delete the last") << remove(5);
    }

    void stepUndoneAndRedone()
    {
        QFETCH(Act, act);
        Designer d;
        sixElements(d);
        const Surface before = seen(d);
        act(d);
        QVERIFY(MessageBox::shown().isEmpty());
        const Surface after = seen(d);
        // An image field's size is the designer's alone.
        QVERIFY(after.lines != before.lines || after.places != before.places);

        press(d, kUndo);
        checkSurface(d, before);
        press(d, kRedoY);
        checkSurface(d, after);
        press(d, kUndo);
        checkSurface(d, before);
        press(d, kRedoShiftZ);
        checkSurface(d, after);
        // Nothing more to do again; the whole history back to an empty surface.
        press(d, kRedoY);
        checkSurface(d, after);
        for (int i = 0; i < 7; ++i)
            press(d, kUndo);
        QVERIFY(d.elements().isEmpty());
        QVERIFY(d.window.views().isEmpty());
        QVERIFY(d.window.findChildren<SurfaceDecor *>().isEmpty());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // The 32 fields and the names follow the fields back and forth.
    void fieldCountAndNamesFollow()
    {
        Designer d;
        for (int i = 0; i < 31; ++i) {
            answerImageField(10, 10);
            d.tool(7)->click();
        }
        answerTextField(QStringLiteral("NOM"));
        d.tool(6)->click();
        // The last field gone, another takes its name and place among the 32.
        d.popup(d.view(31), QPoint(1, 1), "Supprimer1");
        answerTextField(QStringLiteral("nom"), 90);
        d.tool(6)->click();
        QCOMPARE(d.elements().size(), 32);
        QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(lastMessage()));

        auto fieldsFull = [&] {
            MessageBox::clearShown();
            const int shows = d.dialogShows.shows;
            d.tool(6)->click();
            return d.dialogShows.shows == shows
                && lastMessage() == QStringLiteral("Vous avez déjà 32 champs");
        };
        press(d, kUndo);
        QCOMPARE(d.elements().size(), 31);
        // Back: the first field, with its name and width.
        press(d, kUndo);
        QCOMPARE(d.elements().size(), 32);
        QCOMPARE(d.elements().at(31).text, QByteArray("NOM"));
        QCOMPARE(d.elements().at(31).width, 160);
        QVERIFY(fieldsFull());
        press(d, kRedoY);
        press(d, kRedoY);
        QCOMPARE(d.elements().at(31).text, QByteArray("nom"));
        QCOMPARE(d.elements().at(31).width, 90);
        QVERIFY(fieldsFull());

        // An addition taken back frees its place and its name; the new
        // field ends what could be done again.
        press(d, kUndo);
        MessageBox::clearShown();
        answerTextField(QStringLiteral("Nom"));
        d.tool(6)->click();
        QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(lastMessage()));
        QCOMPARE(d.elements().size(), 32);
        press(d, kRedoY);
        QCOMPARE(d.elements().size(), 32);
        QCOMPARE(d.elements().at(31).text, QByteArray("Nom"));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // A drag is one step however far it went; a press that moves nothing
    // and a dialog confirmed unchanged are none; Ctrl+Z during a drag ends
    // it and takes it back.
    void dragsAsSteps()
    {
        Designer d;
        answerRectangle(1, 50, 20);
        d.tool(5)->click();
        answerRectangle(1, 60, 20);
        d.tool(5)->click();
        QWidget *view = d.view(1);
        const QRect start = d.rect(1);
        Designer::mouse(view, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(1, 1));
        Designer::mouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(1, 1));
        answer(nullptr);
        d.popup(d.view(1), QPoint(1, 1), "Modifier1");
        view = d.view(1);
        Designer::mouse(view, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(1, 1));
        Designer::mouse(view, QEvent::MouseMove, Qt::LeftButton, QPoint(41, 11));
        QCOMPARE(d.rect(1).topLeft(), start.topLeft() + QPoint(40, 10));
        press(d, kUndo);
        QVERIFY(!d.window.surface().Deplacement());
        QVERIFY(!d.window.cadre()->isVisible());
        QCOMPARE(d.rect(1), start);
        QCOMPARE(view->geometry(), start);
        // The mouse still down moves nothing now.
        Designer::mouse(view, QEvent::MouseMove, Qt::LeftButton, QPoint(80, 80));
        Designer::mouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(80, 80));
        QCOMPARE(d.rect(1), start);
        press(d, kRedoShiftZ);
        QCOMPARE(d.rect(1).topLeft(), start.topLeft() + QPoint(40, 10));
        press(d, kUndo);
        press(d, kUndo);
        QCOMPARE(d.elements().size(), 1);
        QCOMPARE(d.rect(0).width(), 50);
    }

    // Ctrl+Z in the designer never reaches the main window's own keys.
    void keysStayInTheDesigner()
    {
        TMainForm main;
        auto *recordUndo = new QAction(QStringLiteral("Annuler"), &main);
        recordUndo->setShortcut(kUndo);
        main.addAction(recordUndo);
        QSignalSpy triggered(recordUndo, &QAction::triggered);
        main.show();
        Designer d(false);
        d.window.setParent(&main, d.window.windowFlags());
        d.window.show();
        answerLabel(QStringLiteral("Nom"));
        d.tool(2)->click();
        press(d, kUndo);
        QVERIFY(d.elements().isEmpty());
        QCOMPARE(triggered.size(), 0);
        press(d, kRedoY);
        QCOMPARE(d.elements().size(), 1);
    }

    // The history lives while the designer is open: closing it, or a new
    // surface, ends it.
    void historyEndsWithTheDesigner()
    {
        Designer d;
        answerLabel(QStringLiteral("Nom"));
        d.tool(2)->click();
        answerImageField(10, 10);
        d.tool(7)->click();
        press(d, kUndo);
        d.window.findChild<QPushButton *>("Button1")->click();
        QVERIFY(!d.window.isVisible());
        d.window.show();
        press(d, kRedoY);
        press(d, kUndo);
        QCOMPARE(d.elements().size(), 1);

        d.window.InitN();
        answerRectangle(1, 50, 20);
        d.tool(5)->click();
        press(d, kUndo);
        press(d, kUndo);
        QVERIFY(d.elements().isEmpty());
        d.window.InitN();
        press(d, kRedoY);
        QVERIFY(d.elements().isEmpty());
    }
};

QTEST_MAIN(TestCreficheHistory)
#include "tst_crefichehistory.moc"
