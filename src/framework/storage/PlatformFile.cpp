#include "framework/storage/PlatformFile.h"

#include <QFile>

// What the file seam builds alike on every system from its system-specific calls.

std::unique_ptr<QFile> CPlatformFile::OpenForReading(const QString& strPath, Links links, Status* pStatus,
                                                     QString* pstrError)
{
    const Handle handle = OpenInput(strPath, links, pStatus, pstrError);
    if (handle == kNoHandle)
        return nullptr;
    // Unbuffered: the caller reads in pieces of its own, and Qt's read-ahead would only add a
    // read at the end.
    auto pFile = std::make_unique<QFile>();
    if (!pFile->open(handle, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        Close(handle);
        *pstrError = pFile->errorString();
        return nullptr;
    }
    return pFile;
}
