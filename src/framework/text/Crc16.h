#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// The CRC-16 of ISO 3309 (reflected, polynomial 0x1021, start 0xFFFF, the result
// inverted): the very value qChecksum(bytes) gives, taken eight bytes at a step with eight
// tables instead of half a byte at a step, so that checking a block costs a fraction of it.
class CCrc16
{
public:
    static quint16 Iso3309(QByteArrayView bytes);
};
