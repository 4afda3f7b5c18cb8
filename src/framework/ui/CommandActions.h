#pragma once

#include <QString>

#include <functional>
#include <map>
#include <vector>

class CCmdUI;
class CFrameResources;
class QAction;
class QKeyEvent;
class QWidget;

// The main window's actions, one per command identifier, made on first use from the
// resources: the menu text (its first appearance in the given menus, without the shortcut
// part after the tab), the accelerator keys, the status-bar prompt, the tooltip and the
// toolbar picture. The state of every action comes from the command chain's update
// handlers, asked through route; ApplyState is the one place that sets it.
class CCommandActions
{
public:
    // The menus whose texts name the commands, in the order they are searched.
    using MenuList = std::function<std::vector<unsigned>()>;
    // Asks the command chain: with pCmdUI set for the state, else to run the command.
    using Route = std::function<bool(unsigned nID, CCmdUI* pCmdUI)>;
    // Runs a command the user chose.
    using Trigger = std::function<void(unsigned nID)>;

    CCommandActions(QWidget& owner, const CFrameResources& resources, MenuList menus, Route route, Trigger trigger);

    // The one action of nID, owned by and added to the owner window.
    QAction* Get(unsigned nID);
    // Asks the update handlers again for every action.
    void UpdateAll();
    // Sets the enabled and checked state of an action, and the text of a command whose
    // handler names what it would do now.
    void ApplyState(QAction* pAction);
    // The command of the accelerator table's key for this key press, or 0.
    unsigned CommandOfKey(const QKeyEvent& event) const;
    QString MenuTextOf(unsigned nID) const;

private:
    QString FullMenuTextOf(unsigned nID) const;

    QWidget& m_owner;
    const CFrameResources& m_resources;
    MenuList m_menus;
    Route m_route;
    Trigger m_trigger;
    std::map<unsigned, QAction*> m_actions;
};
