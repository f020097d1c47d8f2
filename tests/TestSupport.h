#pragma once

#include "common/ColorDialog.h"
#include "common/FileDialog.h"
#include "common/FontDialog.h"
#include "common/MessageBox.h"
#include "common/ModalWindow.h"

#include "TestFiles.h"

#include <QLocale>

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

} // namespace TestSupport
