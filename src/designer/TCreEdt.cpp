/*
 * Dialog asking for a text field's name and width, with a line edit and a spin box built through
 * ElementDialog's helpers. Init fills both controls, and Result reads them back only when the
 * dialog was accepted.
 */
#include "TCreEdt.h"

#include "SpinEdit.h"

#include <QLineEdit>
#include <QPushButton>

TCreEdt::TCreEdt(QWidget *parent)
    : ElementDialog(QStringLiteral("CreEdt"), QStringLiteral("Champ texte"), QSize(364, 95), parent)
{
    addLabel(QStringLiteral("Nom du champ"), 8, 12, 90);
    Edit1
        = addEdit(QStringLiteral("Edit1"), QStringLiteral("Nom du champ"), QRect(100, 8, 256, 21));
    addLabel(QStringLiteral("Largeur"), 8, 40, 90);
    SpinEdit1
        = addSpin(QStringLiteral("SpinEdit1"), QStringLiteral("Largeur"), QRect(100, 36, 90, 22));
    addButtons(
        QStringLiteral("Button1"), QStringLiteral("Button2"), QStringLiteral("Ok"), 62, 196, 281);
    // The same width the designer's text-field tool gives a new field; Init replaces it when
    // called.
    SpinEdit1->setValue(160);
}

// On "Annuler", so that an Enter at once cancels.
QWidget *TCreEdt::firstFocus() const
{
    return cancelButton();
}

QWidget *TCreEdt::valueControl(int place) const
{
    // Place 0 is the name edit; any other place is the width spin box.
    return place == 0 ? static_cast<QWidget *>(Edit1) : SpinEdit1;
}

void TCreEdt::Init(const QString &name, int width)
{
    Edit1->setText(name);
    SpinEdit1->setValue(width);
}

void TCreEdt::Result(QString &name, int &width) const
{
    name.clear();
    if (!Accepte())
        return;
    name = Edit1->text();
    width = SpinEdit1->value();
}
