#include "framework/ui/WinApp.h"

#include "framework/document/Document.h"
#include "framework/storage/LockFile.h"
#include "framework/ui/CommandLineInfo.h"
#include "framework/ui/DocTemplate.h"
#include "framework/document/StandardIds.h"
#include "framework/ui/DocumentLocking.h"
#include "framework/ui/FileDialogProvider.h"
#include "framework/ui/FrameResources.h"
#include "framework/ui/MDIChildWnd.h"
#include "framework/ui/MDIFrameWnd.h"
#include "framework/ui/RecentFileList.h"
#include "framework/ui/SaveFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QSettings>

#include <algorithm>

using namespace Qt::StringLiterals;

CWinApp::CWinApp(CMessageSink& messages, CFileDialogProvider& fileDialogs,
                 std::unique_ptr<CFrameResources> pResources)
    : m_messages(messages), m_fileDialogs(fileDialogs), m_pResources(std::move(pResources)),
      m_strAppName(m_pResources->LoadString(AFX_IDS_APP_TITLE))
{
    // Virtual handlers: a derived application's own New and Open take their place.
    MapCommand(ID_FILE_NEW, &CWinApp::OnFileNew);
    MapCommand(ID_FILE_OPEN, &CWinApp::OnFileOpen);
    MapCommand(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup);
    for (int i = 0; i < kRecentFileCount; ++i) {
        const unsigned nID = ID_FILE_MRU_FILE1 + unsigned(i);
        MapCommandFunction(nID, [this, nID] { OnOpenRecentFile(nID); });
        MapUpdate(nID, &CWinApp::OnUpdateRecentFileMenu);
    }
}

CWinApp::~CWinApp()
{
    CloseAllDocuments();
    m_pMainWnd.reset();
    m_templates.clear();
}

int CWinApp::AfxMessageBox(const QString& strText, MessageIcon icon, MessageButtons buttons) const
{
    return m_messages.ShowMessage(strText, icon, buttons);
}

void CWinApp::SetMainWnd(std::unique_ptr<CMDIFrameWnd> pMainWnd)
{
    m_pMainWnd = std::move(pMainWnd);
}

CDocTemplate* CWinApp::AddDocTemplate(std::unique_ptr<CDocTemplate> pTemplate)
{
    pTemplate->SetHost(this);
    m_templates.push_back(std::move(pTemplate));
    return m_templates.back().get();
}

CDocTemplate* CWinApp::FindTemplateOf(const CDocument* pDocument) const
{
    for (const auto& pTemplate : m_templates) {
        if (pTemplate->HasDocument(pDocument))
            return pTemplate.get();
    }
    return nullptr;
}

CDocTemplate* CWinApp::FindTemplate(unsigned nIDResource) const
{
    for (const auto& pTemplate : m_templates) {
        if (pTemplate->GetResourceID() == nIDResource)
            return pTemplate.get();
    }
    return nullptr;
}

std::vector<unsigned> CWinApp::GetTemplateMenuIDs() const
{
    std::vector<unsigned> menuIDs;
    for (const auto& pTemplate : m_templates)
        menuIDs.push_back(pTemplate->GetResourceID());
    return menuIDs;
}

std::vector<CDocument*> CWinApp::GetOpenDocuments() const
{
    std::vector<CDocument*> documents;
    for (const auto& pTemplate : m_templates) {
        const std::vector<CDocument*> ofTemplate = pTemplate->GetDocuments();
        documents.insert(documents.end(), ofTemplate.begin(), ofTemplate.end());
    }
    return documents;
}

void CWinApp::AddChildFrame(CMDIChildWnd* pFrame)
{
    pFrame->SetDocumentHost(this);
    QObject::connect(pFrame, &CMDIChildWnd::lastViewClosed, pFrame,
                     [this](CDocument* pDocument) { OnLastViewClosed(pDocument); });
    if (m_pMainWnd != nullptr)
        m_pMainWnd->AddChildFrame(pFrame);
}

// --- Settings ------------------------------------------------------------------------------

void CWinApp::SetRegistryKey(const QString& strCompany)
{
    m_strRegistryKey = strCompany;
}

std::unique_ptr<QSettings> CWinApp::OpenProfile() const
{
    return std::make_unique<QSettings>(m_strRegistryKey, m_strAppName);
}

void CWinApp::LoadStdProfileSettings(int nMaxMRU)
{
    m_pRecentFileList = std::make_unique<CRecentFileList>(nMaxMRU);
    if (nMaxMRU > 0) {
        const std::unique_ptr<QSettings> pSettings = OpenProfile();
        m_pRecentFileList->ReadList(*pSettings);
    }
    m_savedRecentFiles = m_pRecentFileList->Files();
}

