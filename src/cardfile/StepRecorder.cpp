/*
 * Records, for one command, the value each noted cell had before the command wrote it. Each note
 * appends the cell's current bytes to m_before and keeps their row, column, offset and size.
 * finish() keeps the first note of each cell and drops cells whose value is back to what it was.
 * It builds a RecordStep from the kept cells, the record counts before and after, and the rows to
 * show. The recorder is made before the command, each cell is noted before its first write, and
 * finish() is called after.
 */
#include "StepRecorder.h"

#include "CardFile.h"

#include <algorithm>

// Taken now, before the command changes anything, so that finish() can compare the record count
// and current row.
StepRecorder::StepRecorder(const CardFile &card)
    : m_card(card), m_records(card.NbFiches), m_row(card.StringGrid1.row())
{
}

void StepRecorder::noteCell(int col, int row)
{
    const QByteArrayView value = m_card.StringGrid1.cellView(col, row);
    // The offset is m_before's size before the append, so the entry points at the bytes appended
    // next.
    m_noted.push_back({ row, col, m_before.size(), value.size() });
    m_before.append(value.data(), value.size());
}

void StepRecorder::noteRow(int row)
{
    for (int c = 0; c < m_card.StringGrid1.usedColLimit(row); ++c)
        noteCell(c, row);
}

RecordStep StepRecorder::finish(const QString &name) const
{
    std::vector<Noted> noted = m_noted;
    // The first note of a cell holds its value from before the command.
    std::stable_sort(noted.begin(), noted.end(), [](const Noted &a, const Noted &b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    });
    CellPack before;
    int firstRow = 0;
    // Column 0 only labels a row with a number: a change of it alone is no
    // change of the records.
    bool valueChanged = false;
    for (size_t i = 0; i < noted.size(); ++i) {
        const Noted &n = noted[i];
        if (i > 0 && noted[i - 1].row == n.row && noted[i - 1].col == n.col)
            continue;
        const QByteArrayView was(m_before.constData() + n.at, n.size);
        // A cell written and then set back to its old bytes drops out of the step.
        if (m_card.StringGrid1.cellView(n.col, n.row) == was)
            continue;
        before.append(n.row, n.col, was);
        if (n.col > 0 && firstRow == 0)
            firstRow = n.row;
        valueChanged = valueChanged || n.col > 0;
    }
    // For example, if only column 0 changed and NbFiches still equals m_records, nothing is
    // recorded and a null step comes back.
    if (!valueChanged && m_card.NbFiches == m_records)
        return RecordStep();
    RecordStep step = RecordStep::cells(name, std::move(before));
    step.setRecords(m_records, m_card.NbFiches);
    if (firstRow > 0)
        step.setShownRows(firstRow, firstRow);
    else
        step.setShownRows(m_row, m_card.StringGrid1.row());
    return step;
}
