#pragma once

#include "doc/ItemCategory.h"
#include "doc/PriceSegment.h"
#include "doc/StatementProperties.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <vector>

class CCodeTables;

// The statement's properties, the prices of summed work and whatever a later program adds, as
// an optional block behind the last item record of the statement file. A statement without
// any has no block, so its file is exactly the tables; a reader that stops after the last
// record never sees the block and reads the tables as they are (every code with its newest
// name and price and its whole figure).
//
// Block (little-endian):
//   "MKRV" · version (uint16) · payload length (uint32) · payload ·
//   CRC-16 of the payload (uint16, qChecksum)
// Version 3, the one written: the payload is a list of sections, each
//   identifier (4 ASCII bytes) · length (uint32) · section payload ·
//   CRC-16 of identifier, length and section payload (uint16)
// in the order of StatementBlockSections, then the sections this program does not know, as
// they were read. Each section is checked by its own checksum; the block's checksum is kept
// for the programs that read versions 1 and 2 only, which thereby tell the block for one of
// a later version and skip it. A section that is damaged is refused alone (the others are
// read); one whose identifier is unknown is kept and written back byte for byte.
//
// Versions 1 and 2 were written before the sections; they are read as they always were and
// written as version 3 when the statement is saved. Payload of version 1: the payload of
// the period-and-note section. Payload of version 2: the same, then the payload of the
// price-segments section. Either is read whole or refused whole.
//
// A segment carries work of a count table as its count (quantity 0) and work of the
// others table as its quantity (count 0). The segments must hold against their item
// (CItemAmount::SegmentsHold), or they are damaged.
//
// A later version keeps the signature and the framing, so an older program can tell a
// block it does not know from a damaged one; both are skipped, never refused.
class CStatementPropertiesBlock
{
public:
    // Written until sections came: period and note; with price segments.
    static constexpr int kVersion = 1;
    static constexpr int kSegmentsVersion = 2;
    // The version written.
    static constexpr int kSectionsVersion = 3;
    // The most bytes read behind the last record; more is not a block of ours.
    static constexpr qint64 kMaxBytes = 1024 * 1024;

    // The block for properties and the tables' price segments; empty when there is nothing
    // to store.
    static QByteArray Encode(const CStatementProperties& properties);
    static QByteArray Encode(const CStatementProperties& properties, const CCodeTables& tables,
                             const QList<QByteArray>& unknownSections = {});

    // The block's make-up before it is written: each known section's payload length (0: not
    // written) and the whole block's length (0: no block), so that a writer can give it
    // room of its own and have it put there (Put), with no copy and each checksum taken once.
    struct Layout
    {
        static constexpr size_t kMaxKnownSections = 8;
        std::array<qsizetype, kMaxKnownSections> anPayloads{};
        qsizetype nBytes = 0;
    };
    static Layout LayoutOf(const CStatementProperties& properties, const CCodeTables& tables,
                           const QList<QByteArray>& unknownSections);
    // Puts the block laid out so at pOut (room for layout.nBytes bytes).
    static void Put(const Layout& layout, const CStatementProperties& properties, const CCodeTables& tables,
                    const QList<QByteArray>& unknownSections, char* pOut);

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
        // Whole sections (framing and checksum included) of kinds this program does not
        // know, in the order read: written back unchanged behind the known ones.
        QList<QByteArray> unknownSections;
        // Read from sections: a part that does not fit the tables is refused alone. A block
        // of version 1 or 2 is refused whole, as it always was.
        bool bSections = false;
    };
    // The bytes behind the last record (at most kMaxBytes + 1 of them).
    static Decoded Decode(const QByteArray& bytes);
    // The same, with what the sections say about the records (the price segments) checked
    // against the tables just read and put into their items (ApplyToTables of the section
    // rows); a section that does not fit the tables is refused alone, an older block whole
    // (tables unchanged).
    static Decoded DecodeInto(const QByteArray& bytes, CCodeTables& tables);

    // The status-bar words of a skipped block.
    static QString DamagedNotice();
    static QString NewerVersionNotice();

private:
    static bool DecodeLegacyPayload(QByteArrayView payload, int nVersion, Decoded& decoded);
    static void DecodeSections(QByteArrayView payload, Decoded& decoded);
};
