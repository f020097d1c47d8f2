// The commands of the menus and the tool bar: each runs one operation of the
// card window or shows one modal window.
#include "TMainForm.h"

#include "TAboutBox.h"
#include "cardwindow/TFiche.h"
#include "common/ErrorBox.h"
#include "common/FileDialog.h"
#include "tools/TBlocnotes.h"
#include "tools/TCalendrier.h"
#include "tools/TEurof.h"
#include "tools/THorloge.h"
#include "tools/TPocket.h"

#include <QAction>
#include <QDir>

// Runs operation only when a card window exists, through ErrorBox::guard with this window; with
// m_fiche null, every card command below does nothing.
void TMainForm::runOnFiche(const std::function<void()> &operation)
{
    if (m_fiche)
        ErrorBox::guard(this, operation);
}

void TMainForm::Nouveau1Click()
{
    // Valide is called even when m_fiche is null.
    runOnFiche([this] { m_fiche->Nouveau(); });
    Valide();
}

void TMainForm::OpenItemClick()
{
    // Taken before the dialog, which can change the current folder.
    const QString before = QDir::currentPath();
    QString path;
    ErrorBox::guard(this, [&] { path = OpenDialog->exec(this); });
    // An empty path, from a cancelled dialog or from one that failed inside guard, leaves
    // everything as it was, without calling Valide.
    if (path.isEmpty())
        return;
    runOnFiche([&] { m_fiche->Charge(path); });
    // The dialog made the chosen folder current; an open that was cancelled
    // or failed keeps the card file held, whose pictures lie where they were.
    if (m_fiche && m_fiche->card().NomFichier != path)
        QDir::setCurrent(before);
    // The commands are enabled whatever the open of the chosen file did.
    Valide();
}

void TMainForm::SaveItemClick()
{
    runOnFiche([this] { m_fiche->Sauve(); });
}

void TMainForm::Enregistrersous1Click()
{
    runOnFiche([this] { m_fiche->SaveAs(); });
}

void TMainForm::Importer1Click()
{
    runOnFiche([this] { m_fiche->Importer(); });
}

void TMainForm::Exporter1Click()
{
    runOnFiche([this] { m_fiche->Exporter(); });
}

void TMainForm::ExitItemClick()
{
    close();
}

void TMainForm::Annuler1Click()
{
    runOnFiche([this] { m_fiche->Annuler(); });
}

void TMainForm::Rtablir1Click()
{
    runOnFiche([this] { m_fiche->Retablir(); });
}

// Each item is enabled only when the card window can undo or redo, and its text gains the
// operation's name, as "&Annuler " followed by undoName(); with no card window, both are disabled
// and show their bare captions.
void TMainForm::updateUndoItems()
{
    const bool undo = m_fiche && m_fiche->canUndo();
    const bool redo = m_fiche && m_fiche->canRedo();
    Annuler1->setEnabled(undo);
    Annuler1->setText(
        undo ? QStringLiteral("&Annuler ") + m_fiche->undoName() : QStringLiteral("&Annuler"));
    Rtablir1->setEnabled(redo);
    Rtablir1->setText(
        redo ? QStringLiteral("Ré&tablir ") + m_fiche->redoName() : QStringLiteral("Ré&tablir"));
}

void TMainForm::Copier1Click()
{
    // Copy and paste share the card object held in m_ficheCopiee.
    runOnFiche([this] { m_fiche->Copier(*m_ficheCopiee); });
}

void TMainForm::Coller1Click()
{
    runOnFiche([this] { m_fiche->Coller(*m_ficheCopiee); });
}

void TMainForm::Rechercher1Click()
{
    runOnFiche([this] { m_fiche->Chercher(); });
}

void TMainForm::Continuer1Click()
{
    runOnFiche([this] { m_fiche->FindNext(); });
}

void TMainForm::Remplacer1Click()
{
    runOnFiche([this] { m_fiche->Remplacer(); });
}

// Checks exactly one of the two view items.
void TMainForm::markView(bool fiche)
{
    Fiche1->setChecked(fiche);
    Liste1->setChecked(!fiche);
}

void TMainForm::Fiche1Click()
{
    // The mark moves first, even when there is no card window to change its view.
    markView(true);
    runOnFiche([this] { m_fiche->VueFiche(); });
}

void TMainForm::Liste1Click()
{
    markView(false);
    runOnFiche([this] { m_fiche->VueListe(); });
}

void TMainForm::SpeedButton7Click()
{
    runOnFiche([this] { m_fiche->Premier(); });
}

void TMainForm::SpeedButton8Click()
{
    runOnFiche([this] { m_fiche->Precedent(); });
}

void TMainForm::SpeedButton9Click()
{
    runOnFiche([this] { m_fiche->Suivant(); });
}

void TMainForm::SpeedButton10Click()
{
    runOnFiche([this] { m_fiche->Dernier(); });
}

void TMainForm::Ajouterfiche1Click()
{
    runOnFiche([this] { m_fiche->Ajouter(); });
}

void TMainForm::Supprimerfiche1Click()
{
    runOnFiche([this] { m_fiche->Supprimer(); });
}

void TMainForm::Trier1Click()
{
    runOnFiche([this] { m_fiche->Trier(); });
}

void TMainForm::Calendrier1Click()
{
    // Each utility is a window held in m_tools, shown through showModal.
    showModal(m_tools.calendrier);
}

void TMainForm::Horloge1Click()
{
    showModal(m_tools.horloge);
}

void TMainForm::Calculatrice1Click()
{
    showModal(m_tools.pocket);
}

void TMainForm::Euroconversion1Click()
{
    showModal(m_tools.eurof);
}

void TMainForm::Blocnotes1Click()
{
    showModal(m_tools.blocnotes);
}

void TMainForm::About1Click()
{
    showModal(m_about);
}
