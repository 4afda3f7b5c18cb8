/*
 * Turns a number into its text by searching one constant table. The table is joined from two
 * parts: entries derived from the category rows, so that their texts are kept only in the rows,
 * and entries written out here. Both parts and the join are worked out by the compiler, so a
 * look-up needs no set-up call and shares no changing state. LoadResourceString walks the joined
 * table and hands back a copy of the matching text; the check at the end of the file keeps the
 * numbers unique, so the order of entries does not affect the answer.
 */
#include "res/StringTable.h"

#include "framework/document/IdentifierCheck.h"
#include "doc/CategoryRows.h"
#include "res/ResourceIds.h"

#include <QStringView>

#include <array>

namespace {

// Entries whose number has a name use it; the rest are the framework's standard texts that
// no command of this program shows.
struct StringEntry
{
    // The look-up key, compared for equality only. Numbers need not be consecutive or in order, so
    // an entry can be placed beside related ones.
    unsigned nID;
    // A view of the characters, not a copy: whatever it is made from must live as long as the
    // table. String literals do; text built in a local buffer or a temporary QString would not.
    QStringView strText;
};

// Each category row's entries: its window's string and the prompts of its three commands.
constexpr std::array<StringEntry, 4 * kCategoryCount> CategoryStrings()
{
    // Row i, counted from 0, fills entries 4i to 4i+3, so row 2 fills entries 8 to 11. The factor
    // 4 here and in the return type must equal the number of assignments in the loop. An entry
    // that is not filled would stay in the table with number 0 and no text.
    std::array<StringEntry, 4 * kCategoryCount> entries{};
    // Runs on across rows and is never set back, which is what places each row's entries directly
    // after those of the row before. Because kStrings is constexpr, a write past the end of the
    // array stops the build rather than damaging memory.
    auto it = entries.begin();
    // A new category gets its four entries from its row alone, with nothing to add in this
    // function. This relies on kCategoryRows holding exactly kCategoryCount rows, since the array
    // is sized by that count.
    for (const CCategoryInfo& row : kCategoryRows) {
        *it++ = StringEntry{row.nWindowId, row.pszWindowString};
        *it++ = StringEntry{row.nAddCommand, row.pszAddPrompt};
        *it++ = StringEntry{row.nRemoveCommand, row.pszRemovePrompt};
        *it++ = StringEntry{row.nViewCommand, row.pszViewPrompt};
    }
    // Returning by value is sound although the array is local: the views inside point at the rows'
    // texts, not into this array.
    return entries;
}

// The size is deduced from the list, so an entry can be added or removed without changing a count;
// for that each element must spell out StringEntry. Line breaks inside a text separate its fields,
// and empty fields keep theirs: the IDR_MAINFRAME text has six breaks and so seven fields, of
// which the second, fourth and fifth are empty. Dropping one break would shift every field after
// it. Marks such as %1 are stored as they are, for the caller to fill in.
constexpr std::array kOwnStrings{
    // The main window's and the report window's strings: window title, document name,
    // file-new name, filter name, filter extension, file-type identifier, file-type name. The
    // category tables' windows' strings are their rows'.
    StringEntry{IDR_MAINFRAME, u"Mekaro\n\nMekaro\n\n\nMekaro.Document\nMekaro Document"},
    StringEntry{IDR_REPORT, u"Výpis výkazu\nvýkaz\n\n\n\nSoubor typu výkaz\nSoubory aplikace mekaro"},

    // The statement's commands (the category tables' own are their rows').
    StringEntry{ID_FILL, u"Vyplňování výkazu\nVyplňovat"},
    StringEntry{ID_VIEW_REPORT, u"Zobraz výpis celého výkazu\nVýpis výkazu"},
    StringEntry{ID_DEFINITIONS_UPDATE, u"Aktualizace definic výkazu "},
    StringEntry{ID_FILE_EXPORT_PDF, u"Zapiš výpis výkazu do souboru PDF\nExport do PDF"},
    StringEntry{ID_FILE_EXPORT_CSV, u"Zapiš výkaz do souboru CSV\nExport do CSV"},
    StringEntry{ID_CODELIST_RESTORE, u"Vrať číselník ve složce do stavu některé jeho zálohy"},
    StringEntry{ID_PRICES_IMPORT, u"Načti ceny a názvy kódů z ceníku v souboru CSV"},
    StringEntry{ID_STATEMENT_PROPERTIES, u"Nastav období výkazu a poznámku k němu\nVlastnosti výkazu"},
    StringEntry{ID_PRACTICE_DETAILS, u"Nastav název, adresu, IČP a IČO ordinace pro záhlaví podrobného výkazu\nÚdaje o ordinaci"},
    StringEntry{ID_DETAILED_PREVIEW, u"Zobraz podrobný výkaz tak, jak se vytiskne\nNáhled podrobného výkazu"},
    StringEntry{ID_DETAILED_PRINT, u"Vytiskni podrobný výkaz s názvy, cenami a mezisoučty\nTisk podrobného výkazu"},
    StringEntry{ID_DETAILED_EXPORT_PDF, u"Zapiš podrobný výkaz do souboru PDF\nPodrobný výkaz do PDF"},
    StringEntry{ID_HELP_CONTENTS, u"Otevři nápovědu programu\nNápověda"},
    StringEntry{ID_FILE_SUM, u"Sečti několik výkazů (třeba měsíce čtvrtletí) do nového výkazu\nSečíst výkazy"},
    StringEntry{ID_FILE_OVERVIEW, u"Ukaž výkazy roku v tabulce: měsíce a pojišťovny, částky a počty výkonů se součty\nPřehled výkazů"},
    StringEntry{ID_FILE_COMPARE, u"Porovnej otevřený výkaz s jiným výkazem nebo se souborem CSV kódů a počtů\nPorovnat s výkazem"},

    // Recovery of unsaved work at start.
    StringEntry{IDS_RECOVERY_CAPTION, u"Obnovení neuložené práce"},
    StringEntry{IDS_RECOVERY_INTRO, u"Program minule neskončil řádně. Tyto výkazy měly neuložené změny, které lze obnovit:"},
    StringEntry{IDS_RECOVERY_COLUMNS, u"Výkaz\nPůvodní soubor\nPoslední změna"},
    StringEntry{IDS_RECOVERY_UNTITLED, u"neuložený výkaz"},
    StringEntry{IDS_RECOVERY_DAMAGED, u"poškozená kopie, nelze obnovit"},
    StringEntry{IDS_RECOVERY_RESTORE, u"Obnovit"},
    StringEntry{IDS_RECOVERY_DISCARD, u"Zahodit"},
    StringEntry{IDS_RECOVERY_LATER, u"Později"},
    StringEntry{IDS_RECOVERY_DISCARD_QUESTION, u"Opravdu zahodit neuložené změny všech nabízených výkazů? Potom je již nelze obnovit."},
    StringEntry{IDS_RECOVERY_SOURCE_CHANGED, u"%1 (soubor byl mezitím změněn)"},
    StringEntry{IDS_RECOVERY_RESTORED_TITLE, u"%1 (obnoveno)"},
    StringEntry{IDS_RECOVERY_NOT_WORKING, u"Obnova po pádu nefunguje: %1"},

    // Application name and idle text.
    StringEntry{AFX_IDS_APP_TITLE, u"Mekaro"},
    StringEntry{AFX_IDS_IDLEMESSAGE, u"Připraven"},

    // File commands.
    StringEntry{ID_FILE_NEW, u"Vytvoř nový prázdný výkaz\nNový"},
    StringEntry{ID_FILE_OPEN, u"Otevři existující výkaz\nOtevři"},
    StringEntry{57602, u"Zavři aktivní výkaz\nZavři"},
    StringEntry{ID_FILE_SAVE, u"Ulož aktivní výkaz\nUlož"},
    StringEntry{ID_FILE_SAVE_AS, u"Ulož aktivní výkaz pod novým jménem\nUlož jako"},
    StringEntry{57605, u"Change the printing options\nPage Setup"},
    StringEntry{ID_FILE_PRINT_SETUP, u"Change the printer and printing options\nPrint Setup"},
    StringEntry{ID_FILE_PRINT, u"Print the active document\nPrint"},
    StringEntry{ID_FILE_PRINT_PREVIEW, u"Display full pages\nPrint Preview"},
    StringEntry{ID_FILE_MRU_FILE1, u"Otevři tento výkaz"},
    StringEntry{ID_FILE_MRU_FILE2, u"Otevři tento výkaz"},
    StringEntry{ID_FILE_MRU_FILE3, u"Otevři tento výkaz"},
    StringEntry{57619, u"Open this document"},
    StringEntry{57620, u"Open this document"},
    StringEntry{57621, u"Open this document"},
    StringEntry{57622, u"Open this document"},
    StringEntry{57623, u"Open this document"},
    StringEntry{57624, u"Open this document"},
    StringEntry{57625, u"Open this document"},
    StringEntry{57626, u"Open this document"},
    StringEntry{57627, u"Open this document"},
    StringEntry{57628, u"Open this document"},
    StringEntry{57629, u"Open this document"},
    StringEntry{57630, u"Open this document"},
    StringEntry{57631, u"Open this document"},

    // Edit commands (no handler in this program).
    StringEntry{57632, u"Erase the selection\nErase"},
    StringEntry{57633, u"Erase everything\nErase All"},
    StringEntry{ID_EDIT_COPY, u"Copy the selection and put it on the Clipboard\nCopy"},
    StringEntry{ID_EDIT_CUT, u"Cut the selection and put it on the Clipboard\nCut"},
    StringEntry{57636, u"Find the specified text\nFind"},
    StringEntry{ID_EDIT_PASTE, u"Insert Clipboard contents\nPaste"},
    StringEntry{57640, u"Repeat the last action\nRepeat"},
    StringEntry{57641, u"Replace specific text with different text\nReplace"},
    StringEntry{57642, u"Select the entire document\nSelect All"},
    StringEntry{ID_EDIT_UNDO, u"Vrátí poslední změnu výkazu\nZpět"},
    StringEntry{ID_EDIT_REDO, u"Provede znovu vrácenou změnu\nZnovu"},

    // Window commands.
    StringEntry{ID_WINDOW_ARRANGE, u"Zarovnej ikony k dolnímu okraji okna"},
    StringEntry{ID_WINDOW_CASCADE, u"Zarovnej okna do kaskády"},
    StringEntry{ID_WINDOW_TILE_HORZ, u"Zarovnej okna jako dlaždice"},
    StringEntry{57653, u"Split the active window into panes\nSplit"},

    StringEntry{ID_APP_ABOUT, u"Zobraz informace o programu\nO programu"},
    StringEntry{ID_APP_EXIT, u"Ukonči program; zobraz dialog o uložení výkazu\nKonec"},

    StringEntry{ID_NEXT_PANE, u"Switch to the next window pane\nNext Pane"},
    StringEntry{ID_PREV_PANE, u"Switch back to the previous window pane\nPrevious Pane"},

    // Status-bar indicators.
    StringEntry{59136, u"EXT"},
    StringEntry{ID_INDICATOR_CAPS, u"CAP"},
    StringEntry{ID_INDICATOR_NUM, u"NUM"},
    StringEntry{ID_INDICATOR_SCRL, u"SCRL"},
    StringEntry{59140, u"OVR"},
    StringEntry{59141, u"REC"},

    StringEntry{ID_VIEW_TOOLBAR, u"Zobraz nebo skryj toolbar \nToggle ToolBar"},
    StringEntry{ID_VIEW_STATUS_BAR, u"Zobraz nebo skryj status bar\nToggle StatusBar"},

    // Window system menu.
    StringEntry{61184, u"Change the window size"},
    StringEntry{61185, u"Change the window position"},
    StringEntry{61186, u"Reduce the window to an icon"},
    StringEntry{61187, u"Enlarge the window to full size"},
    StringEntry{61188, u"Switch to the next document window"},
    StringEntry{61189, u"Switch to the previous document window"},
    StringEntry{61190, u"Close the active window and prompts to save the documents"},
    StringEntry{61202, u"Restore the window to normal size"},
    StringEntry{61203, u"Activate Task List"},

    // The code list's update and its backups.
    StringEntry{300, u"Aktualizace číselníku"},
    StringEntry{301, u"Aktualizace zapíše číselník výkazu do složky %1 a změní v něm toto:"},
    StringEntry{302, u"Přibude %1, ubude %2, přejmenováno %3, nová cena %4. Stávající číselník se nejprve uloží do zálohy."},
    StringEntry{303, u"&Zapsat"},
    StringEntry{304, u"Zrušit"},
    StringEntry{305, u"Obnovit číselník ze zálohy"},
    StringEntry{306, u"Zálohy číselníku ve složce %1. Obnovení vrátí číselník do stavu vybrané zálohy; stávající číselník se předtím také zazálohuje."},
    StringEntry{307, u"Záloha z\nKódů\nZměny proti stávajícímu číselníku"},
    StringEntry{308, u"&Obnovit"},
    StringEntry{309, u"nelze přečíst"},
    StringEntry{310, u"stejný jako stávající"},
    StringEntry{311, u"Načíst ceník"},
    StringEntry{312, u"Ceník %1 (%2) změní ve výkazu toto:"},
    StringEntry{313, u"Řádky, které nelze použít (%1)\nZměny (%1)\nKódy, které ceník neuvádí a zůstanou beze změny (%1)"},
    StringEntry{314, u"&Použít"},
    StringEntry{315, u"Použití lze vrátit příkazem Úpravy › Zpět."},
    StringEntry{316, u"Ceník nelze použít, dokud obsahuje chybné řádky. Opravte je prosím a načtěte ceník znovu."},
    StringEntry{317, u"Ceník ve výkazu nic nemění."},
    StringEntry{318, u"Načíst ceník ze souboru"},
    StringEntry{319, u"Ceník CSV (*.csv *.txt);;Všechny soubory (*)"},

    // Statements summed.
    StringEntry{320, u"Sečíst výkazy (vyberte aspoň dva)"},
    StringEntry{321, u"Žádný výkaz nebyl otevřen."},

    // The framework's open and save dialogs and its message when a window cannot be made.
    StringEntry{AFX_IDS_OPENFILE, u"Otevřít výkaz"},
    StringEntry{AFX_IDS_SAVEFILE, u"Uložit výkaz jako"},
    StringEntry{AFX_IDP_FRAME_FAILED, u"Nepodařilo se otevřít okno výkazu."},

    StringEntry{61445, u"Close print preview mode\nCancel Preview"},
};

// Joined into one table so that a single search covers both parts, and so that the uniqueness
// check also catches a number used by a category row and again in the list above. Being constexpr,
// it forces CategoryStrings to run during compilation.
constexpr auto kStrings = JoinIds(CategoryStrings(), kOwnStrings);

} // namespace

// The text comes back whole: fields are not split, %1 is not replaced and the & of a button text
// stays, so 303 gives "&Zapsat". The result owns its characters, and a caller may change it
// without touching the table.
QString LoadResourceString(unsigned nID)
{
    // A plain scan from the start, because the table is not sorted: 61203, for example, is
    // followed by 300. A binary search would miss entries unless the table were sorted first.
    for (const StringEntry& entry : kStrings) {
        // The first match ends the search. No later entry can hold a different text for this
        // number, as repeated numbers do not compile.
        if (entry.nID == nID)
            return entry.strText.toString();
    }
    // Reached only after every entry has been compared. The result is a null QString, for which
    // isEmpty() is true, so an unknown number is no error here and a caller that cares has to test
    // for it.
    return {};
}

// The table is keyed by the numbers of strings, of commands (their prompts) and of windows
// (their strings) alike, so none of them may repeat another.
static_assert(FirstRepeatedId(kStrings, &StringEntry::nID) == kNoOffendingId,
              "two string table entries share a number");
