#include "doc/StatementPropertiesBlock.h"

#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

constexpr char kSignature[] = {'M', 'K', 'R', 'V'};
constexpr qsizetype kSignatureSize = sizeof kSignature;
// Signature, version, payload length.
constexpr qsizetype kHeaderSize = kSignatureSize + 2 + 4;
constexpr qsizetype kChecksumSize = 2;

template <typename T>
void Append(QByteArray& bytes, T value)
{
    char le[sizeof(T)];
    qToLittleEndian(value, le);
    bytes.append(le, sizeof le);
}

// Reads fixed-size fields from a payload; a read past its end leaves ok false.
class CPayloadReader
{
public:
    explicit CPayloadReader(const QByteArray& bytes) : m_bytes(bytes) {}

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
    const QByteArray& m_bytes;
    qsizetype m_nPos = 0;
    bool m_bOk = true;
};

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
    if (properties.IsEmpty())
        return {};
    const CStatementPeriod& period = properties.period;
    QByteArray payload;
    Append<quint8>(payload, quint8(period.GetKind()));
    Append<qint64>(payload, period.IsSet() ? period.From().toJulianDay() : 0);
    Append<qint64>(payload, period.IsSet() ? period.To().toJulianDay() : 0);
    const QByteArray note = properties.strNote.left(CStatementProperties::kMaxNoteChars).toUtf8();
    Append<quint32>(payload, quint32(note.size()));
    payload += note;

    QByteArray block(kSignature, kSignatureSize);
    Append<quint16>(block, quint16(kVersion));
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
    if (qFromLittleEndian<quint16>(bytes.constData() + kHeaderSize + nPayload) != qChecksum(payload))
        return decoded;
    if (nVersion != kVersion) {
        decoded.strNotice = NewerVersionNotice();
        return decoded;
    }
    CStatementProperties properties;
    if (!DecodePayload(payload, properties))
        return decoded;
    decoded.properties = properties;
    decoded.strNotice.clear();
    return decoded;
}

bool CStatementPropertiesBlock::DecodePayload(const QByteArray& payload, CStatementProperties& properties)
{
    CPayloadReader reader(payload);
    const auto nKind = reader.Read<quint8>();
    const auto nFrom = reader.Read<qint64>();
    const auto nTo = reader.Read<qint64>();
    const auto nNote = reader.Read<quint32>();
    const QByteArray note = reader.ReadBytes(nNote);
    if (!reader.IsOk() || !reader.AtEnd())
        return false;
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
    return properties.strNote.size() <= CStatementProperties::kMaxNoteChars && !properties.IsEmpty();
}
