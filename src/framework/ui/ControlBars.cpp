/*
 * Ties each bar's command to a toggle and an update handler that share m_bars. Both look the bar
 * up when they run, so Register may come after construction.
 */
#include "framework/ui/ControlBars.h"

#include "framework/document/StandardIds.h"

#include <QWidget>

CControlBars::CControlBars()
{
    for (unsigned nBar : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        MapCommandFunction(nBar, [this, nBar] { OnBarCheck(nBar); });
        MapUpdate(nBar, &CControlBars::OnUpdateControlBarMenu);
    }
}

void CControlBars::Register(unsigned nID, QWidget* pBar)
{
    m_bars[nID] = pBar;
}

QWidget* CControlBars::Get(unsigned nID) const
{
    auto it = m_bars.find(nID);
    return it != m_bars.end() ? it->second : nullptr;
}

void CControlBars::OnBarCheck(unsigned nID)
{
    // isHidden() tells the bar's own state even while its window is not on screen, where
    // isVisible() would be false.
    if (QWidget* pBar = Get(nID))
        pBar->setVisible(pBar->isHidden());
}

void CControlBars::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    const QWidget* pBar = Get(pCmdUI->m_nID);
    pCmdUI->Enable(pBar != nullptr);
    pCmdUI->SetCheck(pBar != nullptr && !pBar->isHidden());
}
