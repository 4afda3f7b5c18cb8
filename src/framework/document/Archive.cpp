#include "framework/document/Archive.h"

#include "framework/document/DocumentTexts.h"
#include "framework/text/CodePage1250.h"
#include "framework/storage/SourceFile.h"

#include <QBuffer>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <utility>

using namespace Qt::StringLiterals;

CArchive::CArchive(QIODevice* pDevice, Mode mode)
    : m_pDevice(pDevice), m_mode(mode), m_bSequential(pDevice->isSequential()),
      m_strTruncated(CDocumentTexts::Neutral().strTruncated)
{
    // A file's size costs a system call; it cannot change while a statement is read.
    if (mode == load && !m_bSequential)
        m_nDeviceSize = pDevice->size();
    if (mode == load)
        TakeBufferInPlace();
}

// Bytes already held in memory (a file is read whole before it is parsed) are read where
// they are: the buffer's data becomes the read-ahead block, shared rather than copied, and
// the device is left at its end.
void CArchive::TakeBufferInPlace()
{
    auto* pBuffer = qobject_cast<QBuffer*>(m_pDevice);
    if (pBuffer == nullptr || !pBuffer->isReadable())
        return;
    m_nReadAheadPos = pBuffer->pos();
    m_readAhead = pBuffer->data();
    pBuffer->seek(pBuffer->size());
}

void CArchive::SetError(const QString& strError)
{
    if (m_strError.isEmpty())
        m_strError = strError;
    m_nWriteRoom = 0; // nothing more is collected
}

qint64 CArchive::BytesLeft() const
{
    // What a pipe holds in its buffer is not what is left in the stream.
    if (m_bSequential)
        return -1;
    const qint64 nReadAhead = m_readAhead.size() - m_nReadAheadPos;
    return m_nDeviceSize - m_pDevice->pos() + nReadAhead;
}

bool CArchive::Grow(qint64 nSize)
{
    if (HasError())
        return false;
    // 64 KiB hold a full statement of common names at once; beyond that the room doubles,
    // so a statement of any size is collected in a few allocations.
    m_writeBuffer.resize(std::max<qint64>({qint64(64 * 1024), 2 * m_writeBuffer.size(), m_nWriteSize + nSize}));
    m_pWrite = m_writeBuffer.data();
    m_nWriteRoom = m_writeBuffer.size();
    return true;
}

void CArchive::ReserveRoom(qint64 nMore)
{
    const qint64 nTotal = m_nWriteSize + nMore;
    if (HasError() || nTotal <= m_nWriteRoom)
        return;
    m_writeBuffer.resize(nTotal);
    m_pWrite = m_writeBuffer.data();
    m_nWriteRoom = m_writeBuffer.size();
}

bool CArchive::WriteRawGrowing(const char* pData, qint64 nSize)
{
    if (!Grow(nSize))
        return false;
    std::memcpy(m_pWrite + m_nWriteSize, pData, size_t(nSize));
    m_nWriteSize += nSize;
    return true;
}

bool CArchive::Flush()
{
    if (HasError() || m_nWriteSize == 0)
        return !HasError();
    const qint64 nSize = std::exchange(m_nWriteSize, 0);
    m_pWrite = nullptr;
    m_nWriteRoom = 0; // the block goes: the next write makes a new one
    // An empty buffer in memory (a statement made to be saved or copied) takes the block
    // itself: the bytes are not copied once more.
    auto* pBuffer = qobject_cast<QBuffer*>(m_pDevice);
    if (pBuffer != nullptr && pBuffer->isWritable() && pBuffer->buffer().isEmpty() && pBuffer->pos() == 0) {
        m_writeBuffer.truncate(nSize);
        pBuffer->buffer() = std::exchange(m_writeBuffer, QByteArray());
        if (pBuffer->seek(nSize))
            return true;
        SetError(u"zápis se nezdařil (%1)"_s.arg(pBuffer->errorString()));
        return false;
    }
    const bool bWritten = m_pDevice->write(m_writeBuffer.constData(), nSize) == nSize;
    m_writeBuffer = QByteArray();
    if (!bWritten) {
        SetError(u"zápis se nezdařil (%1)"_s.arg(m_pDevice->errorString()));
        return false;
    }
    return true;
}

