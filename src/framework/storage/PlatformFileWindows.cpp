#include "framework/storage/PlatformFile.h"

#include "framework/storage/AnchoredFolder.h"

#if defined(Q_OS_WIN)

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

using namespace Qt::StringLiterals;

// Windows has no FIFOs or device files in the folders the program uses, and its files
// cannot be reached through a link made by another user without that user's rights; the
// same guarantees come from its own calls: exclusive creation (_O_EXCL, CREATE_NEW, which
// fail on a reparse point too), MoveFileEx for the atomic replacement, FlushFileBuffers,
// LockFileEx for the lock on the open file, and OpenProcess for a live process.

namespace {

constexpr int kCreateAttempts = 20;

std::wstring WidePath(const QString& strPath)
{
    return CPlatformFile::SystemPath(strPath).toStdWString();
}

// Whether Windows refused because another program holds the file for a moment, as virus
// scanners and indexers do with a file just written. Access is also denied for a file that
// is read-only, a folder or missing; those are no reason to wait.
bool HeldByAnotherProgram(DWORD nError, const QStringList& paths)
{
    if (nError == ERROR_SHARING_VIOLATION || nError == ERROR_LOCK_VIOLATION)
        return true;
    if (nError != ERROR_ACCESS_DENIED)
        return false;
    bool bAnyThere = false;
    for (const QString& strPath : paths) {
        const DWORD nAttributes = ::GetFileAttributesW(WidePath(strPath).c_str());
        if (nAttributes == INVALID_FILE_ATTRIBUTES)
            continue;
        if ((nAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
            return false;
        bAnyThere = true;
    }
    return bAnyThere;
}

// Repeats attempt (true when done) while it fails because another program holds one of
// paths (CPlatformFile::RetryWhileHeld); the last error in *pnError.
template <typename Attempt>
bool RetryWhileHeldBy(const QStringList& paths, Attempt attempt, DWORD* pnError)
{
    return CPlatformFile::RetryWhileHeld(
        [&] {
            if (attempt())
                return true;
            *pnError = ::GetLastError();
            return false;
        },
        [&] { return HeldByAnotherProgram(*pnError, paths); });
}

QString SystemErrorText(DWORD nError)
{
    return CPlatformFile::SystemErrorText(nError);
}

// Why a file could not be replaced: a program holding it is named as the likely cause.
QString ReplaceErrorText(DWORD nError, const QStringList& paths)
{
    if (HeldByAnotherProgram(nError, paths))
        return CPlatformFile::HeldText(SystemErrorText(nError));
    return SystemErrorText(nError);
}

bool IsMissingError(DWORD nError)
{
    return nError == ERROR_FILE_NOT_FOUND || nError == ERROR_PATH_NOT_FOUND;
}

// Reading is refused by another program's hold only through its sharing (access denied
// there is the file's permissions, which no waiting mends).
bool ReadingRefusedByHolder(DWORD nError)
{
    return nError == ERROR_SHARING_VIOLATION || nError == ERROR_LOCK_VIOLATION;
}

QString OpenErrorText(DWORD nError)
{
    if (IsMissingError(nError))
        return CPlatformFile::ErrorText(ENOENT);
    return ReadingRefusedByHolder(nError) ? CPlatformFile::HeldText(SystemErrorText(nError)) : SystemErrorText(nError);
}

// Opens an existing file for reading, sharing reading and writing (as _wopen does), and
// waits while another program holds it; a descriptor, or -1 with *pnError.
int OpenSharedForReading(const QString& strPath, DWORD* pnError)
{
    const std::wstring path = WidePath(strPath);
    HANDLE file = INVALID_HANDLE_VALUE;
    const auto open = [&] {
        // No security attributes: the handle is not inherited by child processes.
        file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        return file != INVALID_HANDLE_VALUE;
    };
    const bool bOpened = CPlatformFile::RetryWhileHeld(
        [&] {
            if (open())
                return true;
            *pnError = ::GetLastError();
            return false;
        },
        [&] { return ReadingRefusedByHolder(*pnError); });
    if (!bOpened)
        return -1;
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        *pnError = ERROR_TOO_MANY_OPEN_FILES;
        ::CloseHandle(file);
    }
    return fd;
}

} // namespace

// --- Words for errors -------------------------------------------------------------------

// The C runtime of Windows describes its errors in English whatever the user's language, and
// the system's own messages are in the language of the installed Windows (under Wine
// always English). The errors that files meet have Czech words of our own, so a Czech
// message never carries an English reason; any other falls back on the system.

namespace {

struct ErrorWords
{
    int nCode;
    const char16_t* pszWords;
};

// The C runtime's errors (errno).
constexpr ErrorWords kRuntimeErrors[] = {
    {ENOENT, u"Adresář nebo soubor neexistuje"},
    {EACCES, u"Přístup odepřen"},
    {EEXIST, u"Soubor již existuje"},
    {ENOSPC, u"Na zařízení není volné místo"},
    {EMFILE, u"Příliš mnoho otevřených souborů"},
    {ENFILE, u"Příliš mnoho otevřených souborů v systému"},
    {ENAMETOOLONG, u"Jméno souboru je příliš dlouhé"},
    {EIO, u"Chyba vstupu/výstupu"},
    {EBADF, u"Chybný popisovač souboru"},
    {EINVAL, u"Nepřípustný argument"},
    {EROFS, u"Systém souborů je pouze pro čtení"},
    {EFBIG, u"Soubor je příliš velký"},
    {EISDIR, u"Je to složka"},
    {ENOTDIR, u"Není to složka"},
    {ENOTEMPTY, u"Složka není prázdná"},
    {EXDEV, u"Soubor nelze přesunout na jiný disk"},
    {EBUSY, u"Zařízení nebo prostředek se používá"},
    {ENOMEM, u"Nedostatek paměti"},
    {EPIPE, u"Přerušená roura"},
    {EAGAIN, u"Prostředek je dočasně nedostupný"},
};

// Windows' own codes (GetLastError).
constexpr ErrorWords kSystemErrors[] = {
    {ERROR_FILE_NOT_FOUND, u"Systém nemůže nalézt uvedený soubor"},
    {ERROR_PATH_NOT_FOUND, u"Systém nemůže nalézt uvedenou cestu"},
    {ERROR_TOO_MANY_OPEN_FILES, u"Příliš mnoho otevřených souborů"},
    {ERROR_ACCESS_DENIED, u"Přístup byl odepřen"},
    {ERROR_NOT_ENOUGH_MEMORY, u"Nedostatek paměti"},
    {ERROR_OUTOFMEMORY, u"Nedostatek paměti"},
    {ERROR_WRITE_PROTECT, u"Médium je chráněno proti zápisu"},
    {ERROR_NOT_READY, u"Zařízení není připraveno"},
    {ERROR_CRC, u"Chyba dat na médiu"},
    {ERROR_WRITE_FAULT, u"Zařízení nemůže zapisovat"},
    {ERROR_READ_FAULT, u"Zařízení nemůže číst"},
    {ERROR_GEN_FAILURE, u"Zařízení připojené k systému nepracuje"},
    {ERROR_SHARING_VIOLATION, u"Proces nemá přístup k souboru, protože jej používá jiný proces"},
    {ERROR_LOCK_VIOLATION, u"Proces nemá přístup k souboru, protože jiný proces uzamkl jeho část"},
    {ERROR_HANDLE_DISK_FULL, u"Na disku není dost místa"},
    {ERROR_DISK_FULL, u"Na disku není dost místa"},
    {ERROR_BAD_NETPATH, u"Síťová cesta nebyla nalezena"},
    {ERROR_NETNAME_DELETED, u"Zadaný název sítě již není k dispozici"},
    {ERROR_BAD_NET_NAME, u"Název sítě nebyl nalezen"},
    {ERROR_UNEXP_NET_ERR, u"Došlo k neočekávané chybě sítě"},
    {ERROR_NETWORK_ACCESS_DENIED, u"Přístup k síti byl odepřen"},
    {ERROR_FILE_EXISTS, u"Soubor již existuje"},
    {ERROR_ALREADY_EXISTS, u"Soubor již existuje"},
    {ERROR_INVALID_NAME, u"Název souboru, složky nebo svazku má nesprávný tvar"},
    {ERROR_DIRECTORY, u"Název složky je neplatný"},
    {ERROR_DIR_NOT_EMPTY, u"Složka není prázdná"},
    {ERROR_FILENAME_EXCED_RANGE, u"Název souboru nebo jeho cesta je příliš dlouhá"},
    {ERROR_BUFFER_OVERFLOW, u"Název souboru nebo jeho cesta je příliš dlouhá"},
    {ERROR_USER_MAPPED_FILE, u"Soubor má otevřený jiný program"},
    {ERROR_CANT_ACCESS_FILE, u"Soubor není přístupný"},
    {ERROR_DELETE_PENDING, u"Soubor se právě odstraňuje"},
};

template <std::size_t N>
const char16_t* WordsFor(const ErrorWords (&table)[N], int nCode)
{
    for (const ErrorWords& entry : table) {
        if (entry.nCode == nCode)
            return entry.pszWords;
    }
    return nullptr;
}

// The system's message in the given language (0: the user's), without its full stop; empty
// where the system has none.
QString SystemMessage(DWORD nError, DWORD nLanguage)
{
    wchar_t* pText = nullptr;
    const DWORD nLength = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                               | FORMAT_MESSAGE_IGNORE_INSERTS,
                                           nullptr, nError, nLanguage, reinterpret_cast<wchar_t*>(&pText), 0, nullptr);
    QString strText = nLength > 0 ? QString::fromWCharArray(pText, int(nLength)).trimmed() : QString();
    ::LocalFree(pText);
    while (strText.endsWith(u'.'))
        strText.chop(1);
    return strText;
}

} // namespace

