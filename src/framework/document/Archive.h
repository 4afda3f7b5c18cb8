#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <QtGlobal>

#include <cstring>

class QIODevice;

// A binary archive over a QIODevice: little-endian 32-bit integers, IEEE doubles and
// single-byte strings with the variable length prefix (one byte; 0xFF + 16 bits;
// 0xFF 0xFFFF + 32 bits; 0xFF 0xFFFE marks a string of 16-bit characters).
//
// Nothing throws: the first failure (a short read, a failed write, a length that runs
// past the end of the data) is kept as an error, every later read yields zeros and
// empty strings, and the caller checks HasError() once at the end.
class CArchive
{
public:
    enum Mode { store, load };

    CArchive(QIODevice* pDevice, Mode mode);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == store; }

    // Fixed-size fields go straight into the block (inline: a statement has thousands).
    CArchive& operator<<(qint32 n) { return WriteField(n); }
    CArchive& operator<<(quint32 n) { return WriteField(n); }
    CArchive& operator<<(double d) { return WriteField(d); }
    // The bytes operator<< writes for a fixed-size field, put at pOut (room for sizeof the
    // value); returns where the next field goes. For a writer that encodes a whole record
    // at once into AppendRoom.
    static char* PutField(qint32 n, char* pOut) { return PutLittleEndian(n, pOut); }
    static char* PutField(quint32 n, char* pOut) { return PutLittleEndian(n, pOut); }
    static char* PutField(double d, char* pOut)
    {
        quint64 bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        return PutLittleEndian(bits, pOut);
    }
    CArchive& operator<<(const QByteArray& str); // a single-byte (code page 1250) string
    // The length prefix that operator<< writes before a string of nLength bytes: its size,
    // and the prefix put at pOut (room for LengthPrefixSize(nLength) bytes). Inline: a
    // statement writes hundreds of names.
    static int LengthPrefixSize(quint64 nLength) { return nLength < 255 ? 1 : nLength < 0xFFFE ? 3 : 7; }
    static void PutLengthPrefix(quint64 nLength, char* pOut)
    {
        if (nLength < 255) {
            pOut[0] = static_cast<char>(nLength);
            return;
        }
        pOut[0] = '\xFF';
        if (nLength < 0xFFFE) {
            qToLittleEndian(static_cast<quint16>(nLength), pOut + 1);
            return;
        }
        pOut[1] = '\xFF';
        pOut[2] = '\xFF';
        qToLittleEndian(static_cast<quint32>(nLength), pOut + 3);
    }
    // Room for nSize more bytes at the end of the block, which the caller fills at once (a
    // writer that encodes a whole record in one go); the bytes count as written. nullptr,
    // and nothing written, once the archive has failed.
    char* AppendRoom(qint64 nSize)
    {
        if (m_nWriteSize + nSize > m_nWriteRoom && !Grow(nSize))
            return nullptr;
        char* pRoom = m_pWrite + m_nWriteSize;
        m_nWriteSize += nSize;
        return pRoom;
    }

    // Makes the block room for nMore bytes beyond those written before it has to grow: a
    // writer that knows how much it will write collects it in one allocation, never copied
    // to a larger one.
    void ReserveRoom(qint64 nMore);

    // The fixed-size fields are read inline: a statement is mostly made of them.
    CArchive& operator>>(qint32& n)
    {
        n = ReadField<qint32>();
        return *this;
    }
    CArchive& operator>>(quint32& n)
    {
        n = ReadField<quint32>();
        return *this;
    }
    CArchive& operator>>(double& d)
    {
        const quint64 bits = ReadField<quint64>();
        std::memcpy(&d, &bits, sizeof d);
        return *this;
    }
    CArchive& operator>>(QByteArray& str);

    // Raw bytes as they are, with no length prefix.
    void WriteBytes(const QByteArray& bytes);
    // The bytes still to come up to the end of the data, at most nMaxBytes of them (a pipe
    // is read to its end or that far). Reaching the end early is no error.
    QByteArray ReadRest(qint64 nMaxBytes);

    bool HasError() const { return !m_strError.isEmpty(); }
    // A storing archive collects what it writes in one block; Flush hands it to the device
    // in one write (the destructor does too, without a word about failure).
    bool Flush();
    const QString& ErrorString() const { return m_strError; }
    // Records a failure found by the caller (for example a count out of range); the first one wins.
    void SetError(const QString& strError);
    // The failure recorded when the data ends before the document does (the document's words).
    void SetTruncatedText(const QString& strText) { m_strTruncated = strText; }

    // Bytes still unread on a loading archive over a device of known size; -1 on a
    // sequential device (a pipe), which cannot tell what is still to come.
    qint64 BytesLeft() const;

    // The longest string a loading archive accepts, in bytes (0: no limit besides the data).
    void SetStringLimit(qint64 nMaxBytes) { m_nStringLimit = nMaxBytes; }

