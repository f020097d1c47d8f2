#pragma once

#include <QByteArray>
#include <QtEndian>

#include <initializer_list>

// Numbers as the binary files the tests write keep them: little-endian
// fields of a fixed width, a value beyond the field keeping its low bytes.
namespace LittleEndian {

template<typename T> QByteArray fields(std::initializer_list<qint64> values)
{
    QByteArray out(qsizetype(values.size() * sizeof(T)), Qt::Uninitialized);
    char *at = out.data();
    for (qint64 v : values) {
        qToLittleEndian<T>(T(v), at);
        at += sizeof(T);
    }
    return out;
}

// 32-bit fields.
inline QByteArray dwords(std::initializer_list<qint64> values)
{
    return fields<quint32>(values);
}

// 16-bit fields.
inline QByteArray words(std::initializer_list<qint64> values)
{
    return fields<quint16>(values);
}

} // namespace LittleEndian