// --- Long paths ---------------------------------------------------------------------------

namespace {

// From this length on a path is handed to Windows in its extended form: the classic limit is
// 260 characters (MAX_PATH) for a file and 248 for a folder's own path, which CreateDirectory
// leaves room for 8.3 names in; under that nothing changes.
constexpr qsizetype kExtendedFrom = 240;

} // namespace

QString CPlatformFile::SystemPath(const QString& strPath)
{
    const QString strNative = QDir::toNativeSeparators(strPath);
    if (strNative.size() < kExtendedFrom || strNative.startsWith(u"\\\\?\\"_s))
        return strNative;
    // "\\?\" turns off Windows' own processing of the path (the limit, "." and "..",
    // relative parts): only a whole, clean, absolute path may be given so.
    const QString strAbsolute = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(strPath).absoluteFilePath()));
    if (strAbsolute.startsWith(u"\\\\"_s))
        return u"\\\\?\\UNC\\"_s + strAbsolute.mid(2); // \\server\share\…
    if (strAbsolute.size() >= 3 && strAbsolute.at(0).isLetter() && strAbsolute.at(1) == u':'
        && strAbsolute.at(2) == u'\\')
        return u"\\\\?\\"_s + strAbsolute;
    return strNative;
}

QString CPlatformFile::ErrorText(int nError)
{
    if (const char16_t* pszWords = WordsFor(kRuntimeErrors, nError))
        return QString::fromUtf16(pszWords);
    return u"chyba knihovny C č. %1"_s.arg(nError);
}