void CWinApp::SaveStdProfileSettings() const
{
    // Written only when it changed: writing the settings file costs syncs.
    if (m_pRecentFileList == nullptr || m_pRecentFileList->Files() == m_savedRecentFiles)
        return;
    const std::unique_ptr<QSettings> pSettings = OpenProfile();
    m_pRecentFileList->WriteList(*pSettings);
    m_savedRecentFiles = m_pRecentFileList->Files();
}

void CWinApp::AddToRecentFileList(const QString& strPathName)
{
    if (m_pRecentFileList == nullptr)
        return;
    m_pRecentFileList->Add(strPathName);
    SaveStdProfileSettings();
}

QPrinter& CWinApp::GetPrinter()
{
    if (m_pPrinter == nullptr)
        m_pPrinter = std::make_unique<QPrinter>();
    return *m_pPrinter;
}

// --- Opening -------------------------------------------------------------------------------

CDocument* CWinApp::OpenDocumentFile(const QString& strPathName)
{
    const QString strAbsolute = QFileInfo(strPathName).absoluteFilePath();
    // The same file by any path (a link, "..") is the statement already open.
    const auto realPath = [](const QString& strPath) {
        const QFileInfo info(strPath);
        const QString strReal = info.canonicalFilePath();
        return strReal.isEmpty() ? info.absoluteFilePath() : strReal;
    };
    const QString strReal = realPath(strPathName);
    for (CDocument* pDocument : GetOpenDocuments()) {
        if (!pDocument->GetPathName().isEmpty() && realPath(pDocument->GetPathName()) == strReal) {
            for (CMDIChildWnd* pFrame : m_pMainWnd != nullptr ? m_pMainWnd->GetChildFrames()
                                                               : std::vector<CMDIChildWnd*>()) {
                if (pFrame->GetActiveDocument() == pDocument) {
                    pFrame->ActivateFrame(-1);
                    break;
                }
            }
            return pDocument;
        }
    }
    if (m_templates.empty())
        return nullptr;
    std::optional<CDocumentLocking::OpenLock> lock =
        CDocumentLocking::LockForOpening(strAbsolute, m_messages, m_templates.front()->GetDocumentTexts());
    if (!lock)
        return nullptr;
    // The document keeps the whole path, so a later Save writes where the file was read.
    CDocument* pDocument = m_templates.front()->OpenDocumentFile(strAbsolute, true);
    if (pDocument != nullptr)
        CDocumentLocking::Apply(*pDocument, std::move(*lock));
    return pDocument;
}