CArchive::~CArchive()
{
    if (m_mode == store)
        Flush();
}

bool CArchive::ReadRawSlow(char* pData, qint64 nSize)
{
    if (!HasError() && ReadBuffered(pData, nSize))
        return true;
    SetError(m_strTruncated);
    std::memset(pData, 0, static_cast<size_t>(nSize));
    return false;
}

// A statement is read in many small fields; reading ahead in blocks saves a device call
// for each of them.
bool CArchive::ReadBuffered(char* pData, qint64 nSize)
{
    const qint64 nBuffered = qMin<qint64>(nSize, m_readAhead.size() - m_nReadAheadPos);
    std::memcpy(pData, m_readAhead.constData() + m_nReadAheadPos, static_cast<size_t>(nBuffered));
    m_nReadAheadPos += nBuffered;
    const qint64 nRest = nSize - nBuffered;
    if (nRest == 0)
        return true;
    if (nRest >= kReadAheadSize)
        return ReadFully(pData + nBuffered, nRest);
    // The block keeps its memory from one refill to the next.
    m_readAhead.resize(kReadAheadSize);
    const qint64 nRead = m_pDevice->read(m_readAhead.data(), kReadAheadSize);
    m_readAhead.resize(qMax<qint64>(nRead, 0));
    m_nReadAheadPos = 0;
    // A pipe gives what has arrived so far: read on until the field is whole or the stream ends.
    if (m_readAhead.size() < nRest) {
        const qint64 nHave = m_readAhead.size();
        m_readAhead.resize(nRest);
        if (!ReadFully(m_readAhead.data() + nHave, nRest - nHave))
            return false;
    }
    std::memcpy(pData + nBuffered, m_readAhead.constData(), static_cast<size_t>(nRest));
    m_nReadAheadPos = nRest;
    return true;
}

// Reads exactly nSize bytes, over as many device reads as a pipe needs; false when the
// stream ends (or fails) first.
bool CArchive::ReadFully(char* pData, qint64 nSize)
{
    while (nSize > 0) {
        const qint64 nRead = m_pDevice->read(pData, nSize);
        if (nRead <= 0 && !(nRead == 0 && m_bSequential && m_pDevice->waitForReadyRead(-1)))
            return false;
        pData += nRead;
        nSize -= nRead;
    }
    return true;
}

CArchive& CArchive::operator<<(const QByteArray& str)
{
    const auto nLength = static_cast<quint64>(str.size());
    const int nPrefix = LengthPrefixSize(nLength);
    if (char* pRoom = AppendRoom(nPrefix + str.size())) {
        PutLengthPrefix(nLength, pRoom);
        std::memcpy(pRoom + nPrefix, str.constData(), size_t(str.size()));
    }
    return *this;
}

void CArchive::WriteBytes(const QByteArray& bytes)
{
    WriteRaw(bytes.constData(), bytes.size());
}

QByteArray CArchive::ReadRest(qint64 nMaxBytes)
{
    if (HasError() || nMaxBytes <= 0)
        return {};
    const qint64 nBuffered = qMin<qint64>(nMaxBytes, m_readAhead.size() - m_nReadAheadPos);
    QByteArray rest(m_readAhead.constData() + m_nReadAheadPos, static_cast<qsizetype>(nBuffered));
    m_nReadAheadPos += nBuffered;
    while (rest.size() < nMaxBytes) {
        const qsizetype nOld = rest.size();
        rest.resize(static_cast<qsizetype>(qMin<qint64>(nMaxBytes, nOld + 4096)));
        const qint64 nRead = m_pDevice->read(rest.data() + nOld, rest.size() - nOld);
        if (nRead < 0 || (nRead == 0 && !(m_bSequential && m_pDevice->waitForReadyRead(-1)))) {
            rest.resize(nOld);
            break;
        }
        rest.resize(nOld + nRead);
    }
    return rest;
}