QString CPlatformFile::InOurWords(const QString& strQtReason)
{
    // Qt words a Windows error as the system's message in the neutral language, its line end
    // cut off.
    QString strGiven = strQtReason.trimmed();
    while (strGiven.endsWith(u'.'))
        strGiven.chop(1);
    if (strGiven.isEmpty())
        return strQtReason;
    for (const ErrorWords& entry : kSystemErrors) {
        if (SystemMessage(DWORD(entry.nCode), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT)) == strGiven)
            return QString::fromUtf16(entry.pszWords);
    }
    return strQtReason;
}

QString CPlatformFile::SystemErrorText(quint32 nError)
{
    if (const char16_t* pszWords = WordsFor(kSystemErrors, int(nError)))
        return QString::fromUtf16(pszWords);
    QString strText = SystemMessage(nError, MAKELANGID(LANG_CZECH, SUBLANG_CZECH_CZECH_REPUBLIC));
    if (strText.isEmpty())
        strText = SystemMessage(nError, 0);
    return strText.isEmpty() ? u"chyba systému č. %1"_s.arg(nError) : u"%1 (chyba systému č. %2)"_s.arg(strText).arg(nError);
}

CPlatformFile::Status CPlatformFile::StatusOf(const QString& strPath, Links links)
{
    const QFileInfo info(strPath);
    Status status;
    if (links == Links::Refuse && info.isSymLink()) {
        status.kind = CFileKind::Kind::Other;
        status.bLink = true;
        return status;
    }
    if (!info.exists())
        return status;
    status.kind = info.isDir() ? CFileKind::Kind::Folder : info.isFile() ? CFileKind::Kind::Regular
                                                                          : CFileKind::Kind::Other;
    status.nSize = info.size();
    status.nModifiedMs = info.lastModified().toMSecsSinceEpoch();
    return status;
}

