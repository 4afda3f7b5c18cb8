#include "doc/StatementBlockSections.h"

#include "doc/CategoryInfo.h"
#include "doc/CodeTables.h"
#include "doc/InputLimits.h"
#include "doc/Insurers.h"
#include "doc/ItemAmount.h"
#include "doc/PayloadReader.h"

#include <array>
#include <cmath>
#include <utility>

using namespace StatementBlockPayloads;
using PayloadWriter::Append;
using PayloadWriter::AppendDouble;

namespace {

// Written in this order; the identifiers are never reused for other contents.
constexpr std::array kSections = {
    CStatementBlockSection{"PERI", EncodePeriodAndNote, DecodePeriodAndNote, nullptr},
    CStatementBlockSection{"SEGS", EncodePriceSegments, DecodePriceSegments, ApplyPriceSegments},
    CStatementBlockSection{"IDNT", EncodeIdentity, DecodeIdentity, nullptr},
};

// Whether an item's segments carry work of its table's kind, none of them empty.
bool SegmentsFit(const CCodeItem& item, ItemCategory category)
{
    const bool bCounts = CCategoryInfo::Of(category).CountsTimes();
    for (const CPriceSegment& segment : item.m_segments) {
        // Work of its table's kind only, and some of it.
        if (bCounts ? segment.nCount == 0 || segment.dQuantity != 0.0 : segment.nCount != 0 || segment.dQuantity == 0.0)
            return false;
    }
    return true;
}

} // namespace

std::span<const CStatementBlockSection> StatementBlockSections()
{
    return kSections;
}

// Period kind (uint8: 0 none, 1 month, 2 range) · first day · last day (int64 Julian day
// numbers, 0 without a period) · note length in bytes (uint32) · note (UTF-8).
QByteArray StatementBlockPayloads::EncodePeriodAndNote(const CStatementProperties& properties, const CCodeTables&)
{
    if (!properties.period.IsSet() && properties.strNote.isEmpty())
        return {};
    const CStatementPeriod& period = properties.period;
    QByteArray payload;
    Append<quint8>(payload, quint8(period.GetKind()));
    Append<qint64>(payload, period.IsSet() ? period.From().toJulianDay() : 0);
    Append<qint64>(payload, period.IsSet() ? period.To().toJulianDay() : 0);
    const QByteArray note = properties.strNote.left(CStatementProperties::kMaxNoteChars).toUtf8();
    Append<quint32>(payload, quint32(note.size()));
    payload += note;
    return payload;
}

bool StatementBlockPayloads::DecodePeriodAndNote(CPayloadReader& reader, CStatementPropertiesBlock::Decoded& decoded)
{
    const auto nKind = reader.Read<quint8>();
    const auto nFrom = reader.Read<qint64>();
    const auto nTo = reader.Read<qint64>();
    const auto nNote = reader.Read<quint32>();
    const QByteArray note = reader.ReadBytes(nNote);
    if (!reader.IsOk())
        return false;
    CStatementProperties& properties = decoded.properties;
    const QDate from = QDate::fromJulianDay(nFrom);
    const QDate to = QDate::fromJulianDay(nTo);
    switch (CStatementPeriod::Kind(nKind)) {
    case CStatementPeriod::Kind::None:
        if (nFrom != 0 || nTo != 0)
            return false;
        break;
    case CStatementPeriod::Kind::Month:
        properties.period = CStatementPeriod::Month(from.year(), from.month());
        if (!properties.period.IsSet() || properties.period.From() != from || properties.period.To() != to)
            return false;
        break;
    case CStatementPeriod::Kind::Range:
        properties.period = CStatementPeriod::Range(from, to);
        if (!properties.period.IsSet())
            return false;
        break;
    default:
        return false;
    }
    properties.strNote = QString::fromUtf8(note);
    return properties.strNote.size() <= CStatementProperties::kMaxNoteChars;
}

// Number of items with segments (uint16) · per item, in the order of the file's records:
// category (uint8: 0 standard, 1 prosthetics, 2 others) · slot (uint8) · number of segments
// (uint16) · per segment: price (double, widened from the float) · count (uint32) ·
// quantity (double).
QByteArray StatementBlockPayloads::EncodePriceSegments(const CStatementProperties&, const CCodeTables& tables)
{
    QByteArray segments;
    quint16 nSegmented = 0;
    for (ItemCategory category : kAllCategories) {
        for (int i = 0; i < tables.Count(category); ++i) {
            const CCodeItem& item = tables.Item(category, i);
            if (item.m_segments.empty())
                continue;
            ++nSegmented;
            Append<quint8>(segments, quint8(category));
            Append<quint8>(segments, quint8(i));
            Append<quint16>(segments, quint16(item.m_segments.size()));
            for (const CPriceSegment& segment : item.m_segments) {
                AppendDouble(segments, double(segment.fPrice));
                Append<quint32>(segments, segment.nCount);
                AppendDouble(segments, segment.dQuantity);
            }
        }
    }
    if (nSegmented == 0)
        return {};
    QByteArray payload;
    Append<quint16>(payload, nSegmented);
    return payload + segments;
}

