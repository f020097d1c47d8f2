/*
 * Keeps the designer's undo list. m_done counts the steps that are applied now; steps after it are
 * the ones that can be redone. record() drops those redo steps before it appends, so a new edit
 * made after an undo discards them. undo() and redo() run a step backward or forward on the
 * DesignSurface, move m_done only when the surface accepts, and report what changed through
 * Effect.
 */
#include "DesignHistory.h"

void DesignHistory::added(int index, const DesignElement &element, const QVariant &look)
{
    record({ .kind = Kind::Add, .index = index, .after = { element, look } });
}

void DesignHistory::moved(int index, QPoint from, QPoint to)
{
    // A move that ends where it began records nothing, so no empty step has to be undone.
    if (from != to)
        record({ .kind = Kind::Move, .index = index, .from = from, .to = to });
}

void DesignHistory::changed(int index, const Shown &before, const Shown &after)
{
    record({ .kind = Kind::Change, .index = index, .before = before, .after = after });
}

void DesignHistory::removed(int index, const DesignElement &element, const QVariant &look)
{
    record({ .kind = Kind::Remove, .index = index, .before = { element, look } });
}

void DesignHistory::record(Step step)
{
    // With 5 steps and 2 of them undone (m_done 3), a new step keeps steps 1 to 3, adds itself,
    // and sets m_done to 4.
    m_steps.resize(m_done);
    m_steps.append(std::move(step));
    m_done = m_steps.size();
}

bool DesignHistory::undo(DesignSurface &surface, Effect *effect, QString *message)
{
    // The step at m_done - 1 is the last one applied. If the surface refuses it, m_done stays
    // where it was.
    if (!canUndo() || !apply(m_steps.at(m_done - 1), false, surface, effect, message))
        return false;
    --m_done;
    return true;
}

bool DesignHistory::redo(DesignSurface &surface, Effect *effect, QString *message)
{
    if (!canRedo() || !apply(m_steps.at(m_done), true, surface, effect, message))
        return false;
    ++m_done;
    return true;
}

void DesignHistory::clear()
{
    m_steps.clear();
    m_done = 0;
}

bool DesignHistory::apply(
    const Step &step, bool forward, DesignSurface &surface, Effect *effect, QString *message)
{
    using Outcome = DesignSurface::Outcome;
    Effect done;
    done.index = step.index;
    // An addition taken back is a deletion done, and the other way round.
    const bool inserting = (step.kind == Kind::Add) == forward;
    switch (step.kind) {
    case Kind::Add:
    case Kind::Remove: {
        if (inserting) {
            const Shown &shown = forward ? step.after : step.before;
            if (surface.restore(step.index, shown.element, message) != Outcome::Done)
                return false;
            done.kind = Effect::Inserted;
            done.look = shown.look;
        } else {
            // An index outside the surface's elements fails the step before the surface is
            // touched.
            if (step.index < 0 || step.index >= surface.Elements().size())
                return false;
            surface.remove(step.index);
            done.kind = Effect::Removed;
        }
        break;
    }
    case Kind::Change: {
        const Shown &shown = forward ? step.after : step.before;
        if (surface.replace(step.index, shown.element, message) != Outcome::Done)
            return false;
        done.kind = Effect::Replaced;
        done.look = shown.look;
        break;
    }
    case Kind::Move:
        if (step.index < 0 || step.index >= surface.Elements().size())
            return false;
        surface.moveTo(step.index, forward ? step.to : step.from);
        done.kind = Effect::Moved;
        break;
    }
    // Effect is optional and is written only after the step has succeeded.
    if (effect)
        *effect = std::move(done);
    return true;
}
