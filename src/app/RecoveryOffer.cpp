#include "app/RecoveryOffer.h"

#include "app/RecoveredStatementOpener.h"
#include "app/RecoveryDlg.h"
#include "doc/Mekaro1Doc.h"
#include "framework/core/AutoSaver.h"
#include "framework/core/MessageSink.h"
#include "framework/ui/DocumentLocking.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QBuffer>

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
    pDocument->SetPathName(copy.strPathName);
    if (copy.strPathName.isEmpty())
        pDocument->SetTitle(copy.strTitle);
    else // another program may have opened the file meanwhile: then it is read-only
        CDocumentLocking::Apply(*pDocument, CDocumentLocking::LockWithoutAsking(copy.strPathName));
    // Restored work is unsaved work.
    pDocument->SetModifiedFlag(true);
    // The statement's own copy is written before the one it came from goes.
    if (auto* pSaver = pDocument->findChild<CAutoSaver*>(); pSaver != nullptr && pSaver->WriteNow())
        m_store.Remove(copy.strId);
    return pDocument;
}
