#pragma once

#include <QByteArray>
#include <QDate>

// Statement blocks built byte by byte from the documented layout, sharing no code with the
// program: the blocks of versions 1 and 2 that earlier builds wrote, and blocks of sections.
namespace BlockBytes {

// "MKRV" · version · payload length · payload · CRC-16 of the payload.
QByteArray Block(quint16 nVersion, const QByteArray& payload);
// identifier · length · payload · CRC-16 of the three.
QByteArray Section(const QByteArray& id, const QByteArray& payload);
// A block of version 3 holding these framed sections.
QByteArray SectionBlock(const QByteArray& sections);

// Period kind (0 none, 1 month, 2 range) with its days, and the note.
QByteArray PeriodAndNote(quint8 nKind, QDate from, QDate to, const QByteArray& noteUtf8);

// One item's price segments as the segments payload lists them.
struct SegmentedItem
{
    quint8 nCategory = 0;
    quint8 nSlot = 0;
    struct Segment
    {
        double dPrice = 0;
        quint32 nCount = 0;
        double dQuantity = 0;
    };
    QList<Segment> segments;
};
QByteArray PriceSegments(const QList<SegmentedItem>& items);

} // namespace BlockBytes
