#pragma once

#include "CardFile.h"

#include <QList>
#include <QWidget>

class FileDialog;
class QStackedWidget;
class QTableView;
class RecordModel;

// The card window: one card file at a time, shown one record at a time on the
// card page (TabSheet1) through the controls built from its mask, or as a grid
// on the list page (TabSheet2).
class TFiche : public QWidget
{
    Q_OBJECT

public:
    explicit TFiche(QWidget *parent = nullptr);
    ~TFiche() override;

    CardFile &card() { return m_card; }
    const CardFile &card() const { return m_card; }
    RecordStore &store() { return m_card.StringGrid1; }
    RecordModel *model() const { return m_model; }

    // Takes the whole mask off the card page.
    void Raz();
    // The card window always starts on the card page.
    void FormShow();
    // True while the card page is the active page.
    bool cardPageShowing() const;

    QStackedWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QTableView *StringGrid1 = nullptr;

    FileDialog *SaveDialog1 = nullptr;
    FileDialog *OpenDialog1 = nullptr;
    FileDialog *SaveDialog2 = nullptr;
    FileDialog *OpenPictureDialog1 = nullptr;

    // The field controls in mask order (Champs[i] is column i + 1) and the
    // decorations; both are children of TabSheet1.
    QList<QWidget *> Champs;
    QList<QWidget *> Decors;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applyColumnWidths();
    void followCurrentCell(int col, int row);

    CardFile m_card;
    RecordModel *m_model = nullptr;
    bool m_shownOnce = false;
};
