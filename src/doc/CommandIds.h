#pragma once

#include "framework/document/IdentifierCheck.h"
#include "framework/document/StandardIds.h"

// The application's own command identifiers and the numbers of the windows (the main
// window's and the statement's kinds of window). The document maps the statement commands, the
// category table names the ones of each category, and the resources (menus, keys, toolbar,
// string table) refer to them all.

// Commands handled by the statement document.
enum : unsigned {
    ID_FILL = 32771,
    ID_ADD_STANDARD = 32774,
    ID_ADD_PROSTHETICS = 32775,
    ID_ADD_OTHERS = 32776,
    ID_REMOVE_STANDARD = 32777,
    ID_REMOVE_PROSTHETICS = 32778,
    ID_REMOVE_OTHERS = 32779,
    ID_DEFINITIONS_UPDATE = 32795,
    ID_CODELIST_RESTORE = 32810,
    ID_PRICES_IMPORT = 32811,
    ID_STATEMENT_PROPERTIES = 32820,
};

// Commands of the views and of the main window.
enum : unsigned {
    ID_VIEW_STANDARD = 32789,
    ID_VIEW_PROSTHETICS = 32790,
    ID_VIEW_OTHERS = 32791,
    ID_VIEW_REPORT = 32792,
    ID_FILE_EXPORT_PDF = 32796,
    ID_FILE_EXPORT_CSV = 32797,
    ID_PRACTICE_DETAILS = 32821,
    ID_DETAILED_PREVIEW = 32822,
    ID_DETAILED_PRINT = 32823,
    ID_DETAILED_EXPORT_PDF = 32824,
    ID_HELP_CONTENTS = 32825,
    ID_FILE_SUM = 32826,
    ID_FILE_OVERVIEW = 32827,
    ID_FILE_COMPARE = 32828,
};

// The main window and the statement's kinds of window: each number picks the string (its
// first field the caption), the icon and the menu of its windows.
enum : unsigned {
    IDR_MAINFRAME = 128,   // main window: menu, icon, accelerators, toolbar, title string
    IDR_STANDARD = 129,    // standard table
    IDR_PROSTHETICS = 130, // prosthetics table
    IDR_OTHERS = 131,      // others table
    IDR_REPORT = 132,      // statement report
};

// Every command of the program, the framework's and the ones above: menus, keys, the toolbar
// and the handlers know a command only by its number, so no two may share one. A new command
// joins this list; the menus, keys and toolbar fail the build while it is missing. (Strings,
// windows, dialogs and their controls are checked on the tables keyed by them:
// res/StringTable.cpp, res/MenuResource.cpp, res/DialogTemplates.cpp.)
inline constexpr auto kCommandIds = JoinIds(kStandardCommandIds, std::to_array<unsigned>({
    ID_FILL, ID_ADD_STANDARD, ID_ADD_PROSTHETICS, ID_ADD_OTHERS,
    ID_REMOVE_STANDARD, ID_REMOVE_PROSTHETICS, ID_REMOVE_OTHERS,
    ID_DEFINITIONS_UPDATE, ID_CODELIST_RESTORE, ID_PRICES_IMPORT, ID_STATEMENT_PROPERTIES,
    ID_VIEW_STANDARD, ID_VIEW_PROSTHETICS, ID_VIEW_OTHERS, ID_VIEW_REPORT,
    ID_FILE_EXPORT_PDF, ID_FILE_EXPORT_CSV, ID_PRACTICE_DETAILS, ID_DETAILED_PREVIEW,
    ID_DETAILED_PRINT, ID_DETAILED_EXPORT_PDF, ID_HELP_CONTENTS, ID_FILE_SUM,
    ID_FILE_OVERVIEW, ID_FILE_COMPARE,
}));
static_assert(FirstRepeatedId(kCommandIds) == kNoOffendingId, "two commands share a number");
