// The two views and the moves through the records: previous, next, first,
// last, add and delete.
#include "TFiche.h"

#include "cardfile/RecordModel.h"
#include "cardfile/RecordMoves.h"
#include "cardfile/StepRecorder.h"
#include "common/MessageBox.h"

#include <QStackedWidget>

void TFiche::VueFiche()
{
    // The fields show the store again, also when the card page already
    // showed: typing that has not reached the store is replaced.
    PageControl1->setCurrentWidget(TabSheet1);
    LitFiche();
}

void TFiche::VueListe()
{
    if (!cardPageShowing())
        return;
    onRecords(StoreWork::Moves, [this] {
        PageControl1->setCurrentWidget(TabSheet2);
        return false;
    });
    StringGrid1->scrollTo(StringGrid1->currentIndex());
    StringGrid1->setFocus();
}

void TFiche::Precedent()
{
    onRecords(StoreWork::Moves, [this] { return RecordMoves::previous(m_card); });
}

void TFiche::Suivant()
{
    onRecords(StoreWork::Moves, [this] { return RecordMoves::next(m_card); });
}

void TFiche::Premier()
{
    onRecords(StoreWork::Moves, [this] {
        RecordMoves::first(m_card);
        return true;
    });
}

void TFiche::Dernier()
{
    onRecords(StoreWork::Moves, [this] {
        RecordMoves::last(m_card);
        return true;
    });
}

void TFiche::Ajouter()
{
    auto result = RecordMoves::AddResult::Added;
    onRecords(StoreWork::Changes, [&] {
        // What a free row held goes when it becomes the new record.
        StepRecorder recorder(m_card);
        recorder.noteRow(m_card.NbFiches + 1);
        result = RecordMoves::add(m_card);
        if (result != RecordMoves::AddResult::Added)
            return false;
        RecordStep step = recorder.finish(QStringLiteral("Ajouter fiche"));
        step.setShownRows(recorder.rowBefore(), store().row());
        pushStep(std::move(step));
        return true;
    });
    if (result == RecordMoves::AddResult::Full)
        MessageBox::information(this, QStringLiteral("Plus de place pour ajouter une fiche"));
}

void TFiche::Supprimer()
{
    // With no record, nothing changes, the card's fields included.
    if (m_card.NbFiches < 1) {
        MessageBox::information(this, QStringLiteral("Aucune fiche à supprimer"));
        return;
    }
    // What the fields hold goes with the deleted record; on a free row it
    // goes with the row, and is not first made a record of its own.
    onRecords(StoreWork::Drops, [this] {
        const QString name = QStringLiteral("Supprimer fiche");
        if (store().row() <= m_card.NbFiches) {
            RecordStep step = RecordStep::removal(m_card, name);
            RecordMoves::remove(m_card);
            pushStep(std::move(step));
        } else {
            StepRecorder recorder(m_card);
            recorder.noteRow(store().row());
            RecordMoves::remove(m_card);
            pushStep(recorder.finish(name));
        }
        return true;
    });
}