private:
    // Appends to the block: in place while it has room (every field of a statement but the
    // first few), else through WriteRawGrowing.
    // An error closes the room (m_nWriteRoom 0), so the fast path needs one comparison.
    bool WriteRaw(const char* pData, qint64 nSize)
    {
        if (m_nWriteSize + nSize > m_nWriteRoom)
            return WriteRawGrowing(pData, nSize);
        std::memcpy(m_pWrite + m_nWriteSize, pData, size_t(nSize));
        m_nWriteSize += nSize;
        return true;
    }
    bool WriteRawGrowing(const char* pData, qint64 nSize);
    // Makes room for nSize more bytes; false after an error.
    bool Grow(qint64 nSize);
    template <class T>
    static char* PutLittleEndian(T value, char* pOut)
    {
        qToLittleEndian(value, pOut);
        return pOut + sizeof value;
    }
    template <class T>
    CArchive& WriteField(T value)
    {
        char bytes[sizeof value];
        PutField(value, bytes);
        WriteRaw(bytes, sizeof bytes);
        return *this;
    }
    // A field wholly in the read-ahead block is copied inline; the rest goes through
    // ReadRawSlow, which refills the block and keeps the error.
    bool ReadRaw(char* pData, qint64 nSize)
    {
        if (nSize <= m_readAhead.size() - m_nReadAheadPos && m_strError.isEmpty()) {
            std::memcpy(pData, m_readAhead.constData() + m_nReadAheadPos, static_cast<size_t>(nSize));
            m_nReadAheadPos += nSize;
            return true;
        }
        return ReadRawSlow(pData, nSize);
    }
    bool ReadRawSlow(char* pData, qint64 nSize);
    template <typename T>
    T ReadField()
    {
        char buffer[sizeof(T)];
        ReadRaw(buffer, sizeof buffer);
        return qFromLittleEndian<T>(buffer);
    }
    void TakeBufferInPlace();
    bool ReadBuffered(char* pData, qint64 nSize);
    bool ReadFully(char* pData, qint64 nSize);
    bool ReadStringBytes(QByteArray& raw, quint64 nBytes);
    quint32 ReadStringLength(bool* pbWide);

    QIODevice* m_pDevice;
    Mode m_mode;
    bool m_bSequential; // a pipe or a socket: its length is unknown
    QString m_strError;
    QString m_strTruncated;
    qint64 m_nDeviceSize = 0; // a loading archive's device size, when it has one
    qint64 m_nStringLimit = 0;
    // Bytes read from the device ahead of the fields that take them.
    static constexpr qint64 kReadAheadSize = 16384;
    QByteArray m_writeBuffer; // its first m_nWriteSize bytes are written, the rest is room
    char* m_pWrite = nullptr;  // m_writeBuffer's bytes, detached once when it grows
    qint64 m_nWriteSize = 0;
    qint64 m_nWriteRoom = 0;   // m_writeBuffer's size while there is no error, else 0
    QByteArray m_readAhead;
    qint64 m_nReadAheadPos = 0;
};
