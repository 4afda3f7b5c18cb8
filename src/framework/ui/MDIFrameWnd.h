#pragma once

#include "framework/ui/ChildPlacement.h"
#include "framework/ui/CommandRouter.h"
#include "framework/ui/ControlBars.h"
#include "framework/ui/FrameMenus.h"
#include "framework/ui/FrameWnd.h"

#include <QMainWindow>
#include <QPointer>

#include <vector>

class CFrameResources;
class CMDIChildWnd;
class CMainWindowHost;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

// The main window: a QMainWindow around a QMdiArea holding the child windows. It composes
// the parts that do the work and keeps the calls its users make:
// - CCommandRouter: every command identifier is one QAction of this window; triggering it
//   routes the identifier to the active view, its document, the child frame, this window,
//   the controllers added with AddCommandTarget and the application; the first handler
//   wins, and the update handlers of the same chain decide the enabled and checked states.
//   A key of the accelerator table is its command's in this window whether the command is
//   enabled or not.
// - CFrameMenus: the menu bar is menu 128 while no child window exists, otherwise the
//   active child's menu (its kind's).
// - CChildPlacement: where new, cascaded, tiled and minimised child windows go.
// - CControlBars: the bars shown and hidden by their commands.
class CMDIFrameWnd : public QMainWindow, public CFrameWnd
{
    Q_OBJECT

public:
    explicit CMDIFrameWnd(CMainWindowHost& host);
    ~CMDIFrameWnd() override;

    // Builds the window from resource nIDResource (menu, icon, title), then OnCreate.
    bool Create(unsigned nIDResource);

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
    // Sizes and places a child window about to be shown for the first time (CChildPlacement).
    void PlaceNewChild(CMDIChildWnd* pFrame);

    // The one QAction of a command (made on first use).
    QAction* GetCommandAction(unsigned nID);
    // Routing: active child (view, document, frame), this window, the added targets, the
    // application.
    bool RouteCmdMsg(unsigned nID, CCmdUI* pCmdUI);
    // Puts a controller into the routing, after this window and the targets added before
    // it; it must live as long as this window.
    void AddCommandTarget(CCmdTarget& target);
    // Runs a command as if chosen by the user, then refreshes every command's state.
    void OnCommand(unsigned nID);
    // Asks the update handlers again for every command.
    void UpdateAllCommandUI();

    // The menu resource now on the menu bar.
    unsigned GetCurrentMenuID() const { return m_menus.GetCurrentMenuID(); }
    // The pop-ups of the menu bar now shown.
    QList<QMenu*> GetMenuBarMenus() const;
    // The main window's title from the active document and the application name.
    virtual void OnUpdateFrameTitle();

    // A bar shown and hidden by the command of the same identifier (toolbar, status bar).
    void RegisterControlBar(unsigned nID, QWidget* pBar);
    QWidget* GetControlBar(unsigned nID) const;

protected:
    // Called by Create once the menus are made; derived frames add their bars. False
    // stops the creation of the window.
    virtual bool OnCreate();
    void closeEvent(QCloseEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

    // Child windows one title bar apart, the active one on top, each three quarters of the area.
    void OnWindowCascade();
    void OnWindowTile();
    void OnWindowArrange();
    void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
    void OnAppExit();

private:
    void OnActiveChildChanged();
    void OnDocumentsChanged();

    CMainWindowHost& m_host;
    QMdiArea* m_pMdiArea = nullptr;
    // The child window last active, kept while the program is not the active one.
    QPointer<QMdiSubWindow> m_pLastActive;
    unsigned m_nIDResource = 0;
    CChildPlacement m_placement;
    CControlBars m_bars;
    CCommandRouter m_router;
    CFrameMenus m_menus;
};
