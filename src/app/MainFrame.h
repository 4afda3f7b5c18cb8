#pragma once

#include "framework/ui/MDIFrameWnd.h"

class CDocTemplate;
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

    // Lights the indicators from the keyboard's lock keys where the platform tells them.
    void UpdateKeyIndicators();
    // The title, and the status bar's word why the active statement is read-only.
    void OnUpdateFrameTitle() override;

protected:
    bool OnCreate() override;
    // Watches the keys pressed anywhere in the program for the lock indicators.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    bool CreateToolBar();
    bool CreateStatusBar();

    CMekaro1App& m_theApp;
    QStatusBar* m_wndStatusBar = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    QList<QLabel*> m_indicators;
    QLabel* m_pReadOnlyPane = nullptr;
};
