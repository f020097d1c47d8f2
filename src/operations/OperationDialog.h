#pragma once

#include <QDialog>

class QPushButton;

// What the sort, find and replace dialogs share: a fixed dialog of the given
// client size in 13-pixel "MS Sans Serif", centred on the screen when shown;
// Escape clicks the cancel button and Enter clicks only the button that has
// the focus (no button is the dialog's default, so Enter in a text box or the
// field list does nothing unless the dialog says so).
class OperationDialog : public QDialog
{
    Q_OBJECT

public:
    OperationDialog(
        const QString &name, const QString &caption, QSize clientSize, QWidget *parent = nullptr);

protected:
    // A push button at the given place; never a default button.
    QPushButton *addButton(const QString &name, const QString &caption, const QRect &geometry);
    void setCancelButton(QPushButton *button) { m_cancel = button; }

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPushButton *m_cancel = nullptr;
};
