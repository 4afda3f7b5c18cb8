#pragma once

#include "framework/document/CmdTarget.h"

#include <functional>

class CMekaro1Doc;

// What the main window's controllers of statement commands share: the active statement, and
// the update handler that enables their commands while there is one.
class CStatementController : public CCmdTarget
{
public:
    // The statement of the active child window, or null.
    using ActiveStatement = std::function<const CMekaro1Doc*()>;

    explicit CStatementController(ActiveStatement activeStatement);

protected:
    const CMekaro1Doc* Active() const { return m_activeStatement(); }
    // Enabled while a statement is active.
    void OnUpdateStatementCommand(CCmdUI* pCmdUI);

private:
    ActiveStatement m_activeStatement;
};
