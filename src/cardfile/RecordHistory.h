#pragma once

#include "RecordStep.h"

#include <QString>

#include <deque>

struct CardFile;

// The steps a card file's records went through, to undo them and redo them
// in order. At most MaxSteps steps and MaxBytes bytes are held: beyond
// either, the oldest steps go first. A new step drops the steps undone.
class RecordHistory
{
public:
    static constexpr int MaxSteps = 100;
    static constexpr size_t MaxBytes = size_t(64) << 20;

    // A null step is no step.
    void push(RecordStep step);
    void clear();

    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }
    // The names of the steps undo and redo would take; empty when none.
    QString undoName() const;
    QString redoName() const;

    // False when there was no step to take.
    bool undo(CardFile &card);
    bool redo(CardFile &card);

    int count() const { return int(m_steps.size()); }
    // Memory the steps hold.
    size_t bytes() const { return m_bytes; }

private:
    void fit();
    void recount();

    std::deque<RecordStep> m_steps;
    // Steps 0..m_done - 1 are done, the others undone.
    size_t m_done = 0;
    size_t m_bytes = 0;
};
