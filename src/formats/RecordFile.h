#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;
class RecordStore;

// The record file (.gwf) of a card file. Line 1 holds the widths of grid
// columns 1, 2, ... as 3 hexadecimal digits each; every further line holds one
// non-empty cell: its row in 4 hexadecimal digits, its column in 2, then its
// value. Lines end with CR LF; upper-case digits are written, either case is
// read. A UTF-8 byte-order mark at the start is passed over.
class RecordFile
{
public:
    static constexpr int MaxWidths = 32;
    static constexpr int MaxWidth = 0xFFF;
    // The longest value read; every editor of a value stops there too, so
    // Corvane never writes a value it would not read back.
    static constexpr int MaxValueLength = 1048576;

    // Reads the whole device into `store`, an empty store. The width line sets
    // the widths of columns 1 and up (a group that is no hexadecimal number
    // leaves its column as it is); each data line sets one cell and its row's
    // number in column 0. Lines that do not start with a row of 0000 to 3FFF
    // and a column of 01 to FF are skipped. `nbFiches` becomes the highest
    // record row read, at least 1. The store keeps the bytes read and its
    // cells point into them. A line whose value is longer than
    // MaxValueLength is skipped too, and counted in `tooLong`. False, with a
    // French reason, when the device cannot be read or holds more than
    // 1 GiB (LineReader::MaxFileBytes).
    static bool read(QIODevice *device, RecordStore *store, int *nbFiches, QString *error,
        int *tooLong = nullptr);
    // The same from bytes already read; returns the highest record row, at
    // least 1.
    static int parse(QByteArray bytes, RecordStore *store, int *tooLong = nullptr);
    // What the user is told after opening a file with `count` values too long.
    static QString tooLongText(int count);

    // Writes the widths of columns 1 to the store's last column (a width
    // above FFF as FFF), then the non-empty cells of rows 0 to nbFiches,
    // row by row, from column 1 up to column FF: the fields, and beyond
    // them the cells of columns the mask does not show, which go back as
    // they were read. A line break inside a value is written as a space, so
    // that it cannot end the line. False, with a French reason, when the
    // device takes fewer bytes than it was given.
    static bool write(QIODevice *device, const RecordStore &store, int nbFiches, QString *error);
};
