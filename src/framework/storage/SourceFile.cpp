#include "framework/storage/SourceFile.h"

#include "framework/storage/FileKind.h"

#include <QBuffer>
#include <QFile>

#include "framework/storage/FileStamp.h"
#include "framework/storage/PlatformFile.h"

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kChunkSize = 64 * 1024;

QString TooLargeText(qint64 nMaxBytes)
{
    return u"je větší než povolených %1"_s.arg(CSourceFile::SizeText(nMaxBytes));
}

} // namespace

bool CSourceFile::IsStandardInputName(const QString& strPath)
{
    return strPath == u"-"_s || strPath == u"/dev/stdin"_s;
}

QString CSourceFile::SizeText(qint64 nBytes)
{
    constexpr qint64 kKiB = 1024;
    constexpr qint64 kMiB = 1024 * kKiB;
    if (nBytes >= kMiB && nBytes % kMiB == 0)
        return u"%1 MiB"_s.arg(nBytes / kMiB);
    if (nBytes >= kKiB && nBytes % kKiB == 0)
        return u"%1 KiB"_s.arg(nBytes / kKiB);
    return u"%1 bajtů"_s.arg(nBytes);
}

CFileStamp CSourceFile::StampOf(const QString& strPath, qint64 nMaxBytes)
{
    CFileStamp stamp;
    QString strError;
    Open(strPath, nMaxBytes, Input::FileOnly, &strError, nullptr, Links::Follow, &stamp);
    return stamp;
}

std::unique_ptr<QIODevice> CSourceFile::Open(const QString& strPath, qint64 nMaxBytes, Input input,
                                             QString* pstrError, Failure* pFailure, Links links, CFileStamp* pStamp)
{
    Failure failure = Failure::CannotOpen;
    std::unique_ptr<QIODevice> pDevice = input == Input::FileOrStandardInput && IsStandardInputName(strPath)
                                             ? ReadStandardInput(nMaxBytes, pstrError, &failure)
                                             : OpenFile(strPath, nMaxBytes, links, pstrError, &failure, pStamp);
    if (!pDevice && pFailure != nullptr)
        *pFailure = failure;
    return pDevice;
}

std::unique_ptr<QIODevice> CSourceFile::OpenFile(const QString& strPath, qint64 nMaxBytes, Links links,
                                                 QString* pstrError, Failure* pFailure, CFileStamp* pStamp)
{
    CPlatformFile::Status status;
    const CPlatformFile::Handle handle = CPlatformFile::OpenInput(
        strPath, links == Links::Refuse ? CPlatformFile::Links::Refuse : CPlatformFile::Links::Follow, &status,
        pstrError);
    if (handle == CPlatformFile::kNoHandle) {
        *pFailure = status.kind == CFileKind::Kind::Missing ? Failure::CannotOpen : Failure::Refused;
        return nullptr;
    }
    std::unique_ptr<QIODevice> pContents;
    if (status.nSize > nMaxBytes) {
        *pFailure = Failure::Refused;
        *pstrError = TooLargeText(nMaxBytes);
    } else {
        const auto read = [handle](char* pBuffer, qint64 nMax, QString* pstrReason) {
            return CPlatformFile::Read(handle, pBuffer, nMax, pstrReason);
        };
        pContents = ReadBounded(read, nMaxBytes, status.nSize, pstrError, pFailure);
    }
    CPlatformFile::Close(handle);
    if (pContents && pStamp != nullptr)
        *pStamp = CFileStamp::Of(status.nSize, status.nModifiedMs, ContentsOf(*pContents));
    return pContents;
}

const QByteArray& CSourceFile::ContentsOf(const QIODevice& device)
{
    // Open reads every input whole into memory before it hands it out.
    return static_cast<const QBuffer&>(device).data();
}

std::unique_ptr<QIODevice> CSourceFile::ReadStandardInput(qint64 nMaxBytes, QString* pstrError, Failure* pFailure)
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        *pstrError = input.errorString();
        return nullptr;
    }
    const auto read = [&input](char* pBuffer, qint64 nMax, QString* pstrReason) {
        const qint64 nRead = input.read(pBuffer, nMax);
        if (nRead < 0)
            *pstrReason = input.errorString();
        return nRead;
    };
    return ReadBounded(read, nMaxBytes, -1, pstrError, pFailure);
}

// Reads to the end in pieces, so no more than the limit and one piece is ever held. A
// regular file is read into one allocation of its length and a byte more (the byte that
// shows a file grown since it was looked at); a stream grows piece by piece.
std::unique_ptr<QIODevice> CSourceFile::ReadBounded(const ReadPiece& read, qint64 nMaxBytes, qint64 nSizeHint,
                                                    QString* pstrError, Failure* pFailure)
{
    QByteArray contents;
    contents.reserve(nSizeHint >= 0 ? qMin(nSizeHint, nMaxBytes) + 1 : qMin(kChunkSize, nMaxBytes + 1));
    for (;;) {
        const qint64 nOld = contents.size();
        const qint64 nRoom = contents.capacity() - nOld;
        const qint64 nWanted = qMin(nRoom > 0 ? nRoom : kChunkSize, nMaxBytes + 1 - nOld);
        contents.resize(nOld + nWanted);
        const qint64 nRead = read(contents.data() + nOld, nWanted, pstrError);
        if (nRead < 0) {
            *pFailure = Failure::ReadFailed;
            return nullptr;
        }
        contents.resize(nOld + nRead);
        if (contents.size() > nMaxBytes) {
            *pFailure = Failure::Refused;
            *pstrError = TooLargeText(nMaxBytes);
            return nullptr;
        }
        // A regular file that gave exactly the length it was looked at with, short of the
        // byte more asked for, is at its end: no further call to learn that. A stream (or a
        // file that tells no length, as those of /proc) may pause anywhere: only an empty
        // read ends it.
        if (nRead == 0 || (nSizeHint > 0 && contents.size() == nSizeHint && nRead < nWanted))
            break;
    }
    auto pBuffer = std::make_unique<QBuffer>();
    pBuffer->setData(contents);
    pBuffer->open(QIODevice::ReadOnly);
    return pBuffer;
}
