#pragma once

#include "common/ColorDialog.h"
#include "common/FileDialog.h"
#include "common/FontDialog.h"
#include "common/MessageBox.h"
#include "common/ModalWindow.h"

#include <QDir>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>

// Shared set-up for the test programs: no real message box, chooser or
// modal window ever waits for a user, formats are French, and files live in
// a temporary folder that is the current directory for the test's lifetime.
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

inline QString dataPath(const QString &name)
{
    return QStringLiteral(CORVANE_TEST_DATA "/") + name;
}

// Makes a fresh temporary folder the current directory until destroyed.
class TempCurrentDir
{
public:
    TempCurrentDir() : m_previous(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    ~TempCurrentDir() { QDir::setCurrent(m_previous); }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

} // namespace TestSupport
