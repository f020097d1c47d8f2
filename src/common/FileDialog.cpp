/*
 * Asks for a file to open or save, or returns the oldest answer tests queued; both routes end in
 * finish, which makes the path absolute, adds the default suffix to a save name lacking one and
 * moves the current directory to the file's folder. The queue and the headless flag are shared by
 * all instances; each instance keeps its own last filter index.
 */
#include "FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

struct NextAnswer
{
    QString fileName;
    int filterIndex;
};

QList<NextAnswer> g_next;
bool g_headless = false;

} // namespace

FileDialog::FileDialog(QObject *owner, const QString &name, Mode mode, const QString &filter,
    const QString &defaultSuffix)
    : QObject(owner), m_mode(mode), m_filter(filter), m_defaultSuffix(defaultSuffix)
{
    setObjectName(name);
}

// Turns pairs such as "Text (*.txt)|*.txt;*.doc" into Qt's "Text (*.txt *.doc)": the description
// loses its own parenthesis, semicolons become spaces, and an odd trailing part is dropped.
QStringList FileDialog::toQtFilters(const QString &filter)
{
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i);
        const qsizetype paren = description.indexOf(QLatin1Char('('));
        if (paren > 0)
            description = description.left(paren).trimmed();
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out;
}

void FileDialog::setNextFileName(const QString &fileName, int filterIndex)
{
    g_next.append({ fileName, filterIndex });
}

void FileDialog::setHeadless(bool headless)
{
    g_headless = headless;
    if (!headless)
        g_next.clear();
}

QString FileDialog::exec(QWidget *parent)
{
    if (!g_next.isEmpty()) {
        NextAnswer answer = g_next.takeFirst();
        // An empty queued name stands for a cancel.
        if (answer.fileName.isEmpty())
            return QString();
        m_filterIndex = answer.filterIndex;
        return finish(QDir::current().absoluteFilePath(answer.fileName));
    }
    if (g_headless)
        return QString();

    QFileDialog dialog(parent);
    dialog.setObjectName(objectName());
    const QStringList filters = toQtFilters(m_filter);
    dialog.setNameFilters(filters);
    // Each dialog offers the file type chosen in it last time.
    if (m_filterIndex < filters.size())
        dialog.selectNameFilter(filters.at(m_filterIndex));
    // Dialogs open in the current directory, which finish moves to the folder of the last file
    // chosen.
    dialog.setDirectory(QDir::currentPath());
    if (m_mode == Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!m_defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(m_defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // A filter not found in the list counts as the first.
    m_filterIndex = std::max<int>(0, int(filters.indexOf(dialog.selectedNameFilter())));
    return finish(dialog.selectedFiles().constFirst());
}

QString FileDialog::finish(const QString &path)
{
    QString chosen = QFileInfo(path).absoluteFilePath();
    if (m_mode == Save && !m_defaultSuffix.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += QLatin1Char('.') + m_defaultSuffix;
    // The next dialog opens where this file is, and relative names resolve there.
    QDir::setCurrent(QFileInfo(chosen).absolutePath());
    return chosen;
}
