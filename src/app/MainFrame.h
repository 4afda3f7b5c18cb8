#pragma once

#include "app/WindowExport.h"
#include "framework/ui/MDIFrameWnd.h"

#include <optional>

class CDocTemplate;
class CDocument;
class CMekaro1Doc;
class CWinApp;
class QLabel;
class QStatusBar;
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

    // Lights the indicators from the keyboard's lock keys where the platform tells them.
    void UpdateKeyIndicators();
    // The title, and the status bar's word why the active statement is read-only.
    void OnUpdateFrameTitle() override;

protected:
    bool OnCreate() override;
    // Watches the keys pressed anywhere in the program for the lock indicators.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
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
    QLabel* m_pReadOnlyPane = nullptr;
    CWinApp& m_app;
    // "Exportovat do PDF…" and "Exportovat do CSV…".
    CWindowExport m_export;
};
