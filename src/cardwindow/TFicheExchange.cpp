// One record copied and pasted, records exported to and imported from text.
#include "TFiche.h"

#include "cardfile/RecordMoves.h"
#include "cardfile/StepRecorder.h"
#include "common/FileDialog.h"
#include "common/MessageBox.h"
#include "formats/TextExport.h"
#include "formats/TextFileType.h"
#include "formats/TextImport.h"
#include "operations/RecordCopy.h"

void TFiche::Copier(QList<QByteArray> &list)
{
    // The copy holds what the card shows.
    onRecords(StoreWork::Moves, [&] {
        RecordCopy::copy(store(), store().row(), m_card.NbChamps, list);
        return false;
    });
}

void TFiche::Coller(const QList<QByteArray> &list)
{
    // The card is stored first, so what was typed in the fields the list does
    // not reach survives the paste.
    onRecords(StoreWork::Changes, [&] {
        const int row = store().row();
        StepRecorder recorder(m_card);
        for (int c = 0; c <= m_card.NbChamps; ++c)
            recorder.noteCell(c, row);
        RecordCopy::paste(store(), row, m_card.NbChamps, list);
        // Pasted onto a free row, the record is one of the card file's.
        RecordMoves::takeRow(m_card, row);
        pushStep(recorder.finish(QStringLiteral("Coller")));
        return true;
    });
    m_card.FichierModifie = true;
}

void TFiche::Exporter()
{
    // The export holds what the card shows.
    onRecords(StoreWork::Moves, [&] {
        const QString chosen = SaveDialog2->exec(this);
        if (chosen.isEmpty())
            return false;
        const int type = SaveDialog2->filterIndex();
        QString error;
        if (!TextExport::writeFile(TextExport::fileName(chosen, type), store(), m_card.NbFiches,
                m_card.NbChamps, TextFileType::separator(type), &error))
            MessageBox::error(this, error);
        return false;
    });
}

void TFiche::Importer()
{
    const QString path = OpenDialog1->exec(this);
    if (path.isEmpty())
        return;
    TextImport import(TextFileType::separator(OpenDialog1->filterIndex()));
    if (!import.loadFile(path)) {
        MessageBox::error(this, import.errorString());
        return;
    }
    int added = 0;
    onRecords(StoreWork::Changes, [&] {
        const int first = m_card.NbFiches + 1;
        // The rows the import may fill, as they are: free rows rarely hold
        // anything.
        CellPack before = CellPack::ofRows(store(), first, RecordStore::MaxRecords);
        added = import.appendTo(store(), first, m_card.NbChamps);
        pushStep(RecordStep::imported(QStringLiteral("Importer"), first, added, std::move(before),
            m_card.NbFiches, store().row()));
        m_card.NbFiches += added;
        // The card is shown again only when its row has just become a record.
        return store().row() >= first && store().row() <= m_card.NbFiches;
    });
    if (!import.errorString().isEmpty()) {
        // What was appended before the fault stays, and is the card file's.
        if (added > 0)
            m_card.FichierModifie = true;
        MessageBox::error(this, import.errorString());
        return;
    }
    // A store already full takes nothing, and nothing changed.
    if (added > 0 || !import.storeFull())
        m_card.FichierModifie = true;
    if (import.storeFull())
        MessageBox::information(this, QStringLiteral("Plus de place pour ajouter une fiche"));
    if (import.replaced() > 0)
        MessageBox::information(this, TextImport::replacedText(import.replaced()));
}
