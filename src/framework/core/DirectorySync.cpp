/*
 * Hands the folder sync to CPlatformFile and returns its result.
 */
#include "framework/core/DirectorySync.h"

#include "framework/core/PlatformFile.h"

bool SyncDirectory(const QString& strDir)
{
    return CPlatformFile::SyncDirectory(strDir);
}
