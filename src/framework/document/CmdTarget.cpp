/*
 * Looks up a command identifier in the target's entries, either to run its handler or to let its
 * update handler set the command's state. An entry made here carries only one of the two
 * functions, so each lookup passes over entries of the other kind.
 */
#include "framework/document/CmdTarget.h"

#include <algorithm>

CCmdTarget::~CCmdTarget() = default;

bool CCmdTarget::OnCmdMsg(unsigned nID, CCmdUI* pCmdUI)
{
    if (pCmdUI != nullptr) {
        for (const Entry& entry : m_commandMap) {
            if (entry.nID == nID && entry.update) {
                entry.update(pCmdUI);
                return true;
            }
        }
        // pCmdUI stays as the caller prepared it; a new CCmdUI starts out enabled.
        return HasCommandHandler(nID);
    }
    for (const Entry& entry : m_commandMap) {
        if (entry.nID == nID && entry.command) {
            entry.command();
            return true;
        }
    }
    return false;
}

bool CCmdTarget::HasCommandHandler(unsigned nID) const
{
    return std::any_of(m_commandMap.begin(), m_commandMap.end(),
                       [nID](const Entry& entry) { return entry.nID == nID && entry.command; });
}

void CCmdTarget::MapCommandFunction(unsigned nID, std::function<void()> handler)
{
    m_commandMap.push_back({nID, std::move(handler), {}});
}

void CCmdTarget::MapUpdateFunction(unsigned nID, std::function<void(CCmdUI*)> update)
{
    m_commandMap.push_back({nID, {}, std::move(update)});
}
