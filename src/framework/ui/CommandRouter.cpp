#include "framework/ui/CommandRouter.h"

#include "framework/document/CmdTarget.h"
#include "framework/document/CmdUI.h"
#include "framework/ui/AcceleratorResource.h"
#include "framework/ui/FrameResources.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

CCommandRouter::CCommandRouter(QWidget& window, const CFrameResources& resources, CCommandActions::MenuList menus,
                               ChildRoute activeChild, CCmdTarget& last)
    : m_window(window)
    , m_resources(resources)
    , m_activeChild(std::move(activeChild))
    , m_last(last)
    , m_actions(
          window, resources, std::move(menus), [this](unsigned nID, CCmdUI* pCmdUI) { return Route(nID, pCmdUI); },
          [this](unsigned nID) { Run(nID); })
{
}

CCommandRouter::~CCommandRouter()
{
    qApp->removeEventFilter(this);
}

void CCommandRouter::AddTarget(CCmdTarget& target)
{
    m_targets.push_back(&target);
}

bool CCommandRouter::Route(unsigned nID, CCmdUI* pCmdUI) const
{
    if (m_activeChild(nID, pCmdUI))
        return true;
    for (CCmdTarget* pTarget : m_targets) {
        if (pTarget->OnCmdMsg(nID, pCmdUI))
            return true;
    }
    return m_last.OnCmdMsg(nID, pCmdUI);
}

void CCommandRouter::Run(unsigned nID)
{
    // The state may be stale (a key pressed before the next refresh): ask again first.
    CCmdUI state(nID);
    if (Route(nID, &state) && state.m_bEnabled)
        Route(nID, nullptr);
    UpdateAll();
}

void CCommandRouter::CatchKeys()
{
    // Every key of the accelerator table works in every window, handled or not.
    for (const CAcceleratorResource& accel : m_resources.Accelerators())
        m_actions.Get(accel.nID);
    qApp->installEventFilter(this);
}

// A key of the accelerator table pressed anywhere in the window belongs to its command,
// also while the command is disabled or has no handler: then the key does nothing, and it
// never reaches the widget with the focus (so Shift+Del is no Delete for a list). An enabled
// command's action has normally taken its key before the key press gets here.
bool CCommandRouter::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::KeyPress) {
        const auto* pWidget = qobject_cast<const QWidget*>(pWatched);
        if (pWidget != nullptr && pWidget->window() == &m_window) {
            if (const unsigned nID = m_actions.CommandOfKey(*static_cast<const QKeyEvent*>(pEvent)); nID != 0) {
                Run(nID);
                return true;
            }
        }
    }
    return QObject::eventFilter(pWatched, pEvent);
}
