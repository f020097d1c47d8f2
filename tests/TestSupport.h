#pragma once

#include "common/ColorDialog.h"
#include "common/FileDialog.h"
#include "common/FontDialog.h"
#include "common/MessageBox.h"
#include "common/ModalWindow.h"

#include "TestFiles.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

// Shared set-up for the window tests: no real message box, chooser or modal
// window ever waits for a user, and formats are French. Files: TestFiles.h.
namespace TestSupport {

inline void headless()
{
    MessageBox::setHeadless(true);
    FileDialog::setHeadless(true);
    ColorDialog::setHeadless(true);
    FontDialog::setHeadless(true);
    ModalWindow::setHeadless(true);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

// What the next message box that really shows reads, and in which format;
// Enter answers it once it has been read. Boxes show for real only while
// MessageBox::setHeadless(false).
struct BoxSeen
{
    QString text;
    int format = -1;
};

inline void seeNextMessageBox(BoxSeen *seen)
{
    QTimer::singleShot(0, qApp, [seen] {
        QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        seen->text = label->text();
        seen->format = int(label->textFormat());
        QTest::keyClick(box, Qt::Key_Return);
    });
}

// Runs act on the next modal window once it shows; a window act leaves open
// is closed, so a failing test never hangs.
inline void onNextModal(const std::function<void(QWidget *)> &act)
{
    QTimer::singleShot(0, qApp, [act] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        QWidget *w = QApplication::activeModalWidget();
        act(w);
        if (w->isVisible() && QApplication::activeModalWidget() == w)
            w->close();
    });
}

// A window's child of that object name and type; none ends the test run.
template<typename T> T *part(QWidget *window, const char *name)
{
    auto *w = window->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no %s", name);
    return w;
}

} // namespace TestSupport
