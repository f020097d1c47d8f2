#pragma once

#include <QFlags>
#include <QList>
#include <QPointer>
#include <QString>

class QWidget;

// Every message box of the program goes through here, so that tests can
// answer boxes in advance and read what was shown.
class MessageBox
{
public:
    enum Button { NoButton = 0x0, Ok = 0x1, Oui = 0x2, Non = 0x4, Annuler = 0x8, Tout = 0x10 };
    Q_DECLARE_FLAGS(Buttons, Button)

    enum Kind { Plain, Error, Confirmation };

    struct Shown
    {
        Kind kind;
        QString title;
        QString text;
        // The window the box was shown over.
        QPointer<QWidget> parent;
    };

    // A plain message: the application title and one OK button.
    static void information(QWidget *parent, const QString &text);
    // The standard error box: the message, a full stop when its last character
    // sorts after ".", the application title, an error icon and one OK button.
    static void error(QWidget *parent, const QString &message);
    // The confirmation box: title "Confirmation", question icon.
    static Button confirmation(
        QWidget *parent, const QString &text, Buttons buttons, Button defaultButton);
    // The confirmation box with its buttons left to right in the given order,
    // whatever the platform's habit; Escape and the close box answer
    // escapeButton.
    static Button confirmationInOrder(QWidget *parent, const QString &text,
        const QList<Button> &buttons, Button defaultButton, Button escapeButton);

    static QString errorText(const QString &message);

    // Tests: the next box is not shown and returns this answer.
    static void setNextAnswer(Button answer);
    // Tests: boxes are never shown; one without a prepared answer returns its
    // default button.
    static void setHeadless(bool headless);
    static const QList<Shown> &shown();
    static void clearShown();

private:
    static Button present(QWidget *parent, Kind kind, const QString &title, const QString &text,
        Buttons buttons, Button defaultButton);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MessageBox::Buttons)
