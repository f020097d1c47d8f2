#include "ElementDialog.h"

#include "SpinEdit.h"
#include "common/Fonts.h"
#include "common/WindowLook.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace {

const QSize kButtonSize(75, 25);

} // namespace

ElementDialog::ElementDialog(
    const QString &name, const QString &caption, QSize clientSize, QWidget *parent)
    : QDialog(parent, WindowLook::FixedDialog)
{
    setObjectName(name);
    setWindowTitle(caption);
    setFont(Fonts::pixelFont(QStringLiteral("MS Sans Serif"), 13));
    setFixedSize(clientSize);
}

void ElementDialog::addButtons(const QString &cancelName, const QString &okName,
    const QString &okCaption, int top, int cancelLeft, int okLeft)
{
    m_cancel = new QPushButton(QStringLiteral("Annuler"), this);
    m_cancel->setObjectName(cancelName);
    m_cancel->setGeometry(QRect(QPoint(cancelLeft, top), kButtonSize));
    m_ok = new QPushButton(okCaption, this);
    m_ok->setObjectName(okName);
    m_ok->setGeometry(QRect(QPoint(okLeft, top), kButtonSize));
    // Neither is a default button: Enter presses the focused button only
    // (keyPressEvent), never one chosen for the dialog.
    for (QPushButton *b : { m_cancel, m_ok })
        b->setAutoDefault(false);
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
    m_accepte = true;
    if (m_check) {
        const int refused = m_check();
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
    if (!event->spontaneous()) {
        // Centred on the screen at each showing.
        if (QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - frameGeometry().center() + pos());
        FormShow();
    }
    QDialog::showEvent(event);
    if (!event->spontaneous())
        firstFocus()->setFocus(Qt::OtherFocusReason);
}

void ElementDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
