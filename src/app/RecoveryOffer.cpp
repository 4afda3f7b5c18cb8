#include "app/RecoveryOffer.h"

#include "app/RecoveredStatementOpener.h"
#include "app/RecoveryDlg.h"
#include "doc/InputLimits.h"
#include "doc/Mekaro1Doc.h"
#include "framework/storage/AutoSaver.h"
#include "framework/document/MessageSink.h"
#include "framework/storage/SourceFile.h"
#include "framework/ui/DocumentLocking.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QBuffer>
#include <QFileInfo>

#include <algorithm>

CRecoveryOffer::CRecoveryOffer(CRecoveredStatementOpener& opener, CMessageSink& messages, CRecoveryStore& store)
    : m_opener(opener), m_messages(messages), m_store(store)
{
}

int CRecoveryOffer::Run()
{
    const auto isReadable = [this](const QByteArray& bytes) {
        CMekaro1Doc probe(m_messages);
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        return probe.ReadFrom(buffer, nullptr);
    };
    std::vector<CRecoveryCopy> copies = m_store.ClaimOrphans(isReadable);
    if (copies.empty())
        return 0;
    for (CRecoveryCopy& copy : copies)
        copy.bSourceChanged = SourceChanged(copy);
    // The oldest first, so that the last change ends up in the active window.
    std::sort(copies.begin(), copies.end(),
              [](const CRecoveryCopy& a, const CRecoveryCopy& b) { return a.lastChange < b.lastChange; });

    int nAnswer = CRecoveryDlg::Later;
    for (;;) {
        CRecoveryDlg dialog(copies, nullptr);
        nAnswer = dialog.exec();
        if (nAnswer != CRecoveryDlg::Discard || ConfirmDiscard())
            break;
    }

    int nRestored = 0;
    for (const CRecoveryCopy& copy : copies) {
        if (nAnswer == CRecoveryDlg::Discard)
            m_store.Remove(copy.strId);
        else if (nAnswer == CRecoveryDlg::Restore && !copy.bDamaged && Restore(copy) != nullptr)
            ++nRestored;
    }
    m_store.ReleaseClaims();
    return nRestored;
}

// The copy's file holds what it held when the copy's statement last opened or saved it. A
// sidecar naming a file is only a hint: a file that is missing, holds other bytes, or was
// never recorded counts as changed, so the copy never goes back to it unasked.
bool CRecoveryOffer::SourceChanged(const CRecoveryCopy& copy)
{
    if (copy.strPathName.isEmpty())
        return false;
    return !copy.source.SameContents(CSourceFile::StampOf(copy.strPathName, InputLimits::kStatementBytes));
}

bool CRecoveryOffer::ConfirmDiscard() const
{
    return m_messages.ShowMessage(LoadResourceString(IDS_RECOVERY_DISCARD_QUESTION), MessageIcon::Exclamation,
                                  MessageButtons::YesNo)
           == IDYES;
}

CDocument* CRecoveryOffer::Restore(const CRecoveryCopy& copy)
{
    CDocument* pDocument = m_opener.OpenRecoveredCopy(m_store.CopyPath(copy.strId));
    if (pDocument == nullptr)
        return nullptr; // the reading has told why; the copy stays for the next start
    pDocument->SetFileStamp({}); // the copy's own file is none of the user's
    if (copy.strPathName.isEmpty()) {
        pDocument->SetPathName({});
        pDocument->SetTitle(copy.strTitle);
    } else if (copy.bSourceChanged) {
        // Never saved over newer work: the statement comes back untitled, its title naming
        // the file, and Save asks where.
        pDocument->SetPathName({});
        pDocument->SetTitle(LoadResourceString(IDS_RECOVERY_RESTORED_TITLE)
                                .arg(QFileInfo(copy.strPathName).completeBaseName()));
    } else {
        pDocument->SetPathName(copy.strPathName);
        pDocument->SetFileStamp(copy.source);
        pDocument->OnRestoredAs(copy.strPathName);
        // another program may have opened the file meanwhile: then it is read-only
        CDocumentLocking::Apply(*pDocument, CDocumentLocking::LockWithoutAsking(copy.strPathName, pDocument->Texts()));
    }
    // Restored work is unsaved work.
    pDocument->SetModifiedFlag(true);
    // The statement's own copy is written before the one it came from goes.
    if (auto* pSaver = pDocument->findChild<CAutoSaver*>(); pSaver != nullptr && pSaver->WriteNow())
        m_store.Remove(copy.strId);
    return pDocument;
}
