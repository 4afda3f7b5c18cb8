#pragma once

#include "framework/document/MessageSink.h"

// Swallows every message and counts them; answers the first button. The fuzz targets
// only care that a refusal was told, not how.
class SilentMessageSink : public CMessageSink
{
public:
    int ShowMessage(const QString&, MessageIcon, MessageButtons buttons) override
    {
        ++m_nShown;
        return (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel) ? IDYES : IDOK;
    }

    int m_nShown = 0;
};
