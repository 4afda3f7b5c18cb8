/*
 * Serves an in-memory byte array as a sequential, read-only device in pieces of uneven size.
 */
#include "PipeDevice.h"

#include <algorithm>
#include <cstring>
#include <iterator>

PipeDevice::PipeDevice(QByteArray data)
    : m_data(std::move(data))
{
    // Unbuffered, so QIODevice does not read ahead and hide the short pieces.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

// A pipe tells only what has arrived: here never more than the next piece.
qint64 PipeDevice::bytesAvailable() const
{
    return qMin<qint64>(1, m_data.size() - m_nPos);
}

qint64 PipeDevice::readData(char* pData, qint64 nMaxSize)
{
    static constexpr qint64 kPieces[] = {1, 7, 4097, 3, 512, 2, 61};
    const qint64 nPiece = kPieces[m_nRead++ % std::size(kPieces)];
    // Ten bytes read with a large nMaxSize come as 1, 7 and 2, then 0 at the end.
    const qint64 nRead = std::min({nMaxSize, nPiece, qint64(m_data.size() - m_nPos)});
    std::memcpy(pData, m_data.constData() + m_nPos, static_cast<size_t>(nRead));
    m_nPos += nRead;
    return nRead;
}

qint64 PipeDevice::writeData(const char*, qint64)
{
    return -1;
}
