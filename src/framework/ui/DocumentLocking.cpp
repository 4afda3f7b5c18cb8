/*
 * Takes the lock that stands beside a document's file and moves it between caller and document, so
 * that opening and saving both learn whether another program holds the file. Opening yields an
 * OpenLock, which Apply hands to the document; a lock that cannot be had means read-only, unless
 * the user cancels. Saving calls LockForSaving first, LetFileBeReplaced right before the write,
 * then SavedUnder or SaveFailed by the outcome. A newly taken lock stays with the caller until
 * SavedUnder, so a failed save leaves the document with the lock it had.
 */
#include "framework/ui/DocumentLocking.h"

#include "framework/document/Document.h"
#include "framework/document/DocumentTexts.h"
#include "framework/storage/LockFile.h"
#include "framework/document/MessageSink.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QString HolderText(const CLockFile& lock)
{
    return CLockFile::DescribeHolder(lock.GetHolder());
}

// The lock of a file about to be opened, with a lock on the file itself so that links and
// hard links meet it. A file held by another program, or whose lock cannot be read, opens
// read-only, and *ppHeld gets the lock object that names who holds it (when ppHeld is given).
CDocumentLocking::OpenLock TryOpenLock(const QString& strPathName, std::unique_ptr<CLockFile>* ppHeld,
                                       const CDocumentTexts& texts)
{
    CDocumentLocking::OpenLock result;
    auto pLock = std::make_unique<CLockFile>(CLockFile::LockPathForFile(strPathName));
    pLock->GuardFile(strPathName);
    switch (pLock->TryLock()) {
    case CLockFile::Result::Locked:
        result.pLock = std::move(pLock);
        return result;
    case CLockFile::Result::HeldByOther:
    case CLockFile::Result::Unusable:
        result.bReadOnly = true;
        // The refused lock object is kept only for a caller that can ask about it; with a null
        // ppHeld it is dropped on return and the file just opens read-only.
        if (ppHeld != nullptr)
            *ppHeld = std::move(pLock);
        return result;
    case CLockFile::Result::NotPossible:
        break;
    }
    // *ppHeld stays null here, so LockForOpening finds no holder to ask about and returns at once;
    // strReason carries the explanation instead.
    result.bReadOnly = true;
    result.strReason = texts.strNoLock;
    return result;
}

} // namespace

std::optional<CDocumentLocking::OpenLock> CDocumentLocking::LockForOpening(const QString& strPathName,
                                                                           CMessageSink& messages,
                                                                           const CDocumentTexts& texts)
{
    std::unique_ptr<CLockFile> pHeld;
    OpenLock result = TryOpenLock(strPathName, &pHeld, texts);
    if (pHeld == nullptr)
        return result;
    switch (AskAboutHeldFile(strPathName, *pHeld, messages, texts)) {
    // The read-only answer: result already has bReadOnly set and no lock from the first try.
    case IDOK:
        return result;
    case IDYES:
        break;
    default:
        return std::nullopt;
    }
    // Only the take-over answer gets here. The result still says read-only without a lock, so only
    // success has to change it.
    switch (pHeld->TakeOver()) {
    case CLockFile::Result::Locked:
        result.pLock = std::move(pHeld);
        result.bReadOnly = false;
        return result;
    case CLockFile::Result::HeldByOther:
    case CLockFile::Result::Unusable:
        return result; // taken again meanwhile: read-only
    case CLockFile::Result::NotPossible:
        break;
    }
    result.strReason = texts.strNoLock;
    return result;
}

CDocumentLocking::OpenLock CDocumentLocking::LockWithoutAsking(const QString& strPathName,
                                                               const CDocumentTexts& texts)
{
    return TryOpenLock(strPathName, nullptr, texts);
}

// Ownership of the lock passes to the document. A null pLock is passed on as well, so a read-only
// document ends up holding no lock.
void CDocumentLocking::Apply(CDocument& document, OpenLock lock)
{
    document.SetFileLock(std::move(lock.pLock));
    document.SetReadOnly(lock.bReadOnly, lock.strReason);
}

