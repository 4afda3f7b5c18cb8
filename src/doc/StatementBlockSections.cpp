#include "doc/StatementBlockSections.h"

#include "doc/CategoryInfo.h"
#include "doc/CodeTables.h"
#include "doc/InputLimits.h"
#include "doc/Insurers.h"
#include "doc/ItemAmount.h"
#include "doc/PayloadReader.h"

#include <QtEndian>

#include <array>
#include <bit>
#include <cstddef>
#include <cmath>
#include <cstring>
#include <utility>

using namespace StatementBlockPayloads;

namespace {

// Written in this order; the identifiers are never reused for other contents.
constexpr std::array kSections = {
    CStatementBlockSection{"PERI", PeriodAndNoteSize, PutPeriodAndNote, DecodePeriodAndNote, nullptr},
    CStatementBlockSection{"SEGS", PriceSegmentsSize, PutPriceSegments, DecodePriceSegments, ApplyPriceSegments},
    CStatementBlockSection{"IDNT", IdentitySize, PutIdentity, DecodeIdentity, nullptr},
};

// Fields put in place, little-endian; each returns where the next one goes.
template <typename T>
char* Put(char* p, T value)
{
    qToLittleEndian(value, p);
    return p + sizeof value;
}

char* PutDouble(char* p, double d)
{
    quint64 bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return Put(p, bits);
}

char* PutBytes(char* p, const QByteArray& bytes)
{
    std::memcpy(p, bytes.constData(), size_t(bytes.size()));
    return p + bytes.size();
}

QByteArray NoteBytes(const CStatementProperties& properties)
{
    return properties.strNote.left(CStatementProperties::kMaxNoteChars).toUtf8();
}

// The identity's three identifiers as they are written: ASCII digits, at most 255 of each.
std::array<QByteArray, 3> IdentifierBytes(const CStatementIdentity& identity)
{
    return {identity.strIcz.toLatin1().left(255), identity.strIcp.toLatin1().left(255),
            identity.strSpecialty.toLatin1().left(255)};
}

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
qsizetype StatementBlockPayloads::PeriodAndNoteSize(const CStatementProperties& properties, const CCodeTables&)
{
    if (!properties.period.IsSet() && properties.strNote.isEmpty())
        return 0;
    return 1 + 8 + 8 + 4 + NoteBytes(properties).size();
}

void StatementBlockPayloads::PutPeriodAndNote(const CStatementProperties& properties, const CCodeTables&, char* p)
{
    const CStatementPeriod& period = properties.period;
    p = Put<quint8>(p, quint8(period.GetKind()));
    p = Put<qint64>(p, period.IsSet() ? period.From().toJulianDay() : 0);
    p = Put<qint64>(p, period.IsSet() ? period.To().toJulianDay() : 0);
    const QByteArray note = NoteBytes(properties);
    p = Put<quint32>(p, quint32(note.size()));
    PutBytes(p, note);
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
qsizetype StatementBlockPayloads::PriceSegmentsSize(const CStatementProperties&, const CCodeTables& tables)
{
    constexpr qsizetype kItemBytes = 1 + 1 + 2;
    constexpr qsizetype kSegmentBytes = 8 + 4 + 8;
    qsizetype nItems = 0;
    // The segments' bytes as held, divided once at the end rather than a count per item.
    qsizetype nHeldBytes = 0;
    for (ItemCategory category : kAllCategories) {
        const int nCount = tables.Count(category);
        for (int i = 0; i < nCount; ++i) {
            const std::vector<CPriceSegment>& segments = tables.Item(category, i).m_segments;
            if (segments.empty())
                continue;
            ++nItems;
            nHeldBytes += reinterpret_cast<const char*>(segments.data() + segments.size())
                - reinterpret_cast<const char*>(segments.data());
        }
    }
    const qsizetype nSegments = nHeldBytes / qsizetype(sizeof(CPriceSegment));
    return nItems == 0 ? 0 : 2 + nItems * kItemBytes + nSegments * kSegmentBytes;
}

// A segment as it is held is its written form's last 16 bytes but for the price's width: the
// price (float) · count · quantity, little-endian on the hosts the program runs on. There
// the held segment is copied whole four bytes in, and the price widened to a double over
// its first eight: two stores a segment, no field taken apart.
constexpr bool kSegmentHeldAsWritten = std::endian::native == std::endian::little
    && sizeof(CPriceSegment) == 16 && offsetof(CPriceSegment, nCount) == 4
    && offsetof(CPriceSegment, dQuantity) == 8;

void StatementBlockPayloads::PutPriceSegments(const CStatementProperties&, const CCodeTables& tables, char* p)
{
    constexpr qsizetype kSegmentBytes = 8 + 4 + 8;
    const auto putSegment = [](char* pOut, const CPriceSegment& segment) {
        if constexpr (kSegmentHeldAsWritten) {
            std::memcpy(pOut + 4, &segment, sizeof segment);
            const double dPrice = segment.fPrice;
            std::memcpy(pOut, &dPrice, sizeof dPrice);
        } else {
            PutDouble(pOut, double(segment.fPrice));
            Put(pOut + 8, quint32(segment.nCount));
            PutDouble(pOut + 12, segment.dQuantity);
        }
    };
    char* const pCount = p;
    p += 2;
    quint16 nSegmented = 0;
    for (ItemCategory category : kAllCategories) {
        const int nCount = tables.Count(category);
        for (int i = 0; i < nCount; ++i) {
            const std::vector<CPriceSegment>& segments = tables.Item(category, i).m_segments;
            // Taken before anything is put: a store through p could be the vector's for all
            // the compiler knows.
            const CPriceSegment* pSegment = segments.data();
            const CPriceSegment* const pEnd = pSegment + segments.size();
            if (pSegment == pEnd)
                continue;
            ++nSegmented;
            p = Put(p, quint8(category));
            p = Put(p, quint8(i));
            const qsizetype nSegments = pEnd - pSegment;
            p = Put(p, quint16(nSegments));
            // An item has a few: up to four are put straight, with no loop to count them.
            switch (nSegments) {
            case 4:
                putSegment(p + 3 * kSegmentBytes, pSegment[3]);
                [[fallthrough]];
            case 3:
                putSegment(p + 2 * kSegmentBytes, pSegment[2]);
                [[fallthrough]];
            case 2:
                putSegment(p + kSegmentBytes, pSegment[1]);
                [[fallthrough]];
            case 1:
                putSegment(p, pSegment[0]);
                p += nSegments * kSegmentBytes;
                break;
            default:
                // Two at a step.
                for (; pEnd - pSegment >= 2; pSegment += 2, p += 2 * kSegmentBytes) {
                    putSegment(p, pSegment[0]);
                    putSegment(p + kSegmentBytes, pSegment[1]);
                }
                if (pSegment != pEnd) {
                    putSegment(p, *pSegment);
                    p += kSegmentBytes;
                }
            }
        }
    }
    Put(pCount, nSegmented);
}

bool StatementBlockPayloads::DecodePriceSegments(CPayloadReader& reader, CStatementPropertiesBlock::Decoded& decoded)
{
    constexpr qint64 kItemBytes = 1 + 1 + 2;
    constexpr qint64 kSegmentBytes = 8 + 4 + 8;
    std::vector<CStatementPropertiesBlock::SegmentedItem>& segmented = decoded.segmented;
    const auto nItems = reader.Read<quint16>();
    if (!reader.IsOk() || nItems == 0 || nItems > InputLimits::kMaxItems)
        return false;
    segmented.reserve(nItems);
    for (int i = 0; i < nItems; ++i) {
        // Each item's fields, then its segments, checked for room at once.
        if (!reader.Has(kItemBytes))
            return false;
        CStatementPropertiesBlock::SegmentedItem item;
        const auto nCategory = reader.ReadChecked<quint8>();
        item.nSlot = reader.ReadChecked<quint8>();
        const auto nSegments = reader.ReadChecked<quint16>();
        if (nCategory >= kCategoryCount || nSegments == 0 || nSegments > InputLimits::kPriceSegments
            || !reader.Has(nSegments * kSegmentBytes))
            return false;
        item.category = ItemCategory(nCategory);
        // In the order of the records, each item once.
        if (!segmented.empty()
            && std::pair(int(segmented.back().category), segmented.back().nSlot) >= std::pair(int(nCategory), item.nSlot))
            return false;
        item.segments.resize(nSegments);
        for (CPriceSegment& segment : item.segments) {
            const double dPrice = reader.ReadCheckedDouble();
            segment.fPrice = float(dPrice);
            segment.nCount = reader.ReadChecked<quint32>();
            segment.dQuantity = reader.ReadCheckedDouble();
            // A price as an item keeps it, finite figures.
            if (!std::isfinite(segment.fPrice) || double(segment.fPrice) != dPrice || !std::isfinite(segment.dQuantity))
                return false;
        }
        segmented.push_back(std::move(item));
    }
    return true;
}

// Insurer's code (uint16, 0 none) · IČZ · IČP · specialty, each as its length (uint8) and its
// digits (ASCII). A section with an unknown insurer or identifiers that are not of their
// digits is damaged.
qsizetype StatementBlockPayloads::IdentitySize(const CStatementProperties& properties, const CCodeTables&)
{
    const CStatementIdentity& identity = properties.identity;
    if (identity.IsEmpty())
        return 0;
    qsizetype nBytes = 2;
    for (const QByteArray& digits : IdentifierBytes(identity))
        nBytes += 1 + digits.size();
    return nBytes;
}

void StatementBlockPayloads::PutIdentity(const CStatementProperties& properties, const CCodeTables&, char* p)
{
    const CStatementIdentity& identity = properties.identity;
    p = Put<quint16>(p, quint16(identity.nInsurer));
    for (const QByteArray& digits : IdentifierBytes(identity)) {
        p = Put<quint8>(p, quint8(digits.size()));
        p = PutBytes(p, digits);
    }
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
    // The segments are put into their items in place; the items' earlier segments are kept
    // in their stead, so that a refusal puts every item back as it was.
    std::vector<CStatementPropertiesBlock::SegmentedItem>& segmented = decoded.segmented;
    const auto putBack = [&](size_t nApplied) {
        for (size_t j = 0; j < nApplied; ++j)
            tables.Item(segmented[j].category, segmented[j].nSlot).m_segments.swap(segmented[j].segments);
        segmented.clear();
    };
    for (size_t i = 0; i < segmented.size(); ++i) {
        CStatementPropertiesBlock::SegmentedItem& item = segmented[i];
        if (!tables.IsValidSlot(item.category, item.nSlot)) {
            putBack(i);
            return false;
        }
        CCodeItem& record = tables.Item(item.category, item.nSlot);
        record.m_segments.swap(item.segments);
        if (!SegmentsFit(record, item.category) || !CItemAmount::SegmentsHold(record, item.category)) {
            putBack(i + 1);
            return false;
        }
    }
    segmented.clear();
    return true;
}
