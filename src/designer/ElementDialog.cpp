/*
 * Builds the controls the element dialogs share and keeps their Accepte flag. okClick sets it,
 * runs the optional check and calls accept only when the check refuses nothing; cancelClick and
 * each showing asked for by the program clear it. A refusal moves the focus to the refused value's
 * control with its text selected.
 */
#include "ElementDialog.h"

#include "SpinEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

const QSize kButtonSize(75, 25);

} // namespace

// 13 is the text size passed to DialogBase for every element dialog.
ElementDialog::ElementDialog(
    const QString &name, const QString &caption, QSize clientSize, QWidget *parent)
    : DialogBase(name, caption, clientSize, 13, parent)
{
}

void ElementDialog::addButtons(const QString &cancelName, const QString &okName,
    const QString &okCaption, int top, int cancelLeft, int okLeft)
{
    m_cancel = addButton(
        cancelName, QStringLiteral("Annuler"), QRect(QPoint(cancelLeft, top), kButtonSize));
    m_ok = addButton(okName, okCaption, QRect(QPoint(okLeft, top), kButtonSize));
    setCancelButton(m_cancel);
    connect(m_ok, &QPushButton::clicked, this, &ElementDialog::okClick);
    connect(m_cancel, &QPushButton::clicked, this, &ElementDialog::cancelClick);
}

QLabel *ElementDialog::addLabel(const QString &caption, int left, int top, int width)
{
    auto *label = new QLabel(caption, this);
    label->setGeometry(left, top, width, 16);
    return label;
}

QLineEdit *ElementDialog::addEdit(
    const QString &name, const QString &caption, const QRect &geometry)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setAccessibleName(caption);
    edit->setGeometry(geometry);
    return edit;
}

SpinEdit *ElementDialog::addSpin(const QString &name, const QString &caption, const QRect &geometry)
{
    auto *spin = new SpinEdit(this);
    spin->setObjectName(name);
    spin->setAccessibleName(caption);
    spin->lineEdit()->setAccessibleName(caption);
    spin->setGeometry(geometry);
    return spin;
}

void ElementDialog::okClick()
{
    // Set before the check runs, so the check reads the values as after an accepted close; a
    // refusal puts it back to false.
    m_accepte = true;
    if (m_check) {
        const int refused = m_check();
        // Any negative answer, not only -1, lets the dialog close.
        if (refused >= 0) {
            m_accepte = false;
            focusValue(refused);
            return;
        }
    }
    accept();
}

void ElementDialog::focusValue(int place)
{
    QWidget *control = valueControl(place);
    // A place with no control keeps the dialog open but moves no focus.
    if (!control)
        return;
    control->setFocus(Qt::OtherFocusReason);
    // What was typed is selected, ready to be typed over.
    if (auto *spin = qobject_cast<SpinEdit *>(control))
        spin->lineEdit()->selectAll();
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->selectAll();
}

void ElementDialog::cancelClick()
{
    m_accepte = false;
    reject();
}

void ElementDialog::FormShow()
{
    m_accepte = false;
}

void ElementDialog::showEvent(QShowEvent *event)
{
    // Only a show the program asks for clears Accepte and sets the first focus; a spontaneous one,
    // from the window system, leaves both as they are.
    if (!event->spontaneous())
        FormShow();
    DialogBase::showEvent(event);
    if (!event->spontaneous())
        firstFocus()->setFocus(Qt::OtherFocusReason);
}
