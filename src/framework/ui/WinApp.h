#pragma once

#include "framework/document/CmdTarget.h"
#include "framework/document/MessageSink.h"
#include "framework/ui/DocumentHost.h"
#include "framework/ui/MainWindowHost.h"
#include "framework/ui/TemplateHost.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CCommandLineInfo;
class CDocTemplate;
class CDocument;
class CFileDialogProvider;
class CFrameResources;
class CMDIChildWnd;
class CMDIFrameWnd;
class CRecentFileList;
class QPrinter;
class QSettings;

// The application: its document templates, main window, settings and recent-file list, the
// file commands New and Open, and the document side of saving: the save question, Save and
// Save As with the file dialog, closing documents.
//
// Messages go through the message sink and file names come from the file-dialog provider,
// so that tests can answer both. The windows read menus, keys, strings and pictures from the
// resources the application hands over.
class CWinApp : public CCmdTarget, public CDocumentHost, public CTemplateHost, public CMainWindowHost
{
public:
    CWinApp(CMessageSink& messages, CFileDialogProvider& fileDialogs, std::unique_ptr<CFrameResources> pResources);
    ~CWinApp() override;

    // The application name (string 57344): the main window's title and the message caption.
    const QString& GetAppName() const override { return m_strAppName; }
    const CFrameResources& GetResources() const override { return *m_pResources; }
    CMessageSink& Messages() const override { return m_messages; }
    CFileDialogProvider& FileDialogs() const { return m_fileDialogs; }
    int AfxMessageBox(const QString& strText, MessageIcon icon = MessageIcon::Error,
                      MessageButtons buttons = MessageButtons::Ok) const;

    // --- Main window and templates ------------------------------------------------------
    CMDIFrameWnd* GetMainWnd() const { return m_pMainWnd.get(); }
    CDocTemplate* AddDocTemplate(std::unique_ptr<CDocTemplate> pTemplate);
    const std::vector<std::unique_ptr<CDocTemplate>>& GetDocTemplates() const { return m_templates; }
    CDocTemplate* FindTemplateOf(const CDocument* pDocument) const;
    // The template with that resource number, or null.
    CDocTemplate* FindTemplate(unsigned nIDResource) const;
    // Every open document of every template.
    std::vector<CDocument*> GetOpenDocuments() const;
    // Takes a template's new child window into the program: its document's questions come
    // here, and it joins the main window.
    void AddChildFrame(CMDIChildWnd* pFrame) override;
    std::vector<unsigned> GetTemplateMenuIDs() const override;
    CCmdTarget& GetCommandTarget() override { return *this; }

    // --- Settings -----------------------------------------------------------------------
    // Settings are kept under organisation strCompany, application GetAppName().
    void SetRegistryKey(const QString& strCompany);
    // Reads the recent-file list (nMaxMRU entries) from the settings.
    void LoadStdProfileSettings(int nMaxMRU);
    void SaveStdProfileSettings() const;
    std::unique_ptr<QSettings> OpenProfile() const;
    CRecentFileList* GetRecentFileList() const override { return m_pRecentFileList.get(); }
    void AddToRecentFileList(const QString& strPathName) override;

    // The printer the program prints on, set up by the print set-up command.
    QPrinter& GetPrinter() override;

    // --- Documents ------------------------------------------------------------------------
    // Opens a file under the first template; a file already open is brought to the front.
    virtual CDocument* OpenDocumentFile(const QString& strPathName);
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

    // "Soubor výkazu (*.mkr);;Všechny soubory (*)" from the first template with a filter.
    QString GetFileFilter() const;
    // ".mkr", or empty.
    QString GetDefaultExtension() const;

    // --- Commands -----------------------------------------------------------------------
    virtual void OnFileNew();
    virtual void OnFileOpen();
    void OnFilePrintSetup();

protected:
    void SetMainWnd(std::unique_ptr<CMDIFrameWnd> pMainWnd);
    void OnOpenRecentFile(unsigned nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

private:
    CMessageSink& m_messages;
    CFileDialogProvider& m_fileDialogs;
    std::unique_ptr<CFrameResources> m_pResources;
    QString m_strAppName;
    QString m_strRegistryKey;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::unique_ptr<CMDIFrameWnd> m_pMainWnd;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    mutable QStringList m_savedRecentFiles; // the list as the settings hold it
    std::unique_ptr<QPrinter> m_pPrinter;
};
