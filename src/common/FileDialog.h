#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

// One of the program's file dialogs (open or save), configured once with a
// filter in the "description|patterns|..." form the windows declare.
// Like the platform's dialogs, a chosen file leaves its folder as the process's
// current directory. Tests answer dialogs in advance (setNextFileName).
class FileDialog : public QObject
{
    Q_OBJECT

public:
    enum Mode { Open, Save };

    FileDialog(QObject *owner, const QString &name, Mode mode, const QString &filter,
        const QString &defaultSuffix = QString());

    // The chosen file's full path, or an empty string when cancelled.
    QString exec(QWidget *parent);

    Mode mode() const { return m_mode; }
    const QString &filter() const { return m_filter; }
    const QString &defaultSuffix() const { return m_defaultSuffix; }
    // The index (0-based) of the filter chosen at the last exec.
    int filterIndex() const { return m_filterIndex; }

    // "Texte (*.txt)|*.txt|Tout (*.a;*.b)|*.a;*.b" -> Qt's name filters.
    static QStringList toQtFilters(const QString &filter);

    // Tests: the next dialog returns this name (a relative name is taken in
    // the current directory, an empty one cancels) and this filter index.
    static void setNextFileName(const QString &fileName, int filterIndex = 0);
    // Tests: dialogs are never shown; one without a prepared answer cancels.
    static void setHeadless(bool headless);

private:
    QString finish(const QString &path);

    Mode m_mode;
    QString m_filter;
    QString m_defaultSuffix;
    int m_filterIndex = 0;
};
