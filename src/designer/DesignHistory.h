#pragma once

#include "DesignSurface.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QVariant>

// The designer's own undo and redo: each element added, dragged, changed or
// deleted is one step, kept as data (the element before and after, and where
// it lies in surface order), and taken back or done again on the surface.
// The history lives while the designer is open; a new step drops the steps
// that were undone. Beside each element a step keeps its look, what the
// window showed it with (a picture as loaded), which the surface never sees.
class DesignHistory
{
public:
    enum class Kind { Add, Move, Change, Remove };

    // An element as a step keeps it.
    struct Shown
    {
        DesignElement element;
        QVariant look;
    };

    struct Step
    {
        Kind kind = Kind::Add;
        // The element's place in surface order.
        int index = -1;
        // Add: `after` only; Remove: `before` only; Change: both.
        Shown before {};
        Shown after {};
        // Move: the element's top-left corner before and after the drag.
        QPoint from {};
        QPoint to {};
    };

    // What an undo or redo did to the surface, for the window to follow.
    struct Effect
    {
        enum Kind { Inserted, Removed, Replaced, Moved };
        Kind kind = Inserted;
        int index = -1;
        // Inserted and Replaced: the look to show the element with.
        QVariant look;
    };

    void added(int index, const DesignElement &element, const QVariant &look = {});
    void moved(int index, QPoint from, QPoint to);
    void changed(int index, const Shown &before, const Shown &after);
    void removed(int index, const DesignElement &element, const QVariant &look = {});

    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }

    // Takes the last step back on the surface. False when there is none, or
    // when the surface refuses it (with its message; the step stays).
    bool undo(DesignSurface &surface, Effect *effect, QString *message);
    // Does the last undone step again; false likewise.
    bool redo(DesignSurface &surface, Effect *effect, QString *message);

    void clear();

private:
    void record(Step step);
    // One way of a step: `forward` does it, otherwise it is taken back.
    static bool apply(
        const Step &step, bool forward, DesignSurface &surface, Effect *effect, QString *message);

    QList<Step> m_steps;
    // Steps before this one are done, the others undone.
    qsizetype m_done = 0;
};
