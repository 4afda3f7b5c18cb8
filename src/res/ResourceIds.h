#pragma once

#include "doc/CommandIds.h"
#include "framework/core/StandardIds.h"

// Resource and command identifiers of the application, beside the framework's standard ones.
// The application's commands and the statement windows' numbers are in doc/CommandIds.h.

// Resources: menus, icons, template strings.
enum : unsigned {
    IDD_SPLASH = 164,         // splash dialog
    IDB_SPLASH = 167,         // splash picture
};

// Texts of the recovery of unsaved work (string table).
enum : unsigned {
    IDS_RECOVERY_CAPTION = 240,
    IDS_RECOVERY_INTRO = 241,
    IDS_RECOVERY_COLUMNS = 242,  // the list's column titles, split by "\n"
    IDS_RECOVERY_UNTITLED = 243,
    IDS_RECOVERY_DAMAGED = 244,
    IDS_RECOVERY_RESTORE = 245,
    IDS_RECOVERY_DISCARD = 246,
    IDS_RECOVERY_LATER = 247,
    IDS_RECOVERY_DISCARD_QUESTION = 248,
    IDS_RECOVERY_SOURCE_CHANGED = 270, // the file column of a copy whose file has changed since
    IDS_RECOVERY_RESTORED_TITLE = 271, // the title of a copy restored without its file
    IDS_RECOVERY_NOT_WORKING = 272,    // the status bar's warning while no copy can be written
};
