#pragma once

#include "framework/document/CmdUI.h"

#include <functional>
#include <vector>

// Anything that can take part in command routing: documents, views, frames, the application.
//
// Each target keeps a command map, filled by its constructor with MapCommand/MapUpdate.
// The first entry for an identifier wins, as in a message map read from the top.
class CCmdTarget
{
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget();

    // With pCmdUI null: run the handler of nID and return true, or return false when this
    // target has none. With pCmdUI set: let the update handler of nID decide the state and
    // return true; a command handler without an update handler leaves the command enabled
    // and returns true; return false when this target knows nothing of nID.
    virtual bool OnCmdMsg(unsigned nID, CCmdUI* pCmdUI);

    bool HasCommandHandler(unsigned nID) const;

protected:
    template <class T>
    void MapCommand(unsigned nID, void (T::*pfnHandler)())
    {
        T* pSelf = static_cast<T*>(this);
        m_commandMap.push_back({nID, [pSelf, pfnHandler] { (pSelf->*pfnHandler)(); }, {}});
    }

    template <class T>
    void MapUpdate(unsigned nID, void (T::*pfnUpdate)(CCmdUI*))
    {
        T* pSelf = static_cast<T*>(this);
        m_commandMap.push_back({nID, {}, [pSelf, pfnUpdate](CCmdUI* pCmdUI) { (pSelf->*pfnUpdate)(pCmdUI); }});
    }

    // A handler that is not a member (for example one forwarding to another object).
    void MapCommandFunction(unsigned nID, std::function<void()> handler);
    void MapUpdateFunction(unsigned nID, std::function<void(CCmdUI*)> update);

private:
    struct Entry
    {
        unsigned nID;
        std::function<void()> command;
        std::function<void(CCmdUI*)> update;
    };
    std::vector<Entry> m_commandMap;
};
