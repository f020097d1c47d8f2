/*
 * Builds the replace dialog: two labelled boxes made by textBox, OK and Annuler buttons, and the
 * Accepte flag that the buttons set. Result() gives the search text upper-cased and the
 * replacement as typed, both as Windows-1252 bytes, and both empty unless the last close was OK.
 */
#include "TReplaceDialog.h"

#include "common/Win1252.h"
#include "formats/RecordFile.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Creates one line edit at left 12 and the given top, with the shared width of 252. It is named,
// capped in length and made the label's buddy, so both boxes are built alike.
QLineEdit *textBox(QWidget *parent, const QString &name, QLabel *label, int top)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(12, top, 252, 24);
    // The replacement becomes a whole cell: no longer than a value read back.
    edit->setMaxLength(RecordFile::MaxValueLength);
    edit->setAccessibleName(label->text());
    label->setBuddy(edit);
    return edit;
}

} // namespace

TReplaceDialog::TReplaceDialog(QWidget *parent)
    : DialogBase(
        QStringLiteral("ReplaceDialog"), QStringLiteral("Remplacer"), QSize(436, 110), 13, parent)
{
    Label1 = new QLabel(QStringLiteral("Chercher"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 8, 240, 16);
    // Edit1 is made right after its label, and Edit2 after its own, so each label exists before it
    // becomes a buddy.
    Edit1 = textBox(this, QStringLiteral("Edit1"), Label1, 26);

    Label2 = new QLabel(QStringLiteral("Remplacer par"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(12, 56, 240, 16);
    Edit2 = textBox(this, QStringLiteral("Edit2"), Label2, 74);
    // Enter in the replacement box is OK; in the search box it does nothing.
    connect(Edit2, &QLineEdit::returnPressed, this, &TReplaceDialog::Button2Click);

    Button2 = addButton(QStringLiteral("Button2"), QStringLiteral("OK"), QRect(276, 24, 72, 28));
    Button1
        = addButton(QStringLiteral("Button1"), QStringLiteral("Annuler"), QRect(356, 24, 72, 28));
    setCancelButton(Button1);
    connect(Button2, &QPushButton::clicked, this, &TReplaceDialog::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TReplaceDialog::Button1Click);

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Button2);
    setTabOrder(Button2, Button1);
    Edit1->setFocus();
}

void TReplaceDialog::Result(QByteArray &search, QByteArray &replacement) const
{
    // Both outputs are cleared first, so a caller's earlier values never survive a cancelled
    // dialog.
    search.clear();
    replacement.clear();
    if (!Accepte)
        return;
    search = Win1252::upper(Win1252::fromUnicode(Edit1->text()));
    // The replacement is not upper-cased: it keeps the case the user typed, while the search text
    // is compared upper-cased.
    replacement = Win1252::fromUnicode(Edit2->text());
}

void TReplaceDialog::Button1Click()
{
    Accepte = false;
    reject();
}

void TReplaceDialog::Button2Click()
{
    Accepte = true;
    accept();
}
