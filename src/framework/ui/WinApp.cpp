/*
 * Runs the application's documents from opening to closing, with m_documents as their owner and
 * the main window holding the child windows onto them. Opening funnels into OpenInNewWindow, which
 * registers the document, builds its hidden window, then runs a loader that fills or reads it.
 * Saving funnels into DoSave, which settles a target name, locks it, writes the file and updates
 * locks, recent files and captions. Closing takes a document out of m_documents before deleting
 * its windows, because losing the last view also reports back here. SetDocumentKind and
 * AddWindowKind must come before any opening.
 */
#include "framework/ui/WinApp.h"

#include "framework/document/Document.h"
#include "framework/storage/LockFile.h"
#include "framework/ui/CommandLineInfo.h"
#include "framework/document/StandardIds.h"
#include "framework/ui/DocumentLocking.h"
#include "framework/ui/FileDialogProvider.h"
#include "framework/ui/FrameResources.h"
#include "framework/ui/MDIChildWnd.h"
#include "framework/ui/MDIFrameWnd.h"
#include "framework/ui/RecentFileList.h"
#include "framework/ui/SaveFileName.h"
#include "framework/ui/View.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QSettings>

#include <algorithm>

using namespace Qt::StringLiterals;

// m_strAppName is loaded through m_pResources, so the class has to declare m_pResources first;
// pResources must not be null.
CWinApp::CWinApp(CMessageSink& messages, CFileDialogProvider& fileDialogs,
                 std::unique_ptr<CFrameResources> pResources)
    : m_messages(messages), m_fileDialogs(fileDialogs), m_pResources(std::move(pResources)),
      m_strAppName(m_pResources->LoadString(AFX_IDS_APP_TITLE))
{
    // Virtual handlers: a derived application's own New and Open take their place.
    MapCommand(ID_FILE_NEW, &CWinApp::OnFileNew);
    MapCommand(ID_FILE_OPEN, &CWinApp::OnFileOpen);
    MapCommand(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup);
    // The recent-file commands have consecutive numbers, and each lambda keeps its own copy of
    // nID: the handler for i = 2 passes ID_FILE_MRU_FILE1 + 2, from which OnOpenRecentFile gets
    // back index 2.
    for (int i = 0; i < kRecentFileCount; ++i) {
        const unsigned nID = ID_FILE_MRU_FILE1 + unsigned(i);
        MapCommandFunction(nID, [this, nID] { OnOpenRecentFile(nID); });
        MapUpdate(nID, &CWinApp::OnUpdateRecentFileMenu);
    }
}

CWinApp::~CWinApp()
{
    // Documents go first, while m_pMainWnd can still list the child windows that OnCloseDocument
    // has to delete. The main window is then dropped by hand, while the recent-file list and
    // printer it can ask for still exist.
    CloseAllDocuments();
    m_pMainWnd.reset();
}

int CWinApp::AfxMessageBox(const QString& strText, MessageIcon icon, MessageButtons buttons) const
{
    return m_messages.ShowMessage(strText, icon, buttons);
}

void CWinApp::SetMainWnd(std::unique_ptr<CMDIFrameWnd> pMainWnd)
{
    m_pMainWnd = std::move(pMainWnd);
}

const CWindowKind* CWinApp::FindWindowKind(unsigned nKindID) const
{
    for (const CWindowKind& kind : m_windowKinds) {
        if (kind.nID == nKindID)
            return &kind;
    }
    return nullptr;
}

std::vector<unsigned> CWinApp::GetChildMenuIDs() const
{
    std::vector<unsigned> menuIDs;
    for (const CWindowKind& kind : m_windowKinds)
        menuIDs.push_back(kind.nID);
    return menuIDs;
}

// A snapshot: closing a document erases it from m_documents, so a loop that closes documents walks
// this copy. The pointers stay owned by m_documents.
std::vector<CDocument*> CWinApp::GetOpenDocuments() const
{
    std::vector<CDocument*> documents;
    documents.reserve(m_documents.size());
    for (const auto& pDocument : m_documents)
        documents.push_back(pDocument.get());
    return documents;
}

