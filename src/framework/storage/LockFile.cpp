#include "framework/storage/LockFile.h"

#include "framework/storage/FileIdentity.h"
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

// Whether a lock that could not be read is what a busy network folder shows for a moment
// rather than something that is no lock: a lock that another program removes or makes
// between two looks (the name there, its file gone or not yet whole: ENOENT, ESTALE), or a
// file whose kind the file system cannot tell yet. A link, a folder, a FIFO, a device or a
// file too large to be a lock stays what it is.
bool IsPassing(bool bCouldNotOpen, const CPlatformFile::Status& now)
{
    if (now.bLink)
        return false;
    if (bCouldNotOpen)
        return true;
    return now.kind == CFileKind::Kind::Other || (now.kind == CFileKind::Kind::Regular && now.nSize <= kLockLimit);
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
        const CPlatformFile::Status now = CPlatformFile::StatusOf(m_strLockPath, CPlatformFile::Links::Refuse);
        if (now.kind == CFileKind::Kind::Missing)
            return Found::Vanished;
        m_strProblem = u"Zámek %1 nelze použít: %2"_s.arg(QDir::toNativeSeparators(m_strLockPath), strError);
        return IsPassing(failure != CSourceFile::Failure::Refused, now) ? Found::Busy : Found::Unusable;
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
        if (nAgeMs > qint64(kForeignLockSeconds) * 1000)
            return Found::Stale;
        // A network file system that numbers names keeps the size it last saw of a name, so
        // a lock another computer has just made (and written) may read as empty for a moment.
        CPlatformFile::FileNumbers numbers;
        if (m_lastBytes.isEmpty() && CPlatformFile::NumbersOf(m_strLockPath, &numbers) && numbers.bPerName)
            return Found::Busy;
        return Found::Live;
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
    m_strProblem.clear();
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
        case Found::Busy:
            m_bBusy = true;
            return Result::HeldByOther;
        case Found::Vanished:
            break;
        case Found::Stale:
            RemoveIfUnchanged();
            break;
        }
    }
    if (bFolderRefused)
        return Result::NotPossible;
    // Taken and let go again at every look: a folder that other programs use hard.
    m_bBusy = true;
    return Result::HeldByOther;
}

CLockFile::Result CLockFile::TryWhileBusy()
{
    // What a busy network folder shows passes within moments: tried again with growing
    // pauses, the wait shown as for a file held on Windows.
    Result result = Result::HeldByOther;
    CPlatformFile::RetryWhileHeld(
        [&] {
            m_bBusy = false;
            result = TryOnce();
            return !m_bBusy;
        },
        [&] { return m_bBusy; });
    return result;
}

CLockFile::Result CLockFile::TryLock(int nWaitMs)
{
    if (m_bLocked)
        return Result::Locked;
    m_bHeldThroughGuard = false;
    const QDeadlineTimer deadline(nWaitMs);
    for (;;) {
        const Result result = TryWhileBusy();
        if (result != Result::HeldByOther || m_bBusy || deadline.hasExpired())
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
    return !bHeldElsewhere && !LockedUnderAnotherName();
}

bool CLockFile::LockedUnderAnotherName() const
{
    // Where the file system numbers names (sshfs), the lock on the open file meets neither
    // another name of the file nor another computer: the other names' locks beside it are
    // looked at instead, each name's file told by its contents.
    const CFileIdentity guarded = CFileIdentity::Of(m_strGuardedFile);
    if (!guarded.IsValid() || !guarded.IsByContents())
        return false;
    const QDir folder = QFileInfo(m_strLockPath).absoluteDir();
    const QString strOwnName = QFileInfo(m_strLockPath).fileName();
    const QStringList lockNames =
        folder.entryList({u".~lock.*#"_s}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& strName : lockNames) {
        if (strName == strOwnName)
            continue;
        const QString strFile = folder.filePath(strName.mid(7).chopped(1)); // ".~lock." NAME "#"
        if (!(CFileIdentity::Of(strFile) == guarded))
            continue;
        CLockFile other(folder.filePath(strName));
        if (other.Inspect() == Found::Live)
            return true;
    }
    return false;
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
    // A network file system that numbers names keeps the number of a name that another
    // computer gave to a new file, so the lock's own token must say it is ours, too.
    const bool bStillOurs = (m_held == CPlatformFile::kNoHandle || CPlatformFile::NamesFile(m_held, m_strLockPath))
                            && HoldsOwnContents();
    if (bStillOurs)
        CPlatformFile::Remove(m_strLockPath);
    if (m_held != CPlatformFile::kNoHandle)
        CPlatformFile::Close(std::exchange(m_held, CPlatformFile::kNoHandle));
}

bool CLockFile::HoldsOwnContents() const
{
    // Read again for a moment while a busy network folder cannot show it; a lock that is
    // gone is nobody's.
    bool bOurs = false;
    bool bUnread = false;
    CPlatformFile::RetryWhileHeld(
        [&] {
            QString strError;
            CSourceFile::Failure failure = CSourceFile::Failure::CannotOpen;
            const std::unique_ptr<QIODevice> pLock = CSourceFile::Open(
                m_strLockPath, kLockLimit, CSourceFile::Input::FileOnly, &strError, &failure, CSourceFile::Links::Refuse);
            bOurs = pLock && pLock->readAll() == OwnContents();
            if (pLock)
                return true;
            const CPlatformFile::Status now = CPlatformFile::StatusOf(m_strLockPath, CPlatformFile::Links::Refuse);
            bUnread = now.kind != CFileKind::Kind::Missing
                      && IsPassing(failure != CSourceFile::Failure::Refused, now);
            return !bUnread;
        },
        [&] { return bUnread; });
    return bOurs;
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

QString CLockFile::BusyText() const
{
    // The lock names the other computer when it could be read at the last look.
    const QString strFolder = QDir::toNativeSeparators(QFileInfo(m_strLockPath).absolutePath());
    const QString strWho = m_lastHolder.strHost.isEmpty() ? QString() : u" (počítač %1)"_s.arg(m_lastHolder.strHost);
    return u"Složku %1 právě používá jiná pracovní stanice%2, proto ji nelze zamknout. Nic se neztratilo; "
           u"zkuste to prosím za chvíli znovu."_s.arg(strFolder, strWho);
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
