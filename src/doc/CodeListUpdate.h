#pragma once

#include "doc/CodeListBackups.h"
#include "doc/CodeTables.h"
#include "framework/storage/FolderCommit.h"

#include <QDateTime>

#include <optional>

class CCodeListLock;
class CMekaro1Doc;
class CWaitIndicator;

// Replaces the practice's code list in the statement's code list folder:
// "definice2.txt", "titles.def" and "definice.xml" are replaced together under the folder's
// lock (CCodeListLock, CFolderCommit), so every program sees either the old list or the new
// one whole. The files replaced are first kept as a backup (CCodeListBackups) inside the
// same commit: a crash leaves the old files without that backup or the new files with it.
// Any failure leaves the old files and tells the user what failed.
//
// Run writes the statement's code list ("Aktualizovat") and then keeps the code list
// marked as unchanged; Restore puts a backup's files back.
class CCodeListUpdate
{
public:
    CCodeListUpdate(CMekaro1Doc& doc, CWaitIndicator* pWait);

    // For tests that stop the process at a step of the replacement.
    void SetStepHook(CFolderCommit::StepHook hook) { m_stepHook = std::move(hook); }
    // The moment a backup is named after (the current time unless set).
    void SetNow(const QDateTime& now) { m_now = now; }

    // The code list the folder holds now, read under its lock and sorted, for the list of
    // changes shown before an update. A folder without a readable code list gives empty
    // tables and *pstrProblem saying why. Nothing after a message (the lock is held by a
    // live program).
    std::optional<CCodeTables> ReadFolder(QString* pstrProblem);

    // Writes the statement's code list. With pExpected, the folder must still hold that
    // list (the one the user saw the changes against), else nothing is written.
    bool Run(const CCodeTables* pExpected = nullptr);
    // Puts the files of a backup back in place, backing up the files they replace.
    bool Restore(const CCodeListBackups::Backup& backup);

private:
    struct Output
    {
        QString strFileName;
        QByteArray bytes;
        QString strFailureMessage;
    };
    // *pbUnreadable (when given): the files are there but could not be read (held by another
    // program, damaged), as against a folder with no code list yet.
    std::optional<CCodeTables> ReadFolderLocked(QString* pstrProblem, bool* pbUnreadable = nullptr) const;
    // Backup, staged files, commit, pruning, under the caller's lock, which is let go before
    // any message.
    bool Replace(const std::vector<Output>& outputs, CCodeListLock& lock);

    CMekaro1Doc& m_doc;
    CWaitIndicator* m_pWait;
    CFolderCommit::StepHook m_stepHook;
    QDateTime m_now;
};
