#pragma once

#include "doc/CommandIds.h"
#include "framework/document/StandardIds.h"

// Resource and command identifiers of the application, beside the framework's standard ones.
// The application's commands and the windows' numbers are in doc/CommandIds.h, the
// other dialogs' numbers in res/DialogTemplates.h.

// The splash window: its dialog and its picture.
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

// Texts of the code list's update, its backups and the price list (string table).
enum : unsigned {
    IDS_CODELIST_CHANGES_CAPTION = 300,
    IDS_CODELIST_CHANGES_INTRO = 301,   // %1: the folder
    IDS_CODELIST_CHANGES_SUMMARY = 302, // %1 added, %2 removed, %3 renamed, %4 repriced
    IDS_CODELIST_WRITE = 303,
    IDS_CANCEL = 304,
    IDS_BACKUP_CAPTION = 305,
    IDS_BACKUP_INTRO = 306,
    IDS_BACKUP_COLUMNS = 307,           // split by "\n"
    IDS_BACKUP_RESTORE = 308,
    IDS_BACKUP_UNREADABLE = 309,
    IDS_BACKUP_SAME = 310,
    IDS_PRICES_CAPTION = 311,
    IDS_PRICES_INTRO = 312,    // %1: the file, %2: how it was read
    IDS_PRICES_SECTIONS = 313, // refused rows, changes, codes kept; split by "\n", %1: how many
    IDS_PRICES_APPLY = 314,
    IDS_PRICES_READY = 315,
    IDS_PRICES_REFUSED = 316,
    IDS_PRICES_NOTHING = 317,
    IDS_PRICES_OPEN = 318,     // the open dialog's caption
    IDS_PRICES_FILTER = 319,
};

// Texts of statements summed (string table).
enum : unsigned {
    IDS_SUM_OPEN = 320,           // the open dialog's caption
    IDS_SUM_NOTHING_OPENED = 321, // behind a refusal
};
