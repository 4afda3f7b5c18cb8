#pragma once

#include "framework/storage/PlatformFile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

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

    // The subfolder strName (a plain name) held of its own, opened through this folder: a
    // link (on Windows any reparse point) or anything but a folder there is never followed,
    // and nothing comes back.
    std::unique_ptr<CAnchoredFolder> OpenSubfolder(const QString& strName) const;
    // Makes the subfolder strName (a plain name); true also when a folder is there already.
    bool MakeSubfolder(const QString& strName) const;
    // Removes the subfolder strName only when it holds nothing (a link there: nothing done).
    bool RemoveEmptySubfolder(const QString& strName) const;
    // Removes the entry strName (a plain name): a file or a link itself, a folder with all
    // it holds. Every folder is entered only through a handle opened relative to the folder
    // that holds it, never by a path, so a link found at any level (or put in place of a
    // folder meanwhile) is removed as a link and never followed. Folders nested more than
    // kRemovalDepth deep are left where they are (false then).
    bool RemoveTree(const QString& strName, QString* pstrError = nullptr) const;
    static constexpr int kRemovalDepth = 16;
    // Tests: called when RemoveTree holds a folder and is about to remove what it holds
    // (nDepth 0: the entry named to RemoveTree). Subfolders opened later inherit it.
    using RemovalHook = std::function<void(const QString& strName, int nDepth)>;
    void SetRemovalHook(RemovalHook hook) { m_removalHook = std::move(hook); }

private:
    // A folder already held (nHeld) under strPath.
    CAnchoredFolder(const QString& strPath, qintptr nHeld, RemovalHook hook);
    QString PathOf(const QString& strName) const;
    QStringList EntryNamesByPath() const;
    bool RemoveTreeAt(const QString& strName, int nDepth, QString* pstrError) const;
    // Removes what the held folder holds, entry by entry (RemoveTreeAt one level down).
    bool RemoveEntriesOf(const CAnchoredFolder& folder, const QString& strName, int nDepth, QString* pstrError) const;

    QString m_strPath;
    // POSIX: the directory descriptor; Windows: the folder's handle. Unset when not held.
    qintptr m_nHeld = -1;
    // POSIX: the held descriptor was read to its end by a listing, so the next starts over.
    mutable bool m_bListed = false;
    RemovalHook m_removalHook;
};
