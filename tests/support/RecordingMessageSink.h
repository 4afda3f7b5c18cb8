#pragma once

#include "framework/core/MessageSink.h"

#include <QList>
#include <QString>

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
};
