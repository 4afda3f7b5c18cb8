#include "framework/storage/LockFile.h"

#include "framework/storage/SourceFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// How often a held lock is tried again while waiting for it.
constexpr int kPollMilliseconds = 10;
// The largest lock file we read; ours are under a hundred bytes.
constexpr qint64 kLockLimit = 1024;
// How often a lock that vanishes or goes stale under our eyes is tried again at once.
constexpr int kAttempts = 5;

// Both are asked once per process: the boot cannot change while it runs, and a lock's
// contents stay the same from its taking to its release even if the host is renamed
// meanwhile (its release compares them with what it wrote).
QString LocalHost()
{
    static const QString strHost = QSysInfo::machineHostName();
    return strHost;
}

QString CurrentBoot()
{
    static const QString strBoot = QString::fromLatin1(QSysInfo::bootUniqueId());
    return strBoot;
}

// When this process started (CPlatformFile::ProcessStartTime): written beside its number, so
// that a later process given the same number is not taken for the lock's holder.
QByteArray OwnStart()
{
    static const QByteArray start = QByteArray::number(CPlatformFile::ProcessStartTime(QCoreApplication::applicationPid()));
    return start;
}

// The account this program runs as, written into the lock: where the file system has no
// owner for the lock (Windows), it names the holder.
QByteArray OwnUser()
{
    static const QByteArray user = CPlatformFile::UserName().toUtf8();
    return user;
}

// Whether the process of this number is the one that wrote the lock: it runs, and it started
// when the lock says its holder started (a lock without that start, from an older program,
// is judged by the number alone).
bool HolderRuns(qint64 nPid, const QByteArray& start)
{
    if (!CPlatformFile::ProcessIsRunning(nPid))
        return false;
    const qint64 nWritten = start.toLongLong();
    const qint64 nNow = nWritten == 0 ? 0 : CPlatformFile::ProcessStartTime(nPid);
    return nNow == 0 || nNow == nWritten;
}

} // namespace

CLockFile::CLockFile(const QString& strLockPath)
    : m_strLockPath(strLockPath)
{
}

CLockFile::~CLockFile()
{
    Unlock();
}

QString CLockFile::LockPathForFile(const QString& strFilePath)
{
    const QFileInfo given(strFilePath);
    QString strReal = given.canonicalFilePath();
    if (strReal.isEmpty()) {
        // A file not made yet: its folder's real path.
        const QString strFolder = given.absoluteDir().canonicalPath();
        strReal = QDir(strFolder.isEmpty() ? given.absolutePath() : strFolder).filePath(given.fileName());
    }
    const QFileInfo file(strReal);
    return file.absoluteDir().filePath(u".~lock."_s + file.fileName() + u'#');
}

QByteArray CLockFile::OwnContents() const
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n'
           + QCoreApplication::applicationName().toUtf8() + '\n' + LocalHost().toUtf8() + '\n'
           + CurrentBoot().toUtf8() + '\n' + m_token + '\n' + OwnStart() + '\n' + OwnUser() + '\n';
}

CLockFile::Found CLockFile::Inspect()
{
    m_lastHolder = {};
    m_lastBytes.clear();
    m_lastStatus = {};
    m_bHolderMayBeGone = false;
    QString strError;
    CSourceFile::Failure failure = CSourceFile::Failure::CannotOpen;
    const CPlatformFile::Status status = CPlatformFile::StatusOf(m_strLockPath, CPlatformFile::Links::Refuse);
    const std::unique_ptr<QIODevice> pLock = CSourceFile::Open(
        m_strLockPath, kLockLimit, CSourceFile::Input::FileOnly, &strError, &failure, CSourceFile::Links::Refuse);
    if (!pLock) {
        if (failure == CSourceFile::Failure::CannotOpen
            && CPlatformFile::StatusOf(m_strLockPath, CPlatformFile::Links::Refuse).kind == CFileKind::Kind::Missing)
            return Found::Vanished;
        m_strProblem = u"Zámek %1 nelze použít: %2"_s.arg(QDir::toNativeSeparators(m_strLockPath), strError);
        return Found::Unusable;
    }
    m_lastBytes = pLock->readAll();
    m_lastStatus = status;
    const QList<QByteArray> lines = m_lastBytes.split('\n');
    bool bPid = false;
    m_lastHolder.nPid = lines.value(0).toLongLong(&bPid);
    m_lastHolder.strHost = QString::fromUtf8(lines.value(2));
    m_lastHolder.since = QDateTime::fromMSecsSinceEpoch(status.nModifiedMs);
    m_lastHolder.strUser = QFileInfo(m_strLockPath).owner();
    if (m_lastHolder.strUser.isEmpty())
        m_lastHolder.strUser = QString::fromUtf8(lines.value(6)).trimmed();
    const bool bOurMaking = bPid && m_lastHolder.nPid > 0 && !m_lastHolder.strHost.isEmpty();
    if (!bOurMaking) {
        // Empty (a holder between creating and writing it, or killed there) or foreign:
        // nobody can be behind an old one.
        m_lastHolder.nPid = 0;
        m_lastHolder.strHost.clear();
        const qint64 nAgeMs = QDateTime::currentMSecsSinceEpoch() - status.nModifiedMs;
        m_bHolderMayBeGone = true;
        return nAgeMs > qint64(kForeignLockSeconds) * 1000 ? Found::Stale : Found::Live;
    }
    if (m_lastHolder.strHost != LocalHost()) {
        m_bHolderMayBeGone = true;
        return Found::Live;
    }
    const QString strBoot = QString::fromUtf8(lines.value(3));
    if (!strBoot.isEmpty() && !CurrentBoot().isEmpty() && strBoot != CurrentBoot())
        return Found::Stale; // made before this computer last started
    if (!HolderRuns(m_lastHolder.nPid, lines.value(5)))
        return Found::Stale; // gone, whatever process has its number now
    return Found::Live;
}