CPlatformFile::Handle CPlatformFile::OpenInput(const QString& strPath, Links links, Status* pStatus,
                                               QString* pstrError)
{
    *pStatus = StatusOf(strPath, links);
    if (pStatus->kind != CFileKind::Kind::Regular) {
        *pstrError = pStatus->bLink ? u"je to symbolický odkaz"_s
                     : pStatus->kind == CFileKind::Kind::Missing ? ErrorText(ENOENT)
                                                                 : CFileKind::NotRegularText(pStatus->kind);
        return kNoHandle;
    }
    DWORD nError = 0;
    const int fd = OpenSharedForReading(strPath, &nError);
    if (fd < 0) {
        // A file another program holds is there all the same: the caller names the reason.
        if (!ReadingRefusedByHolder(nError))
            pStatus->kind = CFileKind::Kind::Missing;
        *pstrError = OpenErrorText(nError);
        return kNoHandle;
    }
    return fd;
}

qint64 CPlatformFile::Read(Handle handle, char* pBuffer, qint64 nMax, QString* pstrError)
{
    const int nRead = ::_read(handle, pBuffer, unsigned(qMin<qint64>(nMax, 1 << 30)));
    if (nRead < 0)
        *pstrError = ErrorText(errno);
    return nRead;
}

CPlatformFile::Handle CPlatformFile::CreateNew(const QString& strPath, bool bReplaceLeftover, bool bOwnerOnly,
                                               QString* pstrError, bool* pbNameTaken)
{
    Q_UNUSED(bOwnerOnly); // the user's profile folders are the user's own
    const std::wstring path = WidePath(strPath);
    for (int nAttempt = 0; nAttempt < kCreateAttempts; ++nAttempt) {
        const int fd = ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                                _S_IREAD | _S_IWRITE);
        if (fd >= 0)
            return fd;
        const int nError = errno;
        if (pbNameTaken != nullptr)
            *pbNameTaken = nError == EEXIST;
        if (nError != EEXIST || !bReplaceLeftover) {
            *pstrError = ErrorText(nError);
            return kNoHandle;
        }
        if (QFileInfo(strPath).isDir()) {
            *pstrError = CFileKind::NotRegularText(CFileKind::Kind::Folder);
            return kNoHandle;
        }
        ::_wunlink(path.c_str());
    }
    *pstrError = u"jiný program na jeho místo stále vytváří jiný soubor"_s;
    return kNoHandle;
}

