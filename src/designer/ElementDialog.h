#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class SpinEdit;

// What the five element dialogs share: a fixed dialog of a given client size,
// centred on the screen, "MS Sans Serif" 13 pixels high; the flag Accepte,
// set only by the OK button; "Annuler", Escape and the title-bar close box
// all close the dialog leaving it false.
class ElementDialog : public QDialog
{
    Q_OBJECT

public:
    bool Accepte() const { return m_accepte; }

    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    ElementDialog(const QString &name, const QString &caption, QSize clientSize, QWidget *parent);

    // The two buttons, by their component names; the OK caption varies.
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

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_accepte = false;
};
