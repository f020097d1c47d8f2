#include "RecordHistory.h"

#include <utility>

void RecordHistory::push(RecordStep step)
{
    if (step.isNull())
        return;
    m_steps.erase(m_steps.begin() + qsizetype(m_done), m_steps.end());
    m_steps.push_back(std::move(step));
    m_done = m_steps.size();
    recount();
    fit();
}

void RecordHistory::clear()
{
    m_steps.clear();
    m_done = 0;
    m_bytes = 0;
}

QString RecordHistory::undoName() const
{
    return canUndo() ? m_steps[m_done - 1].name() : QString();
}

QString RecordHistory::redoName() const
{
    return canRedo() ? m_steps[m_done].name() : QString();
}

bool RecordHistory::undo(CardFile &card)
{
    if (!canUndo())
        return false;
    m_steps[--m_done].undo(card);
    // An undone step holds the other side of its change now.
    recount();
    fit();
    return true;
}

bool RecordHistory::redo(CardFile &card)
{
    if (!canRedo())
        return false;
    m_steps[m_done++].redo(card);
    recount();
    fit();
    return true;
}

void RecordHistory::recount()
{
    m_bytes = 0;
    for (const RecordStep &s : m_steps)
        m_bytes += s.bytes();
}

// The oldest done steps go first; when the steps undone alone are too big,
// the last of them go, so that what is left can still be redone in order.
void RecordHistory::fit()
{
    while (!m_steps.empty() && (m_steps.size() > size_t(MaxSteps) || m_bytes > MaxBytes)) {
        if (m_done > 0) {
            m_bytes -= m_steps.front().bytes();
            m_steps.pop_front();
            --m_done;
        } else {
            m_bytes -= m_steps.back().bytes();
            m_steps.pop_back();
        }
    }
}
