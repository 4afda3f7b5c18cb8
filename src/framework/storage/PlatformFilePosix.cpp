#include "framework/storage/PlatformFile.h"

#include "framework/storage/AnchoredFolder.h"

#if !defined(Q_OS_WIN)

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <dirent.h>
#include <pwd.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#ifdef __linux__
#include <sys/vfs.h>
#endif
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// How often a name is cleared again for an exclusive creation while another process keeps
// putting something there.
constexpr int kCreateAttempts = 20;

#ifdef __linux__
// The file system type of FUSE mounts (sshfs and other network file systems).
constexpr long kFuseMagic = 0x65735546;
#endif

// A path as the system calls take it. On Linux the toolkit's file names are UTF-8, which
// is what QFile::encodeName makes there, by way of the locale's converter; made directly,
// a path costs half the work (a save takes three).
QByteArray NativeName(const QString& strPath)
{
#ifdef __linux__
    return strPath.toUtf8();
#else
    return QFile::encodeName(strPath);
#endif
}

CFileKind::Kind KindOfMode(mode_t nMode)
{
    if (S_ISREG(nMode))
        return CFileKind::Kind::Regular;
    if (S_ISDIR(nMode))
        return CFileKind::Kind::Folder;
    if (S_ISFIFO(nMode))
        return CFileKind::Kind::Fifo;
    if (S_ISCHR(nMode) || S_ISBLK(nMode))
        return CFileKind::Kind::Device;
    if (S_ISSOCK(nMode))
        return CFileKind::Kind::Socket;
    return CFileKind::Kind::Other;
}

CPlatformFile::Status StatusOfInfo(const struct stat& info)
{
    CPlatformFile::Status status;
    status.kind = KindOfMode(info.st_mode);
    status.bLink = S_ISLNK(info.st_mode);
    status.nSize = qint64(info.st_size);
    status.nModifiedMs = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    status.nDevice = quint64(info.st_dev);
    status.nInode = quint64(info.st_ino);
    return status;
}

int CloseKeepingErrno(int fd)
{
    const int nError = errno;
    ::close(fd);
    return nError;
}

// Creates a new file named name relative to the folder dirfd (AT_FDCWD: the current one).
CPlatformFile::Handle CreateNewAt(int dirfd, const QByteArray& name, bool bReplaceLeftover, mode_t nMode,
                                  QString* pstrError, bool* pbNameTaken = nullptr)
{
    for (int nAttempt = 0; nAttempt < kCreateAttempts; ++nAttempt) {
        // O_EXCL fails on any name already there, a dangling link too; O_NOFOLLOW says so twice.
        const int fd = ::openat(dirfd, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, nMode);
        if (fd >= 0)
            return fd;
        const int nError = errno;
        if (pbNameTaken != nullptr)
            *pbNameTaken = nError == EEXIST;
        if (nError != EEXIST || !bReplaceLeftover) {
            *pstrError = CPlatformFile::ErrorText(nError);
            return CPlatformFile::kNoHandle;
        }
        // A leftover of ours, or a link someone put in its place: removed, never followed.
        struct stat info {};
        if (::fstatat(dirfd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode)) {
            *pstrError = CFileKind::NotRegularText(CFileKind::Kind::Folder);
            return CPlatformFile::kNoHandle;
        }
        if (::unlinkat(dirfd, name.constData(), 0) != 0 && errno != ENOENT) {
            *pstrError = CPlatformFile::ErrorText(errno);
            return CPlatformFile::kNoHandle;
        }
    }
    *pstrError = u"jiný program na jeho místo stále vytváří jiný soubor"_s;
    return CPlatformFile::kNoHandle;
}

} // namespace

QString CPlatformFile::ErrorText(int nError)
{
    return QString::fromLocal8Bit(std::strerror(nError));
}

CPlatformFile::Status CPlatformFile::StatusOf(const QString& strPath, Links links)
{
    struct stat info {};
    const QByteArray path = NativeName(strPath);
    const int nResult = links == Links::Follow ? ::stat(path.constData(), &info) : ::lstat(path.constData(), &info);
    if (nResult != 0)
        return {};
    Status status = StatusOfInfo(info);
    if (status.bLink)
        status.kind = CFileKind::Kind::Other;
    return status;
}

