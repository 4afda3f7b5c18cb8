#include "framework/ui/CommandActions.h"

#include "framework/document/CmdUI.h"
#include "framework/ui/AcceleratorResource.h"
#include "framework/ui/FrameResources.h"
#include "framework/ui/MenuResource.h"

#include <QAction>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

#include <span>
#include <utility>

namespace {

// The action's own text from the resources, kept to come back to after a handler's text.
constexpr const char* kResourceTextProperty = "mekaroResourceText";
// Set while the action shows a text its update handler named.
constexpr const char* kHandlerTextProperty = "mekaroHandlerText";

} // namespace

CCommandActions::CCommandActions(QWidget& owner, const CFrameResources& resources, MenuList menus, Route route,
                                 Trigger trigger)
    : m_owner(owner)
    , m_resources(resources)
    , m_menus(std::move(menus))
    , m_route(std::move(route))
    , m_trigger(std::move(trigger))
{
}

// The menu text of a command: its first appearance in the main window's menu or the
// child windows' menus, without the shortcut part after the tab (the action shows its own keys).
QString CCommandActions::MenuTextOf(unsigned nID) const
{
    return FullMenuTextOf(nID).section(QLatin1Char('\t'), 0, 0);
}

QString CCommandActions::FullMenuTextOf(unsigned nID) const
{
    struct Finder
    {
        static QString Find(std::span<const CMenuItemResource> items, unsigned nID)
        {
            for (const CMenuItemResource& item : items) {
                if (item.kind == CMenuItemResource::Command && item.nID == nID)
                    return item.strText.toString();
                if (item.kind == CMenuItemResource::Popup) {
                    if (QString strText = Find(item.children, nID); !strText.isEmpty())
                        return strText;
                }
            }
            return {};
        }
    };
    for (unsigned nMenu : m_menus()) {
        if (const CMenuResource* pMenu = m_resources.FindMenu(nMenu)) {
            if (QString strText = Finder::Find(pMenu->popups, nID); !strText.isEmpty())
                return strText;
        }
    }
    return {};
}

QAction* CCommandActions::Get(unsigned nID)
{
    if (auto it = m_actions.find(nID); it != m_actions.end())
        return it->second;

    auto* pAction = new QAction(&m_owner);
    pAction->setData(nID);
    const QList<QKeySequence> keys = m_resources.AcceleratorKeysFor(nID);
    // A key the menu names that is no accelerator (F1, which the help key handles wherever
    // the focus is) stays in the text after its tab: the menu shows it beside the entry as
    // it shows the keys of a shortcut.
    QString strText = FullMenuTextOf(nID);
    if (!keys.isEmpty())
        strText = strText.section(QLatin1Char('\t'), 0, 0);
    const QString strTooltip = m_resources.CommandTooltip(nID);
    if (strText.isEmpty())
        strText = strTooltip.isEmpty() ? m_resources.CommandPrompt(nID) : strTooltip;
    pAction->setText(strText);
    pAction->setProperty(kResourceTextProperty, strText);
    pAction->setStatusTip(m_resources.CommandPrompt(nID));
    if (!strTooltip.isEmpty())
        pAction->setToolTip(strTooltip);
    pAction->setIcon(m_resources.ToolBarIcon(nID));
    pAction->setShortcuts(keys);
    pAction->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(pAction, &QAction::triggered, &m_owner, [this, nID] { m_trigger(nID); });
    m_owner.addAction(pAction);
    m_actions.emplace(nID, pAction);
    ApplyState(pAction);
    return pAction;
}

// The command of the accelerator table's key for this key press, or 0. The keypad's keys
// count as the keys they stand for, as they do for the actions' shortcuts.
unsigned CCommandActions::CommandOfKey(const QKeyEvent& event) const
{
    const QKeySequence key(QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key())));
    for (const CAcceleratorResource& accel : m_resources.Accelerators()) {
        if (QKeySequence(accel.strKey.toString(), QKeySequence::PortableText) == key)
            return accel.nID;
    }
    return 0;
}

void CCommandActions::UpdateAll()
{
    for (const auto& [nID, pAction] : m_actions)
        ApplyState(pAction);
}

// The one place where a command's enabled and checked state, and the text of a command
// whose handler names what it would do now, reach its action.
void CCommandActions::ApplyState(QAction* pAction)
{
    const unsigned nID = pAction->data().toUInt();
    CCmdUI state(nID);
    const bool bHandled = m_route(nID, &state);
    pAction->setEnabled(bHandled && state.m_bEnabled);
    pAction->setCheckable(state.m_bChecked);
    pAction->setChecked(state.m_bChecked);
    // A text named by a handler lasts while a handler names one; then the resource text
    // comes back. Texts set elsewhere (the recent files) are left alone.
    if (bHandled && state.m_strText) {
        pAction->setText(*state.m_strText);
        pAction->setProperty(kHandlerTextProperty, true);
    } else if (pAction->property(kHandlerTextProperty).toBool()) {
        pAction->setText(pAction->property(kResourceTextProperty).toString());
        pAction->setProperty(kHandlerTextProperty, false);
    }
}
