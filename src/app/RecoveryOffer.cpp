#include "app/RecoveryOffer.h"

#include "app/Mekaro1App.h"
#include "app/RecoveryDlg.h"
#include "doc/Mekaro1Doc.h"
#include "framework/core/AutoSaver.h"
#include "framework/core/LockFile.h"
#include "framework/ui/MultiDocTemplate.h"
#include "framework/ui/RecentFileList.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QBuffer>

#include <algorithm>

CRecoveryOffer::CRecoveryOffer(CMekaro1App& app, CRecoveryStore& store)
    : m_app(app), m_store(store)
{
}

int CRecoveryOffer::Run()
{
    const auto isReadable = [this](const QByteArray& bytes) {
        CMekaro1Doc probe(m_app.Messages());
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
    return m_app.AfxMessageBox(LoadResourceString(IDS_RECOVERY_DISCARD_QUESTION), MessageIcon::Exclamation,
                               MessageButtons::YesNo)
           == IDYES;
}

CDocument* CRecoveryOffer::Restore(const CRecoveryCopy& copy)
{
    const QString strCopyPath = m_store.CopyPath(copy.strId);
    CRecentFileList* pRecent = m_app.GetRecentFileList();
    const QStringList recentBefore = pRecent != nullptr ? pRecent->Files() : QStringList();
    CDocument* pDocument = m_app.m_pStandardTemplate->OpenDocumentFile(strCopyPath, true);
    if (pDocument == nullptr)
        return nullptr; // the reading has told why; the copy stays for the next start
    // The copy's own name is no file the user opened: the recent files stay as they were.
    if (pRecent != nullptr) {
        while (!pRecent->Files().isEmpty())
            pRecent->Remove(0);
        for (auto it = recentBefore.crbegin(); it != recentBefore.crend(); ++it)
            pRecent->Add(*it);
        m_app.SaveStdProfileSettings();
    }
    pDocument->SetPathName(copy.strPathName);
    if (copy.strPathName.isEmpty())
        pDocument->SetTitle(copy.strTitle);
    else
        LockOriginalFile(*pDocument);
    // Restored work is unsaved work.
    pDocument->SetModifiedFlag(true);
    // The statement's own copy is written before the one it came from goes.
    if (auto* pSaver = pDocument->findChild<CAutoSaver*>(); pSaver != nullptr && pSaver->WriteNow())
        m_store.Remove(copy.strId);
    return pDocument;
}

void CRecoveryOffer::LockOriginalFile(CDocument& document) const
{
    auto pLock = std::make_unique<CLockFile>(CLockFile::LockPathForFile(document.GetPathName()));
    switch (pLock->TryLock()) {
    case CLockFile::Result::Locked:
        document.SetFileLock(std::move(pLock));
        break;
    case CLockFile::Result::HeldByOther:
        document.SetReadOnly(true); // another program has the file open meanwhile
        break;
    case CLockFile::Result::NotPossible:
        document.SetReadOnly(true, QStringLiteral("Jen pro čtení: složku výkazu nelze zamknout"));
        break;
    }
}
