#pragma once

#include "framework/storage/FileKind.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class CWaitIndicator;
class QFile;

// The one place where the program talks to the operating system's file calls directly:
// what a path is, opening an input without waiting on it, creating a file that cannot be
// a link, syncing, advisory locks on open files and whether a process still runs.
// PlatformFilePosix.cpp implements it (and CAnchoredFolder, a folder held open while files
// inside it change) for Linux and other POSIX systems, PlatformFileWindows.cpp for Windows,
// and PlatformFile.cpp what both build alike from those calls; nothing else includes the
// systems' headers.
class CPlatformFile
{
public:
    enum class Links {
        Follow, // a link stands for what it points at (files the user names)
        Refuse, // a link is not our file (locks, markers, sidecars: we never make links)
    };

    struct Status
    {
        CFileKind::Kind kind = CFileKind::Kind::Missing;
        bool bLink = false;      // with Links::Refuse: the name itself is a symbolic link
        qint64 nSize = 0;
        qint64 nModifiedMs = 0;  // milliseconds since the epoch, UTC
        quint64 nDevice = 0;
        quint64 nInode = 0;
    };

    // A handle of a file opened by CreateNew (a file descriptor).
    using Handle = int;
    static constexpr Handle kNoHandle = -1;

    // What the path names; Missing when nothing is there or it cannot be examined.
    static Status StatusOf(const QString& strPath, Links links);

    // Opens an existing file for reading without ever waiting: looked at before opening (a
    // FIFO or device is never opened), opened non-blocking, and looked at again on the open
    // handle, so a path swapped in between is caught. Only a regular file comes back
    // (nullptr otherwise, with *pStatus telling what was there and *pstrError why).
    static std::unique_ptr<QFile> OpenForReading(const QString& strPath, Links links, Status* pStatus,
                                                 QString* pstrError);
    // The same, as a bare handle to Read from and Close.
    static Handle OpenInput(const QString& strPath, Links links, Status* pStatus, QString* pstrError);
    // Reads up to nMax bytes: how many came (0 at the end), or -1 with *pstrError.
    static qint64 Read(Handle handle, char* pBuffer, qint64 nMax, QString* pstrError);

    // Creates strPath as a new file that nobody else has a name for: exclusive creation
    // that fails on anything already there, a link included (never followed). With
    // bReplaceLeftover, a file or link of that name is removed first (never a folder), also
    // again when a racing process puts one back, a few times. bOwnerOnly: mode 0600.
    // *pbNameTaken (when given) tells whether it failed because the name was already there.
    static Handle CreateNew(const QString& strPath, bool bReplaceLeftover, bool bOwnerOnly, QString* pstrError,
                            bool* pbNameTaken = nullptr);
    // Writes all bytes; the system's reason on failure (a full disk, a size limit).
    static bool WriteAll(Handle handle, const QByteArray& bytes, QString* pstrError);
    static bool Sync(Handle handle, QString* pstrError);
    static bool Close(Handle handle, QString* pstrError = nullptr);
    // Whether strPath (a link there not followed) names the very file open as handle.
    static bool NamesFile(Handle handle, const QString& strPath);
    // The numbers the system tells a file by, links followed: its device and inode (volume
    // serial and file index on Windows). bPerName: these numbers belong to the name, not to
    // the file, as on a network file system mounted through FUSE (sshfs), which numbers each
    // name of its own, or a share whose server gives no file index; two names of one file
    // then have different numbers and only the contents can tell (CFileIdentity).
    struct FileNumbers
    {
        CFileKind::Kind kind = CFileKind::Kind::Missing;
        quint64 nDevice = 0;
        quint64 nFile = 0;
        bool bPerName = false;
        qint64 nSize = 0;
        qint64 nModifiedMs = 0;
    };
    // False when the path cannot be examined.
    static bool NumbersOf(const QString& strPath, FileNumbers* pNumbers);

    // Renames a file over another in one step (the target is either old or new); links
    // at either name are moved or replaced, never followed.
    static bool RenameOver(const QString& strFrom, const QString& strTo, QString* pstrError);
    // Removes a file or a link (never what a link points at).
    static bool Remove(const QString& strPath, QString* pstrError = nullptr);

    // Makes a folder's entries (renames, removals) durable.
    static bool SyncDirectory(const QString& strDir);
    // After a file has been renamed into place at strPath: makes the entry durable in the
    // folder that holds it (where the platform needs that step) and tells the file's status,
    // links followed. The path is made into the system's form once for both.
    static Status SettleRenamed(const QString& strPath);

    // Whether a process of this number runs on this computer.
    static bool ProcessIsRunning(qint64 nPid);
    // When the process of this number started, in the system's own unit (clock ticks since
    // the boot on Linux, 100 ns since 1601 on Windows); 0 when it runs not or cannot be
    // asked. A number is reused by later processes, the pair of number and start is not.
    static qint64 ProcessStartTime(qint64 nPid);
    // The name of the account this program runs as (for the owner of a lock); empty when
    // the system does not tell.
    static QString UserName();

    // An advisory lock on the file itself (its inode, whatever name it is reached by): held
    // while the returned handle stays open. kNoHandle with *pbHeldElsewhere when another
    // program holds it, or with *pstrError when the file cannot be opened.
    static Handle LockOpenFile(const QString& strPath, bool* pbHeldElsewhere, QString* pstrError);
    // Whether a file held open (as by LockOpenFile) can be replaced by a rename: on POSIX
    // systems the open file lives on under no name; Windows refuses to replace it.
    static bool OpenFilesCanBeReplaced();
    static void UnlockOpenFile(Handle handle);

    // The system's words for an error number (errno) in the user's language; on Windows,
    // whose C runtime knows only English, Czech words of our own.
    static QString ErrorText(int nError);
    // Qt's reason for a failed file operation (on Windows the system's message, in the
    // language of the installed Windows) in our words where we have them for it; elsewhere,
    // and for any other reason, as given.
    static QString InOurWords(const QString& strQtReason);
#if defined(Q_OS_WIN)
    // Words for a Windows error code (GetLastError): Czech words of our own for the errors
    // files meet, else the system's own in Czech or the user's language, with the code.
    static QString SystemErrorText(quint32 nError);
    // The path as the seam hands it to Windows: with backslashes, and from about 240
    // characters on in its extended form ("\\?\C:\…", "\\?\UNC\server\share\…"), which
    // the classic limit of 260 characters does not apply to.
    static QString SystemPath(const QString& strPath);
#endif

    // Runs attempt (true when done) again while it fails and held() says that another program
    // holds the file for a moment, as Windows' virus scanners and indexers do with a file just
    // written: for about two seconds, with growing pauses (20, 40 … 400 ms). held() is asked
    // right after each failed attempt.
    static bool RetryWhileHeld(const std::function<bool()>& attempt, const std::function<bool()>& held);
    // What shows the user that the program waits for a held file (the window's busy cursor),
    // from the first pause to the end of the waiting; only where the wait happens on the
    // application's own thread. Null: nothing shown.
    static void SetHeldWaitIndicator(CWaitIndicator* pIndicator);
    // Whether a refused replacement of strPath may be another program holding it for a
    // moment: on Windows a file that is there and is ours to write (not read-only, not a
    // folder); never on POSIX systems, which replace a file held open at once.
    static bool MayBeHeld(const QString& strPath);
    // The reason given when another program held the file: that, that nothing was lost, and
    // the system's own words (strReason).
    static QString HeldText(const QString& strReason);
};
