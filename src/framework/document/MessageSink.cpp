/*
 * Prints each message and answers it from the button set alone, asking nobody.
 */
#include "framework/document/MessageSink.h"

#include "framework/text/StandardStream.h"

using namespace Qt::StringLiterals;

CMessageSink::~CMessageSink() = default;

int CStderrMessageSink::ShowMessage(const QString& strText, MessageIcon, MessageButtons buttons)
{
    WriteToStream(stderr, u"mekaro: "_s + strText + u'\n');
    if (buttons == MessageButtons::CancelFirst)
        return IDCANCEL; // nobody to ask: the safe answer
    // Both OpenReadOnly sets end at IDOK: open read-only, never take over the lock.
    return (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel) ? IDYES : IDOK;
}
