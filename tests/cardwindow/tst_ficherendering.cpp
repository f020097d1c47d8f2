#include "cardfile/RecordModel.h"
#include "cardwindow/MaskImage.h"
#include "cardwindow/MaskPage.h"
#include "cardwindow/RecordGrid.h"
#include "cardwindow/TFiche.h"
#include "formats/RecordFile.h"
#include "maskview/MaskGraphics.h"
#include "operations/TReplaceDialog.h"

#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

namespace {

// A label, a text field Nom, an image field, a text field Ville, then a line,
// a rectangle and a 2 x 2 picture that overlap the label.
const QList<QByteArray> kMask {
    "TLabel 0028003CNom du &client\t0A180000008MS Sans Serif",
    "TEdit 00A000380A0Nom",
    "TImage 012C00C8",
    "TEdit 00A000600A0Ville",
    "TShape 00280040101900001",
    "TShape 0003002520050000A",
    "TImage 002A003C0020020000FFFFFFFFFF0000000000",
};

struct Card
{
    TFiche fiche;

    explicit Card(const QList<QByteArray> &mask = kMask, bool show = true)
    {
        fiche.resize(640, 480);
        fiche.card().Masque = mask;
        fiche.card().NbFiches = 1;
        fiche.store().setRow(1);
        if (show) {
            fiche.show();
            fiche.activateWindow();
        }
        fiche.CreMasque();
    }

    QLineEdit *edit(int i) { return qobject_cast<QLineEdit *>(fiche.champs().at(i)); }
    MaskImage *imageField() { return qobject_cast<MaskImage *>(fiche.champs().at(1)); }
};

// A key as the X11 platform sends it: Delete comes with the character
// 0x7F as its text, which QTest leaves out.
void press(QWidget *widget, int key)
{
    if (key == Qt::Key_Delete)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_Delete, QChar(0x7F), Qt::NoModifier);
    else
        QTest::keyClick(widget, Qt::Key(key));
}

QImage fixture(const QString &name)
{
    return QImage(TestSupport::dataPath(QStringLiteral("pictures/") + name));
}

} // namespace

