#include "framework/storage/FileIdentity.h"

#include "framework/storage/PlatformFile.h"

#include <QCryptographicHash>
#include <QHashFunctions>

namespace {

// How much of a file its digest covers; past that, size and time tell the rest. Statements
// and price lists are far smaller.
constexpr qint64 kDigestLimit = qint64(64) << 20;
constexpr qint64 kChunk = qint64(64) << 10;

// SHA-256 of the file's first kDigestLimit bytes; empty when it cannot be read (a FIFO or
// device is never opened).
QByteArray DigestOf(const QString& strPath)
{
    CPlatformFile::Status status;
    QString strError;
    const CPlatformFile::Handle handle =
        CPlatformFile::OpenInput(strPath, CPlatformFile::Links::Follow, &status, &strError);
    if (handle == CPlatformFile::kNoHandle)
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray buffer(kChunk, Qt::Uninitialized);
    bool bRead = true;
    for (qint64 nTotal = 0; nTotal < kDigestLimit;) {
        const qint64 nRead = CPlatformFile::Read(handle, buffer.data(), kChunk, &strError);
        if (nRead < 0)
            bRead = false;
        if (nRead <= 0)
            break;
        hash.addData(QByteArrayView(buffer.constData(), nRead));
        nTotal += nRead;
    }
    CPlatformFile::Close(handle);
    return bRead ? hash.result() : QByteArray();
}

} // namespace

CFileIdentity CFileIdentity::Of(const QString& strPath)
{
    CFileIdentity identity;
    CPlatformFile::FileNumbers numbers;
    if (strPath.isEmpty() || !CPlatformFile::NumbersOf(strPath, &numbers))
        return identity;
    identity.m_nDevice = numbers.nDevice;
    if (!numbers.bPerName) {
        identity.m_nFile = numbers.nFile;
        identity.m_bValid = true;
        return identity;
    }
    identity.m_bByContents = true;
    identity.m_nSize = numbers.nSize;
    identity.m_nModifiedMs = numbers.nModifiedMs;
    if (numbers.kind == CFileKind::Kind::Regular) {
        identity.m_digest = DigestOf(strPath);
        if (identity.m_digest.isEmpty())
            return {}; // cannot be read: nothing tells it
    } else {
        identity.m_nFile = numbers.nFile; // a folder or the like: its number is all there is
    }
    identity.m_bValid = true;
    return identity;
}

bool CFileIdentity::Same(const QString& strA, const QString& strB)
{
    const CFileIdentity a = Of(strA);
    return a.IsValid() && a == Of(strB);
}

bool CFileIdentity::operator==(const CFileIdentity& other) const
{
    return m_bValid == other.m_bValid && m_bByContents == other.m_bByContents && m_nDevice == other.m_nDevice
           && m_nFile == other.m_nFile && m_nSize == other.m_nSize && m_nModifiedMs == other.m_nModifiedMs
           && m_digest == other.m_digest;
}

std::size_t CFileIdentity::Hash(std::size_t nSeed) const
{
    return qHashMulti(nSeed, m_bValid, m_bByContents, m_nDevice, m_nFile, m_nSize, m_nModifiedMs, m_digest);
}
