// Opening and saving a card file, and the questions about unsaved changes.
#include "TFiche.h"

#include "common/ErrorBox.h"
#include "common/FileDialog.h"
#include "common/MessageBox.h"
#include "formats/CardFileIO.h"

#include <QFileInfo>

#include <utility>

void TFiche::Charge(const QString &path)
{
    if (!confirmReplace())
        return;

    // Both files are read into a card file of their own first: when either
    // fails, the card file held so far stays whole and on screen.
    CardFile loaded;
    QString message;
    switch (CardFileIO::load(path, &loaded, &message)) {
    case CardFileIO::LoadResult::Loaded:
        break;
    case CardFileIO::LoadResult::MaskMissing:
        MessageBox::information(this, message);
        return;
    case CardFileIO::LoadResult::Failed:
        MessageBox::error(this, message);
        return;
    }
    // Where the last sort and find stood is the window's, not the file's,
    // and so is the grid's current column, on which they work.
    loaded.ChampTri = m_card.ChampTri;
    loaded.PositionRecherche = m_card.PositionRecherche;
    const int col = store().col();

    QString maskError;
    onRecords(StoreWork::Changes, [&] {
        Raz();
        m_card = std::move(loaded);
        clearHistory();
        // A mask line that cannot be read stops the building of the mask,
        // not the opening: the records are the new file's and stay
        // reachable in the list view.
        CreMasque(&maskError);
        store().setRow(1);
        store().setCol(col);
        setWindowTitle(QFileInfo(m_card.NomFichier).fileName());
        return true;
    });
    tellMaskWarning();
    if (!message.isEmpty())
        MessageBox::information(this, message);
    if (!maskError.isEmpty())
        MessageBox::error(this, maskError);
}

void TFiche::tellMaskWarning()
{
    if (!m_maskWarning.isEmpty())
        MessageBox::information(this, std::exchange(m_maskWarning, QString()));
}

void TFiche::Sauve()
{
    if (!m_card.FichierModifie)
        return;
    if (m_card.NomFichier.isEmpty()) {
        SaveAs();
        if (m_card.NomFichier.isEmpty())
            return;
    }
    if (cardPageShowing())
        EcritFiche();
    else
        StringGrid1->commitEditor();
    QString message;
    if (!CardFileIO::save(m_card, &message)) {
        // Both flags stay set: the changes are still to be saved.
        MessageBox::error(this, message);
        return;
    }
    m_card.FichierModifie = false;
    m_card.MasqueModifie = false;
    setWindowTitle(QFileInfo(m_card.NomFichier).fileName());
}

void TFiche::SaveAs()
{
    const QString chosen = SaveDialog1->exec(this);
    if (chosen.isEmpty())
        return;
    // Under the same name the mask stays in the file it was read from; a new
    // name takes the mask file the rule gives it.
    if (QFileInfo(chosen).absoluteFilePath() != m_card.NomFichier)
        m_card.NomMasque.clear();
    m_card.NomFichier = chosen;
    // The mask is written under the new name too at the next save.
    m_card.MasqueModifie = true;
}

bool TFiche::FormCloseQuery()
{
    // Closing lets go of the card file as opening another one does.
    return confirmReplace();
}

bool TFiche::confirmReplace()
{
    if (!m_card.FichierModifie)
        return true;
    switch (MessageBox::confirmation(this, QStringLiteral("Enregistrer le fichier ?"),
        MessageBox::Oui | MessageBox::Non | MessageBox::Annuler, MessageBox::Oui)) {
    case MessageBox::Oui:
        ErrorBox::guard(this, [this] { Sauve(); });
        // A save that did not happen (name dialog cancelled, write failed)
        // keeps the card file: nothing is dropped unsaved.
        return !m_card.FichierModifie;
    case MessageBox::Non:
        return true;
    default:
        return false;
    }
}
