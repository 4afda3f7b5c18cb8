#pragma once

#include "framework/document/MessageSink.h"

#include <vector>

// Keeps messages that only inform (OK) to show them later, through another sink: work done
// under a lock that other programs wait for tells the user why it failed only after the
// lock is let go. Every message kept is answered IDOK.
class CQueuedMessageSink : public CMessageSink
{
public:
    int ShowMessage(const QString& strText, MessageIcon icon, MessageButtons buttons) override;
    // Shows what was kept, in order, and forgets it.
    void ShowThrough(CMessageSink& sink);

private:
    struct Message
    {
        QString strText;
        MessageIcon icon;
        MessageButtons buttons;
    };
    std::vector<Message> m_messages;
};
