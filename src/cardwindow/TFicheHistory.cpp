// Undo and redo of the changes to the records, and the gathering of each
// command's change into one step.
#include "TFiche.h"

#include "MaskImage.h"
#include "cardfile/RecordModel.h"
#include "cardfile/StepRecorder.h"
#include "common/Win1252.h"

#include <QLineEdit>
#include <QScopeGuard>

#include <utility>

namespace {

// What the history calls a value typed or picked by the user.
QString entryName()
{
    return QStringLiteral("Saisie");
}

} // namespace

void TFiche::Annuler()
{
    onRecords(StoreWork::Changes, [this] { return m_history.undo(m_card); });
    emit historyChanged();
}

void TFiche::Retablir()
{
    onRecords(StoreWork::Changes, [this] { return m_history.redo(m_card); });
    emit historyChanged();
}

bool TFiche::canUndo() const
{
    return m_history.canUndo() || entryPending();
}

// An entry not yet stored is a change made after the steps undone: storing
// it drops them, so there is nothing to redo meanwhile.
bool TFiche::canRedo() const
{
    return m_history.canRedo() && !entryPending();
}

QString TFiche::undoName() const
{
    return entryPending() ? entryName() : m_history.undoName();
}

QString TFiche::redoName() const
{
    return canRedo() ? m_history.redoName() : QString();
}

bool TFiche::entryPending() const
{
    const RecordStore &store = m_card.StringGrid1;
    if (!cardPageShowing()) {
        const QLineEdit *editor = StringGrid1->openEditor();
        const QModelIndex index = StringGrid1->currentIndex();
        return editor && index.isValid()
            && store.cellView(RecordModel::storeCol(index), RecordModel::storeRow(index))
            != Win1252::fromUnicode(editor->text());
    }
    const int r = store.row();
    for (int i = 0; i < Champs.size(); ++i) {
        QByteArray value;
        if (const auto *edit = qobject_cast<const QLineEdit *>(Champs.at(i)))
            value = Win1252::fromUnicode(edit->text());
        else if (const auto *field = qobject_cast<const MaskImage *>(Champs.at(i)))
            value = field->value();
        if (store.cellView(i + 1, r) != value)
            return true;
    }
    return false;
}

void TFiche::recordEntry(const std::function<void()> &write)
{
    if (m_recorder) {
        write();
        return;
    }
    StepRecorder recorder(m_card);
    recordWith(recorder, write);
    pushStep(recorder.finish(entryName()));
}

void TFiche::recordWith(StepRecorder &recorder, const std::function<void()> &work)
{
    StepRecorder *outer = std::exchange(m_recorder, &recorder);
    const auto restore = qScopeGuard([&] { m_recorder = outer; });
    work();
}

void TFiche::pushStep(RecordStep step)
{
    if (step.isNull())
        return;
    m_history.push(std::move(step));
    // The step counts the records as they are now, whatever raised them.
    m_recordsBeforeTyping = -1;
    emit historyChanged();
}

void TFiche::clearHistory()
{
    m_history.clear();
    m_gridEdit.reset();
    m_recordsBeforeTyping = -1;
    emit historyChanged();
}

// A cell edited in the list view is a step of its own. Typing on a free row
// made it the last record at the first key; the step takes the record count
// from before that key.
void TFiche::watchGridEdits()
{
    connect(m_model, &RecordModel::cellAboutToBeEdited, this, [this](int col, int row) {
        m_gridEdit = std::make_unique<StepRecorder>(m_card);
        m_gridEdit->noteCell(col, row);
    });
    connect(m_model, &RecordModel::cellEdited, this, [this](int, int row) {
        m_card.FichierModifie = true;
        m_card.NbFiches = std::max(m_card.NbFiches, row);
        if (!m_gridEdit)
            return;
        const int before
            = m_recordsBeforeTyping >= 0 ? m_recordsBeforeTyping : m_gridEdit->recordsBefore();
        RecordStep step = m_gridEdit->finish(entryName());
        m_gridEdit.reset();
        step.setRecords(before, m_card.NbFiches);
        pushStep(std::move(step));
    });
}