// The question for a file another program holds: read-only or cancel, and where its holder
// may be gone (another computer, a lock not of our making) also taking the lock over.
int CDocumentLocking::AskAboutHeldFile(const QString& strPathName, const CLockFile& lock, CMessageSink& messages,
                                       const CDocumentTexts& texts)
{
    const QString strFile = QDir::toNativeSeparators(strPathName);
    // The wordings are tried in order: a busy folder, a named holder, then the lock's own problem.
    // One arg call fills both places at once, so a file name that contains "%2" is not filled in a
    // second time.
    QString strText = lock.FolderWasBusy() ? lock.BusyText()
                      : lock.Problem().isEmpty() || lock.IsLocked()
                          ? u"Soubor %1 má otevřený jiný program (%2)."_s.arg(strFile, HolderText(lock))
                          : u"Soubor %1 nelze zamknout.\n%2"_s.arg(strFile, lock.Problem());
    strText += u"\n\n"_s + texts.strMayOpenReadOnly;
    // All three conditions must hold before the third button is offered: a busy folder or a holder
    // with bOtherName set leaves just read-only or cancel, even if the holder may be gone.
    const bool bMayTakeOver = lock.HolderMayBeGone() && !lock.FolderWasBusy() && !lock.GetHolder().bOtherName;
    if (!bMayTakeOver)
        return messages.ShowMessage(strText, MessageIcon::Question, MessageButtons::OpenReadOnlyCancel);
    strText += u"\n\n"_s + texts.strTakeOverRisk;
    return messages.ShowMessage(strText, MessageIcon::Question, MessageButtons::OpenReadOnlyTakeOverCancel);
}

// A document opened read-only holds no lock, so saving it even to its own file tries for one here,
// and succeeds once the other program has let go.
bool CDocumentLocking::LockForSaving(const CDocument& document, const QString& strPathName,
                                     CMessageSink& messages, std::unique_ptr<CLockFile>* ppNewLock)
{
    const QString strLockPath = CLockFile::LockPathForFile(strPathName);
    const CLockFile* pHeld = document.GetFileLock();
    // The path is compared because Save As may aim at another file: the lock held on the old file
    // says nothing about the new one, so a new lock is tried below.
    if (pHeld != nullptr && pHeld->IsLocked() && pHeld->LockPath() == strLockPath)
        return true;
    auto pLock = std::make_unique<CLockFile>(strLockPath);
    pLock->GuardFile(strPathName);
    switch (pLock->TryLock()) {
    case CLockFile::Result::Locked:
        *ppNewLock = std::move(pLock);
        return true;
    case CLockFile::Result::Unusable:
        messages.ShowMessage(u"Soubor %1 nelze zamknout.\n%2\n%3"_s.arg(QDir::toNativeSeparators(strPathName),
                                                                     pLock->Problem(), document.Texts().strNotSaved),
                             MessageIcon::Error, MessageButtons::Ok);
        return false;
    case CLockFile::Result::HeldByOther:
        if (pLock->FolderWasBusy()) {
            messages.ShowMessage(pLock->BusyText() + u'\n' + document.Texts().strNotSaved, MessageIcon::Error,
                                 MessageButtons::Ok);
            return false;
        }
        messages.ShowMessage(u"Soubor %1 má otevřený jiný program (%2).\n%3"_s.arg(
                                 QDir::toNativeSeparators(strPathName), HolderText(*pLock),
                                 document.Texts().strNotSaved),
                             MessageIcon::Error, MessageButtons::Ok);
        return false;
    case CLockFile::Result::NotPossible:
        break;
    }
    // True without a lock: *ppNewLock is left untouched, so a caller must not take true to mean
    // that a lock was made.
    return true; // the save itself tells whether the folder takes the file
}

void CDocumentLocking::LetFileBeReplaced(const CDocument& document, const QString& strPathName,
                                         CLockFile* pNewLock)
{
    if (pNewLock != nullptr)
        pNewLock->LetGuardedFileBeReplaced();
    // The document's own guard is in the way only when its own file is written over. On Save As to
    // another file the paths differ and the old file stays guarded.
    CLockFile* pHeld = document.GetFileLock();
    if (pHeld != nullptr && pHeld->LockPath() == CLockFile::LockPathForFile(strPathName))
        pHeld->LetGuardedFileBeReplaced();
}

// Touches only the lock the document already had; one taken for this save still belongs to the
// caller.
void CDocumentLocking::SaveFailed(const CDocument& document)
{
    if (document.GetFileLock() != nullptr)
        document.GetFileLock()->TakeGuardAgain();
}

void CDocumentLocking::SavedUnder(CDocument& document, const QString& strPathName,
                                  std::unique_ptr<CLockFile> pNewLock)
{
    // Three outcomes: a new lock replaces the old one, a save to the same file renews the guard of
    // the lock held, and a save elsewhere without a new lock drops the old one.
    if (pNewLock != nullptr) {
        pNewLock->RenewGuard(); // the file saved is a new one
        document.SetFileLock(std::move(pNewLock));
    } else if (document.GetFileLock() != nullptr
               && document.GetFileLock()->LockPath() == CLockFile::LockPathForFile(strPathName))
        document.GetFileLock()->RenewGuard();
    else if (document.GetFileLock() != nullptr)
        document.SetFileLock(nullptr); // the old file is no longer ours to keep
    // Reached in each case, even when no lock could be made: the write has succeeded, so the
    // document is no longer read-only.
    document.SetReadOnly(false);
}
