#pragma once

#include <QString>

#include <functional>
#include <memory>

class QFileDevice;
class QSaveFile;

// The one way every file of the program is written (statements, the code list, exports,
// recovery copies): through a QSaveFile, so the old file is replaced only by a complete
// new one, and with every failure reported instead of lost.
//
//   QSaveFile file(path);
//   if (!CSafeSave::Open(file, &strError) || !Write(file) || !CSafeSave::Commit(file, &strError))
//       ... tell the user; the old file is as it was
//
// Open refuses a target that exists and is not a regular file (a device, a FIFO, a folder,
// a socket): renaming the new file over it would replace the device or pipe itself.
// Commit flushes the buffered bytes and checks the device's error before the new file
// replaces the old one: QSaveFile::commit (Qt 6.4) closes the file without reporting a
// failed flush, so a full disk would otherwise leave a short file in place of the old one.
class CSafeSave
{
public:
    // Words for the user when strPath exists and is not a regular file (after following
    // links); empty when it may be written.
    static QString TargetProblem(const QString& strPath);

    static bool Open(QSaveFile& file, QString* pstrError);
    // Writes all bytes; on failure the system's reason (also when only a part was taken).
    static bool Write(QFileDevice& file, const QByteArray& bytes, QString* pstrError);
    // Writes out what the device still buffers; false with *pstrError ("zápis se nezdařil
    // (…)") when the system does not take all of it.
    static bool Flush(QFileDevice& file, QString* pstrError);
    // On failure the writing is cancelled: no temporary file stays, the old file is whole.
    static bool Commit(QSaveFile& file, QString* pstrError);

    // Open, Write and Commit of bytes held in memory, through a QSaveFile that makeFile makes
    // for each try. Where the old file cannot be replaced because another program holds it
    // for a moment (Windows), the whole file is written again, for about two seconds
    // (CPlatformFile::RetryWhileHeld); a try that fails leaves no temporary file and the old
    // file whole. When the holder keeps it longer, *pstrError says so.
    using SaveFileMaker = std::function<std::unique_ptr<QSaveFile>()>;
    static bool SaveBytes(const SaveFileMaker& makeFile, const QByteArray& bytes, QString* pstrError);
};
