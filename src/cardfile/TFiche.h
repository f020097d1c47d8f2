#pragma once

#include "CardFile.h"
#include "RecordGrid.h"

#include <QList>
#include <QWidget>

class ElementMasque;
class FileDialog;
class MaskImage;
class QStackedWidget;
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

    // Builds the card page's controls and the field columns from Masque. A
    // line that cannot be read stops the building with its message (thrown
    // as CorvaneError); the controls built before it stay.
    void CreMasque();
    // The current record into the field controls, and back.
    void LitFiche();
    void EcritFiche();
    // Handlers of the built controls and of the list view.
    void EditKeyPress(QWidget *control, char key);
    void EditExit(QWidget *control);
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    void StringGrid1KeyPress(char key);
    // Throws CorvaneError when the chosen picture cannot be read.
    void PictureClick(QWidget *control);

    // The names of the window's own parts; a text field may not take one.
    static QStringList ownPartNames();

    QStackedWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    RecordGrid *StringGrid1 = nullptr;

    FileDialog *SaveDialog1 = nullptr;
    FileDialog *OpenDialog1 = nullptr;
    FileDialog *SaveDialog2 = nullptr;
    FileDialog *OpenPictureDialog1 = nullptr;

    // The field controls in mask order (Champs[i] is column i + 1) and the
    // decorations; both are children of TabSheet1.
    QList<QWidget *> Champs;
    QList<QWidget *> Decors;

signals:
    // Page Up and Page Down in the card window: the previous and the next record.
    void precedentRequested();
    void suivantRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildElement(const ElementMasque &element);
    void addField(QWidget *control, const QByteArray &heading);
    void showPicture(MaskImage *field);
    void storeCell(int col, int row, const QByteArray &value);
    void watchGridTyping();
    void applyColumnWidths();
    void followCurrentCell(int col, int row);

    CardFile m_card;
    RecordModel *m_model = nullptr;
    bool m_shownOnce = false;
};
