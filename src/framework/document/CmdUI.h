#pragma once

#include <QString>

#include <optional>

// State of one command as decided by the update handlers of the routing chain:
// enabled, checked and, when a handler names it, the text its menu item shows now.
// A handler calls Enable/SetCheck/SetText; whoever asked reads the result.
class CCmdUI
{
public:
    explicit CCmdUI(unsigned nID) : m_nID(nID) {}

    void Enable(bool bOn = true) { m_bEnabled = bOn; }
    void SetCheck(bool bCheck = true) { m_bChecked = bCheck; }
    void SetText(const QString& strText) { m_strText = strText; }

    unsigned m_nID;
    bool m_bEnabled = true;
    bool m_bChecked = false;
    std::optional<QString> m_strText; // none: the command's own text from the resources
};
