#pragma once

#include <QByteArrayView>
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <QtEndian>

#include <cstring>

// One metafile record: its bytes and their count. Every read is checked
// against the count; a read beyond it gives zero.
struct MetafileRecord
{
    const char *data;
    quint32 size;

    bool has(quint64 offset, quint64 length) const { return offset + length <= size; }
    quint32 u32(quint64 at) const { return has(at, 4) ? qFromLittleEndian<quint32>(data + at) : 0; }
    qint32 i32(quint64 at) const { return qint32(u32(at)); }
    quint16 u16(quint64 at) const { return has(at, 2) ? qFromLittleEndian<quint16>(data + at) : 0; }
    qint16 i16(quint64 at) const { return qint16(u16(at)); }
    quint8 u8(quint64 at) const { return has(at, 1) ? quint8(data[at]) : 0; }
    float f32(quint64 at) const
    {
        const quint32 bits = u32(at);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    QPointF pointL(quint64 at) const { return QPointF(i32(at), i32(at + 4)); }
    QPointF point16(quint64 at) const { return QPointF(i16(at), i16(at + 2)); }
    // left, top, right, bottom
    QRectF rectL(quint64 at) const { return QRectF(pointL(at), pointL(at + 8)); }
    QSizeF sizeL(quint64 at) const { return QSizeF(i32(at), i32(at + 4)); }
    // COLORREF: red, green, blue, then a byte of flags.
    QColor color(quint64 at) const { return QColor(u8(at), u8(at + 1), u8(at + 2)); }
    QTransform xform(quint64 at) const
    {
        return QTransform(
            f32(at), f32(at + 4), f32(at + 8), f32(at + 12), f32(at + 16), f32(at + 20));
    }
    QByteArrayView bytes(quint64 at, quint64 length) const
    {
        return has(at, length) ? QByteArrayView(data + at, qsizetype(length)) : QByteArrayView();
    }
    // The offset of a pointer into the record, or the record's size when it
    // points elsewhere.
    quint64 offsetOf(const void *p) const
    {
        const char *c = static_cast<const char *>(p);
        return c >= data && c <= data + size ? quint64(c - data) : size;
    }
};

// A file found damaged, or beyond the caps, while its records are read: the
// players refuse it from wherever they are, and MetafilePlayer::play returns
// false with the message of the reason. Nothing else sees it.
struct MetafileRefusal
{
    bool tooComplex = false;
};

// The file is damaged.
[[noreturn]] inline void refuse()
{
    throw MetafileRefusal();
}

// The file is damaged unless `condition` holds.
inline void require(bool condition)
{
    if (!condition)
        refuse();
}

// The file asks for more than the caps allow (PictureLimits).
[[noreturn]] inline void refuseTooComplex()
{
    throw MetafileRefusal { true };
}
