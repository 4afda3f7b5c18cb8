#include "framework/storage/SafeSave.h"

#include "framework/storage/PlatformFile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

// Why a flush failed. A write the system took only in part (a disk that fills up on the
// way, a file size limit) is no error to Qt's file engine, which then has no words for it;
// the system's error number of the refused rest still has them.
QString FlushFailureText(const QFileDevice& file, int nErrno)
{
    QString strReason = CPlatformFile::InOurWords(file.errorString());
    if (file.errorString() == QFile().errorString() && nErrno != 0)
        strReason = CPlatformFile::ErrorText(nErrno);
    return u"zápis se nezdařil (%1)"_s.arg(strReason);
}

} // namespace

QString CSafeSave::TargetProblem(const QString& strPath)
{
    const CFileKind::Kind kind = CPlatformFile::StatusOf(strPath, CPlatformFile::Links::Follow).kind;
    if (kind == CFileKind::Kind::Missing || kind == CFileKind::Kind::Regular)
        return {};
    return CFileKind::NotRegularText(kind);
}

bool CSafeSave::Open(QSaveFile& file, QString* pstrError)
{
    const QString strProblem = TargetProblem(file.fileName());
    if (!strProblem.isEmpty()) {
        *pstrError = strProblem;
        return false;
    }
    if (!file.open(QIODevice::WriteOnly)) {
        *pstrError = CPlatformFile::InOurWords(file.errorString());
        return false;
    }
    return true;
}

bool CSafeSave::Write(QFileDevice& file, const QByteArray& bytes, QString* pstrError)
{
    errno = 0;
    const qint64 nWritten = file.write(bytes);
    const int nErrno = errno;
    if (nWritten == bytes.size())
        return true;
    *pstrError = FlushFailureText(file, nErrno);
    return false;
}

bool CSafeSave::Flush(QFileDevice& file, QString* pstrError)
{
    errno = 0;
    const bool bFlushed = file.flush();
    const int nErrno = errno;
    if (bFlushed && file.error() == QFileDevice::NoError)
        return true;
    *pstrError = FlushFailureText(file, nErrno);
    return false;
}

bool CSafeSave::Commit(QSaveFile& file, QString* pstrError)
{
    if (!Flush(file, pstrError)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *pstrError = CPlatformFile::InOurWords(file.errorString());
        return false;
    }
    return true;
}

bool CSafeSave::SaveBytes(const SaveFileMaker& makeFile, const QByteArray& bytes, QString* pstrError)
{
    bool bHeld = false;
    const auto attempt = [&] {
        const std::unique_ptr<QSaveFile> pFile = makeFile();
        bHeld = false;
        if (!Open(*pFile, pstrError) || !Write(*pFile, bytes, pstrError)) {
            pFile->cancelWriting();
            return false;
        }
        if (Commit(*pFile, pstrError))
            return true;
        // Only the last step, the replacement of the old file, waits for a holder.
        bHeld = pFile->error() == QFileDevice::RenameError && CPlatformFile::MayBeHeld(pFile->fileName());
        return false;
    };
    if (CPlatformFile::RetryWhileHeld(attempt, [&] { return bHeld; }))
        return true;
    if (bHeld)
        *pstrError = CPlatformFile::HeldText(*pstrError);
    return false;
}
