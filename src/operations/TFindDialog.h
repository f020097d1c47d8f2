#pragma once

#include "common/DialogBase.h"

#include <QByteArray>

class QLabel;
class QLineEdit;

// "Rechercher": the text to look for. Created once, so it opens with the
// text typed last time and remembers how it was last closed.
class TFindDialog : public DialogBase
{
    Q_OBJECT

public:
    explicit TFindDialog(QWidget *parent = nullptr);

    // Edit1's text upper-cased (a to z only) after a close with OK; empty
    // after "Annuler" or before any OK.
    QByteArray Result() const;
    // True when last closed with OK, false with "Annuler"; the window's
    // close box leaves it as it was.
    bool accepte() const { return Accepte; }

private:
    void Button1Click();
    void Button2Click();

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    bool Accepte = false;
};
