/*
 * Takes, waits for and releases a QLockFile, and tells who holds it. TryLock repeats TryOnce until
 * the lock is gained, cannot be created or the wait is over. A caller refused with HeldByOther can
 * pass GetHolder's result to DescribeHolder for a message.
 */
#include "framework/core/LockFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// How often a held lock is tried again while waiting for it.
constexpr int kPollMilliseconds = 10;

} // namespace

CLockFile::CLockFile(const QString& strLockPath)
    : m_strLockPath(strLockPath), m_lock(strLockPath)
{
    // Without this QLockFile would count a lock older than 30 seconds as stale.
    m_lock.setStaleLockTime(0);
}

CLockFile::~CLockFile() = default;

QString CLockFile::LockPathForFile(const QString& strFilePath)
{
    const QFileInfo file(strFilePath);
    return file.absoluteDir().filePath(u".~lock."_s + file.fileName() + u'#');
}

CLockFile::Result CLockFile::TryOnce()
{
    if (m_lock.tryLock(0))
        return Result::Locked;
    switch (m_lock.error()) {
    case QLockFile::LockFailedError:
        return Result::HeldByOther;
    case QLockFile::PermissionError:
    case QLockFile::UnknownError:
    case QLockFile::NoError:
        break;
    }
    return Result::NotPossible;
}

CLockFile::Result CLockFile::TryLock(int nWaitMs)
{
    if (m_lock.isLocked())
        return Result::Locked;
    const QDeadlineTimer deadline(nWaitMs);
    // One try is made even with no wait. With nWaitMs 25 the tries fall near 0, 10, 20 and 30 ms,
    // so the wait can overrun by about one poll.
    for (;;) {
        const Result result = TryOnce();
        if (result != Result::HeldByOther || deadline.hasExpired())
            return result;
        QThread::msleep(kPollMilliseconds);
    }
}

void CLockFile::Unlock()
{
    if (m_lock.isLocked())
        m_lock.unlock();
}

CLockFile::Holder CLockFile::GetHolder() const
{
    Holder holder;
    QString strApp;
    // The call leaves the fields at their defaults when the lock file has gone; DescribeHolder
    // then puts in its word for unknown.
    m_lock.getLockInfo(&holder.nPid, &holder.strHost, &strApp);
    const QFileInfo info(m_strLockPath);
    holder.strUser = info.owner();
    holder.since = info.lastModified();
    return holder;
}

QString CLockFile::DescribeHolder(const Holder& holder)
{
    const QString strUser = holder.strUser.isEmpty() ? u"neznámý"_s : holder.strUser;
    const QString strHost = holder.strHost.isEmpty() ? u"neznámý"_s : holder.strHost;
    QString strText = u"uživatel %1, počítač %2"_s.arg(strUser, strHost);
    if (holder.since.isValid())
        strText += u", od %1"_s.arg(holder.since.toString(u"d. M. yyyy H:mm"_s));
    return strText;
}
