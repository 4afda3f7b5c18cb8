#include "framework/ui/MDIFrameWnd.h"

#include "framework/document/Document.h"
#include "framework/document/StandardIds.h"
#include "framework/ui/FrameResources.h"
#include "framework/ui/MDIChildWnd.h"
#include "framework/ui/MainWindowHost.h"
#include "framework/ui/MdiWindowKeys.h"
#include "framework/ui/View.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace Qt::StringLiterals;

CMDIFrameWnd::CMDIFrameWnd(CMainWindowHost& host)
    : m_host(host)
    , m_pMdiArea(new QMdiArea(this))
    , m_placement(*this, *m_pMdiArea)
    , m_router(
          *this, host.GetResources(),
          [this] {
              // The main window's menu first, then the child windows' menus.
              std::vector<unsigned> menuIDs{m_nIDResource};
              for (unsigned nMenu : m_host.GetChildMenuIDs())
                  menuIDs.push_back(nMenu);
              return menuIDs;
          },
          [this](unsigned nID, CCmdUI* pCmdUI) {
              CMDIChildWnd* pChild = MDIGetActive();
              return pChild != nullptr && pChild->RouteCmdMsg(nID, pCmdUI);
          },
          host.GetCommandTarget())
    , m_menus(
          *this, host.GetResources(), m_router.Actions(), [this] { return GetChildFrames(); },
          [this] { return MDIGetActive(); },
          [this]() -> const CRecentFileList* { return m_host.GetRecentFileList(); })
{
    m_pMdiArea->setObjectName(u"mdiArea"_s);
    // In a narrow main window every part of every child window stays reachable.
    m_pMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_pMdiArea);
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* pWindow) {
        if (pWindow != nullptr)
            m_pLastActive = pWindow;
    });
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, &CMDIFrameWnd::OnActiveChildChanged);
    new CMdiWindowKeys(*this, *m_pMdiArea);

    MapCommand(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnWindowCascade);
    MapUpdate(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnUpdateMDIWindowCmd);
    MapCommand(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnWindowTile);
    MapUpdate(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnUpdateMDIWindowCmd);
    MapCommand(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnWindowArrange);
    MapUpdate(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnUpdateMDIWindowCmd);
    MapCommand(ID_APP_EXIT, &CMDIFrameWnd::OnAppExit);
    m_router.AddTarget(*this);
    m_router.AddTarget(m_bars);
}

CMDIFrameWnd::~CMDIFrameWnd()
{
    // The children go after this part of the window: nothing they signal may reach it.
    qApp->removeEventFilter(&m_router);
    // Focus can still move while the child widgets are destroyed, and focusChanged would then call
    // into a window whose members are gone.
    disconnect(qApp, nullptr, this, nullptr);
    // For the same reason the area may no longer report a change of its active window.
    m_pMdiArea->disconnect(this);
}

bool CMDIFrameWnd::Create(unsigned nIDResource)
{
    m_nIDResource = nIDResource;
    setWindowIcon(Resources().Icon(nIDResource));
    m_router.CatchKeys();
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
    if (auto* pCurrent = qobject_cast<CMDIChildWnd*>(m_pMdiArea->currentSubWindow()))
        return pCurrent;
    // While the program is not the active one the area names no current window; the one
    // that was active stays so (title, menus, commands), as long as it is still shown here.
    // (A window being destroyed is no child frame any more: the cast refuses it.)
    auto* pLast = qobject_cast<CMDIChildWnd*>(m_pLastActive.data());
    if (pLast != nullptr && pLast->isVisible() && m_pMdiArea->subWindowList().contains(pLast))
        return pLast;
    return nullptr;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    if (CMDIChildWnd* pChild = MDIGetActive())
        return pChild;
    return this;
}

CView* CMDIFrameWnd::GetActiveView() const
{
    // This makes GetActiveDocument null for the main window itself, which OnUpdateFrameTitle
    // relies on when no child is open.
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
    // Creation order does not change when another window is activated, so the numbers in the
    // window list stay put while windows are switched.
    for (QMdiSubWindow* pWindow : m_pMdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* pFrame = qobject_cast<CMDIChildWnd*>(pWindow))
            frames.push_back(pFrame);
    }
    return frames;
}

