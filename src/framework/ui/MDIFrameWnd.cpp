#include "framework/ui/MDIFrameWnd.h"

#include "framework/document/Document.h"
#include "framework/document/StandardIds.h"
#include "framework/ui/AcceleratorResource.h"
#include "framework/ui/DocTemplate.h"
#include "framework/ui/FrameResources.h"
#include "framework/ui/MDIChildWnd.h"
#include "framework/ui/MainWindowHost.h"
#include "framework/ui/MenuResource.h"
#include "framework/ui/RecentFileList.h"
#include "framework/ui/View.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <set>

using namespace Qt::StringLiterals;

CMDIFrameWnd::CMDIFrameWnd(CMainWindowHost& host)
    : m_host(host)
    , m_pMdiArea(new QMdiArea(this))
    , m_actions(
          *this, host.GetResources(),
          [this] {
              // The main window's menu first, then the templates' menus.
              std::vector<unsigned> menuIDs{m_nIDResource};
              for (unsigned nMenu : m_host.GetTemplateMenuIDs())
                  menuIDs.push_back(nMenu);
              return menuIDs;
          },
          [this](unsigned nID, CCmdUI* pCmdUI) { return RouteCmdMsg(nID, pCmdUI); },
          [this](unsigned nID) { OnCommand(nID); })
{
    m_pMdiArea->setObjectName(u"mdiArea"_s);
    // In a narrow main window every part of every child window stays reachable.
    m_pMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_pMdiArea);
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, &CMDIFrameWnd::OnActiveChildChanged);

    MapCommand(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnWindowCascade);
    MapUpdate(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnUpdateMDIWindowCmd);
    MapCommand(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnWindowTile);
    MapUpdate(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnUpdateMDIWindowCmd);
    MapCommand(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnWindowArrange);
    MapUpdate(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnUpdateMDIWindowCmd);
    MapCommand(ID_APP_EXIT, &CMDIFrameWnd::OnAppExit);
    for (unsigned nBar : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        MapCommandFunction(nBar, [this, nBar] { OnBarCheck(nBar); });
        MapUpdate(nBar, &CMDIFrameWnd::OnUpdateControlBarMenu);
    }
}

CMDIFrameWnd::~CMDIFrameWnd()
{
    // The children go after this part of the window: nothing they signal may reach it.
    qApp->removeEventFilter(this);
    disconnect(qApp, nullptr, this, nullptr);
    m_pMdiArea->disconnect(this);
}

bool CMDIFrameWnd::LoadFrame(unsigned nIDResource)
{
    m_nIDResource = nIDResource;
    setWindowIcon(Resources().Icon(nIDResource));
    // Every key of the accelerator table works in every window, handled or not.
    for (const CAcceleratorResource& accel : Resources().Accelerators())
        GetCommandAction(accel.nID);
    qApp->installEventFilter(this);
    // The window's own menu is built when it is first shown without a child window: at a
    // start with a statement the statement's menu takes the menu bar before that.
    if (!OnCreate())
        return false;
    connect(qApp, &QApplication::focusChanged, this, &CMDIFrameWnd::UpdateAllCommandUI);
    OnUpdateFrameTitle();
    UpdateAllCommandUI();
    return true;
}

bool CMDIFrameWnd::OnCreate()
{
    return true;
}

const CFrameResources& CMDIFrameWnd::Resources() const
{
    return m_host.GetResources();
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
    return qobject_cast<CMDIChildWnd*>(m_pMdiArea->currentSubWindow());
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    if (CMDIChildWnd* pChild = MDIGetActive())
        return pChild;
    return this;
}

CView* CMDIFrameWnd::GetActiveView() const
{
    return nullptr;
}

void CMDIFrameWnd::ActivateFrame(int)
{
    show();
    raise();
    activateWindow();
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildFrames() const
{
    std::vector<CMDIChildWnd*> frames;
    for (QMdiSubWindow* pWindow : m_pMdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* pFrame = qobject_cast<CMDIChildWnd*>(pWindow))
            frames.push_back(pFrame);
    }
    return frames;
}

