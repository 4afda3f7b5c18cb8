#include "doc/StatementPropertiesBlock.h"

#include "doc/CodeTables.h"
#include "doc/PayloadReader.h"
#include "doc/StatementBlockSections.h"
#include "framework/text/Crc16.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr char kSignature[] = {'M', 'K', 'R', 'V'};
constexpr qsizetype kSignatureSize = sizeof kSignature;
// Signature, version, payload length.
constexpr qsizetype kHeaderSize = kSignatureSize + 2 + 4;
constexpr qsizetype kChecksumSize = 2;
// A section's identifier and length.
constexpr qsizetype kSectionIdSize = 4;
constexpr qsizetype kSectionHeaderSize = kSectionIdSize + 4;

const CStatementBlockSection* FindSection(QByteArrayView id)
{
    const auto sections = StatementBlockSections();
    const auto found = std::ranges::find(sections, id, &CStatementBlockSection::id);
    return found == sections.end() ? nullptr : &*found;
}

} // namespace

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

QByteArray CStatementPropertiesBlock::Encode(const CStatementProperties& properties, const CCodeTables& tables,
                                             const QList<QByteArray>& unknownSections)
{
    const Layout layout = LayoutOf(properties, tables, unknownSections);
    QByteArray block(layout.nBytes, Qt::Uninitialized);
    if (layout.nBytes > 0)
        Put(layout, properties, tables, unknownSections, block.data());
    return block;
}

CStatementPropertiesBlock::Layout CStatementPropertiesBlock::LayoutOf(const CStatementProperties& properties,
                                                                      const CCodeTables& tables,
                                                                      const QList<QByteArray>& unknownSections)
{
    const auto sections = StatementBlockSections();
    Q_ASSERT(sections.size() <= Layout::kMaxKnownSections);
    Layout layout;
    qsizetype nPayload = 0;
    for (size_t i = 0; i < sections.size(); ++i) {
        const qsizetype nSection = sections[i].PayloadSize(properties, tables);
        layout.anPayloads[i] = nSection;
        if (nSection > 0)
            nPayload += kSectionHeaderSize + nSection + kChecksumSize;
    }
    for (const QByteArray& section : unknownSections)
        nPayload += section.size();
    layout.nBytes = nPayload == 0 ? 0 : kHeaderSize + nPayload + kChecksumSize;
    return layout;
}

// Each section is framed where it stands and its checksum taken once over its bytes; the
// block's checksum goes on from section to section, a short section's bytes taken again, a
// long one's checksum joined to it (CCrc16::Iso3309Joined) without going over its bytes.
void CStatementPropertiesBlock::Put(const Layout& layout, const CStatementProperties& properties,
                                    const CCodeTables& tables, const QList<QByteArray>& unknownSections, char* pOut)
{
    constexpr qsizetype kJoinFrom = 256;
    char* p = pOut;
    std::memcpy(p, kSignature, kSignatureSize);
    qToLittleEndian(quint16(kSectionsVersion), p + kSignatureSize);
    qToLittleEndian(quint32(layout.nBytes - kHeaderSize - kChecksumSize), p + kSignatureSize + 2);
    p += kHeaderSize;
    quint16 nBlockCrc = CCrc16::Iso3309({});
    // A long section's framed checksum is taken (over its own two checksum bytes) only when
    // it is joined; a short one is gone over again as it stands.
    const auto addToBlock = [&nBlockCrc](QByteArrayView framed, quint16 nCrc) {
        nBlockCrc = framed.size() < kJoinFrom
                        ? CCrc16::Iso3309Continued(nBlockCrc, framed)
                        : CCrc16::Iso3309Joined(
                              nBlockCrc, CCrc16::Iso3309Continued(nCrc, framed.last(kChecksumSize)), framed.size());
    };
    const auto sections = StatementBlockSections();
    for (size_t i = 0; i < sections.size(); ++i) {
        const qsizetype nSection = layout.anPayloads[i];
        if (nSection == 0)
            continue;
        char* const pSection = p;
        std::memcpy(p, sections[i].id.data(), kSectionIdSize);
        qToLittleEndian(quint32(nSection), p + kSectionIdSize);
        sections[i].PutPayload(properties, tables, p + kSectionHeaderSize);
        p += kSectionHeaderSize + nSection;
        const quint16 nCrc = CCrc16::Iso3309(QByteArrayView(pSection, p));
        qToLittleEndian(nCrc, p);
        p += kChecksumSize;
        const QByteArrayView framed(pSection, p);
        addToBlock(framed, nCrc);
    }
    for (const QByteArray& section : unknownSections) {
        std::memcpy(p, section.constData(), size_t(section.size()));
        nBlockCrc = CCrc16::Iso3309Continued(nBlockCrc, QByteArrayView(p, section.size()));
        p += section.size();
    }
    qToLittleEndian(nBlockCrc, p);
    Q_ASSERT(p + kChecksumSize == pOut + layout.nBytes);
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
    // The payload and its sections are read where they are, as views on the bytes.
    const QByteArrayView payload = QByteArrayView(bytes).sliced(kHeaderSize, nPayload);
    // Sections carry their own checksums, so one damaged section costs only itself.
    if (nVersion == kSectionsVersion) {
        DecodeSections(payload, decoded);
        return decoded;
    }
    if (qFromLittleEndian<quint16>(bytes.constData() + kHeaderSize + nPayload) != CCrc16::Iso3309(payload))
        return decoded;
    if (nVersion != kVersion && nVersion != kSegmentsVersion) {
        decoded.strNotice = NewerVersionNotice();
        decoded.bNewerVersion = true;
        return decoded;
    }
    Decoded read;
    if (!DecodeLegacyPayload(payload, nVersion, read))
        return decoded;
    return read;
}

