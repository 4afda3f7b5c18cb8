#pragma once

#include "framework/storage/FolderCommit.h"
#include "framework/storage/LockFile.h"

#include <QDir>

class CMessageSink;
class CWaitIndicator;

// The one lock of a code list folder. The definitions update and every code list load of
// every running program hold it for their whole write or read, so a load never sees half
// an update and two updates never interleave.
//
// Taking it also puts the folder in order: a replacement that a crash stopped is finished
// (see CFolderCommit) and the scratch files a killed update left are removed.
class CCodeListLock
{
public:
    // How long a lock held by a live program is waited for.
    static constexpr int kWaitMilliseconds = 3000;

    CCodeListLock(const QDir& codeListDir, CMessageSink& messages, CWaitIndicator* pWait);
    ~CCodeListLock();

    // The commit that replaces the code list's files together, in this order.
    static CFolderCommit MakeCommit(const QDir& codeListDir);
    static QString LockFileName();

    // Takes the lock (waiting up to kWaitMilliseconds with the wait indicator) and puts the
    // folder in order. False after a message naming who holds it or what failed; nothing
    // in the folder has changed then. A folder where no lock can be made (read-only
    // media) is used without one, as nobody can write there either.
    bool Acquire();
    bool IsLocked() const { return m_lock.IsLocked(); }
    // Lets the folder go before its holder is done (before a message the user must read).
    void Release() { m_lock.Unlock(); }
    // For tests that act at a step of putting the folder in order (a removal).
    void SetStepHook(CFolderCommit::StepHook hook) { m_stepHook = std::move(hook); }

private:
    bool PutFolderInOrder();

    QDir m_dir;
    CMessageSink& m_messages;
    CWaitIndicator* m_pWait;
    CLockFile m_lock;
    CFolderCommit::StepHook m_stepHook;
};
