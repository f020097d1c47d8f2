#pragma once

#include <QString>

// The two file types of the import and export dialogs, by the dialogs' filter
// index (0-based): tab-separated ".txt", then semicolon-separated ".csv".
class TextFileType
{
public:
    static char separator(int filterIndex) { return filterIndex == 1 ? ';' : '\t'; }
    static QString extension(int filterIndex)
    {
        return filterIndex == 1 ? QStringLiteral(".csv") : QStringLiteral(".txt");
    }
};