bool StatementBlockPayloads::DecodePriceSegments(CPayloadReader& reader, CStatementPropertiesBlock::Decoded& decoded)
{
    std::vector<CStatementPropertiesBlock::SegmentedItem>& segmented = decoded.segmented;
    const auto nItems = reader.Read<quint16>();
    if (!reader.IsOk() || nItems == 0 || nItems > InputLimits::kMaxItems)
        return false;
    for (int i = 0; i < nItems; ++i) {
        CStatementPropertiesBlock::SegmentedItem item;
        const auto nCategory = reader.Read<quint8>();
        item.nSlot = reader.Read<quint8>();
        const auto nSegments = reader.Read<quint16>();
        if (!reader.IsOk() || nCategory >= kCategoryCount || nSegments == 0
            || nSegments > InputLimits::kPriceSegments)
            return false;
        item.category = ItemCategory(nCategory);
        // In the order of the records, each item once.
        if (!segmented.empty()
            && std::pair(int(segmented.back().category), segmented.back().nSlot) >= std::pair(int(nCategory), item.nSlot))
            return false;
        for (int j = 0; j < nSegments; ++j) {
            const double dPrice = reader.ReadDouble();
            CPriceSegment segment;
            segment.fPrice = float(dPrice);
            segment.nCount = reader.Read<quint32>();
            segment.dQuantity = reader.ReadDouble();
            // A price as an item keeps it, finite figures.
            if (!reader.IsOk() || !std::isfinite(segment.fPrice) || double(segment.fPrice) != dPrice
                || !std::isfinite(segment.dQuantity))
                return false;
            item.segments.push_back(segment);
        }
        segmented.push_back(std::move(item));
    }
    return true;
}

// Insurer's code (uint16, 0 none) · IČZ · IČP · specialty, each as its length (uint8) and its
// digits (ASCII). A section with an unknown insurer or identifiers that are not of their
// digits is damaged.
QByteArray StatementBlockPayloads::EncodeIdentity(const CStatementProperties& properties, const CCodeTables&)
{
    const CStatementIdentity& identity = properties.identity;
    if (identity.IsEmpty())
        return {};
    QByteArray payload;
    Append<quint16>(payload, quint16(identity.nInsurer));
    for (const QString* pText : {&identity.strIcz, &identity.strIcp, &identity.strSpecialty}) {
        const QByteArray digits = pText->toLatin1().left(255);
        Append<quint8>(payload, quint8(digits.size()));
        payload += digits;
    }
    return payload;
}

bool StatementBlockPayloads::DecodeIdentity(CPayloadReader& reader, CStatementPropertiesBlock::Decoded& decoded)
{
    CStatementIdentity identity;
    identity.nInsurer = reader.Read<quint16>();
    for (QString* pText : {&identity.strIcz, &identity.strIcp, &identity.strSpecialty}) {
        const auto nLength = reader.Read<quint8>();
        *pText = QString::fromLatin1(reader.ReadBytes(nLength));
    }
    if (!reader.IsOk() || identity.IsEmpty() || !identity.Problem().isEmpty())
        return false;
    decoded.properties.identity = identity;
    return true;
}

// The segments must name records of the tables and hold against their items
// (CItemAmount::SegmentsHold).
bool StatementBlockPayloads::ApplyPriceSegments(CStatementPropertiesBlock::Decoded& decoded, CCodeTables& tables)
{
    CCodeTables withSegments = tables;
    std::vector<CStatementPropertiesBlock::SegmentedItem> segmented = std::exchange(decoded.segmented, {});
    for (CStatementPropertiesBlock::SegmentedItem& item : segmented) {
        if (!tables.IsValidSlot(item.category, item.nSlot))
            return false;
        CCodeItem& record = withSegments.Item(item.category, item.nSlot);
        record.m_segments = std::move(item.segments);
        if (!SegmentsFit(record, item.category) || !CItemAmount::SegmentsHold(record, item.category))
            return false;
    }
    tables = std::move(withSegments);
    return true;
}