std::unique_ptr<CDocument> CWinApp::TakeDocument(const CDocument* pDocument)
{
    const auto it = std::find_if(m_documents.begin(), m_documents.end(),
                                 [pDocument](const auto& pOpen) { return pOpen.get() == pDocument; });
    if (it == m_documents.end())
        return nullptr;
    std::unique_ptr<CDocument> pTaken = std::move(*it);
    m_documents.erase(it);
    return pTaken;
}

CView* CWinApp::FindView(unsigned nKindID, const CDocument* pDocument) const
{
    if (pDocument == nullptr)
        return nullptr;
    for (CDocView* pDocView : pDocument->GetViews()) {
        // A document lists its views as CDocView, so those that are no CView, and views in no
        // window yet, are passed over.
        auto* pView = dynamic_cast<CView*>(pDocView);
        const CMDIChildWnd* pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr;
        if (pFrame != nullptr && pFrame->GetKindID() == nKindID)
            return pView;
    }
    return nullptr;
}

CMDIChildWnd* CWinApp::MakeChildWindow(const CWindowKind& kind, CDocument* pDocument)
{
    CView* pView = kind.createView ? kind.createView() : nullptr;
    if (pView == nullptr || pView->GetWidget() == nullptr) {
        delete pView;
        return nullptr;
    }
    auto* pFrame = new CMDIChildWnd(kind, *pView, pDocument);
    pFrame->SetDocumentHost(this);
    // The frame is also the connection's context object, so the connection ends with the frame.
    QObject::connect(pFrame, &CMDIChildWnd::lastViewClosed, pFrame,
                     [this](CDocument* pClosed) { OnLastViewClosed(pClosed); });
    if (m_pMainWnd != nullptr)
        m_pMainWnd->AddChildFrame(pFrame);
    return pFrame;
}

CMDIChildWnd* CWinApp::OpenWindow(unsigned nKindID, CDocument* pDocument)
{
    const CWindowKind* pKind = FindWindowKind(nKindID);
    CMDIChildWnd* pFrame = pKind != nullptr ? MakeChildWindow(*pKind, pDocument) : nullptr;
    if (pFrame != nullptr)
        pFrame->InitialUpdateFrame(true);
    return pFrame;
}

CDocument* CWinApp::OpenInNewWindow(const std::function<bool(CDocument&)>& load)
{
    std::unique_ptr<CDocument> pOwned = m_documentKind.create ? m_documentKind.create() : nullptr;
    if (pOwned == nullptr)
        return nullptr;
    CDocument* pDocument = pOwned.get();
    m_documents.push_back(std::move(pOwned));

    CMDIChildWnd* pFrame = m_windowKinds.empty() ? nullptr : MakeChildWindow(m_windowKinds.front(), pDocument);
    if (pFrame == nullptr) {
        TakeDocument(pDocument);
        AfxMessageBox(m_pResources->LoadString(AFX_IDP_FRAME_FAILED));
        return nullptr;
    }
    if (!load(*pDocument)) {
        // Taken out before its window goes, so that closing the window does not close the
        // document a second time.
        const std::unique_ptr<CDocument> pTaken = TakeDocument(pDocument);
        // pTaken holds the document until the return, so a view destroyed with the frame can still
        // remove itself from it.
        delete pFrame;
        return nullptr;
    }
    pFrame->InitialUpdateFrame(true);
    return pDocument;
}

CDocument* CWinApp::OpenNewDocument()
{
    return OpenNewDocument([](CDocument& document) { return document.OnNewDocument(); });
}

CDocument* CWinApp::OpenNewDocument(const std::function<bool(CDocument&)>& fill)
{
    return OpenInNewWindow([this, &fill](CDocument& document) {
        // With m_nNewDocumentCount at 2 the title ends in 3. When fill fails the count stays 2, so
        // the next attempt gets 3 again. The title is set before fill runs, so fill may replace
        // it.
        document.SetTitle(m_documentKind.strNewTitle + QString::number(m_nNewDocumentCount + 1));
        if (!fill(document))
            return false;
        ++m_nNewDocumentCount;
        return true;
    });
}

