#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QString>

// A lock file that several programs, also on different computers sharing a folder, use to
// agree who may write something. It records the holder's process and host (QLockFile);
// the holder's user is the file's owner and the time it was taken its modification time.
//
// A lock is never given up because of its age: only a lock of a process that no longer runs
// on this computer counts as stale and is taken over. A lock of another computer stays
// until that program releases it.
class CLockFile
{
public:
    enum class Result {
        Locked,      // ours now
        HeldByOther, // a live program holds it (or one on another computer)
        NotPossible, // the folder does not let us create a lock (read-only media, no rights)
    };

    struct Holder
    {
        qint64 nPid = 0;
        QString strHost;
        QString strUser;
        QDateTime since;
    };

    explicit CLockFile(const QString& strLockPath);
    ~CLockFile();
    CLockFile(const CLockFile&) = delete;
    CLockFile& operator=(const CLockFile&) = delete;

    // The hidden lock beside a statement: ".~lock.leden.mkr#" for "leden.mkr".
    static QString LockPathForFile(const QString& strFilePath);

    // Tries to take the lock, polling for up to nWaitMs while a live program holds it.
    Result TryLock(int nWaitMs = 0);
    bool IsLocked() const { return m_lock.isLocked(); }
    void Unlock();

    const QString& LockPath() const { return m_strLockPath; }
    // Who holds the lock now, as far as the lock file tells.
    Holder GetHolder() const;
    // "uživatel novak, počítač recepce, od 13. 12. 2026 14:05"
    static QString DescribeHolder(const Holder& holder);

private:
    Result TryOnce();

    QString m_strLockPath;
    QLockFile m_lock;
};
