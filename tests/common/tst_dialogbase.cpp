/*
 * Checks DialogBase through a small subclass: its name, title, fixed size and font, that it is
 * centred on the screen at each showing, and how Return, keypad Enter and Escape act on each kind
 * of focused control. The Dialog subclass holds two push buttons, a tool button, a radio button
 * and a text box, and registers the second push button as the cancel button only when asked.
 * part() turns a row's focus name into the widget that takes the key. The keys test records clicks
 * through signal connections and compares the recorded text with the row's expected one.
 */
#include "common/DialogBase.h"

#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// A small dialog with one of each kind of control the Enter rule meets.
class Dialog : public DialogBase
{
public:
    // withCancel only decides whether setCancelButton is called, so the Escape rows can test a
    // dialog with a cancel button and one without; the "Annuler" button exists in both cases.
    explicit Dialog(bool withCancel)
        : DialogBase(QStringLiteral("Test"), QStringLiteral("Essai"), QSize(300, 120), 11, nullptr)
    {
        ok = addButton(QStringLiteral("Ok"), QStringLiteral("OK"), QRect(10, 80, 75, 25));
        cancel = addButton(
            QStringLiteral("Annuler"), QStringLiteral("Annuler"), QRect(90, 80, 75, 25));
        tool = new QToolButton(this);
        tool->setGeometry(170, 80, 25, 25);
        tool->setFocusPolicy(Qt::StrongFocus);
        radio = new QRadioButton(QStringLiteral("Choix"), this);
        radio->setGeometry(10, 40, 100, 20);
        edit = new QLineEdit(this);
        edit->setGeometry(10, 10, 200, 22);
        if (withCancel)
            setCancelButton(cancel);
    }

    // Any name other than "ok", "tool" and "radio", including "edit", falls back to the text box;
    // "cancel" never takes the focus in the rows.
    QWidget *part(const QString &name) const
    {
        if (name == QLatin1String("ok"))
            return ok;
        if (name == QLatin1String("tool"))
            return tool;
        if (name == QLatin1String("radio"))
            return radio;
        return edit;
    }

    QPushButton *ok;
    QPushButton *cancel;
    QToolButton *tool;
    QRadioButton *radio;
    QLineEdit *edit;
};

} // namespace

class TestDialogBase : public QObject
{
    Q_OBJECT

private slots:
    void looks()
    {
        Dialog d(false);
        QCOMPARE(d.objectName(), QStringLiteral("Test"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Essai"));
        QCOMPARE(d.size(), QSize(300, 120));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(d.minimumSize(), d.maximumSize());
        QCOMPARE(QFontInfo(d.font()).pixelSize(), 11);
        // No button is ever the dialog's default one, not even when focused.
        d.show();
        d.ok->setFocus();
        // autoDefault is checked as well, since a focused push button with autoDefault set becomes
        // the default button of a QDialog.
        QVERIFY(!d.ok->isDefault());
        QVERIFY(!d.ok->autoDefault());
    }

    void centredAtEachShowing()
    {
        Dialog d(false);
        // Two passes: after hiding, the dialog is moved to the corner, so the second pass only
        // finds it centred if centring runs again at each showing.
        for (int showing = 0; showing < 2; ++showing) {
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            const QRect screen = d.screen()->geometry();
            // One pixel of slack allows for the rounding when the frame and the screen differ in
            // width or height by an odd number.
            QVERIFY(qAbs(d.frameGeometry().center().x() - screen.center().x()) <= 1);
            QVERIFY(qAbs(d.frameGeometry().center().y() - screen.center().y()) <= 1);
            d.hide();
            d.move(0, 0);
        }
    }

    void keys_data()
    {
        QTest::addColumn<bool>("withCancel");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // What the key clicked ("" for nothing) and whether the dialog is
        // still open.
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<bool>("open");
        // Keys and modifiers are stored as plain ints in the rows and cast back to Qt::Key and
        // Qt::KeyboardModifiers in keys().
        const int none = Qt::NoModifier;
        QTest::newRow("Return on a push button")
            << false << "ok" << int(Qt::Key_Return) << none << "ok" << true;
        QTest::newRow("keypad Enter on a push button")
            << false << "ok" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "ok" << true;
        QTest::newRow("Return on a tool button")
            << false << "tool" << int(Qt::Key_Return) << none << "tool" << true;
        QTest::newRow("Shift+Return on a push button")
            << false << "ok" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "" << true;
        QTest::newRow("Return on a radio button")
            << false << "radio" << int(Qt::Key_Return) << none << "" << true;
        QTest::newRow("Return in a text box")
            << false << "edit" << int(Qt::Key_Return) << none << "" << true;
        // With a cancel button, Escape clicks it and the row expects the dialog still open;
        // without one, Escape closes the dialog and nothing is clicked.
        QTest::newRow("Escape with a cancel button")
            << true << "edit" << int(Qt::Key_Escape) << none << "cancel" << true;
        QTest::newRow("Escape without one")
            << false << "edit" << int(Qt::Key_Escape) << none << "" << false;
    }

    void keys()
    {
        QFETCH(bool, withCancel);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, clicked);
        QFETCH(bool, open);

        Dialog d(withCancel);
        QString seen;
        // Each lambda appends its control's name, so seen equals the row's text only if exactly
        // that control was clicked, once, and no other.
        connect(d.ok, &QPushButton::clicked, &d, [&] { seen += QStringLiteral("ok"); });
        connect(d.cancel, &QPushButton::clicked, &d, [&] { seen += QStringLiteral("cancel"); });
        connect(d.tool, &QToolButton::clicked, &d, [&] { seen += QStringLiteral("tool"); });
        connect(d.radio, &QRadioButton::clicked, &d, [&] { seen += QStringLiteral("radio"); });
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The window is activated before the focus is set, so the focus change takes effect and
        // the key click reaches the chosen widget.
        d.activateWindow();
        d.part(focus)->setFocus();
        QTest::keyClick(d.part(focus), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(seen, clicked);
        QCOMPARE(d.isVisible(), open);
    }
};

QTEST_MAIN(TestDialogBase)
#include "tst_dialogbase.moc"
