#pragma once

#include "framework/document/MessageSink.h"

#include <QStringList>

// Keeps the messages instead of showing them, answering OK, for a reader whose complaints
// become a line of a list or part of a larger message.
class CCollectingMessageSink : public CMessageSink
{
public:
    int ShowMessage(const QString& strText, MessageIcon icon, MessageButtons buttons) override;
    const QStringList& Texts() const { return m_texts; }

private:
    QStringList m_texts;
};
