#pragma once

#include "framework/storage/PlatformFile.h"

#include <QString>
#include <QStringList>

// A folder held open while several files inside it are made, renamed and removed, so
// that every name is resolved in that same folder even if its path is meanwhile renamed
// or replaced by a link. On POSIX systems it is a directory descriptor and the *at calls
// (openat, renameat, unlinkat, fstatat); on Windows the folder is held open without
// delete sharing, so nobody can rename or remove it while it is held, and names are joined
// to its path. A folder that cannot be opened is used by its path, as before.
//
// Names are relative to the folder; a name with a '/' reaches into a subfolder (the
// subfolder's own name is resolved as the system does, links followed).
class CAnchoredFolder
{
public:
    explicit CAnchoredFolder(const QString& strPath);
    ~CAnchoredFolder();
    CAnchoredFolder(const CAnchoredFolder&) = delete;
    CAnchoredFolder& operator=(const CAnchoredFolder&) = delete;

    // Whether the folder itself is held (else names go by its path).
    bool IsHeld() const;

    CPlatformFile::Status StatusOf(const QString& strName, CPlatformFile::Links links) const;
    // As CPlatformFile::CreateNew, inside the folder.
    CPlatformFile::Handle CreateNew(const QString& strName, bool bReplaceLeftover, QString* pstrError) const;
    bool RenameOver(const QString& strFrom, const QString& strTo, QString* pstrError) const;
    bool Remove(const QString& strName, QString* pstrError = nullptr) const;
    // Makes the folder's entries durable.
    bool Sync() const;
    // The names of the folder's entries of every kind, without "." and "..", in no order.
    // Held, the folder itself is read (one listing, no per-entry look-ups).
    QStringList EntryNames() const;

private:
    QString PathOf(const QString& strName) const;
    QStringList EntryNamesByPath() const;

    QString m_strPath;
    // POSIX: the directory descriptor; Windows: the folder's handle. Unset when not held.
    qintptr m_nHeld = -1;
    // POSIX: the held descriptor was read to its end by a listing, so the next starts over.
    mutable bool m_bListed = false;
};
