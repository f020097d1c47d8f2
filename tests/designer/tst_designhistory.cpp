#include "cardfile/MaskDescription.h"
#include "designer/DesignHistory.h"

#include <QTest>

#include <functional>

namespace {

using Outcome = DesignSurface::Outcome;

DesignElement element(GenreElement genre, int width, int height, const QByteArray &text = {})
{
    DesignElement e;
    e.genre = genre;
    e.width = width;
    e.height = height;
    e.text = text;
    return e;
}

const QSize kWindow(640, 480);

QList<QByteArray> written(const DesignSurface &s)
{
    QList<QByteArray> lines;
    QString error;
    if (!s.write(&lines, &error))
        qWarning() << error;
    return lines;
}

// Adds through the surface and records it, as the designer does.
void add(DesignSurface &s, DesignHistory &h, const DesignElement &e)
{
    QCOMPARE(s.add(e, kWindow, nullptr), Outcome::Done);
    h.added(int(s.Elements().size()) - 1, s.Elements().constLast());
}

// What filled the surface outside the history, so that a step no longer fits.
using Filler = std::function<void(DesignSurface &)>;

} // namespace

Q_DECLARE_METATYPE(DesignElement)
Q_DECLARE_METATYPE(Filler)

class TestDesignHistory : public QObject
{
    Q_OBJECT

private slots:
    // Steps taken back and done again in order, each in its own place; a
    // new step drops the undone ones.
    void undoAndRedoInOrder()
    {
        DesignSurface s(MaskDescription::reservedNames());
        DesignHistory h;
        QVERIFY(!h.canUndo());
        add(s, h, element(GenreElement::Rectangle, 300, 100));
        add(s, h, element(GenreElement::ChampTexte, 160, 21, "NOM"));
        add(s, h, element(GenreElement::Ligne, 400, 1));
        const QList<QByteArray> three = written(s);
        // The middle one dragged, then deleted.
        s.moveTo(1, QPoint(5, 7));
        h.moved(1, QPoint(240, 240), QPoint(5, 7));
        const QList<QByteArray> moved = written(s);
        h.removed(1, s.Elements().at(1));
        s.remove(1);

        DesignHistory::Effect effect;
        QVERIFY(h.undo(s, &effect, nullptr));
        QCOMPARE(effect.kind, DesignHistory::Effect::Inserted);
        QCOMPARE(effect.index, 1);
        QCOMPARE(written(s), moved);
        QVERIFY(h.undo(s, &effect, nullptr));
        QCOMPARE(effect.kind, DesignHistory::Effect::Moved);
        QCOMPARE(written(s), three);
        QVERIFY(h.redo(s, &effect, nullptr));
        QCOMPARE(written(s), moved);
        QVERIFY(h.canRedo());

        // A new step: the deletion can no longer be done again.
        add(s, h, element(GenreElement::ChampImage, 10, 10));
        QVERIFY(!h.canRedo());
        QVERIFY(!h.redo(s, &effect, nullptr));
        while (h.undo(s, &effect, nullptr)) { }
        QVERIFY(s.Elements().isEmpty());
        while (h.redo(s, &effect, nullptr)) { }
        QCOMPARE(s.Elements().size(), 4);
        QCOMPARE(s.Elements().at(1).text, QByteArray("NOM"));
        QCOMPARE(s.Elements().at(1).x, 5);
    }

    // Should the surface have changed outside the history, a step that
    // would break its limits is refused with the surface's message and
    // stays to be taken later; nothing changes.
    void refusedWhenTheSurfaceHasNoRoom_data()
    {
        QTest::addColumn<DesignElement>("added");
        QTest::addColumn<Filler>("filler");
        QTest::addColumn<QString>("message");

        QTest::newRow("33rd field") << element(GenreElement::ChampImage, 10,
            10) << Filler([](DesignSurface &s) {
            for (int i = 0; i < 32; ++i)
                s.add(element(GenreElement::ChampImage, 10, 10), kWindow, nullptr);
        }) << "Vous avez déjà 32 champs";
        QTest::newRow("name taken") << element(GenreElement::ChampTexte, 160, 21,
            "Nom") << Filler([](DesignSurface &s) {
            s.add(element(GenreElement::ChampTexte, 90, 21, "NOM"), kWindow, nullptr);
        }) << "Un composant nommé Nom existe déjà";
        QTest::newRow("pictures of the mask") << element(
            GenreElement::Image, 400, 400) << Filler([](DesignSurface &s) {
            for (int i = 0; i < 52; ++i)
                s.add(element(GenreElement::Image, 400, 400), kWindow, nullptr);
        }) << "Les images d'un masque ne peuvent dépasser 8 388 608 pixels en tout";
    }

    void refusedWhenTheSurfaceHasNoRoom()
    {
        QFETCH(DesignElement, added);
        QFETCH(Filler, filler);
        QFETCH(QString, message);

        // An addition done again, and a deletion taken back.
        for (bool deleted : { false, true }) {
            DesignSurface s(MaskDescription::reservedNames());
            DesignHistory h;
            add(s, h, added);
            if (deleted) {
                h.removed(0, s.Elements().at(0));
                s.remove(0);
            } else {
                QVERIFY(h.undo(s, nullptr, nullptr));
            }
            filler(s);
            const QList<QByteArray> before = written(s);
            QString said;
            const bool taken = deleted ? h.undo(s, nullptr, &said) : h.redo(s, nullptr, &said);
            QVERIFY(!taken);
            QCOMPARE(said, message);
            QCOMPARE(written(s), before);
            QVERIFY(deleted ? h.canUndo() : h.canRedo());
        }
    }
};

QTEST_MAIN(TestDesignHistory)
#include "tst_designhistory.moc"