void CMDIFrameWnd::AddChildFrame(CMDIChildWnd* pFrame)
{
    m_pMdiArea->addSubWindow(pFrame);
    connect(pFrame, &CMDIChildWnd::placementWanted, this, &CMDIFrameWnd::PlaceNewChild);
    // Leaving the maximised state, the area puts back the title it had and clears the
    // modified marker: the title is made again from the active document.
    connect(pFrame, &QMdiSubWindow::windowStateChanged, this, &CMDIFrameWnd::OnUpdateFrameTitle);
    // The area picks the next active window only after the closed one is gone.
    connect(pFrame, &QObject::destroyed, this, &CMDIFrameWnd::OnActiveChildChanged, Qt::QueuedConnection);
    if (CDocument* pDocument = pFrame->GetActiveDocument()) {
        connect(pDocument, &CDocument::titleChanged, this, &CMDIFrameWnd::OnDocumentsChanged, Qt::UniqueConnection);
        connect(pDocument, &CDocument::modifiedChanged, this, &CMDIFrameWnd::OnDocumentsChanged,
                Qt::UniqueConnection);
    }
}

QSize CMDIFrameWnd::DefaultChildSize() const
{
    // Lay the window out now, also while it is still hidden at start.
    if (QLayout* pLayout = layout())
        pLayout->activate();
    const QSize area = m_pMdiArea->viewport()->size().expandedTo(m_pMdiArea->size() - QSize(4, 4));
    return area * 3 / 4;
}

int CMDIFrameWnd::CascadeStep(const QWidget* pFrame) const
{
    QStyleOptionTitleBar option;
    option.initFrom(pFrame);
    return pFrame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, pFrame) + 2;
}

void CMDIFrameWnd::PlaceNewChild(CMDIChildWnd* pFrame)
{
    const QSize defaultSize = DefaultChildSize(); // lays the window out first
    const QSize area = m_pMdiArea->viewport()->size().expandedTo(m_pMdiArea->size() - QSize(4, 4));
    if (area.width() < 100 || area.height() < 80)
        return;
    // Within the visible area, however narrow the main window: what does not fit then
    // scrolls, with the area's scroll bars.
    const QSize size = defaultSize.expandedTo(pFrame->minimumSizeHint()).boundedTo(area);
    QPoint position;
    if (const CMDIChildWnd* pActive = MDIGetActive(); pActive != nullptr && pActive != pFrame
        && pActive->isVisible() && !pActive->isMaximized() && !pActive->isMinimized()) {
        const int nStep = CascadeStep(pFrame);
        position = pActive->pos() + QPoint(nStep, nStep);
        if (position.x() < 0 || position.y() < 0 || position.x() + size.width() > area.width()
            || position.y() + size.height() > area.height())
            position = QPoint();
    }
    pFrame->setGeometry(QRect(position, size));
}

QAction* CMDIFrameWnd::GetCommandAction(unsigned nID)
{
    return m_actions.Get(nID);
}

bool CMDIFrameWnd::RouteCmdMsg(unsigned nID, CCmdUI* pCmdUI)
{
    if (CMDIChildWnd* pChild = MDIGetActive(); pChild != nullptr && pChild->RouteCmdMsg(nID, pCmdUI))
        return true;
    if (OnCmdMsg(nID, pCmdUI))
        return true;
    return m_host.GetCommandTarget().OnCmdMsg(nID, pCmdUI);
}

void CMDIFrameWnd::OnCommand(unsigned nID)
{
    // The state may be stale (a key pressed before the next refresh): ask again first.
    CCmdUI state(nID);
    if (RouteCmdMsg(nID, &state) && state.m_bEnabled)
        RouteCmdMsg(nID, nullptr);
    UpdateAllCommandUI();
}