class TestFicheRendering : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::headless(); }
    void init() { MessageBox::clearShown(); }

    void buildsEveryKindInLineOrder()
    {
        Card card(kMask, false);
        TFiche &f = card.fiche;
        QCOMPARE(f.card().NbChamps, 3);
        QCOMPARE(f.store().colCount(), 4);
        QCOMPARE(f.store().cell(1, 0), QByteArray("Nom"));
        QCOMPARE(f.store().cell(2, 0), QByteArray("Image"));
        QCOMPARE(f.store().cell(3, 0), QByteArray("Ville"));
        QCOMPARE(f.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Ville"));
        QCOMPARE(f.champs().size(), 3);
        QCOMPARE(f.champs().at(0)->objectName(), QStringLiteral("Nom"));
        QVERIFY(card.imageField());
        QCOMPARE(f.champs().at(2)->objectName(), QStringLiteral("Ville"));
        QCOMPARE(f.decors().size(), 4);
        QCOMPARE(f.decors().at(0).kind, MaskDecor::Label);
        QCOMPARE(f.decors().at(1).kind, MaskDecor::Line);
        QCOMPARE(f.decors().at(2).kind, MaskDecor::Rectangle);
        QCOMPARE(f.decors().at(3).kind, MaskDecor::Picture);
        for (QWidget *w : f.champs())
            QCOMPARE(w->parentWidget(), f.cardPage());
        // The page draws its decorations itself: its only widgets are the fields.
        QCOMPARE(f.cardPage()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 3);

        // Each element 3 pixels left and 37 higher than on the designer's surface.
        QCOMPARE(f.decors().at(0).geometry.topLeft(), QPoint(37, 23));
        QCOMPARE(f.champs().at(0)->geometry(), QRect(157, 19, 160, f.champs().at(0)->height()));
        QCOMPARE(f.champs().at(1)->geometry(), QRect(297, 163, 105, 105));
        QCOMPARE(f.decors().at(1).geometry, QRect(37, 27, 400, 1));
        QCOMPARE(f.decors().at(2).geometry, QRect(0, 0, 80, 10)); // at (3, 37): the corner
        QCOMPARE(f.decors().at(3).geometry, QRect(39, 23, 2, 2));

        // Later decorations cover earlier ones; text fields lie above all.
        QCOMPARE(f.cardPage()->decorAt(QPoint(38, 27)), 1);
        QCOMPARE(f.cardPage()->decorAt(QPoint(40, 24)), 3);
        QCOMPARE(f.cardPage()->decorAt(QPoint(500, 400)), -1);
        const QObjectList order = f.cardPage()->children();
        QVERIFY(order.indexOf(f.champs().at(0)) > order.indexOf(f.champs().at(1)));
        QVERIFY(order.indexOf(f.champs().at(2)) > order.indexOf(f.champs().at(1)));
    }

    void labelsAndPicturesLookAsDescribed()
    {
        Card card;
        TFiche &f = card.fiche;
        const MaskDecor &label = f.decors().at(0);
        QCOMPARE(label.text, QStringLiteral("Nom du &client"));
        QCOMPARE(label.color, f.palette().color(QPalette::WindowText));
        QVERIFY(label.font.bold());
        const QFontMetrics metrics(label.font, f.cardPage());
        QCOMPARE(label.geometry.size(),
            QSize(metrics.size(Qt::TextShowMnemonic, label.text).width(), metrics.height()));
        // An empty caption, or a lone "&", still covers one space; the
        // label's box is opaque, of the page's colour, over a white bar.
        Card blanks({ "TShape 0003002510190000A", "TLabel 00030025\t0A080000008MS Sans Serif",
            "TLabel 00500025&\t0A080000008MS Sans Serif" });
        const QImage covered = blanks.fiche.cardPage()->grab().toImage();
        for (int i : { 0, 1 }) {
            const MaskDecor &blank = blanks.fiche.decors().at(i + 1);
            const QFontMetrics blankMetrics(blank.font, blanks.fiche.cardPage());
            QCOMPARE(blank.geometry.width(), blankMetrics.size(0, QStringLiteral(" ")).width());
            QCOMPARE(blank.geometry.height(), blankMetrics.height());
            QCOMPARE(covered.pixelColor(blank.geometry.center()), QColor(0xC0, 0xC0, 0xC0));
        }
        QCOMPARE(covered.pixelColor(200, 5), QColor(Qt::white));

        // The picture drops every pixel of its bottom-left pixel's colour
        // (white here), so the page shows through it.
        const MaskDecor &picture = f.decors().at(3);
        QCOMPARE(picture.image.pixelColor(0, 0), QColor(255, 0, 0));
        QCOMPARE(qAlpha(picture.image.pixel(0, 1)), 0);
        QCOMPARE(picture.image.pixelColor(1, 0), QColor(0, 0, 255));

        const QImage shot = f.cardPage()->grab().toImage();
        QCOMPARE(shot.pixelColor(0, 0), QColor(Qt::black)); // rectangle outline
        QCOMPARE(shot.pixelColor(5, 5), QColor(0xC0, 0xC0, 0xC0)); // not filled
        QCOMPARE(shot.pixelColor(40, 27), QColor(Qt::black)); // line 1 thick
        QCOMPARE(shot.pixelColor(1, 1), QColor(0xC0, 0xC0, 0xC0)); // 1-pixel outline

        // A line thicker than 2 pixels is a white bar outlined in black.
        Card thick({ "TShape 00030025100140006" });
        const QImage bar = thick.fiche.cardPage()->grab().toImage();
        QCOMPARE(bar.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(bar.pixelColor(5, 2), QColor(Qt::white));
        QCOMPARE(bar.pixelColor(5, 5), QColor(Qt::black));
        QCOMPARE(bar.pixelColor(5, 6), QColor(0xC0, 0xC0, 0xC0));
        if (qEnvironmentVariableIsSet("CORVANE_GRAB"))
            f.grab().save(QStringLiteral("/tmp/fiche-mask.png"));
    }

    void badLineStopsBuildingEarlierElementsStay_data()
    {
        QTest::addColumn<QList<QByteArray>>("mask");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("fields");
        QTest::addColumn<int>("decorations");

        QTest::newRow("blank line")
            << QList<QByteArray> { "TEdit 00A000380A0Nom", "TShape 00140064101900001", "",
                   "TEdit 00A000600A0Ville" }
            << QStringLiteral("'$' n'est pas une valeur entière correcte") << 1 << 1;
        QTest::newRow("same name twice")
            << QList<QByteArray> { "TEdit 00A000380A0Nom", "TEdit 00A000600A0nom" }
            << QStringLiteral("Un composant nommé nom existe déjà") << 1 << 0;
        QTest::newRow("name of the window's own part")
            << QList<QByteArray> { "TImage 012C00C8", "TEdit 00A000380A0StringGrid1" }
            << QStringLiteral("Un composant nommé StringGrid1 existe déjà") << 1 << 0;
        QTest::newRow("accented name")
            << QList<QByteArray> { "TEdit 00A000380A0Pr\xE9nom" }
            << QStringLiteral("''Prénom'' n'est pas un nom de composant correct") << 0 << 0;
    }

    void badLineStopsBuildingEarlierElementsStay()
    {
        QFETCH(QList<QByteArray>, mask);
        QFETCH(QString, message);
        QFETCH(int, fields);
        QFETCH(int, decorations);

        TFiche f;
        f.card().Masque = mask;
        QString error;
        QVERIFY(!f.CreMasque(&error));
        QCOMPARE(error, message);
        QCOMPARE(f.champs().size(), fields);
        QCOMPARE(f.card().NbChamps, fields);
        QCOMPARE(f.decors().size(), decorations);
    }

    void maskWithoutFieldsKeepsTheColumns()
    {
        Card card({ "TShape 00140064101900001" }, false);
        QCOMPARE(card.fiche.card().NbChamps, 0);
        QCOMPARE(card.fiche.store().colCount(), 5);
    }

    // LitFiche gives the focus to the first field only when it is a text
    // field and the card page shows: otherwise the focus stays where it is.
    void readingMovesTheFocusOnlyToAFirstTextField_data()
    {
        QTest::addColumn<QList<QByteArray>>("mask");
        QTest::addColumn<bool>("cardPage");
        QTest::addColumn<bool>("moves");
        QTest::newRow("no fields")
            << QList<QByteArray> { "TShape 00140064101900001" } << true << false;
        QTest::newRow("first field a picture")
            << QList<QByteArray> { "TImage 012C00C8", "TEdit 00A000380A0Nom" } << true << false;
        // Two text fields: leaving the only one would bring the focus back.
        const QList<QByteArray> twoTexts { "TEdit 00A000380A0Nom", "TEdit 00A000600A0Ville" };
        QTest::newRow("list page showing") << twoTexts << false << false;
        QTest::newRow("first field a text") << twoTexts << true << true;
    }

    void readingMovesTheFocusOnlyToAFirstTextField()
    {
        QFETCH(QList<QByteArray>, mask);
        QFETCH(bool, cardPage);
        QFETCH(bool, moves);
        Card card(mask);
        TFiche &f = card.fiche;
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.pageControl()->setCurrentWidget(cardPage ? f.cardPage() : f.listPage());
        // The focus first lies on a control of the window that is no field.
        QLineEdit elsewhere(&f);
        elsewhere.show();
        elsewhere.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), &elsewhere);
        f.LitFiche();
        QTRY_COMPARE(QApplication::focusWidget(), moves ? f.champs().first() : &elsewhere);
    }

    void recordMovesBetweenFieldsAndStore()
    {
        TestSupport::TempCurrentDir dir;
        QVERIFY(QFile::copy(TestSupport::dataPath("pictures/rgb3x2.bmp"), dir.file("photo.bmp")));
        Card card;
        TFiche &f = card.fiche;
        f.card().NbFiches = 3;
        f.store().setRow(2);
        f.store().setCell(1, 2, "Caf\xE9");
        f.store().setCell(2, 2, "photo.bmp");
        f.store().setCell(3, 2, "Paris");
        f.LitFiche();
        QCOMPARE(card.edit(0)->text(), QStringLiteral("Café"));
        QCOMPARE(card.edit(2)->text(), QStringLiteral("Paris"));
        QCOMPARE(card.imageField()->value(), QByteArray("photo.bmp"));
        const QImage shown = card.imageField()->image();
        QCOMPARE(shown, fixture("rgb3x2.bmp").convertToFormat(shown.format()));
        QTRY_COMPARE(QApplication::focusWidget(), card.edit(0));

        card.edit(2)->setText(QStringLiteral("Noël"));
        // Values of any length go through the fields whole.
        const QByteArray longValue(40000, 'x');
        f.store().setCell(1, 2, longValue);
        f.LitFiche();
        f.EcritFiche();
        QCOMPARE(f.store().cell(1, 2), longValue);
        card.edit(2)->setText(QStringLiteral("Noël"));
        f.EcritFiche();
        QCOMPARE(f.store().cell(3, 2), QByteArray("No\xEBl"));
        QCOMPARE(f.store().cell(2, 2), QByteArray("photo.bmp"));
        QCOMPARE(f.store().cell(0, 2), QByteArray());
        QVERIFY(!f.card().FichierModifie);

        // A record without a picture, then one whose value names a folder:
        // neither shows anything, and nothing outside the directory is read.
        f.store().setRow(3);
        f.store().setCell(2, 3, "../photo.bmp");
        f.LitFiche();
        QVERIFY(card.imageField()->image().isNull());
        QCOMPARE(card.imageField()->value(), QByteArray("../photo.bmp"));
        f.store().setCell(2, 3, "absent.bmp");
        f.LitFiche();
        QVERIFY(card.imageField()->image().isNull());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // Every editor of a value stops where the record file stops reading, so
    // no value is written that would not read back.
    void editorsStopAtTheLongestValueRead()
    {
        Card card;
        QCOMPARE(card.edit(0)->maxLength(), RecordFile::MaxValueLength);
        card.fiche.pageControl()->setCurrentWidget(card.fiche.listPage());
        RecordGrid *grid = card.fiche.grid();
        grid->setCurrentIndex(grid->model()->index(1, 1));
        grid->edit(grid->currentIndex());
        QLineEdit *cellEditor = nullptr;
        QTRY_VERIFY((cellEditor = grid->findChild<QLineEdit *>()) != nullptr);
        QCOMPARE(cellEditor->maxLength(), RecordFile::MaxValueLength);
        TReplaceDialog replace;
        QCOMPARE(replace.findChild<QLineEdit *>("Edit2")->maxLength(), RecordFile::MaxValueLength);
    }

    // A picture whose data ends early shows its missing columns white,
    // unless white is its transparent colour.
    void pictureColumnsBeyondTheDataAreWhite()
    {
        Card card({ "TImage 00500050003002FF0000FF0000" });
        const MaskDecor &picture = card.fiche.decors().at(0);
        QCOMPARE(picture.geometry.size(), QSize(3, 2));
        QCOMPARE(picture.image.width(), 1);
        const QImage shown = card.fiche.cardPage()->grab(picture.geometry).toImage();
        QCOMPARE(shown.pixelColor(2, 1), QColor(Qt::white));
        QCOMPARE(shown.pixelColor(1, 0), QColor(Qt::white));
    }

    void typingMarksTheFileChanged_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("cursor"); // where the key is pressed in "xy"
        QTest::addColumn<bool>("changed");
        QTest::newRow("letter") << int(Qt::Key_A) << 0 << true;
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << false;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << true;
        QTest::newRow("Delete at the end") << int(Qt::Key_Delete) << 2 << false;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 2 << true;
        QTest::newRow("Backspace at the start") << int(Qt::Key_Backspace) << 0 << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << false;
        QTest::newRow("arrow") << int(Qt::Key_Left) << 0 << false;
        QTest::newRow("Tab only moves on") << int(Qt::Key_Tab) << 0 << false;
    }

    void typingMarksTheFileChanged()
    {
        QFETCH(int, key);
        QFETCH(int, cursor);
        QFETCH(bool, changed);
        Card card;
        card.edit(0)->setText(QStringLiteral("xy"));
        card.fiche.card().FichierModifie = false;
        card.edit(0)->setFocus();
        card.edit(0)->setCursorPosition(cursor);
        press(card.edit(0), key);
        QCOMPARE(card.fiche.card().FichierModifie, changed);
    }

    // A value longer than its field shows its start, not its end, whenever
    // the field has no focus: once read, and once left.
    void longValueShowsItsStart()
    {
        Card card;
        TFiche &f = card.fiche;
        QVERIFY(QTest::qWaitForWindowActive(&f));
        const QByteArray longValue = QByteArray("D\xE9"
                                                "but ")
            + QByteArray(200, 'x');
        f.store().setCell(3, 1, longValue);
        f.LitFiche();
        QCOMPARE(card.edit(2)->cursorPosition(), 0);
        QCOMPARE(card.edit(2)->text().size(), longValue.size());

        card.edit(2)->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), card.edit(2));
        card.edit(2)->end(false);
        QTest::keyClicks(card.edit(2), QStringLiteral("fin"));
        card.edit(0)->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), card.edit(0));
        QCOMPARE(card.edit(2)->cursorPosition(), 0);
        QCOMPARE(f.store().cell(3, 1), longValue + "fin");
    }

    void leavingAFieldStoresItAndWrapsToTheFirst()
    {
        Card card;
        TFiche &f = card.fiche;
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.store().setRow(4);
        card.edit(2)->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), card.edit(2));
        QTest::keyClicks(card.edit(2), QStringLiteral("Lyon"));
        QTest::keyClick(card.edit(2), Qt::Key_Tab);
        QCOMPARE(f.store().cell(3, 4), QByteArray("Lyon"));
        QCOMPARE(f.store().cell(0, 4), QByteArray("4"));
        QTRY_COMPARE(QApplication::focusWidget(), card.edit(0));
        // What is typed on a free row makes it a record, and the free rows
        // before it too, as typing in the list view does.
        QCOMPARE(f.card().NbFiches, 4);
    }

    void pageKeysAskForTheNeighbouringRecords()
    {
        Card card;
        QSignalSpy previous(&card.fiche, &TFiche::precedentRequested);
        QSignalSpy next(&card.fiche, &TFiche::suivantRequested);
        card.edit(0)->setFocus();
        QTest::keyClick(card.edit(0), Qt::Key_PageDown);
        QTest::keyClick(card.edit(0), Qt::Key_PageDown);
        QTest::keyClick(card.edit(0), Qt::Key_PageUp);
        QTest::keyClick(card.edit(0), Qt::Key_A);
        QCOMPARE(next.count(), 2);
        QCOMPARE(previous.count(), 1);

        // The window itself, with the focus on none of its controls.
        QTest::keyClick(&card.fiche, Qt::Key_PageDown);
        QCOMPARE(next.count(), 3);
        // A click on the page itself takes the focus there; the keys follow.
        QVERIFY(QTest::qWaitForWindowActive(&card.fiche));
        QTest::mouseClick(card.fiche.cardPage(), Qt::LeftButton, {}, QPoint(1, 1));
        QTRY_COMPARE(QApplication::focusWidget(), card.fiche.cardPage());
        QTest::keyClick(card.fiche.cardPage(), Qt::Key_PageUp);
        QCOMPARE(previous.count(), 2);
        // Not the list view, which pages through its own rows.
        card.fiche.pageControl()->setCurrentWidget(card.fiche.listPage());
        card.fiche.grid()->setFocus();
        QTest::keyClick(card.fiche.grid(), Qt::Key_PageDown);
        QCOMPARE(next.count(), 3);
        QCOMPARE(previous.count(), 2);
    }

    void typingInTheListExtendsTheRecords()
    {
        Card card;
        TFiche &f = card.fiche;
        f.card().NbFiches = 10;
        f.card().FichierModifie = false;
        f.pageControl()->setCurrentWidget(f.listPage());
        f.grid()->setFocus();
        f.grid()->setCurrentIndex(f.model()->index(49, 0));
        QCOMPARE(f.store().row(), 50);
        QTest::keyClicks(f.grid(), QStringLiteral("ab"));
        QCOMPARE(f.card().NbFiches, 50);
        QVERIFY(f.card().FichierModifie);

        // Enter on a row, with no cell being edited, is typed in the grid too.
        f.card().FichierModifie = false;
        f.grid()->setCurrentIndex(f.model()->index(54, 0));
        QTest::keyClick(f.grid(), Qt::Key_Return);
        QCOMPARE(f.card().NbFiches, 55);
        QVERIFY(f.card().FichierModifie);

        // A change that comes without a key (the editor's context menu) counts too.
        f.card().FichierModifie = false;
        QVERIFY(f.model()->setData(f.model()->index(59, 1), QStringLiteral("collé")));
        QCOMPARE(f.card().NbFiches, 60);
        QVERIFY(f.card().FichierModifie);
    }

    // Keys that type nothing on a free row add no record and change nothing;
    // a key that does change a cell counts once the cell is left.
    void keysThatTypeNothingInTheList_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("Delete") << QList<int> { Qt::Key_Delete };
        QTest::newRow("Backspace") << QList<int> { Qt::Key_Backspace };
        QTest::newRow("Escape") << QList<int> { Qt::Key_Escape };
        QTest::newRow("F2 then Escape") << QList<int> { Qt::Key_F2, Qt::Key_Escape };
        QTest::newRow("F2 then Enter") << QList<int> { Qt::Key_F2, Qt::Key_Return };
        QTest::newRow("F2 then Delete then down")
            << QList<int> { Qt::Key_F2, Qt::Key_Delete, Qt::Key_Down };
        QTest::newRow("arrows") << QList<int> { Qt::Key_Down, Qt::Key_Right, Qt::Key_Up };
    }

    void keysThatTypeNothingInTheList()
    {
        QFETCH(QList<int>, keys);
        Card card;
        TFiche &f = card.fiche;
        f.card().NbFiches = 10;
        f.card().FichierModifie = false;
        f.pageControl()->setCurrentWidget(f.listPage());
        f.grid()->setFocus();
        f.grid()->setCurrentIndex(f.model()->index(49, 0));
        for (int key : keys) {
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : f.grid();
            press(target, key);
        }
        QCOMPARE(f.card().NbFiches, 10);
        QVERIFY(!f.card().FichierModifie);
        QCOMPARE(f.store().cell(1, 50), QByteArray());
    }

    void deleteInAListCellChangesIt()
    {
        Card card;
        TFiche &f = card.fiche;
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.card().NbFiches = 3;
        f.store().setCell(1, 2, "Paris");
        f.card().FichierModifie = false;
        f.pageControl()->setCurrentWidget(f.listPage());
        f.grid()->setFocus();
        f.grid()->setCurrentIndex(f.model()->index(1, 0));
        QTest::keyClick(f.grid(), Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != f.grid());
        QTest::keyClick(editor, Qt::Key_Home);
        press(editor, Qt::Key_Delete);
        QVERIFY(!f.card().FichierModifie); // not yet left
        QTest::keyClick(editor, Qt::Key_Return); // the editor closes once the key is done
        QTRY_COMPARE(f.store().cell(1, 2), QByteArray("aris"));
        QVERIFY(f.card().FichierModifie);
        QCOMPARE(f.card().NbFiches, 3);
    }

    void colours_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QColor>("expected");
        const QPalette pal = TFiche().palette();
        QTest::newRow("window text") << 0x80000008u << pal.color(QPalette::WindowText);
        QTest::newRow("window") << 0x80000005u << pal.color(QPalette::Base);
        QTest::newRow("highlight") << 0x8000000Du << pal.color(QPalette::Highlight);
        QTest::newRow("red") << 0x000000FFu << QColor(255, 0, 0);
        QTest::newRow("blue-green") << 0x00FF8000u << QColor(0, 0x80, 0xFF);
    }

    void colours()
    {
        QFETCH(quint32, value);
        QFETCH(QColor, expected);
        QCOMPARE(MaskGraphics::color(value, TFiche().palette()), expected);
    }

    // What the designer writes: the picture over white, transparency included.
    void picturesAreWrittenOverWhite()
    {
        const QImage icon = fixture("rgb3x2.ico");
        const MaskPicture p = MaskGraphics::fromImage(icon, 4, 2);
        QCOMPARE(p.pixel(0, 0), 0xFFFF0000u);
        QCOMPARE(p.pixel(2, 1), MaskPicture::White); // transparent in the icon
        QCOMPARE(p.pixel(3, 0), MaskPicture::White); // beyond the picture
        QCOMPARE(MaskGraphics::toImage(p).pixel(1, 1), 0xFF000000u);
    }

    void pickingAPicture()
    {
        TestSupport::TempCurrentDir dir;
        QVERIFY(QFile::copy(TestSupport::dataPath("pictures/rgb3x2.gif"), dir.file("logo.gif")));
        QVERIFY(
            QFile::copy(TestSupport::dataPath("pictures/notapicture.bmp"), dir.file("bad.bmp")));
        QVERIFY(QDir(dir.path()).mkdir("autre"));
        QVERIFY(QFile::copy(TestSupport::dataPath("pictures/rgb3x2.bmp"), dir.file("autre/x.bmp")));
        Card card;
        TFiche &f = card.fiche;
        f.card().FichierModifie = false;
        MaskImage *field = card.imageField();

        // From another folder: the message, twice, and nothing changes.
        for (int attempt = 0; attempt < 2; ++attempt) {
            FileDialog::setNextFileName(QStringLiteral("autre/x.bmp"));
            QTest::mouseClick(field, Qt::LeftButton);
            QCOMPARE(MessageBox::shown().size(), attempt + 1);
            QCOMPARE(MessageBox::shown().last().text,
                QStringLiteral("L'image doit être dans le même répertoire"));
            QCOMPARE(QDir::currentPath(), QDir(dir.path()).absolutePath());
        }
        QVERIFY(field->image().isNull());
        QVERIFY(!f.card().FichierModifie);

        // A file the loader cannot read: its message, nothing stored.
        FileDialog::setNextFileName(QStringLiteral("bad.bmp"));
        QTest::mouseClick(field, Qt::LeftButton);
        QCOMPARE(MessageBox::shown().last().kind, MessageBox::Error);
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Image bitmap non valide."));
        QCOMPARE(f.store().cell(2, 1), QByteArray());
        QVERIFY(!f.card().FichierModifie);

        // Cancelled: nothing.
        FileDialog::setNextFileName(QString());
        QTest::mouseClick(field, Qt::LeftButton);
        QCOMPARE(MessageBox::shown().size(), 3);

        // A name the record cannot hold in Windows-1252: refused, nothing
        // shown or stored.
        const QString cyrillic = QStringLiteral("фото.bmp");
        QVERIFY(QFile::copy(TestSupport::dataPath("pictures/rgb3x2.bmp"), dir.file(cyrillic)));
        FileDialog::setNextFileName(cyrillic);
        QTest::mouseClick(field, Qt::LeftButton);
        QCOMPARE(MessageBox::shown().size(), 4);
        QCOMPARE(MessageBox::shown().last().text,
            QStringLiteral("Le nom de l'image « фото.bmp » contient des caractères que la fiche "
                           "ne peut pas enregistrer"));
        QVERIFY(field->image().isNull());
        QCOMPARE(field->value(), QByteArray());
        QCOMPARE(f.store().cell(2, 1), QByteArray());
        QVERIFY(!f.card().FichierModifie);

        // From the current directory: shown, its bare name stored, file changed.
        FileDialog::setNextFileName(QStringLiteral("logo.gif"));
        QTest::mouseClick(field, Qt::LeftButton);
        QCOMPARE(field->image().size(), QSize(3, 2));
        QCOMPARE(field->value(), QByteArray("logo.gif"));
        QCOMPARE(f.store().cell(2, 1), QByteArray("logo.gif"));
        QCOMPARE(f.store().cell(0, 1), QByteArray("1"));
        QVERIFY(f.card().FichierModifie);
        QCOMPARE(MessageBox::shown().size(), 4);
    }

    void rebuildingFreesTheOldControls()
    {
        Card card;
        QPointer<QWidget> field = card.fiche.champs().at(0);
        card.fiche.Raz();
        QVERIFY(field.isNull());
        QVERIFY(card.fiche.decors().isEmpty());
        QVERIFY(card.fiche.champs().isEmpty());
        card.fiche.CreMasque();
        QCOMPARE(card.fiche.champs().size(), 3);
        QCOMPARE(card.fiche.store().colCount(), 4);
    }
};

QTEST_MAIN(TestFicheRendering)
#include "tst_ficherendering.moc"
