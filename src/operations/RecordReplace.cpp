/*
 * Walks the matching rows once in order, asking the caller what to do with each one. The cell is
 * replaced whole by the replacement, and the callbacks are told before and after each write. After
 * a Tout answer no more questions are asked, and Annuler stops the walk with the counts so far.
 */
#include "RecordReplace.h"

#include "RecordFind.h"
#include "cardfile/RecordStore.h"
#include "common/Win1252.h"

#include <algorithm>

RecordReplace::Outcome RecordReplace::run(RecordStore &store, int col, int nbFiches,
    const QByteArray &search, const QByteArray &replacement, const Ask &ask,
    const Replaced &replaced, const Replaced &replacing)
{
    Outcome outcome;
    const RecordFind find(search);
    // An empty search asks nothing and reports zero matches.
    if (find.isEmpty())
        return outcome;
    bool all = false;
    for (int r = store.nextUsedRow(1); r <= nbFiches; r = store.nextUsedRow(r + 1)) {
        // Read in place: the store changes only after the question.
        const QByteArrayView cell = store.cellView(col, r);
        if (!find.matches(cell))
            continue;
        ++outcome.matches;
        // The row is made current before the question, so the caller can show it.
        store.setRow(r);
        if (!all) {
            const Answer answer = ask(question(Win1252::upper(cell.toByteArray()), replacement));
            if (answer == Answer::Annuler) {
                outcome.cancelled = true;
                break;
            }
            // Non skips this row only. Ok replaces this one. Tout replaces this one and every
            // later match without asking.
            if (answer == Answer::Non)
                continue;
            all = answer == Answer::Tout;
        }
        if (replacing)
            replacing(r);
        store.setCell(col, r, replacement);
        ++outcome.replaced;
        if (replaced)
            replaced(r);
    }
    return outcome;
}

QByteArray RecordReplace::question(const QByteArray &upperCell, const QByteArray &replacement)
{
    // For example, the cell "abc" with replacement "x" gives "Remplacer ABC par x".
    return "Remplacer " + upperCell + " par " + replacement;
}