// A key of the accelerator table pressed anywhere in this window belongs to its command,
// also while the command is disabled or has no handler: then the key does nothing, and it
// never reaches the widget with the focus (so Shift+Del is no Delete for a list). An enabled
// command's action has normally taken its key before the key press gets here.
bool CMDIFrameWnd::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::KeyPress) {
        const auto* pWidget = qobject_cast<const QWidget*>(pWatched);
        if (pWidget != nullptr && pWidget->window() == this) {
            if (const unsigned nID = m_actions.CommandOfKey(*static_cast<const QKeyEvent*>(pEvent)); nID != 0) {
                OnCommand(nID);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(pWatched, pEvent);
}

void CMDIFrameWnd::UpdateAllCommandUI()
{
    m_actions.UpdateAll();
}

QList<QMenu*> CMDIFrameWnd::GetMenuBarMenus() const
{
    QList<QMenu*> menus;
    for (QAction* pAction : menuBar()->actions()) {
        if (QMenu* pMenu = pAction->menu())
            menus.append(pMenu);
    }
    return menus;
}

void CMDIFrameWnd::ShowMenu(unsigned nIDMenu)
{
    if (m_nCurrentMenuID == nIDMenu)
        return;
    // Templates that share one menu table (the three category tables) share its pop-ups
    // too: switching between their windows leaves the bar as it is, and only the routed
    // update handlers run again.
    const CMenuResource* pResource = Resources().FindMenu(nIDMenu);
    const CMenuItemResource* pPopups = pResource != nullptr ? pResource->popups.data() : nullptr;
    m_nCurrentMenuID = nIDMenu;
    if (m_bMenuShown && pPopups == m_pShownPopups)
        return;
    const std::vector<QMenu*>& menus = MenusOf(pResource);
    menuBar()->clear();
    for (QMenu* pMenu : menus)
        menuBar()->addMenu(pMenu);
    m_pShownPopups = pPopups;
    m_bMenuShown = true;
}

const std::vector<QMenu*>& CMDIFrameWnd::MenusOf(const CMenuResource* pResource)
{
    const CMenuItemResource* pPopups = pResource != nullptr ? pResource->popups.data() : nullptr;
    auto it = m_menus.find(pPopups);
    if (it != m_menus.end())
        return it->second;
    std::vector<QMenu*> menus;
    if (pResource != nullptr) {
        for (const CMenuItemResource& popup : pResource->popups)
            menus.push_back(BuildPopup(popup, this));
    }
    return m_menus.emplace(pPopups, std::move(menus)).first->second;
}

QMenu* CMDIFrameWnd::BuildPopup(const CMenuItemResource& popup, QWidget* pParent)
{
    auto* pMenu = new QMenu(popup.strText.toString(), pParent);
    for (const CMenuItemResource& item : popup.children) {
        switch (item.kind) {
        case CMenuItemResource::Separator:
            pMenu->addSeparator();
            break;
        case CMenuItemResource::Popup:
            pMenu->addMenu(BuildPopup(item, pMenu));
            break;
        case CMenuItemResource::Command:
            pMenu->addAction(GetCommandAction(item.nID));
            // The place holder of the recent-file list stands for all its entries.
            if (item.nID == ID_FILE_MRU_FILE1) {
                for (int i = 1; i < kRecentFileCount; ++i)
                    pMenu->addAction(GetCommandAction(ID_FILE_MRU_FILE1 + unsigned(i)));
                RefreshRecentFileActions();
            }
            break;
        }
    }
    if (popup.bWindowList)
        m_windowListActions.emplace(pMenu, std::vector<QAction*>());
    connect(pMenu, &QMenu::aboutToShow, this, [this, pMenu] { OnMenuAboutToShow(pMenu); });
    return pMenu;
}

void CMDIFrameWnd::OnMenuAboutToShow(QMenu* pMenu)
{
    RefreshRecentFileActions();
    if (m_windowListActions.count(pMenu) != 0)
        RefreshWindowList(pMenu);
    UpdateAllCommandUI();
}

// The entries of the recent-file list: "&1 name" ...; the grayed place holder while empty.
void CMDIFrameWnd::RefreshRecentFileActions()
{
    const CRecentFileList* pList = m_host.GetRecentFileList();
    const int nCount = pList != nullptr ? pList->GetSize() : 0;
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* pAction = GetCommandAction(ID_FILE_MRU_FILE1 + unsigned(i));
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
void CMDIFrameWnd::RefreshWindowList(QMenu* pMenu)
{
    std::vector<QAction*>& actions = m_windowListActions[pMenu];
    for (QAction* pAction : actions) {
        pMenu->removeAction(pAction);
        delete pAction;
    }
    actions.clear();
    const std::vector<CMDIChildWnd*> frames = GetChildFrames();
    if (frames.empty())
        return;
    actions.push_back(pMenu->addSeparator());
    const CMDIChildWnd* pActive = MDIGetActive();
    // With windows of several documents the entries name their document too.
    std::set<const CDocument*> documents;
    for (const CMDIChildWnd* pFrame : frames)
        documents.insert(pFrame->GetActiveDocument());
    int nNumber = 1;
    for (CMDIChildWnd* pFrame : frames) {
        QString strText = u"&%1 %2"_s.arg(nNumber++).arg(pFrame->windowTitle());
        if (const CDocument* pDocument = pFrame->GetActiveDocument(); documents.size() > 1 && pDocument != nullptr)
            strText += u" (%1)"_s.arg(QString(pDocument->GetTitle()).replace(u"&"_s, u"&&"_s));
        QAction* pAction = pMenu->addAction(strText);
        pAction->setCheckable(true);
        pAction->setChecked(pFrame == pActive);
        connect(pAction, &QAction::triggered, pFrame, [pFrame] { pFrame->ActivateFrame(-1); });
        actions.push_back(pAction);
    }
}

void CMDIFrameWnd::showEvent(QShowEvent* pEvent)
{
    if (m_nCurrentMenuID == 0)
        OnActiveChildChanged();
    QMainWindow::showEvent(pEvent);
}

void CMDIFrameWnd::OnActiveChildChanged()
{
    const CMDIChildWnd* pChild = MDIGetActive();
    const CDocTemplate* pTemplate = pChild != nullptr ? pChild->GetDocTemplate() : nullptr;
    ShowMenu(pTemplate != nullptr ? pTemplate->GetResourceID() : m_nIDResource);
    OnUpdateFrameTitle();
    UpdateAllCommandUI();
}

void CMDIFrameWnd::OnDocumentsChanged()
{
    OnUpdateFrameTitle();
    UpdateAllCommandUI();
}

void CMDIFrameWnd::OnUpdateFrameTitle()
{
    const QString strAppName = m_host.GetAppName();
    const CDocument* pDocument = GetActiveFrame()->GetActiveDocument();
    if (pDocument == nullptr) {
        setWindowTitle(strAppName);
        setWindowModified(false);
        return;
    }
    const QString strReadOnly = pDocument->IsReadOnly() ? u" (jen pro čtení)"_s : QString();
    const QString strDetail = pDocument->GetTitleDetail();
    const QString strTitle = strDetail.isEmpty() ? pDocument->GetTitle() : u"%1 (%2)"_s.arg(pDocument->GetTitle(), strDetail);
    setWindowTitle(u"%1%2[*] - %3"_s.arg(strTitle, strReadOnly, strAppName));
    setWindowModified(pDocument->IsModified());
}

void CMDIFrameWnd::RegisterControlBar(unsigned nID, QWidget* pBar)
{
    m_controlBars[nID] = pBar;
}

QWidget* CMDIFrameWnd::GetControlBar(unsigned nID) const
{
    auto it = m_controlBars.find(nID);
    return it != m_controlBars.end() ? it->second : nullptr;
}

void CMDIFrameWnd::OnBarCheck(unsigned nID)
{
    if (QWidget* pBar = GetControlBar(nID))
        pBar->setVisible(pBar->isHidden());
}

void CMDIFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    const QWidget* pBar = GetControlBar(pCmdUI->m_nID);
    pCmdUI->Enable(pBar != nullptr);
    pCmdUI->SetCheck(pBar != nullptr && !pBar->isHidden());
}

void CMDIFrameWnd::OnWindowCascade()
{
    const QSize size = DefaultChildSize();
    const QSize area = m_pMdiArea->viewport()->size();
    QPoint position;
    for (QMdiSubWindow* pWindow : m_pMdiArea->subWindowList(QMdiArea::StackingOrder)) {
        if (pWindow->isHidden() || pWindow->isMinimized())
            continue;
        if (pWindow->isMaximized())
            pWindow->showNormal();
        if (position.x() + size.width() > area.width() || position.y() + size.height() > area.height())
            position = QPoint();
        pWindow->setGeometry(QRect(position, size));
        pWindow->raise();
        const int nStep = CascadeStep(pWindow);
        position += QPoint(nStep, nStep);
    }
}

void CMDIFrameWnd::OnWindowTile()
{
    m_pMdiArea->tileSubWindows();
}

// Lines the minimised child windows up along the bottom edge of the area.
void CMDIFrameWnd::OnWindowArrange()
{
    const QRect area = m_pMdiArea->viewport()->rect();
    int x = 0;
    int y = area.bottom();
    for (QMdiSubWindow* pWindow : m_pMdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!pWindow->isMinimized())
            continue;
        const QSize size = pWindow->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= size.height();
        }
        pWindow->move(x, y - size.height() + 1);
        x += size.width();
    }
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

void CMDIFrameWnd::OnAppExit()
{
    close();
}

void CMDIFrameWnd::closeEvent(QCloseEvent* pEvent)
{
    if (!m_host.SaveAllModified()) {
        pEvent->ignore();
        return;
    }
    m_host.OnMainWindowClosing();
    QMainWindow::closeEvent(pEvent);
}
