#include "TTri.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TTri::TTri(QWidget *parent)
    : DialogBase(QStringLiteral("Tri"), QStringLiteral("Trier"), QSize(320, 172), 13, parent)
{
    Label1 = new QLabel(QStringLiteral("Trier sur champ"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 12, 200, 16);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(16, 32, 288, 24);
    ComboBox1->setEditable(true);
    // Typing picks among the fields; it never adds one.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setAccessibleName(Label1->text());
    Label1->setBuddy(ComboBox1);

    RadioGroup1 = new QGroupBox(QStringLiteral("Ordre"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(16, 68, 176, 88);
    m_ordre = new QButtonGroup(this);
    const char *const items[] = { "Croissant", "Décroissant" };
    const char *const names[] = { "Croissant", "Decroissant" };
    for (int i = 0; i < 2; ++i) {
        auto *item = new QRadioButton(QString::fromUtf8(items[i]), RadioGroup1);
        item->setObjectName(QString::fromLatin1(names[i]));
        item->setGeometry(12, 24 + 28 * i, 150, 22);
        m_ordre->addButton(item, i);
    }
    m_ordre->button(0)->setChecked(true);

    Button2 = addButton(QStringLiteral("Button2"), QStringLiteral("OK"), QRect(216, 84, 88, 28));
    Button1
        = addButton(QStringLiteral("Button1"), QStringLiteral("Annuler"), QRect(216, 124, 88, 28));
    setCancelButton(Button1);
    // Enter on OK clicks it too (DialogBase), which confirms.
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(ComboBox1, m_ordre->button(0));
    setTabOrder(m_ordre->button(0), m_ordre->button(1));
    setTabOrder(m_ordre->button(1), Button2);
    setTabOrder(Button2, Button1);
    // OK has the focus at the first opening; later openings keep the focus
    // where the user left it.
    Button2->setFocus();
}

void TTri::Init(const QStringList &fields, int selected)
{
    ComboBox1->clear();
    ComboBox1->addItems(fields);
    ComboBox1->setCurrentIndex(selected >= 0 && selected < fields.size() ? selected : -1);
}

void TTri::Result(int &champ, int &ordre) const
{
    champ = 0;
    if (result() != QDialog::Accepted)
        return;
    const int item = selectedItem();
    if (item < 0)
        return;
    champ = item + 1;
    ordre = m_ordre->checkedId();
}

// The item shown in the box; text typed over it selects the field of that
// exact name, or none.
int TTri::selectedItem() const
{
    const QString typed = ComboBox1->currentText();
    const int current = ComboBox1->currentIndex();
    if (current >= 0 && ComboBox1->itemText(current) == typed)
        return current;
    return ComboBox1->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
}