void CMDIFrameWnd::AddChildFrame(CMDIChildWnd* pFrame)
{
    // The area becomes the frame's parent and so its owner.
    m_pMdiArea->addSubWindow(pFrame);
    connect(pFrame, &CMDIChildWnd::placementWanted, this, &CMDIFrameWnd::PlaceNewChild);
    // Leaving the maximised state, the area puts back the title it had and clears the
    // modified marker: the title is made again from the active document.
    connect(pFrame, &QMdiSubWindow::windowStateChanged, this, &CMDIFrameWnd::OnUpdateFrameTitle);
    // The area picks the next active window only after the closed one is gone.
    connect(pFrame, &QObject::destroyed, this, &CMDIFrameWnd::OnActiveChildChanged, Qt::QueuedConnection);
    // The frame must have its document by now, so its LoadFrame has to come first; otherwise these
    // connections are never made.
    if (CDocument* pDocument = pFrame->GetActiveDocument()) {
        // A second window on the same document would connect the same signals again;
        // UniqueConnection prevents the title and commands from being refreshed twice per change.
        connect(pDocument, &CDocument::titleChanged, this, &CMDIFrameWnd::OnDocumentsChanged, Qt::UniqueConnection);
        connect(pDocument, &CDocument::modifiedChanged, this, &CMDIFrameWnd::OnDocumentsChanged,
                Qt::UniqueConnection);
    }
}

void CMDIFrameWnd::PlaceNewChild(CMDIChildWnd* pFrame)
{
    m_placement.PlaceNew(*pFrame);
}

QAction* CMDIFrameWnd::GetCommandAction(unsigned nID)
{
    return m_router.Action(nID);
}

bool CMDIFrameWnd::RouteCmdMsg(unsigned nID, CCmdUI* pCmdUI)
{
    return m_router.Route(nID, pCmdUI);
}

void CMDIFrameWnd::AddCommandTarget(CCmdTarget& target)
{
    m_router.AddTarget(target);
}

void CMDIFrameWnd::OnCommand(unsigned nID)
{
    m_router.Run(nID);
}

void CMDIFrameWnd::UpdateAllCommandUI()
{
    m_router.UpdateAll();
}

QList<QMenu*> CMDIFrameWnd::GetMenuBarMenus() const
{
    return m_menus.GetMenuBarMenus();
}

void CMDIFrameWnd::showEvent(QShowEvent* pEvent)
{
    // Identifier 0 means that no child window has brought its menu yet, so the window's own menu
    // is put up now. Later shows skip this.
    if (GetCurrentMenuID() == 0)
        OnActiveChildChanged();
    QMainWindow::showEvent(pEvent);
}

void CMDIFrameWnd::OnActiveChildChanged()
{
    const CMDIChildWnd* pChild = MDIGetActive();
    m_menus.Show(pChild != nullptr ? pChild->GetKindID() : m_nIDResource);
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
        // Clears the marker that an earlier modified document may have left.
        setWindowModified(false);
        return;
    }
    const QString strReadOnly = pDocument->IsReadOnly() ? u" (jen pro čtení)"_s : QString();
    const QString strDetail = pDocument->GetTitleDetail();
    const QString strTitle = strDetail.isEmpty() ? pDocument->GetTitle() : u"%1 (%2)"_s.arg(pDocument->GetTitle(), strDetail);
    // A title "A" with detail "b", read-only, in an application "App" gives "A (b) (jen pro
    // čtení)[*] - App". Qt shows "[*]" as an asterisk while the window is marked modified and
    // hides it otherwise. The three texts are filled in by one call, so a "%1" inside a title is
    // not replaced.
    setWindowTitle(u"%1%2[*] - %3"_s.arg(strTitle, strReadOnly, strAppName));
    setWindowModified(pDocument->IsModified());
}

void CMDIFrameWnd::RegisterControlBar(unsigned nID, QWidget* pBar)
{
    m_bars.Register(nID, pBar);
}

QWidget* CMDIFrameWnd::GetControlBar(unsigned nID) const
{
    return m_bars.Get(nID);
}

void CMDIFrameWnd::OnWindowCascade()
{
    m_placement.Cascade();
}

void CMDIFrameWnd::OnWindowTile()
{
    m_placement.Tile();
}

void CMDIFrameWnd::OnWindowArrange()
{
    m_placement.ArrangeIcons();
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    // Enabled with at least one current child window, greyed without.
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

void CMDIFrameWnd::OnAppExit()
{
    // Goes through closeEvent, so Exit asks about modified documents just as the title bar button
    // does.
    close();
}

void CMDIFrameWnd::closeEvent(QCloseEvent* pEvent)
{
    // False, as after a cancelled question, keeps the whole application window open, and the host
    // is not told of any closing.
    if (!m_host.SaveAllModified()) {
        pEvent->ignore();
        return;
    }
    // The host hears of the closing while the child windows still exist.
    m_host.OnMainWindowClosing();
    QMainWindow::closeEvent(pEvent);
}
