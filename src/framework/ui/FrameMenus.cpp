/*
 * Builds the main window's pop-up menus from resource tables and swaps them on the menu bar. Show
 * finds the table, MenusOf builds its pop-ups on first use and keeps them, and the bar is refilled
 * only when the table differs. The entries are the shared actions of CCommandActions, so one
 * command looks the same in each menu. What changes at run time, the recent files, the window list
 * and the command states, is refreshed when a pop-up is about to open.
 */
#include "framework/ui/FrameMenus.h"

#include "framework/document/Document.h"
#include "framework/document/StandardIds.h"
#include "framework/ui/CommandActions.h"
#include "framework/ui/FrameResources.h"
#include "framework/ui/MDIChildWnd.h"
#include "framework/ui/MenuResource.h"
#include "framework/ui/RecentFileList.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <set>
#include <utility>

using namespace Qt::StringLiterals;

// Only stores what it is given; menus are built on the first Show. The three functions are called
// without a check, so none may be empty, and the referenced objects must outlive this one.
CFrameMenus::CFrameMenus(QMainWindow& window, const CFrameResources& resources, CCommandActions& actions,
                         ChildList children, ActiveChild activeChild, RecentFiles recentFiles)
    : m_window(window)
    , m_resources(resources)
    , m_actions(actions)
    , m_children(std::move(children))
    , m_activeChild(std::move(activeChild))
    , m_recentFiles(std::move(recentFiles))
{
}

QList<QMenu*> CFrameMenus::GetMenuBarMenus() const
{
    QList<QMenu*> menus;
    for (QAction* pAction : m_window.menuBar()->actions()) {
        if (QMenu* pMenu = pAction->menu())
            menus.append(pMenu);
    }
    return menus;
}

void CFrameMenus::Show(unsigned nIDMenu)
{
    if (m_nCurrentMenuID == nIDMenu)
        return;
    // Kinds of window that share one menu table (the three category tables) share its pop-ups
    // too: switching between their windows leaves the bar as it is, and only the routed
    // update handlers run again.
    const CMenuResource* pResource = m_resources.FindMenu(nIDMenu);
    const CMenuItemResource* pPopups = pResource != nullptr ? pResource->popups.data() : nullptr;
    // Set before the early return below, so GetCurrentMenuID reports the new menu even when the
    // pop-ups on the bar stay the same.
    m_nCurrentMenuID = nIDMenu;
    // m_bMenuShown tells a bar never filled from one filled with no pop-ups; m_pShownPopups is
    // null in both cases.
    if (m_bMenuShown && pPopups == m_pShownPopups)
        return;
    const std::vector<QMenu*>& menus = MenusOf(pResource);
    QMenuBar* pMenuBar = m_window.menuBar();
    // Clearing takes the pop-ups off the bar without deleting them: they are children of the
    // window and stay in m_menus for the next switch.
    pMenuBar->clear();
    for (QMenu* pMenu : menus)
        pMenuBar->addMenu(pMenu);
    m_pShownPopups = pPopups;
    m_bMenuShown = true;
}

const std::vector<QMenu*>& CFrameMenus::MenusOf(const CMenuResource* pResource)
{
    const CMenuItemResource* pPopups = pResource != nullptr ? pResource->popups.data() : nullptr;
    // The address of the table is the key, so it must not move while this object lives. A missing
    // menu uses the null key and gets an empty list.
    auto it = m_menus.find(pPopups);
    if (it != m_menus.end())
        return it->second;
    std::vector<QMenu*> menus;
    if (pResource != nullptr) {
        for (const CMenuItemResource& popup : pResource->popups)
            menus.push_back(BuildPopup(popup, &m_window));
    }
    // The returned reference stays valid when later tables are added, because std::map does not
    // move its elements.
    return m_menus.emplace(pPopups, std::move(menus)).first->second;
}

