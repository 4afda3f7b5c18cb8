#include "framework/core/DirectorySync.h"

#include <QFile>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

bool SyncDirectory(const QString& strDir)
{
#if defined(Q_OS_UNIX)
    const QByteArray path = QFile::encodeName(strDir.isEmpty() ? QStringLiteral(".") : strDir);
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool bSynced = ::fsync(fd) == 0;
    ::close(fd);
    return bSynced;
#else
    Q_UNUSED(strDir);
    return true;
#endif
}