CPlatformFile::Handle CPlatformFile::OpenInput(const QString& strPath, Links links, Status* pStatus,
                                               QString* pstrError)
{
    // Looked at before it is opened: opening a FIFO would wait for a writer, and opening
    // some devices does something by itself.
    const QByteArray path = NativeName(strPath);
    struct stat info {};
    const int nLooked = links == Links::Follow ? ::stat(path.constData(), &info) : ::lstat(path.constData(), &info);
    if (nLooked != 0) {
        *pStatus = {};
        *pstrError = ErrorText(errno);
        return kNoHandle;
    }
    *pStatus = StatusOfInfo(info);
    if (pStatus->bLink) {
        pStatus->kind = CFileKind::Kind::Other;
        *pstrError = u"je to symbolický odkaz"_s;
        return kNoHandle;
    }
    if (pStatus->kind != CFileKind::Kind::Regular) {
        *pstrError = CFileKind::NotRegularText(pStatus->kind);
        return kNoHandle;
    }
    // The path may have been replaced since: opened without waiting and looked at again.
    // O_NONBLOCK stays: it changes nothing for a regular file.
    const int nFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(path.constData(), nFlags);
    if (fd < 0) {
        const int nError = errno;
        if (nError == ELOOP) {
            pStatus->kind = CFileKind::Kind::Other;
            pStatus->bLink = true;
            *pstrError = u"je to symbolický odkaz"_s;
        } else {
            pStatus->kind = CFileKind::Kind::Missing;
            *pstrError = ErrorText(nError);
        }
        return kNoHandle;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        *pStatus = StatusOfInfo(info);
        *pstrError = CFileKind::NotRegularText(pStatus->kind);
        return kNoHandle;
    }
    *pStatus = StatusOfInfo(info);
#ifdef __linux__
    // A FUSE network file system (sshfs) keeps a name's size from its last look: a file
    // another computer has replaced meanwhile would read cut to the old size. Read past the
    // caches, straight from the server.
    struct statfs volume {};
    if (::fstatfs(fd, &volume) == 0 && static_cast<long>(volume.f_type) == kFuseMagic) {
        const int nOpenFlags = ::fcntl(fd, F_GETFL);
        if (nOpenFlags >= 0)
            ::fcntl(fd, F_SETFL, nOpenFlags | O_DIRECT);
    }
#endif
    return fd;
}

qint64 CPlatformFile::Read(Handle handle, char* pBuffer, qint64 nMax, QString* pstrError)
{
    for (;;) {
        const ssize_t nRead = ::read(handle, pBuffer, size_t(nMax));
        if (nRead >= 0)
            return nRead;
        if (errno != EINTR) {
            *pstrError = ErrorText(errno);
            return -1;
        }
    }
}

CPlatformFile::Handle CPlatformFile::CreateNew(const QString& strPath, bool bReplaceLeftover, bool bOwnerOnly,
                                               QString* pstrError, bool* pbNameTaken)
{
    const mode_t nMode = bOwnerOnly ? 0600 : 0666; // less the user's umask
    return CreateNewAt(AT_FDCWD, NativeName(strPath), bReplaceLeftover, nMode, pstrError, pbNameTaken);
}

bool CPlatformFile::WriteAll(Handle handle, const QByteArray& bytes, QString* pstrError)
{
    const char* pData = bytes.constData();
    qint64 nLeft = bytes.size();
    while (nLeft > 0) {
        const ssize_t nWritten = ::write(handle, pData, size_t(nLeft));
        if (nWritten < 0) {
            if (errno == EINTR)
                continue;
            *pstrError = ErrorText(errno);
            return false;
        }
        pData += nWritten;
        nLeft -= nWritten;
    }
    return true;
}

bool CPlatformFile::Sync(Handle handle, QString* pstrError)
{
    if (::fdatasync(handle) == 0)
        return true;
    *pstrError = ErrorText(errno);
    return false;
}

bool CPlatformFile::Close(Handle handle, QString* pstrError)
{
    if (::close(handle) == 0)
        return true;
    if (pstrError != nullptr)
        *pstrError = ErrorText(errno);
    return false;
}

