/*
 * Answers messages in place of a user, recording each one and returning at once without a dialog.
 */
#include "support/RecordingMessageSink.h"

int RecordingMessageSink::ShowMessage(const QString& strText, MessageIcon icon, MessageButtons buttons)
{
    m_shown.append({strText, icon, buttons});
    // Runs before an answer is taken, so the callback can find the message in m_shown and still
    // queue its answer.
    if (m_whileShown)
        m_whileShown();
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel) ? IDYES : IDOK;
}

QStringList RecordingMessageSink::Texts() const
{
    QStringList texts;
    for (const Shown& shown : m_shown)
        texts.append(shown.strText);
    return texts;
}
