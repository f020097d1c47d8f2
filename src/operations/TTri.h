#pragma once

#include "common/DialogBase.h"

#include <QStringList>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;

// "Trier": the field to sort on and the order. Created once, so it opens
// with the order chosen last time.
class TTri : public DialogBase
{
    Q_OBJECT

public:
    explicit TTri(QWidget *parent = nullptr);

    // The field names, item k standing for field column k + 1, and the item
    // to select (none when out of range).
    void Init(const QStringList &fields, int selected);
    // champ becomes 0, then, only after OK with an item selected, the item's
    // field column and ordre the chosen order (0 "Croissant", 1 "Décroissant").
    void Result(int &champ, int &ordre) const;

private:
    int selectedItem() const;

    QLabel *Label1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QGroupBox *RadioGroup1 = nullptr;
    QButtonGroup *m_ordre = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
};
