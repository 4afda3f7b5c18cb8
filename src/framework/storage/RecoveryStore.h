#pragma once

#include "framework/storage/LockFile.h"
#include "framework/storage/RecoveryCopy.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CRecoveryWriter;

// The folder of recovery copies (AppLocalDataLocation/recovery, readable by the user only).
//
// Every running program holds a lock file of its own there ("mekaro-PID-RANDOM.lock") and
// its copies carry that name, so another program tells live copies (lock held) from the
// leftovers of a crash (lock free or stale) and neither offers nor deletes live ones.
class CRecoveryStore
{
public:
    explicit CRecoveryStore(const QString& strFolder);
    // Removes this program's copies and releases its lock: a normal exit leaves nothing.
    ~CRecoveryStore();
    CRecoveryStore(const CRecoveryStore&) = delete;
    CRecoveryStore& operator=(const CRecoveryStore&) = delete;

    // QStandardPaths::AppLocalDataLocation + "/recovery".
    static QString DefaultFolder();

    // Makes the folder (mode 0700) and takes this program's lock. False (with the reason)
    // when that is not possible; Write tries again.
    bool Open(QString* pstrError = nullptr);
    bool IsOpen() const { return m_pOwnLock != nullptr; }
    const QString& Folder() const { return m_strFolder; }
    QString CopyPath(const QString& strId) const;
    QString SidecarPath(const QString& strId) const;

    // A fresh identifier for a statement's copies.
    QString NewCopyId();
    // The one worker that writes copies off the window's thread.
    CRecoveryWriter& Writer();

    // Writes the sidecar and then the copy, each whole under a new scratch name created
    // exclusively and renamed into place; only the copy's bytes and the folder are synced.
    // Safe on the writer's thread once the store is open.
    bool Write(const CRecoveryCopy& copy, const QByteArray& statement, QString* pstrError);
    void Remove(const QString& strId);

    // The copies of programs that no longer run. Their programs' locks are taken, so that
    // a second program starting now does not offer them too; the scratch files of their
    // killed writes are removed, and so are the locks of gone programs that left no copy.
    // Sidecars and copies are read as inputs (regular files within a bound, no link).
    // isReadable checks a copy's statement bytes.
    std::vector<CRecoveryCopy> ClaimOrphans(const std::function<bool(const QByteArray&)>& isReadable);
    // Lets the claimed copies go: whatever of them is left is offered at the next start.
    void ReleaseClaims();

private:
    QString OwnerOf(const QString& strFileName) const;
    bool IsOwnName(const QString& strName) const;
    CRecoveryCopy ReadCopy(const QString& strId, const std::function<bool(const QByteArray&)>& isReadable) const;
    void RemoveFilesOf(const QString& strOwner, bool bScratchOnly);
    void RemoveLocksOfGonePrograms(const std::map<QString, QStringList>& copiesByOwner);

    QString m_strFolder;
    QString m_strOwner; // "mekaro-PID-RANDOM"
    std::unique_ptr<CLockFile> m_pOwnLock;
    std::vector<std::unique_ptr<CLockFile>> m_claims;
    std::unique_ptr<CRecoveryWriter> m_pWriter;
    int m_nNextCopy = 1;
};