// A string's bytes, taken in pieces: from a pipe, whose length is unknown, no more is
// held than the stream has really given (plus one piece) before a short read ends it.
bool CArchive::ReadStringBytes(QByteArray& raw, quint64 nBytes)
{
    // Usually the whole string is in the read-ahead block already: one exact allocation.
    if (m_strError.isEmpty() && nBytes <= static_cast<quint64>(m_readAhead.size() - m_nReadAheadPos)) {
        raw = QByteArray(m_readAhead.constData() + m_nReadAheadPos, static_cast<qsizetype>(nBytes));
        m_nReadAheadPos += static_cast<qint64>(nBytes);
        return true;
    }
    constexpr quint64 kPiece = 65536;
    while (static_cast<quint64>(raw.size()) < nBytes) {
        const qsizetype nOld = raw.size();
        const auto nPiece = static_cast<qsizetype>(qMin(kPiece, nBytes - static_cast<quint64>(nOld)));
        raw.resize(nOld + nPiece);
        if (!ReadRaw(raw.data() + nOld, nPiece))
            return false;
    }
    return true;
}

// Reads one length prefix. A 0xFF 0xFFFE sequence switches to wide characters and is
// followed by a second prefix with the number of 16-bit characters.
quint32 CArchive::ReadStringLength(bool* pbWide)
{
    *pbWide = false;
    for (;;) {
        char byte = 0;
        if (!ReadRaw(&byte, 1))
            return 0;
        if (static_cast<quint8>(byte) != 0xFF)
            return static_cast<quint8>(byte);
        char word[2];
        if (!ReadRaw(word, 2))
            return 0;
        const quint16 n16 = qFromLittleEndian<quint16>(word);
        if (n16 == 0xFFFE) {
            if (*pbWide) {
                SetError(u"chybná délka textu"_s);
                return 0;
            }
            *pbWide = true;
            continue;
        }
        if (n16 != 0xFFFF)
            return n16;
        char dword[4];
        if (!ReadRaw(dword, 4))
            return 0;
        return qFromLittleEndian<quint32>(dword);
    }
}

CArchive& CArchive::operator>>(QByteArray& str)
{
    str.clear();
    bool bWide = false;
    const quint32 nChars = ReadStringLength(&bWide);
    if (HasError() || nChars == 0)
        return *this;
    const quint64 nBytes = bWide ? quint64(nChars) * 2 : quint64(nChars);
    // The length comes from the file: never allocate more than the limit, nor more than
    // the data that is really there.
    if (m_nStringLimit > 0 && nBytes > static_cast<quint64>(m_nStringLimit)) {
        SetError(u"název položky je delší než povolených %1"_s.arg(CSourceFile::SizeText(m_nStringLimit)));
        return *this;
    }
    // Bytes already in the read-ahead block are in the file; only a longer name is checked
    // against what the file has left.
    const bool bBuffered = nBytes <= static_cast<quint64>(m_readAhead.size() - m_nReadAheadPos);
    const qint64 nLeft = bBuffered ? -1 : BytesLeft();
    if (nLeft >= 0 && static_cast<qint64>(nBytes) > nLeft) {
        SetError(u"délka názvu přesahuje konec souboru"_s);
        return *this;
    }
    QByteArray raw;
    if (!ReadStringBytes(raw, nBytes))
        return *this;
    if (!bWide) {
        str = std::move(raw);
        return *this;
    }
    QString wide(static_cast<qsizetype>(nChars), Qt::Uninitialized);
    for (quint32 i = 0; i < nChars; ++i)
        wide[i] = QChar(qFromLittleEndian<quint16>(raw.constData() + 2 * i));
    str = CCodePage1250::FromUnicodeLossy(wide);
    return *this;
}
