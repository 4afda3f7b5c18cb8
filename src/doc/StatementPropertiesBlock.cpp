#include "doc/StatementPropertiesBlock.h"

#include "doc/CodeTables.h"
#include "doc/PayloadReader.h"
#include "doc/StatementBlockSections.h"

#include <QtEndian>

#include <algorithm>

using namespace Qt::StringLiterals;
using PayloadWriter::Append;

namespace {

constexpr char kSignature[] = {'M', 'K', 'R', 'V'};
constexpr qsizetype kSignatureSize = sizeof kSignature;
// Signature, version, payload length.
constexpr qsizetype kHeaderSize = kSignatureSize + 2 + 4;
constexpr qsizetype kChecksumSize = 2;
// A section's identifier and length.
constexpr qsizetype kSectionIdSize = 4;
constexpr qsizetype kSectionHeaderSize = kSectionIdSize + 4;

QByteArray FramedSection(QByteArrayView id, const QByteArray& payload)
{
    QByteArray section = id.toByteArray();
    Append<quint32>(section, quint32(payload.size()));
    section += payload;
    Append<quint16>(section, qChecksum(section));
    return section;
}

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
    QByteArray payload;
    for (const CStatementBlockSection& section : StatementBlockSections()) {
        const QByteArray sectionPayload = section.Encode(properties, tables);
        if (!sectionPayload.isEmpty())
            payload += FramedSection(section.id, sectionPayload);
    }
    for (const QByteArray& section : unknownSections)
        payload += section;
    if (payload.isEmpty())
        return {};
    QByteArray block(kSignature, kSignatureSize);
    Append<quint16>(block, quint16(kSectionsVersion));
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
    decoded.strNotice = DamagedNotice();
    if (bytes.size() > kMaxBytes || bytes.size() < kHeaderSize + kChecksumSize
        || !bytes.startsWith(QByteArrayView(kSignature, kSignatureSize)))
        return decoded;
    const auto nVersion = qFromLittleEndian<quint16>(bytes.constData() + kSignatureSize);
    const auto nPayload = qFromLittleEndian<quint32>(bytes.constData() + kSignatureSize + 2);
    if (qint64(nPayload) != bytes.size() - kHeaderSize - kChecksumSize)
        return decoded;
    const QByteArray payload = bytes.mid(kHeaderSize, nPayload);
    // Sections carry their own checksums, so one damaged section costs only itself.
    if (nVersion == kSectionsVersion) {
        DecodeSections(payload, decoded);
        return decoded;
    }
    if (qFromLittleEndian<quint16>(bytes.constData() + kHeaderSize + nPayload) != qChecksum(payload))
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

void CStatementPropertiesBlock::DecodeSections(const QByteArray& payload, Decoded& decoded)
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
        const QByteArray section = payload.mid(nPos, nFramed);
        const QByteArrayView id(payload.constData() + nPos, kSectionIdSize);
        nPos += nFramed;
        const auto nChecksum = qFromLittleEndian<quint16>(section.constData() + nFramed - kChecksumSize);
        if (nChecksum != qChecksum(QByteArrayView(section).first(nFramed - kChecksumSize)) || seen.contains(id)) {
            bDamaged = true;
            continue;
        }
        seen.append(id);
        const CStatementBlockSection* pKind = FindSection(id);
        if (pKind == nullptr) {
            decoded.unknownSections.append(section);
            continue;
        }
        const QByteArray sectionPayload = section.mid(kSectionHeaderSize, nLength);
        CPayloadReader reader(sectionPayload);
        Decoded attempt = decoded;
        if (pKind->Decode(reader, attempt) && reader.IsOk() && reader.AtEnd())
            decoded = std::move(attempt);
        else
            bDamaged = true;
    }
    decoded.strNotice = bDamaged ? DamagedNotice() : QString();
}

CStatementPropertiesBlock::Decoded CStatementPropertiesBlock::DecodeInto(const QByteArray& bytes, CCodeTables& tables)
{
    Decoded decoded = Decode(bytes);
    CCodeTables withSections = tables;
    for (const CStatementBlockSection& section : StatementBlockSections()) {
        if (section.ApplyToTables == nullptr || section.ApplyToTables(decoded, withSections))
            continue;
        // A section costs only itself; in an older block, the whole block.
        if (!decoded.bSections) {
            Decoded refused;
            refused.strNotice = DamagedNotice();
            return refused;
        }
        decoded.strNotice = DamagedNotice();
    }
    tables = std::move(withSections);
    return decoded;
}

bool CStatementPropertiesBlock::DecodeLegacyPayload(const QByteArray& payload, int nVersion, Decoded& decoded)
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
