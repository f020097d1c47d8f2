#pragma once

#include <QString>

// Why a file could not be opened, in French. The common causes are found by
// looking at the path; anything else falls back on the system's own text.
class FileProblem
{
public:
    static QString notRead(const QString &path, const QString &systemText);
    static QString notWritten(const QString &path, const QString &systemText);
};