CLockFile::Result CLockFile::TryOnce()
{
    bool bFolderRefused = false;
    for (int nAttempt = 0; nAttempt < kAttempts; ++nAttempt) {
        QString strError;
        bool bNameTaken = false;
        const CPlatformFile::Handle handle = CPlatformFile::CreateNew(m_strLockPath, false, false, &strError,
                                                                      &bNameTaken);
        if (handle != CPlatformFile::kNoHandle) {
            m_token = QByteArray::number(QRandomGenerator::global()->generate64(), 16);
            // No sync: a lock only counts while its holder lives, and a lock lost with a
            // power cut has no holder left to protect.
            if (!CPlatformFile::WriteAll(handle, OwnContents(), &strError)) {
                CPlatformFile::Close(handle);
                CPlatformFile::Remove(m_strLockPath);
                m_strProblem = strError;
                return Result::NotPossible;
            }
            KeepOrClose(handle);
            m_bLocked = true;
            if (!TakeGuard()) {
                Unlock();
                m_bHeldThroughGuard = true;
                return Result::HeldByOther;
            }
            return Result::Locked;
        }
        if (!bNameTaken
            && CPlatformFile::StatusOf(m_strLockPath, CPlatformFile::Links::Refuse).kind == CFileKind::Kind::Missing) {
            // The folder takes no new file. A name that was there and is gone now is a holder
            // that let go between our attempt and this look, however often that happens:
            // going on unlocked after a mere release would let two programs in at once.
            bFolderRefused = true;
            m_strProblem = strError;
            continue;
        }
        bFolderRefused = false;
        switch (Inspect()) {
        case Found::Live:
            return Result::HeldByOther;
        case Found::Unusable:
            return Result::Unusable;
        case Found::Vanished:
            break;
        case Found::Stale:
            RemoveIfUnchanged();
            break;
        }
    }
    return bFolderRefused ? Result::NotPossible : Result::HeldByOther;
}

CLockFile::Result CLockFile::TryLock(int nWaitMs)
{
    if (m_bLocked)
        return Result::Locked;
    m_bHeldThroughGuard = false;
    const QDeadlineTimer deadline(nWaitMs);
    for (;;) {
        const Result result = TryOnce();
        if (result != Result::HeldByOther || deadline.hasExpired())
            return result;
        QThread::msleep(kPollMilliseconds);
    }
}

CLockFile::Result CLockFile::TakeOver()
{
    if (m_bLocked)
        return Result::Locked;
    const CPlatformFile::Status status = CPlatformFile::StatusOf(m_strLockPath, CPlatformFile::Links::Refuse);
    if (status.kind == CFileKind::Kind::Folder) {
        m_strProblem = u"Zámek %1 nelze použít: %2"_s.arg(QDir::toNativeSeparators(m_strLockPath),
                                                          CFileKind::NotRegularText(status.kind));
        return Result::Unusable;
    }
    RemoveIfUnchanged();
    return TryLock();
}

