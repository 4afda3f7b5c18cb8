#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>

#include <cstring>

// Reads the little-endian fixed-size fields of a statement block's payload; a read past its
// end leaves IsOk false and gives zero.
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
    // A double stored as its IEEE 754 bits.
    double ReadDouble()
    {
        const auto bits = Read<quint64>();
        double d = 0.0;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    QByteArray ReadBytes(quint32 nSize)
    {
        if (qint64(nSize) > m_bytes.size() - m_nPos) {
            m_bOk = false;
            return {};
        }
        const QByteArray bytes = m_bytes.sliced(m_nPos, nSize).toByteArray();
        m_nPos += nSize;
        return bytes;
    }
    // Whether nSize more bytes are there to read; false, and IsOk false, when they are not. A
    // run of fields checked so is read with ReadChecked.
    bool Has(qint64 nSize)
    {
        if (nSize > m_bytes.size() - m_nPos)
            m_bOk = false;
        return m_bOk;
    }
    template <typename T>
    T ReadChecked()
    {
        const T value = qFromLittleEndian<T>(m_bytes.constData() + m_nPos);
        m_nPos += sizeof(T);
        return value;
    }
    double ReadCheckedDouble()
    {
        const auto bits = ReadChecked<quint64>();
        double d = 0.0;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    bool IsOk() const { return m_bOk; }
    bool AtEnd() const { return m_nPos == m_bytes.size(); }

private:
    QByteArrayView m_bytes;
    qsizetype m_nPos = 0;
    bool m_bOk = true;
};

// The writing side: appends little-endian fields.
namespace PayloadWriter {

template <typename T>
void Append(QByteArray& bytes, T value)
{
    char le[sizeof(T)];
    qToLittleEndian(value, le);
    bytes.append(le, sizeof le);
}

inline void AppendDouble(QByteArray& bytes, double d)
{
    quint64 bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    Append<quint64>(bytes, bits);
}

} // namespace PayloadWriter
