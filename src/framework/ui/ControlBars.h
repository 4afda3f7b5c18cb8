#pragma once

#include "framework/document/CmdTarget.h"

#include <map>

class QWidget;

// The main window's bars (toolbar, status bar), each shown and hidden by the command of the
// same identifier: a target of the main window's command routing, the command checked while
// its bar is shown and disabled while no bar is registered for it.
class CControlBars : public CCmdTarget
{
public:
    CControlBars();

    void Register(unsigned nID, QWidget* pBar);
    // The bar of a command, or null.
    QWidget* Get(unsigned nID) const;

private:
    void OnBarCheck(unsigned nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);

    std::map<unsigned, QWidget*> m_bars;
};
