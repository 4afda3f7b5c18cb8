#include "doc/StatementPropertiesBlock.h"

#include "doc/CategoryInfo.h"
#include "doc/CodeTables.h"
#include "doc/InputLimits.h"
#include "doc/ItemAmount.h"
#include "framework/text/Crc16.h"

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
    explicit CPayloadReader(QByteArrayView bytes) : m_bytes(bytes) {}

    template <typename T>
    T Read()
    {
        if (m_nPos + qsizetype(sizeof(T)) > m_bytes.size()) {
            m_bOk = false;
            return T{};
        }
        const T value = qFromLittleEndian<T>(m_bytes.constData() + m_nPos);
        m_nPos += sizeof(T);
        return value;
    }
    QByteArrayView ReadBytes(quint32 nSize)
    {
        const char* pBytes = Take(nSize);
        return pBytes != nullptr ? QByteArrayView(pBytes, qsizetype(nSize)) : QByteArrayView();
    }
    // The next nSize bytes in place, checked once; nullptr past the end.
    const char* Take(qint64 nSize)
    {
        if (nSize > m_bytes.size() - m_nPos) {
            m_bOk = false;
            return nullptr;
        }
        const char* pBytes = m_bytes.constData() + m_nPos;
        m_nPos += nSize;
        return pBytes;
    }
    bool IsOk() const { return m_bOk; }
    bool AtEnd() const { return m_nPos == m_bytes.size(); }

private:
    QByteArrayView m_bytes;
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
    // The block's size is known before anything is written: it is made in one buffer,
    // each field put in place, and its checksum taken once over the payload.
    constexpr qsizetype kSegmentBytes = 8 + 4 + 8;
    quint16 nSegmented = 0;
    qsizetype nSegmentsBytes = 0;
    for (ItemCategory category : kAllCategories) {
        for (int i = 0; i < tables.Count(category); ++i) {
            const size_t nSegments = tables.Item(category, i).m_segments.size();
            if (nSegments == 0)
                continue;
            ++nSegmented;
            nSegmentsBytes += 1 + 1 + 2 + qsizetype(nSegments) * kSegmentBytes;
        }
    }
    if (properties.IsEmpty() && nSegmented == 0)
        return {};
    const CStatementPeriod& period = properties.period;
    const QByteArray note = properties.strNote.left(CStatementProperties::kMaxNoteChars).toUtf8();
    const qsizetype nPayload = 1 + 8 + 8 + 4 + note.size() + (nSegmented != 0 ? 2 + nSegmentsBytes : 0);

    QByteArray block(kHeaderSize + nPayload + kChecksumSize, Qt::Uninitialized);
    char* p = block.data();
    const auto put = [&p](auto value) {
        qToLittleEndian(value, p);
        p += sizeof value;
    };
    std::memcpy(p, kSignature, kSignatureSize);
    p += kSignatureSize;
    put(quint16(nSegmented != 0 ? kSegmentsVersion : kVersion));
    put(quint32(nPayload));
    put(quint8(period.GetKind()));
    put(qint64(period.IsSet() ? period.From().toJulianDay() : 0));
    put(qint64(period.IsSet() ? period.To().toJulianDay() : 0));
    put(quint32(note.size()));
    std::memcpy(p, note.constData(), size_t(note.size()));
    p += note.size();
    if (nSegmented != 0) {
        put(nSegmented);
        for (ItemCategory category : kAllCategories) {
            for (int i = 0; i < tables.Count(category); ++i) {
                const CCodeItem& item = tables.Item(category, i);
                if (item.m_segments.empty())
                    continue;
                put(quint8(category));
                put(quint8(i));
                put(quint16(item.m_segments.size()));
                for (const CPriceSegment& segment : item.m_segments) {
                    put(DoubleBits(double(segment.fPrice)));
                    put(quint32(segment.nCount));
                    put(DoubleBits(segment.dQuantity));
                }
            }
        }
    }
    put(CCrc16::Iso3309(QByteArrayView(block.constData() + kHeaderSize, nPayload)));
    Q_ASSERT(p == block.constData() + block.size());
    return block;
}

CStatementPropertiesBlock::Decoded CStatementPropertiesBlock::Decode(const QByteArray& bytes)
{
    Decoded decoded;
    if (bytes.isEmpty())
        return decoded;
    decoded.strNotice = DamagedNotice();
    if (bytes.size() > kMaxBytes || bytes.size() < kHeaderSize + kChecksumSize
        || !bytes.startsWith(QByteArrayView(kSignature, kSignatureSize)))
        return decoded;
    const auto nVersion = qFromLittleEndian<quint16>(bytes.constData() + kSignatureSize);
    const auto nPayload = qFromLittleEndian<quint32>(bytes.constData() + kSignatureSize + 2);
    if (qint64(nPayload) != bytes.size() - kHeaderSize - kChecksumSize)
        return decoded;
    const QByteArrayView payload = QByteArrayView(bytes).sliced(kHeaderSize, nPayload);
    if (qFromLittleEndian<quint16>(bytes.constData() + kHeaderSize + nPayload) != CCrc16::Iso3309(payload))
        return decoded;
    if (nVersion != kVersion && nVersion != kSegmentsVersion) {
        decoded.strNotice = NewerVersionNotice();
        decoded.bNewerVersion = true;
        return decoded;
    }
    Decoded read;
    if (!DecodePayload(payload, nVersion, read))
        return decoded;
    return read;
}

