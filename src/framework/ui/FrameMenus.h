#pragma once

#include <QList>

#include <functional>
#include <map>
#include <vector>

class CCommandActions;
class CFrameResources;
class CMDIChildWnd;
class CRecentFileList;
struct CMenuItemResource;
struct CMenuResource;
class QAction;
class QMainWindow;
class QMenu;
class QWidget;

// The main window's menu bar: the pop-ups built from a menu table (once per table, their
// entries the commands' actions), the table now shown, the entries of the recent-file list
// and the list of child windows at the end of the "window list" pop-up.
class CFrameMenus
{
public:
    // The open child windows in the order they were made, and the active one.
    using ChildList = std::function<std::vector<CMDIChildWnd*>()>;
    using ActiveChild = std::function<CMDIChildWnd*()>;
    // The recent-file list, or null.
    using RecentFiles = std::function<const CRecentFileList*()>;

    CFrameMenus(QMainWindow& window, const CFrameResources& resources, CCommandActions& actions, ChildList children,
                ActiveChild activeChild, RecentFiles recentFiles);

    // Puts menu nIDMenu on the menu bar.
    void Show(unsigned nIDMenu);
    // The menu resource now on the menu bar (0 before the first).
    unsigned GetCurrentMenuID() const { return m_nCurrentMenuID; }
    // The pop-ups of the menu bar now shown.
    QList<QMenu*> GetMenuBarMenus() const;

private:
    // The pop-ups built for a menu table, once per table (none for a null one).
    const std::vector<QMenu*>& MenusOf(const CMenuResource* pResource);
    QMenu* BuildPopup(const CMenuItemResource& popup, QWidget* pParent);
    void OnMenuAboutToShow(QMenu* pMenu);
    void RefreshRecentFileActions();
    void RefreshWindowList(QMenu* pMenu);

    QMainWindow& m_window;
    const CFrameResources& m_resources;
    CCommandActions& m_actions;
    ChildList m_children;
    ActiveChild m_activeChild;
    RecentFiles m_recentFiles;
    unsigned m_nCurrentMenuID = 0;
    // The menu bar shows the pop-ups of this table (set once the bar was first filled).
    const CMenuItemResource* m_pShownPopups = nullptr;
    bool m_bMenuShown = false;
    std::map<const CMenuItemResource*, std::vector<QMenu*>> m_menus;
    std::map<QMenu*, std::vector<QAction*>> m_windowListActions;
};
