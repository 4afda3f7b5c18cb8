#pragma once

#include "app/WindowExport.h"
#include "framework/ui/MDIFrameWnd.h"

#include <memory>
#include <optional>

class CDetailedStatementCommands;
class CReportPrintCommands;
class CDocTemplate;
class CHelpWindow;
class CDocument;
class CMekaro1Doc;
class CWinApp;
class QLabel;
class QStatusBar;
class QTimer;
class QToolBar;

// The program's main window: the MDI frame with toolbar 128 and the status bar (prompt
// pane and the CAP, NUM and SCRL indicators), and the view commands (one per category table
// and the report) that bring the wanted view of the active statement to the front, creating
// its child window on first use.
class CMainFrame : public CMDIFrameWnd
{
    Q_OBJECT

public:
    explicit CMainFrame(CWinApp& app);
    ~CMainFrame() override;

    QToolBar* GetToolBar() const { return m_wndToolBar; }
    QStatusBar* GetStatusBar() const { return m_wndStatusBar; }
    // The indicator panes, in order CAP, NUM, SCRL.
    QList<QLabel*> GetIndicators() const { return m_indicators; }

    // Brings the active statement's view of the template's view class to the front, or
    // opens a child window of that template on it.
    void ActivateOrCreateView(CDocTemplate* pTemplate);
    void OnUpdateViewCommand(CCmdUI* pCmdUI);
    // The exports and the detailed statement's commands: enabled while a statement is active.
    void OnUpdateStatementCommand(CCmdUI* pCmdUI);

    // "Údaje o ordinaci…" and the detailed statement's "Náhled", "Tisk…" and "Exportovat do PDF…".
    void OnPracticeDetails();
    void OnDetailedPreview();
    void OnDetailedPrint();
    CDetailedStatementCommands& DetailedStatement() { return *m_pDetailed; }
    // The report's "&Tisk výkazu" (Ctrl+P) and "Ná&hled" where no report window takes them.
    void OnReportPrint();
    void OnReportPreview();
    CReportPrintCommands& ReportPrinting() { return *m_pReportPrinting; }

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
    // A notice about the statement just opened, in its own pane for kNoticeMs.
    void ShowNotice(const QString& strNotice);
    static constexpr int kNoticeMs = 15000;

    // The title, and the status bar's word why the active statement is read-only.
    void OnUpdateFrameTitle() override;

protected:
    bool OnCreate() override;
    // Watches the keys pressed anywhere in the program for the lock indicators.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    static bool ShowHelpOfQtDialog(QObject* pWatched, const QKeyEvent& key);
    // F1 that no view of the window has taken opens the help. F1 belongs to the windows, as
    // Delete and Enter do: every dialog takes it for its own page, so it is no accelerator.
    void keyPressEvent(QKeyEvent* pEvent) override;
    // Keeps the window's size, position and maximised state for the next run.
    void closeEvent(QCloseEvent* pEvent) override;

private:
    // nCommand shows the view of the template numbered nTemplateId.
    void MapViewCommand(unsigned nCommand, unsigned nTemplateId);
    bool CreateToolBar();
    bool CreateStatusBar();
    // The window's place from the last run, or three quarters of the screen, centred.
    void PlaceWindow();
    // The active child's statement, or null.
    const CMekaro1Doc* ActiveStatement();

    QStatusBar* m_wndStatusBar = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    QList<QLabel*> m_indicators;
    QLabel* m_pRecoveryPane = nullptr;
    QLabel* m_pReadOnlyPane = nullptr;
    // What an open skipped, in a pane of its own beside "Připraven" for a while.
    QLabel* m_pNoticePane = nullptr;
    QTimer* m_pNoticeTimer = nullptr;
    CWinApp& m_app;
    // "Exportovat do PDF…", "Exportovat do CSV…" and the detailed statement's PDF.
    CWindowExport m_export;
    std::unique_ptr<CDetailedStatementCommands> m_pDetailed;
    std::unique_ptr<CReportPrintCommands> m_pReportPrinting;
    CHelpWindow* m_pHelpWindow = nullptr;
};
