/*
 * Sets up the card designer as the tests drive it. Designer owns the five element dialogs and a
 * TCrefiche wired to them, places the window at (0, 25) with an outer size of 640 by 480, and
 * gives access to its tools, elements, views, description lines and popup menu, along with mouse
 * helpers. The answer functions queue, through ModalWindow::setNextAnswer, what the next modal
 * element dialog does once open: set its controls, then click OK or its cancel button. A test
 * therefore calls an answer function before the click that opens the dialog. ShowCounter,
 * installed on each dialog, counts their showings so a test can tell whether a dialog opened at
 * all.
 */
#pragma once

// The designer as the window tests drive it: the window with its five
// dialogs, and answers prepared for the next element dialog.
#include "designer/SpinEdit.h"
#include "designer/TCreEdt.h"
#include "designer/TCreImg.h"
#include "designer/TCreLbl.h"
#include "designer/TCreLig.h"
#include "designer/TCreRec.h"
#include "designer/TCrefiche.h"

#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace DesignerTest {

// Counts the showings of the windows it watches.
class ShowCounter : public QObject
{
public:
    int shows = 0;

protected:
    // Returns false so the Show event still reaches the dialog; the filter only counts.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

// The designer with its five dialogs, 640 x 480 on the screen and showing.
struct Designer
{
    // The dialogs are declared before the window, and members are destroyed in reverse order, so
    // the window goes before the dialogs it refers to.
    TCreLbl lbl;
    TCreLig lig;
    TCreRec rec;
    TCreEdt edt;
    TCreImg img;
    TCrefiche window;
    ShowCounter dialogShows;

    explicit Designer(bool show = true)
    {
        // The window gets the dialogs in the order label, line, rectangle, text field, image
        // field.
        window.setDialogs({ &lbl, &lig, &rec, &edt, &img });
        for (QDialog *d : std::initializer_list<QDialog *> { &lbl, &lig, &rec, &edt, &img })
            d->installEventFilter(&dialogShows);
        window.place(0, 25, 640, 480);
        window.InitN();
        // show = false leaves the first showing to the code under test, as when the main window's
        // Nouveau shows the designer.
        if (show)
            window.show();
    }

    QToolButton *tool(int n)
    {
        // Tools are found by object name, SpeedButton1 to SpeedButton7; a number with no such
        // button gives nullptr.
        return window.findChild<QToolButton *>(QStringLiteral("SpeedButton%1").arg(n));
    }
    const QList<DesignElement> &elements() const { return window.surface().Elements(); }
    QWidget *view(int i) const { return window.views().at(i); }
    QRect rect(int i) const
    {
        // Built from the element's stored x, y, width and height, not from its view's geometry;
        // tests compare the two where both must agree.
        const DesignElement &e = elements().at(i);
        return QRect(e.x, e.y, e.width, e.height);
    }
    QList<QByteArray> result()
    {
        QList<QByteArray> lines;
        // Result fills the list with the description lines; as the tests check, it also leaves the
        // surface empty, so a second call gives nothing.
        window.Result(lines);
        return lines;
    }
    // Right button pressed and released on `w`, then one popup item.
    void popup(QWidget *w, QPoint at, const char *item)
    {
        // The press and release are sent straight to w; the item is then triggered on the menu the
        // window opened, and QVERIFY returns from popup early if no menu is visible.
        mouse(w, QEvent::MouseButtonPress, Qt::RightButton, at);
        mouse(w, QEvent::MouseButtonRelease, Qt::RightButton, at);
        QMenu *menu = window.popupMenu();
        QVERIFY(menu->isVisible());
        menu->findChild<QAction *>(item)->trigger();
        menu->close();
    }

    // The mouse where the user would use it: the window finds what lies
    // under the point, as on a screen.
    QPoint onWindow(QWidget *w) const { return w->mapTo(&window, w->rect().center()); }
    void clickAt(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // Clicking through the window handle lets Qt find the widget under the point, as a real
        // click would, instead of sending the event to a chosen widget.
        QTest::mouseClick(window.windowHandle(), button, Qt::NoModifier, at);
    }

    static void mouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, QPoint at)
    {
        // No button is held after a release and the given one is held otherwise; the button that
        // changes is NoButton for a move, as in a real drag.
        const Qt::MouseButtons held
            = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)),
            type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        // sendEvent delivers the event to w alone and at once, with no search for what lies under
        // the point.
        QApplication::sendEvent(w, &event);
    }
};

inline SpinEdit *spin(QDialog *d, const char *name)
{
    return d->findChild<SpinEdit *>(name);
}

// The next element dialog: `fill` works it, then OK (or "Annuler").
inline void answer(const std::function<void(QDialog *)> &fill, bool ok = true)
{
    // fill and ok are captured by value because the answer runs later, when the dialog opens,
    // after this function has returned.
    ModalWindow::setNextAnswer([fill, ok](QDialog *d) {
        if (fill)
            fill(d);
        // Every element dialog is treated as an ElementDialog, so its OK or cancel button can be
        // clicked the same way.
        auto *dialog = static_cast<ElementDialog *>(d);
        (ok ? dialog->okButton() : dialog->cancelButton())->click();
    });
}

inline void answerTextField(const QString &name, int width = 160)
{
    answer([=](QDialog *d) {
        static_cast<TCreEdt *>(d)->edit()->setText(name);
        // In the text field dialog SpinEdit1 holds the width.
        spin(d, "SpinEdit1")->setValue(width);
    });
}

inline void answerImageField(int width, int height)
{
    answer([=](QDialog *d) {
        spin(d, "SpinEdit1")->setValue(width);
        spin(d, "SpinEdit2")->setValue(height);
    });
}

inline void answerLine(int orientation, int length, int thickness)
{
    answer([=](QDialog *d) {
        // orientation selects RadioGroup1Item0 or RadioGroup1Item1; the tests use 0 for a
        // horizontal line and 1 for a vertical one.
        d->findChild<QRadioButton *>(QStringLiteral("RadioGroup1Item%1").arg(orientation))
            ->setChecked(true);
        spin(d, "SpinEdit1")->setValue(length);
        spin(d, "SpinEdit2")->setValue(thickness);
    });
}

inline void answerRectangle(int thickness, int longueur, int largeur)
{
    answer([=](QDialog *d) {
        // In the rectangle dialog the thickness is SpinEdit3, while the two sides use SpinEdit1
        // and SpinEdit2.
        spin(d, "SpinEdit3")->setValue(thickness);
        spin(d, "SpinEdit1")->setValue(longueur);
        spin(d, "SpinEdit2")->setValue(largeur);
    });
}

inline void answerLabel(const QString &text)
{
    answer([=](QDialog *d) { static_cast<TCreLbl *>(d)->edit()->setText(text); });
}

inline QString lastMessage()
{
    // The text of the last message box shown, or a null string when none was shown.
    return MessageBox::shown().isEmpty() ? QString() : MessageBox::shown().constLast().text;
}

} // namespace DesignerTest
