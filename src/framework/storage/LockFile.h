#pragma once

#include "framework/storage/PlatformFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// A lock file that several programs, also on different computers sharing a folder, use to
// agree who may write something. It records the holder's process, program, host and boot
// (the lines a QLockFile writes), a token of its own, when the holder's process started and
// its account; the holder's user is the file's owner (the account written in it where the
// file system has no owners) and the time it was taken its modification time.
//
// A lock is created exclusively (never through a link) and not flushed: it matters only
// while its holder lives. It is read as any input from outside: a link, a FIFO, a device or
// anything over a few hundred bytes where the lock should be is refused (Unusable), never
// waited on or read without bound.
//
// A network folder that other computers use at the same moment shows passing states: a lock
// that vanishes or appears between two looks, a stale handle, a file briefly of no kind.
// Taking, checking and releasing a lock treat them as "busy" and try again for about two
// seconds with growing pauses (CPlatformFile::RetryWhileHeld, the busy cursor shown); a
// lock still busy after that gives HeldByOther with FolderWasBusy().
//
// A lock is taken over only when nobody can be behind it: its process no longer runs on
// this computer (a process that has its number now but started at another time is not it;
// or the computer has started again since), or its content is not of our
// making (empty, foreign) and it is older than kForeignLockSeconds. A lock of another
// computer stays until that program releases it, or the user takes it over (TakeOver).
//
// Taking a lock over never removes a lock other than the one judged: a program that takes a
// lock over first makes the guard "NAME.takeover" exclusively, reads the lock again and removes
// it only while it is still the same file with the same bytes. Of several programs taking one
// stale lock over at the same moment, exactly one gets it. A guard left by a program killed
// while taking over goes once it is kTakeOverGuardSeconds old.
//
// A statement's lock also guards the file itself (GuardFile): an advisory lock held on the
// open file, which every name of the file meets, so a hard link or a second link to the
// same file is caught although its lock file would have another name. Where the file system
// numbers names (a network folder through FUSE), that lock reaches neither another name nor
// another computer: there the other locks beside the file are looked at, and one of a live
// holder whose file is this one by its contents (CFileIdentity) holds it too.
class CLockFile
{
public:
    enum class Result {
        Locked,      // ours now
        HeldByOther, // a live program holds it (or one on another computer)
        NotPossible, // the folder does not let us create a lock (read-only media, no rights)
        Unusable,    // something that is not a lock file stands in its place (Problem() says what)
    };

    struct Holder
    {
        qint64 nPid = 0;
        QString strHost;
        QString strUser;
        QDateTime since;
        bool bOtherName = false; // the file is held through another of its names
    };

    static constexpr int kForeignLockSeconds = 60;
    static constexpr int kTakeOverGuardSeconds = 10;

    explicit CLockFile(const QString& strLockPath);
    ~CLockFile();
    CLockFile(const CLockFile&) = delete;
    CLockFile& operator=(const CLockFile&) = delete;

    // The hidden lock beside a statement: ".~lock.leden.mkr#" for "leden.mkr", beside the
    // file's real name (links resolved), so every path to one file finds the same lock.
    static QString LockPathForFile(const QString& strFilePath);

    // Also hold an advisory lock on this file while the lock is ours.
    void GuardFile(const QString& strFilePath) { m_strGuardedFile = strFilePath; }
    // Takes the guard again, on the file now under the guarded name (a save replaces the
    // file by a new one).
    void RenewGuard();
    // Lets the guarded file be replaced by a save where a file held open cannot be
    // (Windows): the guard is let go until RenewGuard. The lock file itself stays ours.
    void LetGuardedFileBeReplaced();
    // Takes the guard again after LetGuardedFileBeReplaced, on the file under the guarded
    // name (a save that failed left the old one); nothing when the guard is held.
    void TakeGuardAgain();

    // Tries to take the lock, polling for up to nWaitMs while a live program holds it.
    Result TryLock(int nWaitMs = 0);
    // Removes the lock last looked at (the one the user was told of) and takes it: the user
    // has said its holder is gone. A lock that changed meanwhile is not removed.
    Result TakeOver();
    bool IsLocked() const { return m_bLocked; }
    // Releases the lock; its file is removed only while it is still ours.
    void Unlock();

    const QString& LockPath() const { return m_strLockPath; }
    // Words for the user when TryLock gave Unusable or NotPossible.
    const QString& Problem() const { return m_strProblem; }
    // Who holds the lock now, as far as the lock file tells.
    Holder GetHolder() const;
    // Whether the holder may be gone: another computer, or a lock not of our making.
    bool HolderMayBeGone() const { return m_bHolderMayBeGone; }
    // Whether the last TryLock gave HeldByOther because the folder stayed busy for the whole
    // wait (a network folder other computers use: the lock kept appearing and vanishing, or
    // could not be read), rather than a holder that stays.
    bool FolderWasBusy() const { return m_bBusy; }
    // Words for the user after FolderWasBusy(): another workstation uses the folder (named
    // where the lock says), nothing was lost, try again in a moment.
    QString BusyText() const;
    // "uživatel novak, počítač recepce, od 13. 12. 2026 14:05"
    static QString DescribeHolder(const Holder& holder);

private:
    enum class Found { Live, Stale, Vanished, Unusable, Busy };

    Result TryOnce();
    Result TryWhileBusy();
    bool HoldsOwnContents() const;
    Found Inspect();
    bool RemoveIfUnchanged();
    bool TakeGuard();
    bool LockedUnderAnotherName() const;
    QByteArray OwnContents() const;
    void KeepOrClose(CPlatformFile::Handle handle);

    QString m_strLockPath;
    QString m_strGuardedFile;
    QString m_strProblem;
    QByteArray m_token;
    Holder m_lastHolder;
    // The lock file as last looked at: what a takeover may remove.
    QByteArray m_lastBytes;
    CPlatformFile::Status m_lastStatus;
    bool m_bLocked = false;
    bool m_bHolderMayBeGone = false;
    bool m_bHeldThroughGuard = false;
    bool m_bBusy = false;
    CPlatformFile::Handle m_guard = CPlatformFile::kNoHandle;
    // The lock file itself, held open while it is ours where the platform allows.
    CPlatformFile::Handle m_held = CPlatformFile::kNoHandle;
};