CStatementPropertiesBlock::Decoded CStatementPropertiesBlock::DecodeInto(const QByteArray& bytes, CCodeTables& tables)
{
    Decoded decoded = Decode(bytes);
    if (decoded.segmented.empty())
        return decoded;
    // Each item's segments are put in and checked there; a damaged block takes back what
    // it put in, so the tables are left as they were without being copied whole.
    for (size_t i = 0; i < decoded.segmented.size(); ++i) {
        SegmentedItem& segmented = decoded.segmented[i];
        bool bHolds = tables.IsValidSlot(segmented.category, segmented.nSlot);
        if (bHolds) {
            CCodeItem& item = tables.Item(segmented.category, segmented.nSlot);
            std::swap(item.m_segments, segmented.segments);
            bHolds = SegmentsFit(item, segmented.category) && CItemAmount::SegmentsHold(item, segmented.category);
            if (!bHolds)
                std::swap(item.m_segments, segmented.segments);
        }
        if (!bHolds) {
            for (size_t j = 0; j < i; ++j) {
                SegmentedItem& taken = decoded.segmented[j];
                std::swap(tables.Item(taken.category, taken.nSlot).m_segments, taken.segments);
            }
            return Decoded{{}, {}, DamagedNotice()};
        }
    }
    decoded.segmented.clear();
    return decoded;
}

bool CStatementPropertiesBlock::SegmentsFit(const CCodeItem& item, ItemCategory category)
{
    const bool bCounts = CCategoryInfo::Of(category).CountsTimes();
    for (const CPriceSegment& segment : item.m_segments) {
        // Work of its table's kind only, and some of it.
        if (bCounts ? segment.nCount == 0 || segment.dQuantity != 0.0 : segment.nCount != 0 || segment.dQuantity == 0.0)
            return false;
    }
    return true;
}

bool CStatementPropertiesBlock::DecodePayload(QByteArrayView payload, int nVersion, Decoded& decoded)
{
    CPayloadReader reader(payload);
    const auto nKind = reader.Read<quint8>();
    const auto nFrom = reader.Read<qint64>();
    const auto nTo = reader.Read<qint64>();
    const auto nNote = reader.Read<quint32>();
    const QByteArrayView note = reader.ReadBytes(nNote);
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
    if (properties.strNote.size() > CStatementProperties::kMaxNoteChars)
        return false;
    // A block is written only when it has something to say.
    return !properties.IsEmpty() || !decoded.segmented.empty();
}

bool CStatementPropertiesBlock::DecodeSegments(CPayloadReader& reader, std::vector<SegmentedItem>& segmented)
{
    const auto nItems = reader.Read<quint16>();
    if (!reader.IsOk() || nItems == 0 || nItems > InputLimits::kMaxItems)
        return false;
    segmented.reserve(nItems);
    for (int i = 0; i < nItems; ++i) {
        SegmentedItem item;
        const auto nCategory = reader.Read<quint8>();
        item.nSlot = reader.Read<quint8>();
        const auto nSegments = reader.Read<quint16>();
        if (!reader.IsOk() || nCategory >= kCategoryCount || nSegments == 0
            || nSegments > InputLimits::kPriceSegments)
            return false;
        item.category = ItemCategory(nCategory);
        item.segments.reserve(nSegments);
        // In the order of the records, each item once.
        if (!segmented.empty()
            && std::pair(int(segmented.back().category), segmented.back().nSlot) >= std::pair(int(nCategory), item.nSlot))
            return false;
        // Price (double), count, quantity (double) per segment, the item's all checked at once.
        constexpr qint64 kSegmentBytes = 8 + 4 + 8;
        const char* p = reader.Take(kSegmentBytes * nSegments);
        if (p == nullptr)
            return false;
        for (int j = 0; j < nSegments; ++j, p += kSegmentBytes) {
            const double dPrice = BitsDouble(qFromLittleEndian<quint64>(p));
            CPriceSegment segment;
            segment.fPrice = float(dPrice);
            segment.nCount = qFromLittleEndian<quint32>(p + 8);
            segment.dQuantity = BitsDouble(qFromLittleEndian<quint64>(p + 12));
            // A price as an item keeps it, finite figures.
            if (!std::isfinite(segment.fPrice) || double(segment.fPrice) != dPrice || !std::isfinite(segment.dQuantity))
                return false;
            item.segments.push_back(segment);
        }
        segmented.push_back(std::move(item));
    }
    return true;
}
