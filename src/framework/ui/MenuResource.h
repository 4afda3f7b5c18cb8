#pragma once

#include <QStringView>

#include <span>

// One entry of a menu resource: a command, a separator or a pop-up with its own entries.
struct CMenuItemResource
{
    enum Kind { Command, Separator, Popup };

    Kind kind = Command;
    unsigned nID = 0;            // command identifier (Command only)
    QStringView strText;         // "&Text\tShortcut" as shown (Command and Popup)
    std::span<const CMenuItemResource> children; // Popup only
    bool bGrayed = false;        // shown disabled whatever the handlers say (place holders)
    bool bWindowList = false;    // Popup whose end lists the open child windows
};

// A menu bar: its top-level pop-ups in order.
struct CMenuResource
{
    unsigned nID = 0;
    std::span<const CMenuItemResource> popups;
};
