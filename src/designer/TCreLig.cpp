/*
 * Dialog asking for a line's orientation, length and thickness. Two exclusive radio items in a
 * group box are numbered 0 and 1 in a QButtonGroup, and two spin boxes start at 400 and 1. Init
 * and Result pass the orientation as the checked item's id, which is -1 when no item is checked.
 */
#include "TCreLig.h"

#include "SpinEdit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

TCreLig::TCreLig(QWidget *parent)
    : ElementDialog(QStringLiteral("CreLig"), QStringLiteral("Ligne"), QSize(323, 159), parent)
{
    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(8, 6, 307, 60);
    m_choices = new QButtonGroup(this);
    const char *const captions[] = { "Ligne horizontale", "Ligne verticale" };
    for (int i = 0; i < 2; ++i) {
        auto *choice = new QRadioButton(QString::fromUtf8(captions[i]), RadioGroup1);
        choice->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        choice->setGeometry(10, 10 + i * 22, 280, 20);
        // The id given here is the orientation value that Init and Result use.
        m_choices->addButton(choice, i);
    }
    addLabel(QStringLiteral("Longueur"), 8, 82, 86);
    SpinEdit1
        = addSpin(QStringLiteral("SpinEdit1"), QStringLiteral("Longueur"), QRect(96, 78, 90, 22));
    addLabel(QStringLiteral("Epaissuer"), 8, 108, 86);
    SpinEdit2
        = addSpin(QStringLiteral("SpinEdit2"), QStringLiteral("Epaissuer"), QRect(96, 104, 90, 22));
    addButtons(
        QStringLiteral("Button1"), QStringLiteral("Button2"), QStringLiteral("OK"), 128, 152, 238);

    setRadioIndex(0);
    // The same length the designer's line tool gives a new line.
    SpinEdit1->setValue(400);
    SpinEdit2->setValue(1);
}

int TCreLig::radioIndex() const
{
    return m_choices->checkedId();
}

void TCreLig::setRadioIndex(int index)
{
    // An index with no button, such as -1, clears the choice instead.
    if (QAbstractButton *choice = m_choices->button(index)) {
        choice->setChecked(true);
        return;
    }
    // No item chosen.
    m_choices->setExclusive(false);
    if (QAbstractButton *checked = m_choices->checkedButton())
        checked->setChecked(false);
    m_choices->setExclusive(true);
}

QWidget *TCreLig::firstFocus() const
{
    QAbstractButton *checked = m_choices->checkedButton();
    // With nothing checked, the focus goes to the first item.
    return checked ? checked : m_choices->button(0);
}

QWidget *TCreLig::valueControl(int place) const
{
    switch (place) {
    case 0:
        // The orientation's place answers with the same radio item that the focus starts on.
        return firstFocus();
    case 1:
        return SpinEdit1;
    default:
        return SpinEdit2;
    }
}

void TCreLig::Init(int orientation, int length, int thickness)
{
    setRadioIndex(orientation);
    SpinEdit1->setValue(length);
    SpinEdit2->setValue(thickness);
}

void TCreLig::Result(int &orientation, int &length, int &thickness) const
{
    orientation = -1;
    if (!Accepte())
        return;
    orientation = radioIndex();
    length = SpinEdit1->value();
    thickness = SpinEdit2->value();
}