void CStatementPropertiesBlock::DecodeSections(QByteArrayView payload, Decoded& decoded)
{
    decoded.bSections = true;
    bool bDamaged = payload.isEmpty(); // a block is written only when it has something to say
    QList<QByteArrayView> seen;
    qsizetype nPos = 0;
    while (nPos < payload.size()) {
        const qsizetype nLeft = payload.size() - nPos;
        if (nLeft < kSectionHeaderSize + kChecksumSize) {
            bDamaged = true;
            break;
        }
        const auto nLength = qFromLittleEndian<quint32>(payload.constData() + nPos + kSectionIdSize);
        // A length that runs past the block leaves no way to find the sections behind it.
        if (qint64(nLength) > nLeft - kSectionHeaderSize - kChecksumSize) {
            bDamaged = true;
            break;
        }
        const qsizetype nFramed = kSectionHeaderSize + nLength + kChecksumSize;
        const QByteArrayView section = payload.sliced(nPos, nFramed);
        const QByteArrayView id(payload.constData() + nPos, kSectionIdSize);
        nPos += nFramed;
        const auto nChecksum = qFromLittleEndian<quint16>(section.constData() + nFramed - kChecksumSize);
        if (nChecksum != CCrc16::Iso3309(section.first(nFramed - kChecksumSize)) || seen.contains(id)) {
            bDamaged = true;
            continue;
        }
        seen.append(id);
        const CStatementBlockSection* pKind = FindSection(id);
        if (pKind == nullptr) {
            decoded.unknownSections.append(section.toByteArray());
            continue;
        }
        const QByteArrayView sectionPayload = section.sliced(kSectionHeaderSize, nLength);
        CPayloadReader reader(sectionPayload);
        // A refused section leaves nothing behind: it is read into a copy of what the
        // sections before it gave, the segments read already kept aside (no section but
        // theirs touches them, and theirs comes once).
        std::vector<SegmentedItem> segmented = std::exchange(decoded.segmented, {});
        Decoded attempt = decoded;
        if (pKind->Decode(reader, attempt) && reader.IsOk() && reader.AtEnd()) {
            decoded = std::move(attempt);
            if (!segmented.empty())
                decoded.segmented = std::move(segmented);
        } else {
            decoded.segmented = std::move(segmented);
            bDamaged = true;
        }
    }
    decoded.strNotice = bDamaged ? DamagedNotice() : QString();
}

CStatementPropertiesBlock::Decoded CStatementPropertiesBlock::DecodeInto(const QByteArray& bytes, CCodeTables& tables)
{
    Decoded decoded = Decode(bytes);
    if (bytes.isEmpty())
        return decoded;
    // Each section about the records leaves the tables as they were when it refuses, so the
    // tables are not copied for it. An older block holds one such section (the segments)
    // at most, so refusing it whole leaves them as they were too.
    for (const CStatementBlockSection& section : StatementBlockSections()) {
        if (section.ApplyToTables == nullptr || section.ApplyToTables(decoded, tables))
            continue;
        // A section costs only itself; in an older block, the whole block.
        if (!decoded.bSections) {
            Decoded refused;
            refused.strNotice = DamagedNotice();
            return refused;
        }
        decoded.strNotice = DamagedNotice();
    }
    return decoded;
}

bool CStatementPropertiesBlock::DecodeLegacyPayload(QByteArrayView payload, int nVersion, Decoded& decoded)
{
    CPayloadReader reader(payload);
    if (!StatementBlockPayloads::DecodePeriodAndNote(reader, decoded))
        return false;
    if (nVersion == kSegmentsVersion && !StatementBlockPayloads::DecodePriceSegments(reader, decoded))
        return false;
    if (!reader.IsOk() || !reader.AtEnd())
        return false;
    // A block is written only when it has something to say.
    return !decoded.properties.IsEmpty() || !decoded.segmented.empty();
}
