#pragma once

#include <QList>
#include <QKeySequence>
#include <QStringView>

#include <span>

// One key of accelerator table 128: the key in portable text form and its command.
struct CAcceleratorResource
{
    QStringView strKey; // QKeySequence::PortableText, e.g. "Ctrl+N"
    unsigned nID;
};

// Accelerator table 128, used by every window.
std::span<const CAcceleratorResource> MainAccelerators();

// Every key of the table that sends nID, in table order.
QList<QKeySequence> AcceleratorKeysFor(unsigned nID);
