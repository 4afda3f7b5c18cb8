/*
 * Guards a code list folder for one load or update at a time and leaves its files consistent
 * before the caller touches them. Acquire() takes the lock file, then PutFolderInOrder() settles
 * whatever an earlier replacement left, using the commit that MakeCommit() describes. A caller
 * must stop when Acquire() gives false, as the user has been told why by then. Where no lock can
 * be made, the folder is only checked for a pending replacement and nothing in it is repaired.
 */
#include "doc/CodeListLock.h"

#include "doc/CodeListBackups.h"

#include "framework/document/MessageSink.h"
#include "framework/document/WaitIndicator.h"

using namespace Qt::StringLiterals;

CCodeListLock::CCodeListLock(const QDir& codeListDir, CMessageSink& messages, CWaitIndicator* pWait)
    : m_dir(codeListDir), m_messages(messages), m_pWait(pWait), m_lock(codeListDir.filePath(LockFileName()))
{
}

CCodeListLock::~CCodeListLock() = default;

QString CCodeListLock::LockFileName()
{
    return u".~lock.mekaro-codelist#"_s;
}

// Both the update that writes the files and the load that finishes a stopped replacement build
// their commit here, so they agree on the marker name, the file list and its order. A changed
// marker name would hide a replacement left pending under the old one.
CFolderCommit CCodeListLock::MakeCommit(const QDir& codeListDir)
{
    // The plain-text copy first (nothing reads it), then the titles and the definitions.
    CFolderCommit commit(codeListDir, u".mekaro-codelist.commit"_s,
                         {u"definice2.txt"_s, u"titles.def"_s, u"definice.xml"_s});
    commit.SetBackupFolder(CCodeListBackups::FolderName());
    return commit;
}

bool CCodeListLock::Acquire()
{
    CLockFile::Result result = m_lock.TryLock();
    // The first try does not wait, so a free lock shows no wait indicator. A lock let go after one
    // second is taken by the second try, while one held past 3000 ms ends in the message below. A
    // busy folder skips the second try.
    if (result == CLockFile::Result::HeldByOther && !m_lock.FolderWasBusy()) {
        const CWaitScope wait(m_pWait);
        result = m_lock.TryLock(kWaitMilliseconds);
    }
    switch (result) {
    case CLockFile::Result::Locked:
        return PutFolderInOrder();
    case CLockFile::Result::HeldByOther:
        if (m_lock.FolderWasBusy()) {
            m_messages.ShowMessage(m_lock.BusyText(), MessageIcon::Error, MessageButtons::Ok);
            return false;
        }
        m_messages.ShowMessage(u"Číselník ve složce %1 právě používá jiný program (%2).\n"
                               u"Zkuste to prosím za chvíli znovu."_s.arg(
                                   QDir::toNativeSeparators(m_dir.absolutePath()),
                                   CLockFile::DescribeHolder(m_lock.GetHolder())),
                               MessageIcon::Error, MessageButtons::Ok);
        return false;
    case CLockFile::Result::Unusable:
        m_messages.ShowMessage(u"Číselník ve složce %1 nelze načíst.\n%2"_s.arg(
                                   QDir::toNativeSeparators(m_dir.absolutePath()), m_lock.Problem()),
                               MessageIcon::Error, MessageButtons::Ok);
        return false;
    // Acquire() may still return true from here, so success does not prove that a lock is held.
    case CLockFile::Result::NotPossible:
        break;
    }
    // Without the lock a stopped replacement is not ours to finish, and the pair may be mixed.
    if (MakeCommit(m_dir).HasPendingMarker()) {
        m_messages.ShowMessage(u"Aktualizace číselníku ve složce %1 nebyla dokončena a složku nelze "
                               u"zamknout, proto číselník nelze načíst."_s.arg(
                                   QDir::toNativeSeparators(m_dir.absolutePath())),
                               MessageIcon::Error, MessageButtons::Ok);
        return false;
    }
    return true;
}

bool CCodeListLock::PutFolderInOrder()
{
    CFolderCommit commit = MakeCommit(m_dir);
    commit.SetStepHook(m_stepHook);
    QString strError;
    // Read before PutInOrder(), which may clear the marker: the notice below needs the state from
    // before and after.
    const bool bAnnounced = commit.HasPendingMarker() && commit.PendingWasAnnounced();
    if (!commit.PutInOrder(&strError)) {
        m_lock.Unlock(); // nobody waits for the folder while the user reads why
        m_messages.ShowMessage(u"Nelze dokončit aktualizaci číselníku ve složce %1:\n%2"_s.arg(
                                   QDir::toNativeSeparators(m_dir.absolutePath()), strError),
                               MessageIcon::Error, MessageButtons::Ok);
        return false;
    }
    if (bAnnounced && !commit.HasPendingMarker()) {
        // An update that could not be finished nor put back, of which the user was told that
        // this load would finish it.
        m_messages.ShowMessage(u"Nedokončená aktualizace číselníku ve složce %1 byla nyní dokončena."_s.arg(
                                   QDir::toNativeSeparators(m_dir.absolutePath())),
                               MessageIcon::Information, MessageButtons::Ok);
    }
    return true;
}
