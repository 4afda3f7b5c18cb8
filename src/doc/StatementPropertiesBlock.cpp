/*
 * Turns a statement's period, note and price segments into one framed, checksummed run of bytes
 * and back. Encode gathers the segments first, because they decide the version number and help
 * decide whether a block is written at all. Decode works from the outside in: size and signature,
 * length, checksum, version, then the fields. DecodeInto also checks the segments against the
 * tables. A block is taken whole or dropped whole, so a caller gets either complete data or a
 * notice.
 */
#include "doc/StatementPropertiesBlock.h"

#include "doc/CategoryInfo.h"
#include "doc/CodeTables.h"
#include "doc/InputLimits.h"
#include "doc/ItemAmount.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

constexpr char kSignature[] = {'M', 'K', 'R', 'V'};
constexpr qsizetype kSignatureSize = sizeof kSignature;
// Signature, version, payload length.
constexpr qsizetype kHeaderSize = kSignatureSize + 2 + 4;
constexpr qsizetype kChecksumSize = 2;

// Callers name T explicitly because it fixes the width in the file; a deduced int would not fit a
// one- or two-byte field.
template <typename T>
void Append(QByteArray& bytes, T value)
{
    char le[sizeof(T)];
    qToLittleEndian(value, le);
    bytes.append(le, sizeof le);
}

// The bits are copied, not converted, so a figure comes back exactly; memcpy does this without
// breaking the aliasing rules.
quint64 DoubleBits(double d)
{
    quint64 bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

double BitsDouble(quint64 bits)
{
    double d = 0.0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

} // namespace

// Reads fixed-size fields from a payload; a read past its end leaves ok false.
class CPayloadReader
{
public:
    explicit CPayloadReader(const QByteArray& bytes) : m_bytes(bytes) {}

    template <typename T>
    T Read()
    {
        // A failed read returns zero and leaves the position alone, but the flag never goes back
        // to true. Callers can read several fields in a row and ask IsOk once before using them.
        if (m_nPos + qsizetype(sizeof(T)) > m_bytes.size()) {
            m_bOk = false;
            return T{};
        }
        const T value = qFromLittleEndian<T>(m_bytes.constData() + m_nPos);
        m_nPos += sizeof(T);
        return value;
    }
    QByteArray ReadBytes(quint32 nSize)
    {
        if (qint64(nSize) > m_bytes.size() - m_nPos) {
            m_bOk = false;
            return {};
        }
        const QByteArray bytes = m_bytes.mid(m_nPos, nSize);
        m_nPos += nSize;
        return bytes;
    }
    bool IsOk() const { return m_bOk; }
    bool AtEnd() const { return m_nPos == m_bytes.size(); }

private:
    // A reference, not a copy: the payload must outlive the reader.
    const QByteArray& m_bytes;
    qsizetype m_nPos = 0;
    bool m_bOk = true;
};

QString CStatementPropertiesBlock::DamagedNotice()
{
    return u"Poškozené vlastnosti výkazu byly přeskočeny."_s;
}

QString CStatementPropertiesBlock::NewerVersionNotice()
{
    return u"Vlastnosti výkazu z novější verze programu byly přeskočeny."_s;
}

QByteArray CStatementPropertiesBlock::Encode(const CStatementProperties& properties)
{
    return Encode(properties, CCodeTables());
}

QByteArray CStatementPropertiesBlock::Encode(const CStatementProperties& properties, const CCodeTables& tables)
{
    // Collected apart from the payload, because the number of items stands before their records
    // and is known only after the loop. Each item takes 4 bytes and each segment 20.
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
                Append<quint64>(segments, DoubleBits(double(segment.fPrice)));
                Append<quint32>(segments, segment.nCount);
                Append<quint64>(segments, DoubleBits(segment.dQuantity));
            }
        }
    }
    if (properties.IsEmpty() && nSegmented == 0)
        return {};
    const CStatementPeriod& period = properties.period;
    QByteArray payload;
    Append<quint8>(payload, quint8(period.GetKind()));
    Append<qint64>(payload, period.IsSet() ? period.From().toJulianDay() : 0);
    Append<qint64>(payload, period.IsSet() ? period.To().toJulianDay() : 0);
    // The note is cut in characters but its length is stored in bytes: "Únor" is 4 characters and
    // 5 bytes. Without segments that gives a payload of 26 bytes and a block of 38.
    const QByteArray note = properties.strNote.left(CStatementProperties::kMaxNoteChars).toUtf8();
    Append<quint32>(payload, quint32(note.size()));
    payload += note;
    if (nSegmented != 0) {
        Append<quint16>(payload, nSegmented);
        payload += segments;
    }

    QByteArray block(kSignature, kSignatureSize);
    Append<quint16>(block, quint16(nSegmented != 0 ? kSegmentsVersion : kVersion));
    Append<quint32>(block, quint32(payload.size()));
    block += payload;
    Append<quint16>(block, qChecksum(payload));
    return block;
}