QMenu* CFrameMenus::BuildPopup(const CMenuItemResource& popup, QWidget* pParent)
{
    auto* pMenu = new QMenu(popup.strText.toString(), pParent);
    for (const CMenuItemResource& item : popup.children) {
        switch (item.kind) {
        case CMenuItemResource::Separator:
            pMenu->addSeparator();
            break;
        case CMenuItemResource::Popup:
            // Nested pop-ups go through the same function, so they too refresh themselves on
            // opening, and their parent menu owns them.
            pMenu->addMenu(BuildPopup(item, pMenu));
            break;
        case CMenuItemResource::Command:
            pMenu->addAction(m_actions.Get(item.nID));
            // The place holder of the recent-file list stands for all its entries.
            if (item.nID == ID_FILE_MRU_FILE1) {
                // Starts at 1 because the place holder itself, already added above, serves as
                // entry 0. The IDs of the list must therefore follow one another.
                for (int i = 1; i < kRecentFileCount; ++i)
                    pMenu->addAction(m_actions.Get(ID_FILE_MRU_FILE1 + unsigned(i)));
                RefreshRecentFileActions();
            }
            break;
        }
    }
    if (popup.bWindowList)
        m_windowListActions.emplace(pMenu, std::vector<QAction*>());
    QObject::connect(pMenu, &QMenu::aboutToShow, &m_window, [this, pMenu] { OnMenuAboutToShow(pMenu); });
    return pMenu;
}

void CFrameMenus::OnMenuAboutToShow(QMenu* pMenu)
{
    RefreshRecentFileActions();
    if (m_windowListActions.count(pMenu) != 0)
        RefreshWindowList(pMenu);
    // Comes last, so the command update works on entries that are already refreshed.
    m_actions.UpdateAll();
}

// The entries of the recent-file list: "&1 name" ...; the grayed place holder while empty.
void CFrameMenus::RefreshRecentFileActions()
{
    const CRecentFileList* pList = m_recentFiles();
    const int nCount = pList != nullptr ? pList->GetSize() : 0;
    // With two recent files, entries 0 and 1 show their names and the rest are hidden. With none,
    // entry 0 gets its menu text back, which an earlier file name may have replaced, and stays
    // visible.
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* pAction = m_actions.Get(ID_FILE_MRU_FILE1 + unsigned(i));
        if (i < nCount) {
            pAction->setText(pList->GetDisplayName(i));
            pAction->setVisible(true);
        } else if (i == 0) {
            pAction->setText(m_actions.MenuTextOf(ID_FILE_MRU_FILE1));
            pAction->setVisible(true);
        } else {
            pAction->setVisible(false);
        }
    }
}

// The open child windows at the end of the "Okna" menu, the active one checked.
void CFrameMenus::RefreshWindowList(QMenu* pMenu)
{
    std::vector<QAction*>& actions = m_windowListActions[pMenu];
    // The separator is in this list too, so the whole old block goes and reopening the menu does
    // not pile up entries.
    for (QAction* pAction : actions) {
        pMenu->removeAction(pAction);
        delete pAction;
    }
    actions.clear();
    const std::vector<CMDIChildWnd*> frames = m_children();
    // Leaves before the separator is added, so a menu without windows does not end in a bare line.
    if (frames.empty())
        return;
    actions.push_back(pMenu->addSeparator());
    const CMDIChildWnd* pActive = m_activeChild();
    // With windows of several documents the entries name their document too.
    std::set<const CDocument*> documents;
    // A frame without a document adds a null to the set, which counts as one more; the null check
    // below keeps such a frame from naming a document.
    for (const CMDIChildWnd* pFrame : frames)
        documents.insert(pFrame->GetActiveDocument());
    int nNumber = 1;
    for (CMDIChildWnd* pFrame : frames) {
        QString strText = u"&%1 %2"_s.arg(nNumber++).arg(pFrame->windowTitle());
        // The ampersand in a title is doubled because a single one marks a shortcut letter: "A &
        // B" is passed as "A && B" and shown as "A & B".
        if (const CDocument* pDocument = pFrame->GetActiveDocument(); documents.size() > 1 && pDocument != nullptr)
            strText += u" (%1)"_s.arg(QString(pDocument->GetTitle()).replace(u"&"_s, u"&&"_s));
        QAction* pAction = pMenu->addAction(strText);
        pAction->setCheckable(true);
        pAction->setChecked(pFrame == pActive);
        // The frame is also the context of the connection, so Qt drops it when the frame is
        // destroyed and the captured pointer is not used afterwards.
        QObject::connect(pAction, &QAction::triggered, pFrame, [pFrame] { pFrame->ActivateFrame(-1); });
        actions.push_back(pAction);
    }
}