bool CWinApp::ProcessShellCommand(const CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // A failed new document still leaves the program running with its main window.
        if (!OnCmdMsg(ID_FILE_NEW, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FileNothing:
        return true;
    }
    return true;
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(QString(), true);
}

void CWinApp::OnFileOpen()
{
    const std::optional<QString> strFile =
        m_fileDialogs.GetOpenFileName(m_pMainWnd.get(), m_pResources->LoadString(AFX_IDS_OPENFILE), GetFileFilter());
    if (strFile)
        OpenDocumentFile(*strFile);
}

void CWinApp::OnOpenRecentFile(unsigned nID)
{
    const int nIndex = int(nID - ID_FILE_MRU_FILE1);
    if (m_pRecentFileList == nullptr || nIndex >= m_pRecentFileList->GetSize())
        return;
    const QString strPathName = (*m_pRecentFileList)[nIndex];
    if (OpenDocumentFile(strPathName) == nullptr) {
        // The message has named the file; an entry that cannot be opened leaves the list.
        m_pRecentFileList->Remove(m_pRecentFileList->Files().indexOf(strPathName));
        SaveStdProfileSettings();
    }
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    const int nIndex = int(pCmdUI->m_nID - ID_FILE_MRU_FILE1);
    pCmdUI->Enable(m_pRecentFileList != nullptr && nIndex < m_pRecentFileList->GetSize());
}

void CWinApp::OnFilePrintSetup()
{
    QPageSetupDialog dialog(&GetPrinter(), m_pMainWnd.get());
    dialog.exec();
}

// --- Saving and closing ----------------------------------------------------------------------

QString CWinApp::GetFileFilter() const
{
    QString strFilter;
    for (const auto& pTemplate : m_templates) {
        const QString strName = pTemplate->GetDocString(CDocTemplate::filterName);
        if (!strName.isEmpty()) {
            strFilter = strName + u";;"_s;
            break;
        }
    }
    return strFilter + u"Všechny soubory (*)"_s;
}

QString CWinApp::GetDefaultExtension() const
{
    for (const auto& pTemplate : m_templates) {
        const QString strExt = pTemplate->GetDocString(CDocTemplate::filterExt);
        if (!strExt.isEmpty())
            return strExt;
    }
    return {};
}

bool CWinApp::SaveModified(CDocument* pDocument)
{
    if (!pDocument->IsModified())
        return true;
    const int nAnswer = AfxMessageBox(u"Uložit změny do „%1“?"_s.arg(pDocument->GetTitle()),
                                      MessageIcon::Exclamation, MessageButtons::YesNoCancel);
    if (nAnswer == IDCANCEL)
        return false;
    if (nAnswer == IDNO)
        return true;
    return DoFileSave(pDocument);
}

bool CWinApp::DoFileSave(CDocument* pDocument)
{
    const QString& strPathName = pDocument->GetPathName();
    if (strPathName.isEmpty() || pDocument->IsReadOnly() || (QFileInfo::exists(strPathName) && !QFileInfo(strPathName).isWritable()))
        return DoSave(pDocument, QString());
    return DoSave(pDocument, strPathName);
}

bool CWinApp::DoSave(CDocument* pDocument, const QString& strPathName)
{
    QString strTarget = strPathName;
    if (strTarget.isEmpty()) {
        // Offered: the name the document proposes, beside its file or in the folder last
        // used; else its file, or its title in the folder last used.
        QString strSuggested = pDocument->GetPathName();
        const QDir folder = strSuggested.isEmpty() ? m_fileDialogs.StartFolder() : QFileInfo(strSuggested).dir();
        if (const QString strProposed = pDocument->ProposedFileName(); !strProposed.isEmpty())
            strSuggested = folder.filePath(strProposed + GetDefaultExtension());
        else if (strSuggested.isEmpty())
            strSuggested = folder.filePath(pDocument->GetTitle() + GetDefaultExtension());
        const QString strExtension = GetDefaultExtension();
        const std::optional<QString> strChosen = m_fileDialogs.GetSaveFileName(
            m_pMainWnd.get(), m_pResources->LoadString(AFX_IDS_SAVEFILE), strSuggested, GetFileFilter(),
            strExtension.mid(1));
        if (!strChosen)
            return false;
        const std::optional<QString> strFile = CSaveFileName::Complete(*strChosen, strExtension.mid(1), m_messages);
        if (!strFile)
            return false;
        strTarget = *strFile;
    }
    if (!pDocument->ConfirmSave(strTarget))
        return false;
    std::unique_ptr<CLockFile> pNewLock;
    if (!CDocumentLocking::LockForSaving(*pDocument, strTarget, m_messages, &pNewLock))
        return false;
    CDocumentLocking::LetFileBeReplaced(*pDocument, strTarget, pNewLock.get());
    if (!pDocument->OnSaveDocument(strTarget)) {
        CDocumentLocking::SaveFailed(*pDocument);
        return false;
    }
    CDocumentLocking::SavedUnder(*pDocument, strTarget, std::move(pNewLock));
    AddToRecentFileList(strTarget);
    if (m_pMainWnd != nullptr) {
        for (CMDIChildWnd* pFrame : m_pMainWnd->GetChildFrames()) {
            if (pFrame->GetActiveDocument() == pDocument)
                pFrame->OnUpdateFrameTitle();
        }
    }
    return true;
}

bool CWinApp::SaveAllModified()
{
    for (CDocument* pDocument : GetOpenDocuments()) {
        if (!SaveModified(pDocument))
            return false;
    }
    return true;
}

void CWinApp::OnCloseDocument(CDocument* pDocument)
{
    std::unique_ptr<CDocument> pOwned;
    if (CDocTemplate* pTemplate = FindTemplateOf(pDocument))
        pOwned = pTemplate->TakeDocument(pDocument);
    if (m_pMainWnd != nullptr) {
        for (CMDIChildWnd* pFrame : m_pMainWnd->GetChildFrames()) {
            if (pFrame->GetActiveDocument() == pDocument)
                delete pFrame;
        }
    }
}

void CWinApp::CloseAllDocuments()
{
    for (CDocument* pDocument : GetOpenDocuments())
        OnCloseDocument(pDocument);
}

bool CWinApp::CanCloseFrame(const CMDIChildWnd* pFrame)
{
    CDocument* pDocument = pFrame->GetActiveDocument();
    return pDocument == nullptr || !IsLastFrameOf(pDocument, pFrame) || SaveModified(pDocument);
}

bool CWinApp::IsLastFrameOf(const CDocument* pDocument, const CMDIChildWnd* pFrame) const
{
    if (m_pMainWnd == nullptr)
        return true;
    const std::vector<CMDIChildWnd*> frames = m_pMainWnd->GetChildFrames();
    return std::none_of(frames.begin(), frames.end(), [&](const CMDIChildWnd* pOther) {
        return pOther != pFrame && pOther->GetActiveDocument() == pDocument;
    });
}

void CWinApp::OnLastViewClosed(CDocument* pDocument)
{
    if (CDocTemplate* pTemplate = FindTemplateOf(pDocument))
        pTemplate->TakeDocument(pDocument);
}

void CWinApp::OnMainWindowClosing()
{
    SaveStdProfileSettings();
    CloseAllDocuments();
}