CStatementPropertiesBlock::Decoded CStatementPropertiesBlock::Decode(const QByteArray& bytes)
{
    Decoded decoded;
    if (bytes.isEmpty())
        return decoded;
    // Set in advance, so an early return reports damage unless it sets another notice.
    decoded.strNotice = DamagedNotice();
    if (bytes.size() > kMaxBytes || bytes.size() < kHeaderSize + kChecksumSize
        || !bytes.startsWith(QByteArrayView(kSignature, kSignatureSize)))
        return decoded;
    const auto nVersion = qFromLittleEndian<quint16>(bytes.constData() + kSignatureSize);
    const auto nPayload = qFromLittleEndian<quint32>(bytes.constData() + kSignatureSize + 2);
    if (qint64(nPayload) != bytes.size() - kHeaderSize - kChecksumSize)
        return decoded;
    const QByteArray payload = bytes.mid(kHeaderSize, nPayload);
    if (qFromLittleEndian<quint16>(bytes.constData() + kHeaderSize + nPayload) != qChecksum(payload))
        return decoded;
    // Asked after the checksum, so a block with a damaged payload is reported as damaged whatever
    // its version says.
    if (nVersion != kVersion && nVersion != kSegmentsVersion) {
        decoded.strNotice = NewerVersionNotice();
        decoded.bNewerVersion = true;
        return decoded;
    }
    // If DecodePayload fails halfway, the fields it has already filled in are dropped with this
    // separate result.
    Decoded read;
    if (!DecodePayload(payload, nVersion, read))
        return decoded;
    return read;
}

CStatementPropertiesBlock::Decoded CStatementPropertiesBlock::DecodeInto(const QByteArray& bytes, CCodeTables& tables)
{
    Decoded decoded = Decode(bytes);
    // The segments go into a copy that replaces the tables at the end, so a bad item late in the
    // block cannot leave earlier ones changed.
    CCodeTables withSegments = tables;
    for (SegmentedItem& segmented : decoded.segmented) {
        if (!tables.IsValidSlot(segmented.category, segmented.nSlot)) {
            // The period and note are dropped too. The assignment also destroys the list being
            // looped over, so the return must follow at once.
            decoded = Decoded{{}, {}, DamagedNotice()};
            return decoded;
        }
        CCodeItem& item = withSegments.Item(segmented.category, segmented.nSlot);
        item.m_segments = std::move(segmented.segments);
        if (!SegmentsFit(item, segmented.category) || !CItemAmount::SegmentsHold(item, segmented.category)) {
            decoded = Decoded{{}, {}, DamagedNotice()};
            return decoded;
        }
    }
    decoded.segmented.clear();
    tables = std::move(withSegments);
    return decoded;
}

bool CStatementPropertiesBlock::SegmentsFit(const CCodeItem& item, ItemCategory category)
{
    // In a table of counts, count 3 with quantity 0 fits, while 3 with 1.5 or 0 with 0 does not.
    // In a table of quantities, count 0 with quantity -2.5 fits.
    const bool bCounts = CCategoryInfo::Of(category).CountsTimes();
    for (const CPriceSegment& segment : item.m_segments) {
        // Work of its table's kind only, and some of it.
        if (bCounts ? segment.nCount == 0 || segment.dQuantity != 0.0 : segment.nCount != 0 || segment.dQuantity == 0.0)
            return false;
    }
    return true;
}

bool CStatementPropertiesBlock::DecodePayload(const QByteArray& payload, int nVersion, Decoded& decoded)
{
    CPayloadReader reader(payload);
    const auto nKind = reader.Read<quint8>();
    const auto nFrom = reader.Read<qint64>();
    const auto nTo = reader.Read<qint64>();
    const auto nNote = reader.Read<quint32>();
    const QByteArray note = reader.ReadBytes(nNote);
    // Checked before the values are used: missing fields read as zeros, which could pass for a
    // block without a period.
    if (!reader.IsOk())
        return false;
    if (nVersion == kSegmentsVersion && !DecodeSegments(reader, decoded.segmented))
        return false;
    if (!reader.IsOk() || !reader.AtEnd())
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
        // The month is rebuilt from the first day and must give both stored ends: 1 to 31 January
        // passes, 1 to 30 January does not.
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
    // The stored length counts bytes, so the limit in characters can be checked only on the
    // decoded text.
    if (properties.strNote.size() > CStatementProperties::kMaxNoteChars)
        return false;
    // A block is written only when it has something to say.
    return !properties.IsEmpty() || !decoded.segmented.empty();
}

// Category and slot must rise strictly from item to item: after slot 7 of category 0, slot 0 of
// category 1 is accepted, but slot 7 again or slot 5 is not. DecodeInto therefore never overwrites
// one record's segments with another's. DecodePayload checks that the payload ends here.
bool CStatementPropertiesBlock::DecodeSegments(CPayloadReader& reader, std::vector<SegmentedItem>& segmented)
{
    const auto nItems = reader.Read<quint16>();
    if (!reader.IsOk() || nItems == 0 || nItems > InputLimits::kMaxItems)
        return false;
    for (int i = 0; i < nItems; ++i) {
        SegmentedItem item;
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
            // Kept as a double so the narrowing can be checked: 12.5 survives the trip through
            // float, the double 0.1 does not and is refused.
            const double dPrice = BitsDouble(reader.Read<quint64>());
            CPriceSegment segment;
            segment.fPrice = float(dPrice);
            segment.nCount = reader.Read<quint32>();
            segment.dQuantity = BitsDouble(reader.Read<quint64>());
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
