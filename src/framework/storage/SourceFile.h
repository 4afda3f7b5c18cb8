#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class CFileStamp;
class QIODevice;

// Opens a file the program reads from outside (a statement, a code list file) so that no
// input can block the program or make it read without bound.
//
// Only a regular file (after following links) is opened; a FIFO, a device, a folder or a
// socket is refused at once, before anything is read, so an open never waits for a writer
// and never reads an endless device. A file larger than the caller's limit is refused
// before its contents are read. Where the caller allows it, "-" and "/dev/stdin" name the
// standard input, which is read to its end (a pipe included), again at most to the limit.
//
// The contents come back in memory (at most the limit), so what is read cannot change
// under the reader, and a file that grows while it is read cannot pass the limit.
class CSourceFile
{
public:
    enum class Input { FileOnly, FileOrStandardInput };
    // Why Open gave nothing: the file could not be opened (missing, no permission), a read
    // of it failed once it was open (an input/output error), or it was refused (not a
    // regular file, over the limit).
    enum class Failure { CannotOpen, ReadFailed, Refused };
    // Follow: a link stands for its file (what the user names). Refuse: a link is refused
    // like any other file that is not ours (locks, markers, sidecars: we never make links).
    enum class Links { Follow, Refuse };

    static bool IsStandardInputName(const QString& strPath);

    // The whole file as an open, readable device; nullptr with *pstrError (words for the
    // user, without the file's name) when it is refused or cannot be read.
    // *pStamp (when given) gets the size, modification time and hash of what was read.
    static std::unique_ptr<QIODevice> Open(const QString& strPath, qint64 nMaxBytes, Input input,
                                           QString* pstrError, Failure* pFailure = nullptr,
                                           Links links = Links::Follow, CFileStamp* pStamp = nullptr);

    // The bytes held by a device that Open gave, without copying them.
    static const QByteArray& ContentsOf(const QIODevice& device);

    // The stamp of the file under strPath now (read as an input, at most nMaxBytes);
    // invalid when it cannot be read.
    static CFileStamp StampOf(const QString& strPath, qint64 nMaxBytes);

    // A size as the messages state a limit: "16 MiB", "64 KiB", "100 bajtů".
    static QString SizeText(qint64 nBytes);

private:
    static std::unique_ptr<QIODevice> OpenFile(const QString& strPath, qint64 nMaxBytes, Links links,
                                               QString* pstrError, Failure* pFailure, CFileStamp* pStamp);
    static std::unique_ptr<QIODevice> ReadStandardInput(qint64 nMaxBytes, QString* pstrError, Failure* pFailure);
    // Reads up to nMax bytes into the buffer: how many came, 0 at the end, -1 with the reason.
    using ReadPiece = std::function<qint64(char* pBuffer, qint64 nMax, QString* pstrError)>;
    // nSizeHint: the length a regular file had when it was looked at, -1 for a stream.
    static std::unique_ptr<QIODevice> ReadBounded(const ReadPiece& read, qint64 nMaxBytes, qint64 nSizeHint,
                                                  QString* pstrError, Failure* pFailure);
};
