#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// The CRC-16 of ISO 3309 (reflected, polynomial 0x1021, start 0xFFFF, the result
// inverted): the very value qChecksum(bytes) gives. Where the processor multiplies without
// carries (PCLMULQDQ), a long buffer is folded 64 bytes at a step and only its last 16 to 31
// bytes go through the tables; otherwise it is taken eight bytes at a step with eight tables.
class CCrc16
{
public:
    static quint16 Iso3309(QByteArrayView bytes);
    // The checksum of A followed by bytes, from A's checksum.
    static quint16 Iso3309Continued(quint16 nCrcOfA, QByteArrayView bytes);
    // The checksum of A followed by B, from the checksums of each and B's length: what
    // Iso3309 of the two joined gives, without going over B's bytes again.
    static quint16 Iso3309Joined(quint16 nCrcOfA, quint16 nCrcOfB, qint64 nBytesOfB);
};
