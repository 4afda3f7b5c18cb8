#pragma once

// State of one command as decided by the update handlers of the routing chain:
// enabled and checked. A handler calls Enable/SetCheck; whoever asked reads the result.
class CCmdUI
{
public:
    explicit CCmdUI(unsigned nID) : m_nID(nID) {}

    void Enable(bool bOn = true) { m_bEnabled = bOn; }
    void SetCheck(bool bCheck = true) { m_bChecked = bCheck; }

    unsigned m_nID;
    bool m_bEnabled = true;
    bool m_bChecked = false;
};
