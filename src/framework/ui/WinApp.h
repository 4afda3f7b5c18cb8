#pragma once

#include "framework/document/CmdTarget.h"
#include "framework/document/MessageSink.h"
#include "framework/ui/DocumentHost.h"
#include "framework/ui/DocumentKind.h"
#include "framework/ui/MainWindowHost.h"
#include "framework/ui/WindowKind.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CCommandLineInfo;
class CDocument;
class CFileDialogProvider;
class CFrameResources;
class CMDIChildWnd;
class CMDIFrameWnd;
class CRecentFileList;
class CView;
class QPrinter;
class QSettings;

// The application: its open documents (it owns them), the table of its kinds of child window,
// the main window, settings and recent-file list, the file commands New and Open, and the
// document side of saving: the save question, Save and Save As with the file dialog, closing
// documents. A new or opened document is shown in a window of the table's first kind; other
// windows onto it are opened by kind (OpenWindow).
//
// Messages go through the message sink and file names come from the file-dialog provider,
// so that tests can answer both. The windows read menus, keys, strings and pictures from the
// resources the application hands over.
class CWinApp : public CCmdTarget, public CDocumentHost, public CMainWindowHost
{
public:
    CWinApp(CMessageSink& messages, CFileDialogProvider& fileDialogs, std::unique_ptr<CFrameResources> pResources);
    ~CWinApp() override;

    // The application name (string 57344): the main window's title and the message caption.
    const QString& GetAppName() const override { return m_strAppName; }
    const CFrameResources& GetResources() const override { return *m_pResources; }
    CMessageSink& Messages() const { return m_messages; }
    CFileDialogProvider& FileDialogs() const { return m_fileDialogs; }
    int AfxMessageBox(const QString& strText, MessageIcon icon = MessageIcon::Error,
                      MessageButtons buttons = MessageButtons::Ok) const;

    // --- Main window, kinds of window, open documents ---------------------------------------
    CMDIFrameWnd* GetMainWnd() const { return m_pMainWnd.get(); }
    void SetDocumentKind(CDocumentKind kind) { m_documentKind = std::move(kind); }
    // Adds a row to the table of window kinds.
    void AddWindowKind(CWindowKind kind) { m_windowKinds.push_back(std::move(kind)); }
    const std::vector<CWindowKind>& GetWindowKinds() const { return m_windowKinds; }
    // The row numbered nKindID, or null.
    const CWindowKind* FindWindowKind(unsigned nKindID) const;
    // The open documents, oldest first.
    std::vector<CDocument*> GetOpenDocuments() const;
    // The first view of pDocument in a window of kind nKindID, or null.
    CView* FindView(unsigned nKindID, const CDocument* pDocument) const;
    // A new window of kind nKindID onto pDocument, given its first update, shown and
    // activated; null when there is no such kind or its view cannot be made.
    CMDIChildWnd* OpenWindow(unsigned nKindID, CDocument* pDocument);
    std::vector<unsigned> GetChildMenuIDs() const override;
    CCmdTarget& GetCommandTarget() override { return *this; }

    // --- Settings -----------------------------------------------------------------------
    // Settings are kept under organisation strCompany, application GetAppName().
    void SetRegistryKey(const QString& strCompany);
    // Reads the recent-file list (nMaxMRU entries) from the settings.
    void LoadStdProfileSettings(int nMaxMRU);
    void SaveStdProfileSettings() const;
    std::unique_ptr<QSettings> OpenProfile() const;
    CRecentFileList* GetRecentFileList() const override { return m_pRecentFileList.get(); }
    void AddToRecentFileList(const QString& strPathName);

    // The printer the program prints on, set up by the print set-up command.
    QPrinter& GetPrinter() override;

    // --- Documents ------------------------------------------------------------------------
    // Opens a file under its lock; a file already open is brought to the front.
    virtual CDocument* OpenDocumentFile(const QString& strPathName);
    // A new document, titled "výkaz1", "výkaz2", ... (the number used only once one has been
    // made), made by its OnNewDocument, or by fill (false: having told why, nothing opens).
    CDocument* OpenNewDocument();
    CDocument* OpenNewDocument(const std::function<bool(CDocument&)>& fill);
    // The file read as it is: no lock, no look for it among the open documents.
    CDocument* ReadDocumentFile(const QString& strPathName);
    // Carries out the start-up command: a new document, a file, or nothing. False only when
    // the file named cannot be opened.
    bool ProcessShellCommand(const CCommandLineInfo& info);

    // The question whether to save a modified document: Yes saves (false when saving fails
    // or is cancelled), No discards, Cancel returns false. An unmodified document passes.
    bool SaveModified(CDocument* pDocument);
    bool DoSave(CDocument* pDocument, const QString& strPathName) override;
    bool DoFileSave(CDocument* pDocument) override;
    bool CanCloseFrame(const CMDIChildWnd* pFrame) override;
    bool SaveAllModified() override;
    // Closes every child window of pDocument and deletes it.
    void OnCloseDocument(CDocument* pDocument);
    void CloseAllDocuments();

    bool IsLastFrameOf(const CDocument* pDocument, const CMDIChildWnd* pFrame) const;
    // A document has lost its last view: it is closed.
    void OnLastViewClosed(CDocument* pDocument);
    // The main window is closing (every modified document has been asked about).
    void OnMainWindowClosing() override;

    // "Soubor výkazu (*.mkr);;Všechny soubory (*)": the documents' file type, then all files.
    QString GetFileFilter() const;
    // ".mkr", or empty.
    QString GetDefaultExtension() const { return m_documentKind.strExtension; }

    // --- Commands -----------------------------------------------------------------------
    virtual void OnFileNew();
    virtual void OnFileOpen();
    void OnFilePrintSetup();

protected:
    void SetMainWnd(std::unique_ptr<CMDIFrameWnd> pMainWnd);
    void OnOpenRecentFile(unsigned nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

private:
    // A new document in a new window of the first kind, made ready by load (false: taken
    // out again with its window).
    CDocument* OpenInNewWindow(const std::function<bool(CDocument&)>& load);
    // A new window of kind onto pDocument, hidden, its document's questions coming here, in
    // the main window; null when its view cannot be made.
    CMDIChildWnd* MakeChildWindow(const CWindowKind& kind, CDocument* pDocument);
    // Takes pDocument out of the open documents and hands it over, or null.
    std::unique_ptr<CDocument> TakeDocument(const CDocument* pDocument);

    CMessageSink& m_messages;
    CFileDialogProvider& m_fileDialogs;
    std::unique_ptr<CFrameResources> m_pResources;
    QString m_strAppName;
    QString m_strRegistryKey;
    CDocumentKind m_documentKind;
    std::vector<CWindowKind> m_windowKinds;
    // Before the main window: the documents outlive the windows onto them.
    std::vector<std::unique_ptr<CDocument>> m_documents;
    int m_nNewDocumentCount = 0;
    std::unique_ptr<CMDIFrameWnd> m_pMainWnd;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    mutable QStringList m_savedRecentFiles; // the list as the settings hold it
    std::unique_ptr<QPrinter> m_pPrinter;
};