bool CPlatformFile::NamesFile(Handle handle, const QString& strPath)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(handle, &open) == 0 && ::lstat(NativeName(strPath).constData(), &named) == 0
           && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool CPlatformFile::NumbersOf(const QString& strPath, FileNumbers* pNumbers)
{
    const QByteArray path = NativeName(strPath);
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return false;
    const Status status = StatusOfInfo(info);
    *pNumbers = {};
    pNumbers->kind = status.kind;
    pNumbers->nDevice = status.nDevice;
    pNumbers->nFile = status.nInode;
    pNumbers->nSize = status.nSize;
    pNumbers->nModifiedMs = status.nModifiedMs;
#ifdef __linux__
    // A FUSE file system (sshfs and the like) makes up an inode for every name it is asked
    // about: a hard link has a number of its own, and a name replaced on the server keeps its.
    struct statfs volume {};
    pNumbers->bPerName = ::statfs(path.constData(), &volume) == 0 && static_cast<long>(volume.f_type) == kFuseMagic;
#endif
    return true;
}

bool CPlatformFile::RenameOver(const QString& strFrom, const QString& strTo, QString* pstrError)
{
    if (::rename(NativeName(strFrom).constData(), NativeName(strTo).constData()) == 0)
        return true;
    if (pstrError != nullptr)
        *pstrError = ErrorText(errno);
    return false;
}

bool CPlatformFile::Remove(const QString& strPath, QString* pstrError)
{
    if (::unlink(NativeName(strPath).constData()) == 0)
        return true;
    if (pstrError != nullptr)
        *pstrError = ErrorText(errno);
    return false;
}

bool CPlatformFile::SyncDirectory(const QString& strDir)
{
    const QByteArray path = NativeName(strDir.isEmpty() ? u"."_s : strDir);
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool bSynced = ::fsync(fd) == 0;
    ::close(fd);
    return bSynced;
}

CPlatformFile::Status CPlatformFile::SettleRenamed(const QString& strPath)
{
    QByteArray path = NativeName(strPath);
    struct stat info {};
    const bool bStated = ::stat(path.constData(), &info) == 0;
    // The folder is the path up to its last slash, as the system resolved it for the rename.
    const qsizetype nSlash = path.lastIndexOf('/');
    if (nSlash < 0)
        path = QByteArrayLiteral(".");
    else
        path.truncate(nSlash == 0 ? 1 : nSlash);
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    if (!bStated)
        return {};
    Status status = StatusOfInfo(info);
    if (status.bLink)
        status.kind = CFileKind::Kind::Other;
    return status;
}

bool CPlatformFile::ProcessIsRunning(qint64 nPid)
{
    if (nPid <= 0 || nPid != qint64(pid_t(nPid)))
        return false;
    return ::kill(pid_t(nPid), 0) == 0 || errno == EPERM;
}

