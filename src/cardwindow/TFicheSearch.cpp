// Sorting on one field, find and replace.
#include "TFiche.h"

#include "cardfile/RecordModel.h"
#include "cardfile/StepRecorder.h"
#include "common/MessageBox.h"
#include "common/Win1252.h"
#include "operations/RecordFind.h"
#include "operations/RecordReplace.h"
#include "operations/RecordSort.h"
#include "operations/TFindDialog.h"
#include "operations/TReplaceDialog.h"
#include "operations/TTri.h"

void TFiche::Trier()
{
    int ordre = RecordSort::Croissant;
    // The card goes into its record before the question, so a cancel keeps
    // the edit.
    onRecords(StoreWork::Moves, [&] {
        QStringList names;
        for (int c = 1; c <= m_card.NbChamps; ++c)
            names.append(Win1252::toUnicode(Win1252::trimmed(store().cell(c, 0))));
        m_card.ChampTri = store().col();
        if (TTri *tri = m_dialogs.tri) {
            tri->Init(names, m_card.ChampTri - 1);
            tri->exec();
            tri->Result(m_card.ChampTri, ordre);
        } else {
            m_card.ChampTri = 0;
        }
        return false;
    });
    if (m_card.ChampTri == 0)
        return;
    onRecords(StoreWork::Changes, [&] {
        const int before = m_card.NbFiches;
        std::vector<quint16> order;
        m_card.NbFiches = RecordSort::trier(store(), m_card.NbFiches, m_card.NbChamps,
            m_card.ChampTri, RecordSort::Ordre(ordre), &order);
        pushStep(RecordStep::sorted(m_card, QStringLiteral("Trier"), std::move(order), before));
        m_card.FichierModifie = true;
        // The current row stays; it generally holds another record now.
        return true;
    });
}

void TFiche::Chercher()
{
    onRecords(StoreWork::Moves, [&] {
        if (m_dialogs.find)
            m_dialogs.find->exec();
        return false;
    });
    m_card.PositionRecherche = 1;
    FindNext();
}

void TFiche::FindNext()
{
    onRecords(StoreWork::Moves, [&] {
        const RecordFind find(m_dialogs.find ? m_dialogs.find->Result() : QByteArray());
        if (find.isEmpty())
            return false;
        const int row
            = find.findNext(store(), store().col(), m_card.PositionRecherche, m_card.NbFiches);
        if (row > 0) {
            m_card.PositionRecherche = row + 1;
            store().setRow(row);
        }
        // The match, or the record that was showing.
        return true;
    });
}

void TFiche::Remplacer()
{
    QByteArray search;
    QByteArray replacement;
    onRecords(StoreWork::Moves, [&] {
        if (m_dialogs.replace) {
            m_dialogs.replace->exec();
            m_dialogs.replace->Result(search, replacement);
        }
        return false;
    });
    if (search.isEmpty())
        return;

    const int col = store().col();
    // Once the answer is "&Tout" nothing is asked any more, so the grid and
    // the card catch up once at the end instead of at every record.
    bool all = false;
    auto showMatch = [this] {
        m_model->currentMoved();
        if (cardPageShowing())
            LitFiche();
    };
    auto ask = [&](const QByteArray &question) {
        showMatch();
        const MessageBox::Button answer
            = MessageBox::confirmationInOrder(this, Win1252::toUnicode(question),
                { MessageBox::Non, MessageBox::Ok, MessageBox::Annuler, MessageBox::Tout },
                MessageBox::Ok, MessageBox::Annuler);
        switch (answer) {
        case MessageBox::Non:
            return RecordReplace::Answer::Non;
        case MessageBox::Ok:
            return RecordReplace::Answer::Ok;
        case MessageBox::Tout:
            all = true;
            return RecordReplace::Answer::Tout;
        default:
            return RecordReplace::Answer::Annuler;
        }
    };
    // Each replacement answered one by one is a step; the "&Tout" run, from
    // its first replacement on, is one.
    const QString name = QStringLiteral("Remplacer");
    std::unique_ptr<StepRecorder> step;
    auto replacing = [&](int row) {
        if (!step)
            step = std::make_unique<StepRecorder>(m_card);
        step->noteCell(col, row);
    };
    auto replaced = [&](int row) {
        m_model->cellChanged(col, row);
        if (!all) {
            pushStep(step->finish(name));
            step.reset();
            showMatch();
        }
    };
    onRecords(StoreWork::Moves, [&] {
        const RecordReplace::Outcome outcome = RecordReplace::run(
            store(), col, m_card.NbFiches, search, replacement, ask, replaced, replacing);
        if (step)
            pushStep(step->finish(name));
        // Changed as soon as there was something to look for, whatever the answers.
        m_card.FichierModifie = true;
        return outcome.matches > 0;
    });
}
