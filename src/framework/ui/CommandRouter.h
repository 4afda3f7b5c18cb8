#pragma once

#include "framework/ui/CommandActions.h"

#include <QObject>

#include <functional>
#include <vector>

class CCmdTarget;
class CCmdUI;
class CFrameResources;
class QAction;
class QWidget;

// The commands of a main window: one QAction per command identifier (CCommandActions), the
// chain a command is routed through, and the keys of the accelerator table.
//
// A command goes to the active child window (its view, its document, the frame), then to
// the targets added here in the order they were added (the main window first, then the
// controllers it made), and last to the application; the first handler wins. Enabled and
// checked states come from the update handlers of the same chain.
class CCommandRouter : public QObject
{
public:
    // Routes through the active child window (view, document, frame); false when there is
    // none or it has no handler.
    using ChildRoute = std::function<bool(unsigned nID, CCmdUI* pCmdUI)>;

    // window owns the actions and is where the accelerator keys are caught; last is the end
    // of the chain (the application).
    CCommandRouter(QWidget& window, const CFrameResources& resources, CCommandActions::MenuList menus,
                   ChildRoute activeChild, CCmdTarget& last);
    ~CCommandRouter() override;

    // Puts target into the chain after the targets added before it, before the last.
    void AddTarget(CCmdTarget& target);

    // With pCmdUI set, asks the chain for the state, else runs the command; false when no
    // target knows nID.
    bool Route(unsigned nID, CCmdUI* pCmdUI) const;
    // Runs a command as if chosen by the user (only while enabled), then refreshes every
    // command's state.
    void Run(unsigned nID);

    // The one QAction of a command (made on first use).
    QAction* Action(unsigned nID) { return m_actions.Get(nID); }
    CCommandActions& Actions() { return m_actions; }
    // Asks the update handlers again for every command.
    void UpdateAll() { m_actions.UpdateAll(); }

    // Makes every key of the accelerator table its command's in the window, from now on.
    void CatchKeys();

protected:
    // A key of the accelerator table pressed anywhere in the window belongs to its command.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    QWidget& m_window;
    const CFrameResources& m_resources;
    ChildRoute m_activeChild;
    std::vector<CCmdTarget*> m_targets;
    CCmdTarget& m_last;
    CCommandActions m_actions;
};