qint64 CPlatformFile::ProcessStartTime(qint64 nPid)
{
#if defined(Q_OS_LINUX)
    if (nPid <= 0)
        return 0;
    // The 22nd field of /proc/PID/stat; the second, the program's name in parentheses, may
    // hold blanks and parentheses itself, so the fields are counted from its last ')'.
    QFile stat(u"/proc/%1/stat"_s.arg(nPid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.read(4096);
    const qsizetype nNameEnd = line.lastIndexOf(')');
    if (nNameEnd < 0)
        return 0;
    // After the name: state (field 3) … starttime (field 22).
    const QList<QByteArray> fields = line.mid(nNameEnd + 1).simplified().split(' ');
    return fields.size() > 19 ? fields.at(19).toLongLong() : 0;
#else
    Q_UNUSED(nPid);
    return 0; // unknown: the number alone tells
#endif
}

QString CPlatformFile::InOurWords(const QString& strQtReason)
{
    return strQtReason; // Qt's reasons are the C library's, in the user's language
}

QString CPlatformFile::UserName()
{
    const struct passwd* pAccount = ::getpwuid(::geteuid());
    return pAccount != nullptr ? QString::fromLocal8Bit(pAccount->pw_name) : QString();
}

CPlatformFile::Handle CPlatformFile::LockOpenFile(const QString& strPath, bool* pbHeldElsewhere, QString* pstrError)
{
    *pbHeldElsewhere = false;
    const int fd = ::open(NativeName(strPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *pstrError = ErrorText(errno);
        return kNoHandle;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        *pstrError = CFileKind::NotRegularText(KindOfMode(info.st_mode));
        return kNoHandle;
    }
    // flock belongs to the open file, so every name of the file (hard links, links,
    // relative paths) meets the same lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int nError = CloseKeepingErrno(fd);
        *pbHeldElsewhere = nError == EWOULDBLOCK;
        *pstrError = ErrorText(nError);
        return kNoHandle;
    }
    return fd;
}

bool CPlatformFile::OpenFilesCanBeReplaced()
{
    return true;
}

bool CPlatformFile::MayBeHeld(const QString& strPath)
{
    Q_UNUSED(strPath); // a file held open is replaced, opened and removed at once
    return false;
}

void CPlatformFile::UnlockOpenFile(Handle handle)
{
    if (handle != kNoHandle)
        ::close(handle); // ends the flock
}

// --- CAnchoredFolder -------------------------------------------------------------------

namespace {

int Descriptor(qintptr nHeld)
{
    return nHeld >= 0 ? int(nHeld) : AT_FDCWD;
}

} // namespace

CAnchoredFolder::CAnchoredFolder(const QString& strPath)
    : m_strPath(strPath.isEmpty() ? u"."_s : strPath)
{
    // The folder the caller names is followed once, now; from then on it is this folder.
    m_nHeld = ::open(NativeName(m_strPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

CAnchoredFolder::~CAnchoredFolder()
{
    if (m_nHeld >= 0)
        ::close(int(m_nHeld));
}

bool CAnchoredFolder::IsHeld() const
{
    return m_nHeld >= 0;
}

QString CAnchoredFolder::PathOf(const QString& strName) const
{
    // Held: relative to the descriptor; not held: joined to the folder's path.
    return IsHeld() ? strName : QDir(m_strPath).filePath(strName);
}

CPlatformFile::Status CAnchoredFolder::StatusOf(const QString& strName, CPlatformFile::Links links) const
{
    struct stat info {};
    const int nFlags = links == CPlatformFile::Links::Follow ? 0 : AT_SYMLINK_NOFOLLOW;
    if (::fstatat(Descriptor(m_nHeld), NativeName(PathOf(strName)).constData(), &info, nFlags) != 0)
        return {};
    CPlatformFile::Status status = StatusOfInfo(info);
    if (status.bLink)
        status.kind = CFileKind::Kind::Other;
    return status;
}

CPlatformFile::Handle CAnchoredFolder::CreateNew(const QString& strName, bool bReplaceLeftover,
                                                 QString* pstrError) const
{
    return CreateNewAt(Descriptor(m_nHeld), NativeName(PathOf(strName)), bReplaceLeftover, 0666, pstrError);
}

bool CAnchoredFolder::RenameOver(const QString& strFrom, const QString& strTo, QString* pstrError) const
{
    const int dirfd = Descriptor(m_nHeld);
    if (::renameat(dirfd, NativeName(PathOf(strFrom)).constData(), dirfd,
                   NativeName(PathOf(strTo)).constData())
        == 0)
        return true;
    if (pstrError != nullptr)
        *pstrError = CPlatformFile::ErrorText(errno);
    return false;
}

bool CAnchoredFolder::Remove(const QString& strName, QString* pstrError) const
{
    if (::unlinkat(Descriptor(m_nHeld), NativeName(PathOf(strName)).constData(), 0) == 0)
        return true;
    if (pstrError != nullptr)
        *pstrError = CPlatformFile::ErrorText(errno);
    return false;
}

bool CAnchoredFolder::Sync() const
{
    if (!IsHeld())
        return CPlatformFile::SyncDirectory(m_strPath);
    return ::fsync(int(m_nHeld)) == 0;
}

QStringList CAnchoredFolder::EntryNames() const
{
#ifdef __linux__
    if (!IsHeld())
        return EntryNamesByPath();
    // The held descriptor is read as it is: opendir would open the folder again by its path
    // (or, from the descriptor, duplicate and look at it first).
    const int fd = int(m_nHeld);
    if (m_bListed && ::lseek(fd, 0, SEEK_SET) != 0)
        return EntryNamesByPath();
    m_bListed = true;
    QStringList names;
    alignas(dirent64) char buffer[8192];
    for (;;) {
        const ssize_t nRead = ::getdents64(fd, buffer, sizeof buffer);
        if (nRead < 0)
            return EntryNamesByPath();
        if (nRead == 0)
            return names;
        for (ssize_t nAt = 0; nAt < nRead;) {
            const auto* pEntry = reinterpret_cast<const dirent64*>(buffer + nAt);
            nAt += pEntry->d_reclen;
            const char* pszName = pEntry->d_name;
            if (std::strcmp(pszName, ".") != 0 && std::strcmp(pszName, "..") != 0)
                names.append(QFile::decodeName(pszName));
        }
    }
#else
    return EntryNamesByPath();
#endif
}

// --- CAnchoredFolder: subfolders and removal through held folders -----------------------

std::unique_ptr<CAnchoredFolder> CAnchoredFolder::OpenSubfolder(const QString& strName) const
{
    // O_NOFOLLOW: a link at the name fails (ELOOP), O_DIRECTORY: so does anything but a folder.
    const int fd = ::openat(Descriptor(m_nHeld), NativeName(PathOf(strName)).constData(),
                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    return std::unique_ptr<CAnchoredFolder>(
        new CAnchoredFolder(QDir(m_strPath).filePath(strName), qintptr(fd), m_removalHook));
}

bool CAnchoredFolder::MakeSubfolder(const QString& strName) const
{
    return ::mkdirat(Descriptor(m_nHeld), NativeName(PathOf(strName)).constData(), 0777) == 0
           || (errno == EEXIST && StatusOf(strName, CPlatformFile::Links::Refuse).kind == CFileKind::Kind::Folder);
}

bool CAnchoredFolder::RemoveEmptySubfolder(const QString& strName) const
{
    // AT_REMOVEDIR fails on a link (ENOTDIR) and on a folder that holds anything.
    return ::unlinkat(Descriptor(m_nHeld), NativeName(PathOf(strName)).constData(), AT_REMOVEDIR) == 0;
}

bool CAnchoredFolder::RemoveTree(const QString& strName, QString* pstrError) const
{
    return RemoveTreeAt(strName, 0, pstrError);
}

bool CAnchoredFolder::RemoveTreeAt(const QString& strName, int nDepth, QString* pstrError) const
{
    const int dirfd = Descriptor(m_nHeld);
    const QByteArray name = NativeName(PathOf(strName));
    const auto failed = [&](int nError) {
        if (pstrError != nullptr)
            *pstrError = u"%1: %2"_s.arg(QDir::toNativeSeparators(QDir(m_strPath).filePath(strName)),
                                         CPlatformFile::ErrorText(nError));
        return false;
    };
    // A file or a link goes with its name (unlink never follows a link); a folder refuses.
    if (::unlinkat(dirfd, name.constData(), 0) == 0 || errno == ENOENT)
        return true;
    if (errno != EISDIR && errno != EPERM)
        return failed(errno);
    const std::unique_ptr<CAnchoredFolder> pFolder = OpenSubfolder(strName);
    if (!pFolder) {
        // No longer a folder: whatever was put in its place (a link) goes as it is.
        if (::unlinkat(dirfd, name.constData(), 0) == 0 || errno == ENOENT)
            return true;
        return failed(errno);
    }
    const bool bEmptied = RemoveEntriesOf(*pFolder, strName, nDepth, pstrError);
    if (!bEmptied)
        return false;
    if (::unlinkat(dirfd, name.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT)
        return true;
    // The folder was moved away and a link put in its place meanwhile: the folder held has
    // been emptied wherever it went, and the link goes as a link.
    if (errno == ENOTDIR && (::unlinkat(dirfd, name.constData(), 0) == 0 || errno == ENOENT))
        return true;
    return failed(errno);
}

#endif
