#pragma once

#include "framework/ui/CommandActions.h"
#include "framework/ui/FrameWnd.h"

#include <QMainWindow>

#include <map>
#include <vector>

class CFrameResources;
class CMDIChildWnd;
struct CMenuItemResource;
struct CMenuResource;
class CMainWindowHost;
class QAction;
class QKeyEvent;
class QMdiArea;
class QMenu;

// The main window: a QMainWindow around a QMdiArea holding the child windows.
//
// Every command identifier is one QAction of this window (CCommandActions). Triggering an
// action routes its identifier to the active view, its document, the child frame, this
// window and the application; the first handler wins. Enabled and checked states come from
// the update handlers of the same chain. A key of the accelerator table is its command's in
// this window whether the command is enabled or not.
//
// The menu bar is menu 128 while no child window exists, otherwise the active child's
// template menu.
class CMDIFrameWnd : public QMainWindow, public CFrameWnd
{
    Q_OBJECT

public:
    explicit CMDIFrameWnd(CMainWindowHost& host);
    ~CMDIFrameWnd() override;

    // Builds the window from resource nIDResource (menu, icon, title), then OnCreate.
    bool LoadFrame(unsigned nIDResource);

    // The menus, keys, strings and pictures of the application.
    const CFrameResources& Resources() const;
    QMdiArea* GetMdiArea() const { return m_pMdiArea; }

    // The active child window, or null when there is none.
    CMDIChildWnd* MDIGetActive() const;
    // The active child window, or this window when there is none.
    CFrameWnd* GetActiveFrame();
    CView* GetActiveView() const override;
    void ActivateFrame(int nCmdShow = -1) override;

    // Every child window, in the order they were made.
    std::vector<CMDIChildWnd*> GetChildFrames() const;
    // Takes a new child frame into the area (hidden).
    void AddChildFrame(CMDIChildWnd* pFrame);
    // Sizes and places a child window about to be shown for the first time: three quarters
    // of the area, one title bar below and right of the active child (from the top left
    // corner again where it would not fit).
    void PlaceNewChild(CMDIChildWnd* pFrame);

    // The one QAction of a command (made on first use).
    QAction* GetCommandAction(unsigned nID);
    // Routing: active child (view, document, frame), this window, the application.
    bool RouteCmdMsg(unsigned nID, CCmdUI* pCmdUI);
    // Runs a command as if chosen by the user, then refreshes every command's state.
    void OnCommand(unsigned nID);
    // Asks the update handlers again for every command.
    void UpdateAllCommandUI();

    // The menu resource now on the menu bar.
    unsigned GetCurrentMenuID() const { return m_nCurrentMenuID; }
    // The pop-ups of the menu bar now shown.
    QList<QMenu*> GetMenuBarMenus() const;
    // The main window's title from the active document and the application name.
    virtual void OnUpdateFrameTitle();

    // A bar shown and hidden by the command of the same identifier (toolbar, status bar).
    void RegisterControlBar(unsigned nID, QWidget* pBar);
    QWidget* GetControlBar(unsigned nID) const;

protected:
    // Called by LoadFrame once the menus are made; derived frames add their bars. False
    // stops the creation of the window.
    virtual bool OnCreate();
    void closeEvent(QCloseEvent* pEvent) override;
    // Gives the keys of the accelerator table to their commands (installed on the application).
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

    // Child windows one title bar apart, the active one on top, each three quarters of the area.
    void OnWindowCascade();
    void OnWindowTile();
    void OnWindowArrange();
    void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
    void OnAppExit();

private:
    QSize DefaultChildSize() const;
    int CascadeStep(const QWidget* pFrame) const;
    void OnActiveChildChanged();
    void OnDocumentsChanged();
    void ShowMenu(unsigned nIDMenu);
    // The pop-ups built for a menu table, once per table (none for a null one).
    const std::vector<QMenu*>& MenusOf(const CMenuResource* pResource);
    QMenu* BuildPopup(const CMenuItemResource& popup, QWidget* pParent);
    void OnMenuAboutToShow(QMenu* pMenu);
    void RefreshRecentFileActions();
    void RefreshWindowList(QMenu* pMenu);
    void OnBarCheck(unsigned nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);

    CMainWindowHost& m_host;
    QMdiArea* m_pMdiArea = nullptr;
    unsigned m_nIDResource = 0;
    unsigned m_nCurrentMenuID = 0;
    CCommandActions m_actions;
    // The menu bar shows the pop-ups of this table (set once the bar was first filled).
    const CMenuItemResource* m_pShownPopups = nullptr;
    bool m_bMenuShown = false;
    std::map<const CMenuItemResource*, std::vector<QMenu*>> m_menus;
    std::map<QMenu*, std::vector<QAction*>> m_windowListActions;
    std::map<unsigned, QWidget*> m_controlBars;
};
