#pragma once

#include "common/DialogBase.h"

#include <QByteArray>

class QLabel;
class QLineEdit;

// "Remplacer": the text to look for and its replacement. Created once, so it
// opens with the texts typed last time and remembers how it was last closed.
class TReplaceDialog : public DialogBase
{
    Q_OBJECT

public:
    explicit TReplaceDialog(QWidget *parent = nullptr);

    // After a close with OK: Edit1's text upper-cased (a to z only) and
    // Edit2's text as typed; otherwise both empty.
    void Result(QByteArray &search, QByteArray &replacement) const;
    // As in the find dialog.
    bool accepte() const { return Accepte; }

private:
    void Button1Click();
    void Button2Click();

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    bool Accepte = false;
};
