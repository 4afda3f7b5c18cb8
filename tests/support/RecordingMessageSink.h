#pragma once

#include "framework/document/MessageSink.h"

#include <QList>
#include <QString>

#include <functional>

// Records every message shown and answers from a queue of scripted answers
// (the first button when the queue is empty).
class RecordingMessageSink : public CMessageSink
{
public:
    struct Shown
    {
        QString strText;
        MessageIcon icon;
        MessageButtons buttons;
    };

    int ShowMessage(const QString& strText, MessageIcon icon, MessageButtons buttons) override;

    QStringList Texts() const;
    void Clear() { m_shown.clear(); }

    QList<Shown> m_shown;
    QList<int> m_answers;
    // Called while a message is shown (what another program does meanwhile), when set.
    std::function<void()> m_whileShown;
};
