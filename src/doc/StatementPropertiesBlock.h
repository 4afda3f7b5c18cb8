#pragma once

#include "doc/ItemCategory.h"
#include "doc/PriceSegment.h"
#include "doc/StatementProperties.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

class CCodeItem;
class CCodeTables;
class CPayloadReader;

// The statement's properties and the prices of summed work as an optional block behind the
// last item record of the statement file. A statement without either has no block, so its
// file is exactly the tables; a reader that stops after the last record never sees the
// block and reads the tables as they are (every code with its newest name and price and
// its whole figure).
//
// Block (little-endian):
//   "MKRV" · version (uint16) · payload length (uint32) · payload ·
//   CRC-16 of the payload (uint16, qChecksum)
// Payload of version 1:
//   period kind (uint8: 0 none, 1 month, 2 range) · first day · last day (int64 Julian day
//   numbers, 0 without a period) · note length in bytes (uint32) · note (UTF-8)
// Payload of version 2, written only when an item has price segments (a statement without
// them keeps writing version 1): the payload of version 1, then
//   number of items with segments (uint16) · per item, in the order of the file's records:
//   category (uint8: 0 standard, 1 prosthetics, 2 others) · slot (uint8) ·
//   number of segments (uint16) · per segment: price (double, widened from the float) ·
//   count (uint32) · quantity (double)
// A segment carries work of a count table as its count (quantity 0) and work of the
// others table as its quantity (count 0). The segments must hold against their item
// (CItemAmount::SegmentsHold), or the block is damaged.
//
// A later version keeps the signature and the framing, so an older program can tell a
// block it does not know from a damaged one; both are skipped, never refused.
class CStatementPropertiesBlock
{
public:
    static constexpr int kVersion = 1;
    static constexpr int kSegmentsVersion = 2;
    // The most bytes read behind the last record; more is not a block of ours.
    static constexpr qint64 kMaxBytes = 1024 * 1024;

    // The block for properties and the tables' price segments; empty when there is nothing
    // to store.
    static QByteArray Encode(const CStatementProperties& properties);
    static QByteArray Encode(const CStatementProperties& properties, const CCodeTables& tables);

    // The segments of one item, by its place in the file.
    struct SegmentedItem
    {
        ItemCategory category = ItemCategory::Standard;
        int nSlot = 0;
        std::vector<CPriceSegment> segments;
    };

    struct Decoded
    {
        CStatementProperties properties;
        std::vector<SegmentedItem> segmented;
        // Empty when the bytes were a block of ours (or there were none); otherwise a short
        // word for the status bar why they were skipped.
        QString strNotice;
        // The bytes were a whole block of a later version: skipped, and lost on saving.
        bool bNewerVersion = false;
    };
    // The bytes behind the last record (at most kMaxBytes + 1 of them).
    static Decoded Decode(const QByteArray& bytes);
    // The same, with the segments checked against the tables just read and put into their
    // items; a block whose segments do not fit the tables is damaged (tables unchanged).
    static Decoded DecodeInto(const QByteArray& bytes, CCodeTables& tables);

    // The status-bar words of a skipped block.
    static QString DamagedNotice();
    static QString NewerVersionNotice();

private:
    static bool DecodePayload(QByteArrayView payload, int nVersion, Decoded& decoded);
    static bool DecodeSegments(CPayloadReader& reader, std::vector<SegmentedItem>& segmented);
    // Whether an item's segments carry work of its table's kind, none of them empty.
    static bool SegmentsFit(const CCodeItem& item, ItemCategory category);
};