bool CPlatformFile::WriteAll(Handle handle, const QByteArray& bytes, QString* pstrError)
{
    const char* pData = bytes.constData();
    qint64 nLeft = bytes.size();
    while (nLeft > 0) {
        const unsigned nChunk = unsigned(qMin<qint64>(nLeft, 1 << 30));
        const int nWritten = ::_write(handle, pData, nChunk);
        if (nWritten < 0) {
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
    if (::_commit(handle) == 0)
        return true;
    *pstrError = ErrorText(errno);
    return false;
}

bool CPlatformFile::Close(Handle handle, QString* pstrError)
{
    if (::_close(handle) == 0)
        return true;
    if (pstrError != nullptr)
        *pstrError = ErrorText(errno);
    return false;
}

bool CPlatformFile::NamesFile(Handle handle, const QString& strPath)
{
    // The same volume and file index: the same file, whatever its names.
    BY_HANDLE_FILE_INFORMATION open {};
    if (!::GetFileInformationByHandle(reinterpret_cast<HANDLE>(::_get_osfhandle(handle)), &open))
        return false;
    const HANDLE named = ::CreateFileW(WidePath(strPath).c_str(), 0,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (named == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info {};
    const bool bSame = ::GetFileInformationByHandle(named, &info)
                       && info.dwVolumeSerialNumber == open.dwVolumeSerialNumber
                       && info.nFileIndexHigh == open.nFileIndexHigh && info.nFileIndexLow == open.nFileIndexLow;
    ::CloseHandle(named);
    return bSame;
}

namespace {

// The identity of the file a path names, links followed; false when it cannot be opened.
bool FileIdentity(const QString& strPath, BY_HANDLE_FILE_INFORMATION* pInfo)
{
    const HANDLE file = ::CreateFileW(WidePath(strPath).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool bOk = ::GetFileInformationByHandle(file, pInfo) != 0;
    ::CloseHandle(file);
    return bOk;
}

} // namespace

bool CPlatformFile::NumbersOf(const QString& strPath, FileNumbers* pNumbers)
{
    BY_HANDLE_FILE_INFORMATION info {};
    if (!FileIdentity(strPath, &info))
        return false;
    *pNumbers = {};
    pNumbers->kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? CFileKind::Kind::Folder
                                                                             : CFileKind::Kind::Regular;
    pNumbers->nDevice = info.dwVolumeSerialNumber;
    pNumbers->nFile = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    pNumbers->nSize = (qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    // FILETIME: 100 ns steps since 1601.
    const qint64 nTicks = (qint64(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime;
    pNumbers->nModifiedMs = nTicks / 10000 - 11644473600000LL;
    // A share whose server keeps no file index (some NAS servers) gives none, or a volume
    // serial of nothing: its numbers tell no two files apart.
    pNumbers->bPerName = pNumbers->nFile == 0 || pNumbers->nDevice == 0;
    return true;
}

bool CPlatformFile::RenameOver(const QString& strFrom, const QString& strTo, QString* pstrError)
{
    const std::wstring from = WidePath(strFrom);
    const std::wstring to = WidePath(strTo);
    DWORD nError = 0;
    const QStringList paths{strFrom, strTo};
    if (RetryWhileHeldBy(
            paths,
            [&] { return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH); },
            &nError))
        return true;
    if (pstrError != nullptr)
        *pstrError = ReplaceErrorText(nError, paths);
    return false;
}

bool CPlatformFile::Remove(const QString& strPath, QString* pstrError)
{
    const std::wstring path = WidePath(strPath);
    DWORD nError = 0;
    const QStringList paths{strPath};
    if (RetryWhileHeldBy(paths, [&] { return ::DeleteFileW(path.c_str()) != 0; }, &nError))
        return true;
    if (pstrError != nullptr)
        *pstrError = IsMissingError(nError) ? ErrorText(ENOENT) : ReplaceErrorText(nError, paths);
    return false;
}

bool CPlatformFile::SyncDirectory(const QString& strDir)
{
    Q_UNUSED(strDir); // MoveFileEx with MOVEFILE_WRITE_THROUGH has made the rename durable
    return true;
}

CPlatformFile::Status CPlatformFile::SettleRenamed(const QString& strPath)
{
    // The rename is durable already (SyncDirectory); only the status is asked.
    return StatusOf(strPath, Links::Follow);
}

bool CPlatformFile::ProcessIsRunning(qint64 nPid)
{
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(nPid));
    if (process == nullptr)
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    DWORD nExitCode = 0;
    const bool bRunning = ::GetExitCodeProcess(process, &nExitCode) && nExitCode == STILL_ACTIVE;
    ::CloseHandle(process);
    return bRunning;
}

qint64 CPlatformFile::ProcessStartTime(qint64 nPid)
{
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(nPid));
    if (process == nullptr)
        return 0;
    FILETIME created {};
    FILETIME exited {};
    FILETIME kernel {};
    FILETIME user {};
    const bool bAsked = ::GetProcessTimes(process, &created, &exited, &kernel, &user) != 0;
    ::CloseHandle(process);
    return bAsked ? qint64((quint64(created.dwHighDateTime) << 32) | created.dwLowDateTime) : 0;
}

QString CPlatformFile::UserName()
{
    wchar_t name[257] = {};
    DWORD nLength = DWORD(std::size(name));
    return ::GetUserNameW(name, &nLength) && nLength > 0 ? QString::fromWCharArray(name, int(nLength) - 1) : QString();
}

CPlatformFile::Handle CPlatformFile::LockOpenFile(const QString& strPath, bool* pbHeldElsewhere, QString* pstrError)
{
    *pbHeldElsewhere = false;
    DWORD nError = 0;
    const int fd = OpenSharedForReading(strPath, &nError);
    if (fd < 0) {
        *pstrError = OpenErrorText(nError);
        return kNoHandle;
    }
    // One byte far past the end: a lock on the contents would keep other programs from
    // reading the file, which they may (read-only).
    OVERLAPPED beyondEnd {};
    beyondEnd.OffsetHigh = 0x7fffffff;
    if (!::LockFileEx(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)),
                      LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &beyondEnd)) {
        *pbHeldElsewhere = ::GetLastError() == ERROR_LOCK_VIOLATION;
        *pstrError = u"soubor je zamčen"_s;
        ::_close(fd);
        return kNoHandle;
    }
    return fd;
}

bool CPlatformFile::OpenFilesCanBeReplaced()
{
    return false; // MoveFileEx refuses to replace a file that any program holds open
}

bool CPlatformFile::MayBeHeld(const QString& strPath)
{
    return HeldByAnotherProgram(ERROR_ACCESS_DENIED, {strPath});
}

void CPlatformFile::UnlockOpenFile(Handle handle)
{
    if (handle != kNoHandle)
        ::_close(handle);
}

// --- CAnchoredFolder -------------------------------------------------------------------

// Windows resolves every name by its path; holding the folder open without
// FILE_SHARE_DELETE keeps anyone from renaming or removing it (and so from putting a link
// in its place) while the files inside are made and replaced.

CAnchoredFolder::CAnchoredFolder(const QString& strPath)
    : m_strPath(strPath.isEmpty() ? QStringLiteral(".") : strPath)
{
    const HANDLE folder = ::CreateFileW(WidePath(m_strPath).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    m_nHeld = folder == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<qintptr>(folder);
}

CAnchoredFolder::~CAnchoredFolder()
{
    if (IsHeld())
        ::CloseHandle(reinterpret_cast<HANDLE>(m_nHeld));
}

bool CAnchoredFolder::IsHeld() const
{
    return m_nHeld != -1;
}

QString CAnchoredFolder::PathOf(const QString& strName) const
{
    return QDir(m_strPath).filePath(strName);
}

CPlatformFile::Status CAnchoredFolder::StatusOf(const QString& strName, CPlatformFile::Links links) const
{
    return CPlatformFile::StatusOf(PathOf(strName), links);
}

CPlatformFile::Handle CAnchoredFolder::CreateNew(const QString& strName, bool bReplaceLeftover,
                                                 QString* pstrError) const
{
    return CPlatformFile::CreateNew(PathOf(strName), bReplaceLeftover, false, pstrError);
}

bool CAnchoredFolder::RenameOver(const QString& strFrom, const QString& strTo, QString* pstrError) const
{
    return CPlatformFile::RenameOver(PathOf(strFrom), PathOf(strTo), pstrError);
}

bool CAnchoredFolder::Remove(const QString& strName, QString* pstrError) const
{
    return CPlatformFile::Remove(PathOf(strName), pstrError);
}

bool CAnchoredFolder::Sync() const
{
    return CPlatformFile::SyncDirectory(m_strPath);
}

namespace {

// The names in the folder open as handle, read through that handle (as the POSIX side reads
// its descriptor): no second opening by path, which a handle holding the folder for its
// removal (delete access, no delete sharing) would refuse. False when it cannot be read.
bool ListThroughHandle(HANDLE handle, QStringList* pNames)
{
    std::vector<std::uint64_t> buffer(64 * 1024 / sizeof(std::uint64_t));
    const DWORD nBytes = DWORD(buffer.size() * sizeof(std::uint64_t));
    FILE_INFO_BY_HANDLE_CLASS infoClass = FileIdBothDirectoryRestartInfo;
    while (::GetFileInformationByHandleEx(handle, infoClass, buffer.data(), nBytes)) {
        infoClass = FileIdBothDirectoryInfo;
        const auto* pBytes = reinterpret_cast<const unsigned char*>(buffer.data());
        for (;;) {
            const auto* pInfo = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(pBytes);
            const QString strName = QString::fromWCharArray(pInfo->FileName, int(pInfo->FileNameLength / sizeof(WCHAR)));
            if (strName != u"."_s && strName != u".."_s)
                pNames->append(strName);
            if (pInfo->NextEntryOffset == 0)
                break;
            pBytes += pInfo->NextEntryOffset;
        }
    }
    return ::GetLastError() == ERROR_NO_MORE_FILES;
}

} // namespace

QStringList CAnchoredFolder::EntryNames() const
{
    QStringList names;
    if (IsHeld() && ListThroughHandle(reinterpret_cast<HANDLE>(m_nHeld), &names))
        return names;
    return EntryNamesByPath();
}

// --- CAnchoredFolder: subfolders and removal through held folders -----------------------

// Every entry is opened as itself (FILE_FLAG_OPEN_REPARSE_POINT: a symbolic link or junction
// is never followed), and a folder is held without delete sharing while what it holds is
// removed, so its path keeps naming that very folder; each entry then goes through its own
// handle (delete on close).

namespace {

HANDLE OpenEntryItself(const QString& strPath, DWORD nAccess, DWORD nSharing)
{
    return ::CreateFileW(WidePath(strPath).c_str(), nAccess, nSharing, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

bool IsRealFolder(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info {};
    return ::GetFileInformationByHandle(handle, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0
           && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

bool DeleteThroughHandle(HANDLE handle)
{
    FILE_DISPOSITION_INFO disposition {};
    disposition.DeleteFile = TRUE;
    return ::SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition);
}

} // namespace

std::unique_ptr<CAnchoredFolder> CAnchoredFolder::OpenSubfolder(const QString& strName) const
{
    const QString strPath = PathOf(strName);
    const HANDLE folder = OpenEntryItself(strPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    if (folder == INVALID_HANDLE_VALUE)
        return nullptr;
    if (!IsRealFolder(folder)) {
        ::CloseHandle(folder);
        return nullptr;
    }
    return std::unique_ptr<CAnchoredFolder>(new CAnchoredFolder(strPath, reinterpret_cast<qintptr>(folder), m_removalHook));
}

bool CAnchoredFolder::MakeSubfolder(const QString& strName) const
{
    if (::CreateDirectoryW(WidePath(PathOf(strName)).c_str(), nullptr))
        return true;
    return ::GetLastError() == ERROR_ALREADY_EXISTS
           && StatusOf(strName, CPlatformFile::Links::Refuse).kind == CFileKind::Kind::Folder;
}

bool CAnchoredFolder::RemoveEmptySubfolder(const QString& strName) const
{
    const HANDLE folder = OpenEntryItself(PathOf(strName), DELETE | FILE_READ_ATTRIBUTES,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE);
    if (folder == INVALID_HANDLE_VALUE)
        return false;
    // Delete on close fails on a folder that is not empty.
    const bool bRemoved = IsRealFolder(folder) && DeleteThroughHandle(folder);
    ::CloseHandle(folder);
    return bRemoved;
}

bool CAnchoredFolder::RemoveTree(const QString& strName, QString* pstrError) const
{
    return RemoveTreeAt(strName, 0, pstrError);
}

bool CAnchoredFolder::RemoveTreeAt(const QString& strName, int nDepth, QString* pstrError) const
{
    const QString strPath = PathOf(strName);
    const auto failed = [&](DWORD nError) {
        if (pstrError != nullptr)
            *pstrError = u"%1: %2"_s.arg(QDir::toNativeSeparators(strPath), ReplaceErrorText(nError, {strPath}));
        return false;
    };
    // Without delete sharing: while it is open nobody renames it or puts anything in its place.
    const HANDLE entry = OpenEntryItself(strPath, DELETE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE);
    if (entry == INVALID_HANDLE_VALUE) {
        const DWORD nError = ::GetLastError();
        return IsMissingError(nError) || failed(nError);
    }
    bool bRemoved = true;
    if (IsRealFolder(entry)) {
        // Held by entry, the folder's path names it. It is listed through a handle of its
        // own that shares deletion (entry, opened for deleting, lets no listing by path in),
        // closed again before the folder itself goes.
        const HANDLE listing = OpenEntryItself(strPath, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        const CAnchoredFolder folder(strPath, listing == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<qintptr>(listing),
                                     m_removalHook);
        bRemoved = RemoveEntriesOf(folder, strName, nDepth, pstrError);
    }
    if (bRemoved && !DeleteThroughHandle(entry))
        bRemoved = failed(::GetLastError());
    ::CloseHandle(entry);
    return bRemoved;
}

#endif
