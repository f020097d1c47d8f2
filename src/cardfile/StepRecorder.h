#pragma once

#include "RecordStep.h"

#include <QByteArray>

#include <vector>

struct CardFile;

// Gathers one step as a command writes cells: the command notes each cell
// before it writes it, and the step keeps, of the cells noted, those whose
// value then changed, with their value from before the first note.
class StepRecorder
{
public:
    explicit StepRecorder(const CardFile &card);

    void noteCell(int col, int row);
    // Every cell the row holds.
    void noteRow(int row);

    // The step of what changed, named `name`: null when neither the value of
    // a noted field (column 1 on) nor the record count changed. Undone, it shows the first row
    // changed, or else the row current when the recorder was made; redone, the same row, or the one
    // current now.
    RecordStep finish(const QString &name) const;
    // The record count and current row the recorder started from.
    int recordsBefore() const { return m_records; }
    int rowBefore() const { return m_row; }

private:
    struct Noted
    {
        int row;
        int col;
        qsizetype at;
        qsizetype size;
    };

    const CardFile &m_card;
    int m_records;
    int m_row;
    std::vector<Noted> m_noted;
    QByteArray m_before;
};
