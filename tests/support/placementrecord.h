#pragma once

#include <QByteArray>
#include <QRect>
#include <QtEndian>

// A window-placement record laid out by hand, as Windows stores one: eleven
// 32-bit little-endian fields, the length first and the normal rectangle last.
inline QByteArray PlacementRecord(qint32 showState, QRect normal, qint32 length = 44)
{
    const qint32 fields[11] = {length,
                               0,
                               showState,
                               -1,
                               -1,
                               -1,
                               -1,
                               normal.left(),
                               normal.top(),
                               normal.left() + normal.width(),
                               normal.top() + normal.height()};
    QByteArray bytes(44, '\0');
    for (int i = 0; i < 11; ++i)
        qToLittleEndian(fields[i], bytes.data() + 4 * i);
    return bytes;
}
