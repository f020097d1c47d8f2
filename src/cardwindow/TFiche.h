#pragma once

#include "MaskPage.h"
#include "RecordGrid.h"
#include "cardfile/CardFile.h"
#include "cardfile/RecordHistory.h"
#include "cardfile/StepRecorder.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class ElementMasque;
class FileDialog;
class MaskImage;
class QStackedWidget;
class RecordModel;
class TCrefiche;
class TFindDialog;
class TReplaceDialog;
class TTri;

// The card window: one card file at a time, shown one record at a time on the
// card page (TabSheet1) through the controls built from its mask, or as a grid
// on the list page (TabSheet2).
class TFiche : public QWidget
{
    Q_OBJECT

public:
    // The windows the card window reaches directly; all are created once at
    // start-up. A test may leave out those it does not use.
    struct Dialogs
    {
        TCrefiche *designer = nullptr;
        TTri *tri = nullptr;
        TFindDialog *find = nullptr;
        TReplaceDialog *replace = nullptr;
    };

    explicit TFiche(QWidget *parent = nullptr);
    ~TFiche() override;

    void setDialogs(const Dialogs &dialogs) { m_dialogs = dialogs; }

    CardFile &card() { return m_card; }
    const CardFile &card() const { return m_card; }
    RecordStore &store() { return m_card.StringGrid1; }
    RecordModel *model() const { return m_model; }

    // The window's parts, for the main window and tests.
    QStackedWidget *pageControl() const { return PageControl1; }
    MaskPage *cardPage() const { return TabSheet1; }
    QWidget *listPage() const { return TabSheet2; }
    RecordGrid *grid() const { return StringGrid1; }
    // The field controls in mask order (Champs[i] is column i + 1), children
    // of TabSheet1, and the decorations, which TabSheet1 draws itself.
    const QList<QWidget *> &champs() const { return Champs; }
    const QList<MaskDecor> &decors() const { return TabSheet1->decors(); }

    // Takes the whole mask off the card page.
    void Raz();
    // The card window always starts on the card page.
    void FormShow();
    // True while the card page is the active page.
    bool cardPageShowing() const;

    // Builds the card page's controls and the field columns from Masque. A
    // line that cannot be read stops the building: false, with its message
    // in `error`; the controls built before it stay. What the user must
    // still be told of the mask (lines skipped, pictures left out) waits
    // until the card file is on screen: see tellMaskWarning().
    bool CreMasque(QString *error = nullptr);
    // The current record into the field controls, and back.
    void LitFiche();
    void EcritFiche();
    // Handlers of the built controls and of the list view.
    void EditKeyPress(QWidget *control, char key);
    void EditExit(QWidget *control);
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    void StringGrid1KeyPress(char key);
    // A chosen picture that cannot be read is told in the error box and
    // changes nothing.
    void PictureClick(QWidget *control);

    // A new card file from the designer (TFicheDesign.cpp).
    void Nouveau();
    // Card files on disk (TFicheFiles.cpp). Errors the user must see are
    // shown in a message box; none returns a result.
    void Charge(const QString &path);
    void Sauve();
    void SaveAs();
    // The question about unsaved changes when the program closes; false
    // refuses the close.
    bool FormCloseQuery();

    // Views and moves through the records (TFicheRecords.cpp).
    void VueFiche();
    void VueListe();
    void Precedent();
    void Suivant();
    void Premier();
    void Dernier();
    void Ajouter();
    void Supprimer();

    // Sort, find and replace (TFicheSearch.cpp).
    void Trier();
    void Chercher();
    void FindNext();
    void Remplacer();

    // Copy and paste of one record, import and export (TFicheExchange.cpp).
    void Copier(QList<QByteArray> &list);
    void Coller(const QList<QByteArray> &list);
    void Importer();
    void Exporter();

    // Undo and redo of the changes to the records (TFicheHistory.cpp). What
    // the card's fields or a cell editor hold and the store does not yet
    // is the last change: it is stored first, then undone.
    void Annuler();
    void Retablir();
    bool canUndo() const;
    bool canRedo() const;
    // The names of the changes "Annuler" and "Rétablir" would take.
    QString undoName() const;
    QString redoName() const;
    const RecordHistory &history() const { return m_history; }

signals:
    // Page Up and Page Down in the card window: the previous and the next record.
    void precedentRequested();
    void suivantRequested();
    // What "Annuler" and "Rétablir" would do may have changed.
    void historyChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // How a piece of record work touches the store: it only moves the
    // current cell, or it may change any number of cells and rows; or it
    // changes them and what the card shows of the current row goes with it
    // unwritten (a deletion).
    enum class StoreWork { Moves, Changes, Drops };
    // The card-page pattern, written once: while the card page shows, the
    // fields go into the current record before the work, and the current
    // record comes back into the fields after it when the work returns true.
    // Changes the work makes to the store reach the grid as one reset; the
    // grid then follows the store's current cell.
    void onRecords(StoreWork kind, const std::function<bool()> &work);

    // The writes of the user's entry (a field left, the card stored, a
    // picture picked) as one step; within a step being gathered, they are
    // part of it.
    void recordEntry(const std::function<void()> &write);
    // Runs `work` with `recorder` told of every cell the card stores.
    void recordWith(StepRecorder &recorder, const std::function<void()> &work);
    void pushStep(RecordStep step);
    void clearHistory();
    // The card's fields, or the list view's open cell editor, hold what the
    // store does not.
    bool entryPending() const;
    void watchGridEdits();

    // Before a card file is replaced (new or open): asks whether to save the
    // changed one. False cancels the command.
    bool confirmReplace();

    // Shows what CreMasque left to tell, once.
    void tellMaskWarning();
    void buildElement(const ElementMasque &element);
    void addField(QWidget *control, const QByteArray &heading);
    void showPicture(MaskImage *field);
    void storeCell(int col, int row, const QByteArray &value);
    void watchGridTyping();
    void applyColumnWidths();
    void followCurrentCell(int col, int row);

    QStackedWidget *PageControl1 = nullptr;
    MaskPage *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    RecordGrid *StringGrid1 = nullptr;

    FileDialog *SaveDialog1 = nullptr;
    FileDialog *OpenDialog1 = nullptr;
    FileDialog *SaveDialog2 = nullptr;
    FileDialog *OpenPictureDialog1 = nullptr;

    QList<QWidget *> Champs;

    CardFile m_card;
    RecordModel *m_model = nullptr;
    Dialogs m_dialogs;
    RecordHistory m_history;
    // Told of each cell the card stores, while a step is gathered.
    StepRecorder *m_recorder = nullptr;
    // The cell being edited in the list view.
    std::unique_ptr<StepRecorder> m_gridEdit;
    // The record count before typing in the list view raised it, until the
    // next step.
    int m_recordsBeforeTyping = -1;
    QString m_maskWarning;
    bool m_shownOnce = false;
};
