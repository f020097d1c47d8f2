// A new card file, started from the mask drawn in the designer.
#include "TFiche.h"

#include "cardfile/RecordModel.h"
#include "common/MessageBox.h"
#include "common/ModalWindow.h"
#include "designer/TCrefiche.h"

void TFiche::Nouveau()
{
    if (!confirmReplace())
        return;

    // The old card file goes: its controls, every cell, its name, and
    // what could be undone in it.
    Raz();
    clearHistory();
    onRecords(StoreWork::Changes, [this] {
        store().clear();
        m_card.NomFichier.clear();
        m_card.NomMasque.clear();
        m_card.NbFiches = 0;
        return false;
    });

    // The designer covers the card window and its band rises above it.
    m_card.Masque.clear();
    if (TCrefiche *designer = m_dialogs.designer) {
        designer->place(0, 25, width(), height() + 33);
        designer->InitN();
        ModalWindow::exec(designer);
        designer->Result(m_card.Masque);
    }

    QString maskError;
    onRecords(StoreWork::Changes, [&] {
        m_card.NbFiches = 1;
        store().setRow(1);
        // Set before the page is built, so that the new mask is saved even
        // if one of its lines could not be built.
        m_card.FichierModifie = true;
        m_card.MasqueModifie = true;
        CreMasque(&maskError);
        return true;
    });
    tellMaskWarning();
    if (!maskError.isEmpty())
        MessageBox::error(this, maskError);
}
