#pragma once

// Resource and command identifiers of the application and of our window framework.
// The document's own commands (ID_FILL ... ID_DEFINITIONS_UPDATE) live in doc/Mekaro1Doc.h.

// Resources: menus, icons, template strings.
enum : unsigned {
    IDR_MAINFRAME = 128,      // main window: menu, icon, accelerators, toolbar, title string
    IDR_STANDARD = 129,       // standard table template
    IDR_PROSTHETICS = 130,    // prosthetics table template
    IDR_OTHERS = 131,         // others table template
    IDR_REPORT = 132,         // statement report template
    IDD_SPLASH = 164,         // splash dialog
    IDB_SPLASH = 167,         // splash picture
};

// Commands of the views and of the main window.
enum : unsigned {
    ID_VIEW_STANDARD = 32789,
    ID_VIEW_PROSTHETICS = 32790,
    ID_VIEW_OTHERS = 32791,
    ID_VIEW_REPORT = 32792,
};

// Commands, strings and indicators of the window framework; the numbers are fixed because
// the string table, menus and accelerators refer to them.
enum : unsigned {
    AFX_IDS_APP_TITLE = 57344,
    AFX_IDS_IDLEMESSAGE = 57345,

    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PAGE_SETUP = 57605,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_FILE_MRU_FILE1 = 57616,
    ID_FILE_MRU_FILE2 = 57617,
    ID_FILE_MRU_FILE3 = 57618,

    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,

    ID_WINDOW_ARRANGE = 57649,
    ID_WINDOW_CASCADE = 57650,
    ID_WINDOW_TILE_HORZ = 57651,

    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,

    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,

    ID_INDICATOR_CAPS = 59137,
    ID_INDICATOR_NUM = 59138,
    ID_INDICATOR_SCRL = 59139,

    ID_VIEW_TOOLBAR = 59392,  // also the toolbar's child identifier
    ID_VIEW_STATUS_BAR = 59393, // also the status bar's child identifier

    AFX_ID_PREVIEW_CLOSE = 61445,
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
};

// The recent-file list keeps this many entries (ID_FILE_MRU_FILE1 onwards).
inline constexpr int kRecentFileCount = 3;
