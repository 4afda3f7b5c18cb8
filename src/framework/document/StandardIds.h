#pragma once

#include <array>

// The framework's standard commands, strings and indicators. The numbers are fixed: the
// application's string table, menus, accelerators and toolbar refer to them.
enum : unsigned {
    AFX_IDS_APP_TITLE = 57344,   // the application name
    AFX_IDS_IDLEMESSAGE = 57345, // the status bar's text while nothing is highlighted

    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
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
    ID_EDIT_REDO = 57644,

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

    ID_VIEW_TOOLBAR = 59392,    // also the toolbar's child identifier
    ID_VIEW_STATUS_BAR = 59393, // also the status bar's child identifier

    // Texts of the framework's own dialogs and messages that name what the application keeps.
    AFX_IDS_OPENFILE = 61440,     // caption of the open dialog
    AFX_IDS_SAVEFILE = 61441,     // caption of the save-as dialog
    AFX_IDP_FRAME_FAILED = 61442, // a document's window could not be made
};

// The recent-file list keeps this many entries (ID_FILE_MRU_FILE1 onwards).
inline constexpr int kRecentFileCount = 3;

// The framework's commands, the bars' toggles among them, for the check that no two commands
// of the program share a number (beside the application's own in doc/CommandIds.h).
inline constexpr auto kStandardCommandIds = std::to_array<unsigned>({
    ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_PRINT_SETUP, ID_FILE_PRINT,
    ID_FILE_PRINT_PREVIEW, ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE2, ID_FILE_MRU_FILE3,
    ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_UNDO, ID_EDIT_REDO,
    ID_WINDOW_ARRANGE, ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ,
    ID_APP_ABOUT, ID_APP_EXIT, ID_NEXT_PANE, ID_PREV_PANE,
    ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR,
});
