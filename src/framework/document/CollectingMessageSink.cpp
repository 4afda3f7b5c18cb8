/*
 * Appends each text to a list, dropping icon and buttons.
 */
#include "framework/document/CollectingMessageSink.h"

int CCollectingMessageSink::ShowMessage(const QString& strText, MessageIcon, MessageButtons)
{
    m_texts.append(strText);
    return 1; // IDOK
}