bool CLockFile::RemoveIfUnchanged()
{
    const QString strGuard = m_strLockPath + u".takeover"_s;
    QString strError;
    const CPlatformFile::Handle guard = CPlatformFile::CreateNew(strGuard, false, false, &strError);
    if (guard == CPlatformFile::kNoHandle) {
        // Another program takes the lock over at this moment. Its guard is old only when that
        // program was stopped half-way (or it is none of ours): then nobody else removes it.
        // Removing a name never follows a link.
        const CPlatformFile::Status status = CPlatformFile::StatusOf(strGuard, CPlatformFile::Links::Refuse);
        const qint64 nAgeMs = QDateTime::currentMSecsSinceEpoch() - status.nModifiedMs;
        if (status.kind != CFileKind::Kind::Missing && nAgeMs > qint64(kTakeOverGuardSeconds) * 1000)
            CPlatformFile::Remove(strGuard);
        return false;
    }
    CPlatformFile::Close(guard);
    const CPlatformFile::Status status = CPlatformFile::StatusOf(m_strLockPath, CPlatformFile::Links::Refuse);
    const std::unique_ptr<QIODevice> pLock = CSourceFile::Open(
        m_strLockPath, kLockLimit, CSourceFile::Input::FileOnly, &strError, nullptr, CSourceFile::Links::Refuse);
    const bool bUnchanged = pLock && status.nDevice == m_lastStatus.nDevice && status.nInode == m_lastStatus.nInode
                            && status.nModifiedMs == m_lastStatus.nModifiedMs && pLock->readAll() == m_lastBytes;
    const bool bRemoved = bUnchanged && CPlatformFile::Remove(m_strLockPath);
    CPlatformFile::Remove(strGuard);
    return bRemoved;
}

bool CLockFile::TakeGuard()
{
    if (m_strGuardedFile.isEmpty())
        return true;
    bool bHeldElsewhere = false;
    QString strError;
    m_guard = CPlatformFile::LockOpenFile(m_strGuardedFile, &bHeldElsewhere, &strError);
    // A file not made yet, or one we may not open, has nothing to guard.
    return !bHeldElsewhere;
}

void CLockFile::RenewGuard()
{
    if (!m_bLocked)
        return;
    CPlatformFile::UnlockOpenFile(m_guard);
    m_guard = CPlatformFile::kNoHandle;
    TakeGuard();
}

void CLockFile::LetGuardedFileBeReplaced()
{
    if (CPlatformFile::OpenFilesCanBeReplaced())
        return;
    CPlatformFile::UnlockOpenFile(m_guard);
    m_guard = CPlatformFile::kNoHandle;
}

void CLockFile::TakeGuardAgain()
{
    if (m_bLocked && m_guard == CPlatformFile::kNoHandle)
        TakeGuard();
}

void CLockFile::KeepOrClose(CPlatformFile::Handle handle)
{
    // Where a name can be removed from a file held open, the lock stays open until its
    // release, which then knows it by its identity instead of reading it back. Elsewhere a
    // lock held open could not be taken over (nor its name made again) until it closes.
    if (CPlatformFile::OpenFilesCanBeReplaced())
        m_held = handle;
    else
        CPlatformFile::Close(handle);
}

void CLockFile::Unlock()
{
    CPlatformFile::UnlockOpenFile(m_guard);
    m_guard = CPlatformFile::kNoHandle;
    if (!m_bLocked)
        return;
    m_bLocked = false;
    // Only our own lock goes: one taken over meanwhile is its new holder's. A lock taken over
    // is a new file; the one we hold open keeps its number, so it cannot be confused with it.
    if (m_held != CPlatformFile::kNoHandle) {
        if (CPlatformFile::NamesFile(m_held, m_strLockPath))
            CPlatformFile::Remove(m_strLockPath);
        CPlatformFile::Close(std::exchange(m_held, CPlatformFile::kNoHandle));
        return;
    }
    QString strError;
    const std::unique_ptr<QIODevice> pLock = CSourceFile::Open(
        m_strLockPath, kLockLimit, CSourceFile::Input::FileOnly, &strError, nullptr, CSourceFile::Links::Refuse);
    if (pLock && pLock->readAll() == OwnContents())
        CPlatformFile::Remove(m_strLockPath);
}

CLockFile::Holder CLockFile::GetHolder() const
{
    if (m_bHeldThroughGuard) {
        Holder holder;
        holder.bOtherName = true;
        return holder;
    }
    // Read afresh for a lock that was never looked at (a holder named after a wait).
    if (m_lastHolder.strHost.isEmpty() && m_lastHolder.nPid == 0 && !m_lastHolder.since.isValid())
        const_cast<CLockFile*>(this)->Inspect();
    return m_lastHolder;
}

QString CLockFile::DescribeHolder(const Holder& holder)
{
    if (holder.bOtherName)
        return u"pod jiným jménem téhož souboru"_s;
    const QString strUser = holder.strUser.isEmpty() ? u"neznámý"_s : holder.strUser;
    const QString strHost = holder.strHost.isEmpty() ? u"neznámý"_s : holder.strHost;
    QString strText = u"uživatel %1, počítač %2"_s.arg(strUser, strHost);
    if (holder.since.isValid())
        strText += u", od %1"_s.arg(holder.since.toString(u"d. M. yyyy H:mm"_s));
    return strText;
}
