/*
 * Builds statement blocks as raw little-endian bytes. PeriodAndNote and PriceSegments give bare
 * payloads, which Section can frame with an identifier, length and checksum. SectionBlock then
 * wraps the joined sections in the outer frame made by Block.
 */
#include "support/BlockBytes.h"

#include <QtEndian>

#include <cstring>

namespace {

// T alone sets the width written, so callers name it: Put<quint32> adds four bytes whatever type
// size() returns.
template <typename T>
void Put(QByteArray& bytes, T value)
{
    char le[sizeof(T)];
    qToLittleEndian(value, le);
    bytes.append(le, sizeof le);
}

void PutDouble(QByteArray& bytes, double d)
{
    // The bit pattern goes out unrounded: 1.0 ends in the bytes F0 3F.
    quint64 bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    Put<quint64>(bytes, bits);
}

} // namespace

QByteArray BlockBytes::Block(quint16 nVersion, const QByteArray& payload)
{
    // A payload of 3 bytes gives 4 + 2 + 4 + 3 + 2 = 15 bytes.
    QByteArray block("MKRV");
    Put<quint16>(block, nVersion);
    Put<quint32>(block, quint32(payload.size()));
    block += payload;
    Put<quint16>(block, qChecksum(payload));
    return block;
}

QByteArray BlockBytes::Section(const QByteArray& id, const QByteArray& payload)
{
    QByteArray section = id;
    Put<quint32>(section, quint32(payload.size()));
    section += payload;
    // Computed before Put appends it, so the checksum never covers itself.
    Put<quint16>(section, qChecksum(section));
    return section;
}

QByteArray BlockBytes::SectionBlock(const QByteArray& sections)
{
    return Block(3, sections);
}

QByteArray BlockBytes::PeriodAndNote(quint8 nKind, QDate from, QDate to, const QByteArray& noteUtf8)
{
    QByteArray payload;
    Put<quint8>(payload, nKind);
    // An invalid date is written as day 0, not as Qt's null Julian day.
    Put<qint64>(payload, from.isValid() ? from.toJulianDay() : 0);
    Put<qint64>(payload, to.isValid() ? to.toJulianDay() : 0);
    Put<quint32>(payload, quint32(noteUtf8.size()));
    return payload + noteUtf8;
}

QByteArray BlockBytes::PriceSegments(const QList<SegmentedItem>& items)
{
    QByteArray payload;
    Put<quint16>(payload, quint16(items.size()));
    for (const SegmentedItem& item : items) {
        Put<quint8>(payload, item.nCategory);
        Put<quint8>(payload, item.nSlot);
        // Two segments make an item of 4 + 2 × 20 = 44 bytes.
        Put<quint16>(payload, quint16(item.segments.size()));
        for (const SegmentedItem::Segment& segment : item.segments) {
            PutDouble(payload, segment.dPrice);
            Put<quint32>(payload, segment.nCount);
            PutDouble(payload, segment.dQuantity);
        }
    }
    return payload;
}
