#pragma once

#include "framework/ui/MDIFrameWnd.h"

#include <memory>

class CExportController;
class CHelpController;
class CMekaro1Doc;
struct CStatementIdentity;
class CPrintController;
class CWinApp;
class CWindowPersistence;
class CYearReportsController;
class QLabel;
class QStatusBar;
class QTimer;
class QToolBar;

// The program's main window: the MDI frame with toolbar 128 and the status bar (prompt
// pane and the CAP, NUM and SCRL indicators), and the view commands (one per category table
// and the report) that bring the wanted view of the active statement to the front, creating
// its child window on first use. The rest is done by controllers it makes and puts into its
// command routing: the help (CHelpController), printing (CPrintController), the exports
// (CExportController), the overview and comparison of statements (CYearReportsController);
// CWindowPersistence keeps its place between runs.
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

    // Brings the active statement's window of kind nKindID to the front, or opens one on it.
    void ActivateOrCreateView(unsigned nKindID);
    void OnUpdateViewCommand(CCmdUI* pCmdUI);

    CHelpController& Help() { return *m_pHelp; }
    CPrintController& Printing() { return *m_pPrinting; }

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
    // Keeps the window's size, position and maximised state for the next run.
    void closeEvent(QCloseEvent* pEvent) override;

private:
    // nCommand shows the window of kind nKindID.
    void MapViewCommand(unsigned nCommand, unsigned nKindID);
    bool CreateToolBar();
    bool CreateStatusBar();
    // The active child's statement, or null.
    const CMekaro1Doc* ActiveStatement();
    // "111 VZP ČR · IČZ 12345678, IČP 12345679, odbornost 014" for the status bar.
    static QString IdentityText(const CStatementIdentity& identity);

    QStatusBar* m_wndStatusBar = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    QList<QLabel*> m_indicators;
    QLabel* m_pRecoveryPane = nullptr;
    QLabel* m_pReadOnlyPane = nullptr;
    // Whom the active statement is billed to: its insurer and the practice's identifiers.
    QLabel* m_pIdentityPane = nullptr;
    // What an open skipped, in a pane of its own beside "Připraven" for a while.
    QLabel* m_pNoticePane = nullptr;
    QTimer* m_pNoticeTimer = nullptr;
    CWinApp& m_app;
    std::unique_ptr<CHelpController> m_pHelp;
    std::unique_ptr<CPrintController> m_pPrinting;
    std::unique_ptr<CExportController> m_pExport;
    std::unique_ptr<CYearReportsController> m_pYearReports;
    std::unique_ptr<CWindowPersistence> m_pPersistence;
};
