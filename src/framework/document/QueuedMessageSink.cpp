/*
 * Holds messages in order until another sink can show them.
 */
#include "framework/document/QueuedMessageSink.h"

int CQueuedMessageSink::ShowMessage(const QString& strText, MessageIcon icon, MessageButtons buttons)
{
    m_messages.push_back({strText, icon, buttons});
    return IDOK;
}

void CQueuedMessageSink::ShowThrough(CMessageSink& sink)
{
    // The list is moved out first, so a message queued during showing waits for the next call.
    const std::vector<Message> messages = std::move(m_messages);
    m_messages.clear();
    for (const Message& message : messages)
        sink.ShowMessage(message.strText, message.icon, message.buttons);
}
