/*
 * Builds the find dialog's label, search box and OK/Annuler buttons, and records in Accepte which
 * button closed it. Result() reads that flag to hand back the search text as upper-cased
 * Windows-1252 bytes, or nothing.
 */
#include "TFindDialog.h"

#include "common/Win1252.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

TFindDialog::TFindDialog(QWidget *parent)
    : DialogBase(
        QStringLiteral("FindDialog"), QStringLiteral("Rechercher"), QSize(436, 77), 13, parent)
{
    Label1 = new QLabel(QStringLiteral("Chercher"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 12, 240, 16);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(12, 32, 252, 24);
    // Unlike the replace dialog's boxes, the search box takes text of any length.
    Edit1->setMaxLength(std::numeric_limits<int>::max());
    Edit1->setAccessibleName(Label1->text());
    // With the label as buddy, the box and its label are tied together, and the box takes the
    // label's text as its accessible name.
    Label1->setBuddy(Edit1);
    // Enter in the search box is OK.
    connect(Edit1, &QLineEdit::returnPressed, this, &TFindDialog::Button2Click);

    Button2 = addButton(QStringLiteral("Button2"), QStringLiteral("OK"), QRect(276, 30, 72, 28));
    Button1
        = addButton(QStringLiteral("Button1"), QStringLiteral("Annuler"), QRect(356, 30, 72, 28));
    setCancelButton(Button1);
    connect(Button2, &QPushButton::clicked, this, &TFindDialog::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TFindDialog::Button1Click);

    setTabOrder(Edit1, Button2);
    setTabOrder(Button2, Button1);
    Edit1->setFocus();
}

QByteArray TFindDialog::Result() const
{
    // The text is converted to Windows-1252 bytes first and only then upper-cased. With Accepte
    // false the result is empty even when the box still holds text.
    return Accepte ? Win1252::upper(Win1252::fromUnicode(Edit1->text())) : QByteArray();
}

void TFindDialog::Button1Click()
{
    // Accepte is set before the dialog closes, so accepte() and Result() already see the choice
    // when the dialog returns.
    Accepte = false;
    reject();
}

void TFindDialog::Button2Click()
{
    Accepte = true;
    accept();
}
