#pragma once

#include <QByteArray>

#include <functional>

class RecordStore;

// The replace walk: every record whose field matches the search text, in
// row order, is made the current record and, on the user's answer, gets the
// whole cell replaced. Each row is visited once, so a replacement holding
// the search text is not matched again.
class RecordReplace
{
public:
    enum class Answer { Non, Ok, Annuler, Tout };

    // Asked at each match, with the current row already on it, until the
    // answer is Tout.
    using Ask = std::function<Answer(const QByteArray &question)>;
    // Told of each cell replaced, with the current row on it.
    using Replaced = std::function<void(int row)>;

    struct Outcome
    {
        int matches = 0;
        int replaced = 0;
        bool cancelled = false;
    };

    // Walks rows 1..nbFiches of column col. `replacing` is told of each cell
    // just before it is written, `replaced` just after.
    static Outcome run(RecordStore &store, int col, int nbFiches, const QByteArray &search,
        const QByteArray &replacement, const Ask &ask, const Replaced &replaced = {},
        const Replaced &replacing = {});

    // "Remplacer " + the upper-cased cell + " par " + the replacement.
    static QByteArray question(const QByteArray &upperCell, const QByteArray &replacement);
};
