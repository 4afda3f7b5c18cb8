#pragma once

#include <QStringView>

// One key of an accelerator table: the key in portable text form and its command.
struct CAcceleratorResource
{
    QStringView strKey; // QKeySequence::PortableText, e.g. "Ctrl+N"
    unsigned nID;
};
