#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Texts in records and files are Windows-1252 bytes; widgets convert at their
// boundary with these helpers.
namespace Win1252 {

QString toUnicode(const QByteArray &bytes);
// Characters with no Windows-1252 byte become '?'.
QByteArray fromUnicode(const QString &text);

// Removes bytes of code 32 or below from both ends.
QByteArray trimmed(const QByteArray &bytes);
// Upper-cases a to z only; accented letters stay as they are.
QByteArray upper(const QByteArray &bytes);
// Compares as unsigned bytes: negative, zero or positive.
int compare(QByteArrayView a, QByteArrayView b);

} // namespace Win1252
