#pragma once

#include "app/StatementExport.h"
#include "framework/ui/MDIFrameWnd.h"

#include <memory>
#include <optional>

class CDetailedStatementCommands;
class CDocTemplate;
class CHelpWindow;
class CDocument;
class CMekaro1App;
class CRuntimeClass;
class QLabel;
class QStatusBar;
class QToolBar;

// The program's main window: the MDI frame with toolbar 128 and the status bar (prompt
// pane and the CAP, NUM and SCRL indicators), and the four view commands that bring the
// wanted view of the active statement to the front, creating its child window on first use.
class CMainFrame : public CMDIFrameWnd
{
    Q_OBJECT

public:
    explicit CMainFrame(CMekaro1App& app);
    ~CMainFrame() override;

    QToolBar* GetToolBar() const { return m_wndToolBar; }
    QStatusBar* GetStatusBar() const { return m_wndStatusBar; }
    // The indicator panes, in order CAP, NUM, SCRL.
    QList<QLabel*> GetIndicators() const { return m_indicators; }

    void OnViewStandard();
    void OnViewProsthetics();
    void OnViewOthers();
    void OnViewReport();
    void ActivateOrCreateView(CDocTemplate* pTemplate, const CRuntimeClass* pViewClass);
    void OnUpdateViewCommand(CCmdUI* pCmdUI);

    // "Exportovat do PDF…" and "Exportovat do CSV…": the active statement through the
    // writers of --export-pdf and --export-csv, to a file chosen in the save dialog.
    void OnFileExportPdf();
    void OnFileExportCsv();
    void OnUpdateExportCommand(CCmdUI* pCmdUI);
    // The file types of the CSV export's save dialog.
    static QString SpreadsheetCsvFilter();
    static QString PlainCsvFilter();

    // "Údaje o ordinaci…" and the detailed statement's "Náhled", "Tisk…" and "Exportovat do PDF…".
    void OnPracticeDetails();
    void OnDetailedPreview();
    void OnDetailedPrint();
    void OnDetailedExportPdf();
    CDetailedStatementCommands& DetailedStatement() { return *m_pDetailed; }

    // "Nápověda Mekaro" (F1): the help window, at its first page.
    void OnHelpContents();
    // The help window at a page (see CHelpWindow), opened if need be.
    void ShowHelp(const QString& strPage);
    CHelpWindow* GetHelpWindow() const { return m_pHelpWindow; }

    // Lights the indicators from the keyboard's lock keys where the platform tells them.
    void UpdateKeyIndicators();
    // The status bar's lasting warning that recovery copies cannot be written (strReason),
    // or none (empty).
    void ShowRecoveryProblem(const QString& strReason);

    // The title, and the status bar's word why the active statement is read-only.
    void OnUpdateFrameTitle() override;

protected:
    bool OnCreate() override;
    // Watches the keys pressed anywhere in the program for the lock indicators.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    // F1 that no view of the window has taken opens the help. F1 belongs to the windows, as
    // Delete and Enter do: every dialog takes it for its own page, so it is no accelerator.
    void keyPressEvent(QKeyEvent* pEvent) override;
    // Keeps the window's size, position and maximised state for the next run.
    void closeEvent(QCloseEvent* pEvent) override;

private:
    bool CreateToolBar();
    bool CreateStatusBar();
    // The window's place from the last run, or three quarters of the screen, centred.
    void PlaceWindow();
    void ExportActiveStatement(CStatementExport::Format format);
    // The file the export writes, asked for in the save dialog; nothing when cancelled.
    // format comes in as the one offered first and goes out as the one chosen.
    std::optional<QString> AskExportFile(const CDocument& doc, CStatementExport::Format& format);

    CMekaro1App& m_theApp;
    QStatusBar* m_wndStatusBar = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    QList<QLabel*> m_indicators;
    QLabel* m_pRecoveryPane = nullptr;
    QLabel* m_pReadOnlyPane = nullptr;
    std::unique_ptr<CDetailedStatementCommands> m_pDetailed;
    CHelpWindow* m_pHelpWindow = nullptr;
};