CDocument* CWinApp::ReadDocumentFile(const QString& strPathName)
{
    return OpenInNewWindow([this, &strPathName](CDocument& document) {
        if (!document.OnOpenDocument(strPathName))
            return false;
        AddToRecentFileList(strPathName);
        return true;
    });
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
    // A limit of 0 still makes a list but leaves the settings unread. The copy taken at the end is
    // what SaveStdProfileSettings compares with, so a list that was merely read is not written
    // back.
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
    // Made on first use and then kept, so choices from the print set-up dialog last for later
    // printing.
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
        // canonicalFilePath is empty for a file that does not exist; the absolute path then stands
        // in, so two different missing files are not taken for the same one.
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
    // The lock is taken before reading, so a refusal opens nothing, and it moves to the document
    // only after a successful read. pTexts is dereferenced here and must have been set through
    // SetDocumentKind.
    std::optional<CDocumentLocking::OpenLock> lock =
        CDocumentLocking::LockForOpening(strAbsolute, m_messages, *m_documentKind.pTexts);
    if (!lock)
        return nullptr;
    // The document keeps the whole path, so a later Save writes where the file was read.
    CDocument* pDocument = ReadDocumentFile(strAbsolute);
    if (pDocument != nullptr)
        CDocumentLocking::Apply(*pDocument, std::move(*lock));
    return pDocument;
}

bool CWinApp::ProcessShellCommand(const CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    // The command is routed first, and OnFileNew is called directly only when OnCmdMsg returns
    // false. The result tells whether there is a main window, not whether a document was made.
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
    OpenNewDocument();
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
    // A copy, since opening a file can change the list while the path is still needed for Remove.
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
    // The dialog writes the accepted page settings straight into the shared printer, so its result
    // is not needed.
    QPageSetupDialog dialog(&GetPrinter(), m_pMainWnd.get());
    dialog.exec();
}

// --- Saving and closing ----------------------------------------------------------------------

QString CWinApp::GetFileFilter() const
{
    const QString& strName = m_documentKind.strFilterName;
    return (strName.isEmpty() ? QString() : strName + u";;"_s) + u"Všechny soubory (*)"_s;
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
    // Any answer but Cancel or No arrives here. DoFileSave may open the file dialog, and
    // cancelling that also returns false.
    return DoFileSave(pDocument);
}

bool CWinApp::DoFileSave(CDocument* pDocument)
{
    const QString& strPathName = pDocument->GetPathName();
    // An empty path makes DoSave ask for a name, so a new, read-only or unwritable document goes
    // the Save As way. A file that has since vanished fails the exists test and is written again
    // under its old path.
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
        // Fixed before strSuggested is overwritten. A document read from /data/a.mkr that proposes
        // b is offered as /data/b.mkr; a new one titled výkaz1 that proposes nothing is offered as
        // výkaz1.mkr in StartFolder.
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
    // The target is locked before anything is written, and the new lock stays local until the
    // write succeeds; SavedUnder then takes it over. On failure pNewLock is destroyed on return,
    // after SaveFailed has run.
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
    // The first Cancel or failed save ends the round; documents saved before it stay saved. A
    // document answered with No stays modified, so a later call asks about it again.
    for (CDocument* pDocument : GetOpenDocuments()) {
        if (!SaveModified(pDocument))
            return false;
    }
    return true;
}

void CWinApp::OnCloseDocument(CDocument* pDocument)
{
    // Taken out first: if deleting the last window leads to OnLastViewClosed, TakeDocument finds
    // nothing there. pOwned keeps the document alive until its windows are gone and destroys it on
    // return, so pDocument must not be used afterwards. Unsaved changes are not asked about.
    const std::unique_ptr<CDocument> pOwned = TakeDocument(pDocument);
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
    // The tests run left to right, so the save question comes up only for the document's last
    // window: with two windows onto a modified document, the first closes unasked and the second
    // asks.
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
    // The returned owner is dropped at once, which destroys the document; for one already taken
    // out this does nothing.
    TakeDocument(pDocument);
}

void CWinApp::OnMainWindowClosing()
{
    SaveStdProfileSettings();
    CloseAllDocuments();
}
