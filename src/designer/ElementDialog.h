#pragma once

#include "common/DialogBase.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class SpinEdit;

// What the five element dialogs share beyond any dialog's looks and keys
// (13-pixel text): the flag Accepte, set only by the OK button; "Annuler",
// Escape and the title-bar close box all close the dialog leaving it false.
class ElementDialog : public DialogBase
{
    Q_OBJECT

public:
    bool Accepte() const { return m_accepte; }

    // Asked when OK is pressed, with the values readable through Result as
    // if the dialog had closed: the place, in Result's order, of a value the
    // caller refuses (having said why), or -1 to let the dialog close. A
    // refused value keeps the dialog open, its values as typed and the focus
    // on that value's control.
    using Check = std::function<int()>;
    void setCheck(Check check) { m_check = std::move(check); }

    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    ElementDialog(const QString &name, const QString &caption, QSize clientSize, QWidget *parent);

    // The two buttons, by their object names; the OK caption varies.
    void addButtons(const QString &cancelName, const QString &okName, const QString &okCaption,
        int top, int cancelLeft, int okLeft);
    // A caption `width` wide, up to the control beside it.
    QLabel *addLabel(const QString &caption, int left, int top, int width);
    QLineEdit *addEdit(const QString &name, const QString &caption, const QRect &geometry);
    SpinEdit *addSpin(const QString &name, const QString &caption, const QRect &geometry);

    void setAccepte(bool accepte) { m_accepte = accepte; }
    // The OK and "Annuler" handlers.
    void okClick();
    void cancelClick();

    // Each showing; the default clears Accepte.
    virtual void FormShow();
    // The control that has the focus when the dialog opens.
    virtual QWidget *firstFocus() const = 0;
    // The control of the value at this place in Result's order.
    virtual QWidget *valueControl(int place) const = 0;

    void showEvent(QShowEvent *event) override;

private:
    void focusValue(int place);

    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_accepte = false;
    Check m_check;
};
