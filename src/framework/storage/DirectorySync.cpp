/*
 * Passes the folder on to CPlatformFile and returns its result unchanged.
 */
#include "framework/storage/DirectorySync.h"

#include "framework/storage/PlatformFile.h"

bool SyncDirectory(const QString& strDir)
{
    return CPlatformFile::SyncDirectory(strDir);
}
