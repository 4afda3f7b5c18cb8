/*
 * Builds the program's menu bars as compile-time tables and looks one up by its number. Small
 * helpers make single entries, arrays of entries form popups, arrays of popups form a bar, and
 * kMenus pairs each bar with its menu number. Popups hold a view of their children, not a copy, so
 * the arrays stand at namespace scope and each is defined before the popup that refers to it. The
 * category rows supply the add, remove and view commands. Static assertions at the end stop the
 * build when a menu uses an unlisted command or a menu number repeats.
 */
#include "res/MenuResource.h"

#include "doc/CategoryRows.h"
#include "res/ResourceIds.h"

#include <array>

namespace {

using Item = CMenuItemResource;

constexpr Item Cmd(unsigned nID, QStringView strText)
{
    return Item{Item::Command, nID, strText, {}, false, false};
}

// Differs from Cmd in the fifth field alone; just the ID_FILE_MRU_FILE1 entry is made this way.
constexpr Item Grayed(unsigned nID, QStringView strText)
{
    return Item{Item::Command, nID, strText, {}, true, false};
}

// Carries number 0, yet FirstUnlistedCommand passes it through the same check as a command.
constexpr Item Sep()
{
    return Item{Item::Separator, 0, {}, {}, false, false};
}

// The children must have static storage, since the item keeps only a span over them. A popup has
// no command of its own, hence number 0.
constexpr Item Popup(QStringView strText, std::span<const Item> children, bool bWindowList = false)
{
    return Item{Item::Popup, 0, strText, children, false, bWindowList};
}

// One command per category row, in the rows' order: the row's command pCommand with its text
// pText.
constexpr std::array<Item, kCategoryCount> CategoryCommands(unsigned CCategoryInfo::*pCommand,
                                                            const char16_t* CCategoryInfo::*pText)
{
    std::array<Item, kCategoryCount> items{};
    // The member pointers pick the fields: for kAdd, entry i takes nAddCommand and pszItemMenuText
    // of row i. A new category row therefore appears in these popups without an edit here.
    for (std::size_t i = 0; i < kCategoryCount; ++i)
        items[i] = Cmd(kCategoryRows[i].*pCommand, kCategoryRows[i].*pText);
    return items;
}

// --- Menu 128: the main window while no child window exists ---------------------------------

constexpr std::array kMainFile{
    Cmd(ID_FILE_NEW, u"&Nový\tCtrl+N"),
    Cmd(ID_FILE_OPEN, u"&Otevři...\tCtrl+O"),
    Cmd(ID_FILE_SUM, u"&Sečíst výkazy…"),
    Cmd(ID_FILE_OVERVIEW, u"&Přehled výkazů…"),
    Sep(),
    Grayed(ID_FILE_MRU_FILE1, u"Recent File"),
    Sep(),
    Cmd(ID_PRACTICE_DETAILS, u"Údaje o o&rdinaci…"),
    Sep(),
    Cmd(ID_APP_EXIT, u"&Konec"),
};

constexpr std::array kMainView{
    Cmd(ID_VIEW_TOOLBAR, u"&Toolbar"),
    Cmd(ID_VIEW_STATUS_BAR, u"&Status Bar"),
};

constexpr std::array kHelp{
    Cmd(ID_HELP_CONTENTS, u"Nápověda &Mekaro\tF1"),
    Cmd(ID_APP_ABOUT, u"&O programu..."),
};

constexpr std::array kMainMenu{
    Popup(u"&Soubor", kMainFile),
    Popup(u"Zobraz", kMainView),
    Popup(u"&Nápověda", kHelp),
};

// --- Menus 129 to 132: a statement window is active ---------------------------------------

constexpr std::array kDetailed{
    Cmd(ID_DETAILED_PREVIEW, u"&Náhled"),
    Cmd(ID_DETAILED_PRINT, u"&Tisk…"),
    Cmd(ID_DETAILED_EXPORT_PDF, u"Exportovat do &PDF…"),
};

// The statement windows' File menu, the same in all four: the report's printing stands
// straight after "Ulož j&ako..." and its separator, and prints the statement's report from a
// table window too.
constexpr std::array kStatementFile{
    Cmd(ID_FILE_NEW, u"&Nový\tCtrl+N"),
    Cmd(ID_FILE_OPEN, u"&Otevři...\tCtrl+O"),
    Cmd(ID_FILE_SUM, u"&Sečíst výkazy…"),
    Cmd(ID_FILE_OVERVIEW, u"&Přehled výkazů…"),
    Cmd(ID_FILE_COMPARE, u"Porovnat s výka&zem…"),
    Cmd(ID_FILE_SAVE, u"&Ulož\tCtrl+S"),
    Cmd(ID_FILE_SAVE_AS, u"Ulož j&ako..."),
    Sep(),
    Cmd(ID_FILE_PRINT_PREVIEW, u"Ná&hled"),
    Cmd(ID_FILE_PRINT, u"&Tisk výkazu"),
    Sep(),
    Cmd(ID_STATEMENT_PROPERTIES, u"&Vlastnosti výkazu…"),
    Cmd(ID_PRACTICE_DETAILS, u"Údaje o o&rdinaci…"),
    Popup(u"Podro&bný výkaz", kDetailed),
    Sep(),
    Cmd(ID_FILE_EXPORT_PDF, u"Exportovat do P&DF…"),
    Cmd(ID_FILE_EXPORT_CSV, u"Exportovat do &CSV…"),
    Sep(),
    Cmd(ID_APP_EXIT, u"&Konec"),
};

constexpr std::array kEdit{
    Cmd(ID_EDIT_UNDO, u"&Zpět\tCtrl+Z"),
    Cmd(ID_EDIT_REDO, u"Z&novu\tCtrl+Y"),
};

// "Přidat" and "Ubrat" show the same texts; only the command behind each text differs.
constexpr auto kAdd = CategoryCommands(&CCategoryInfo::nAddCommand, &CCategoryInfo::pszItemMenuText);
constexpr auto kRemove = CategoryCommands(&CCategoryInfo::nRemoveCommand, &CCategoryInfo::pszItemMenuText);

constexpr std::array kItems{
    Cmd(ID_FILL, u"Vyplňovat\tF2"),
    Popup(u"Přidat", kAdd),
    Popup(u"Ubrat", kRemove),
    Cmd(ID_DEFINITIONS_UPDATE, u"Aktualizovat"),
    Sep(),
    Cmd(ID_PRICES_IMPORT, u"Načíst &ceník ze souboru…"),
    Cmd(ID_CODELIST_RESTORE, u"&Obnovit číselník ze zálohy…"),
};

// The category tables first, then the report.
constexpr auto kTableView = JoinIds(
    CategoryCommands(&CCategoryInfo::nViewCommand, &CCategoryInfo::pszViewMenuText),
    std::array{
        Cmd(ID_VIEW_REPORT, u"Výpis výkazu"),
        Sep(),
        Cmd(ID_VIEW_TOOLBAR, u"&Toolbar"),
        Cmd(ID_VIEW_STATUS_BAR, u"&Status Bar"),
    });

constexpr std::array kWindow{
    Cmd(ID_WINDOW_CASCADE, u"&Kaskáda"),
    Cmd(ID_WINDOW_TILE_HORZ, u"&Dlaždice"),
    Cmd(ID_WINDOW_ARRANGE, u"&Ikony"),
};

// "&Okna" is the one popup that sets bWindowList.
constexpr std::array kStatementMenu{
    Popup(u"&Soubor", kStatementFile),
    Popup(u"Úp&ravy", kEdit),
    Popup(u"&Položky", kItems),
    Popup(u"Zobraz", kTableView),
    Popup(u"&Okna", kWindow, true),
    Popup(u"&Nápověda", kHelp),
};

// Every statement window, a category row's or the report's, has the statement menu.
constexpr std::array<CMenuResource, kCategoryCount> CategoryMenus()
{
    std::array<CMenuResource, kCategoryCount> menus{};
    for (std::size_t i = 0; i < kCategoryCount; ++i)
        menus[i] = CMenuResource{kCategoryRows[i].nWindowId, kStatementMenu};
    return menus;
}

// Order: the main window's bar, one bar per category row, the report's. All but the first view the
// same kStatementMenu, so a change there reaches every statement window.
constexpr auto kMenus = JoinIds(std::array{CMenuResource{IDR_MAINFRAME, kMainMenu}}, CategoryMenus(),
                                std::array{CMenuResource{IDR_REPORT, kStatementMenu}});

} // namespace

// The pointer leads into kMenus and stays valid for the whole run. Menu numbers are unique, so the
// first match is the only one.
const CMenuResource* FindMenuResource(unsigned nID)
{
    for (const CMenuResource& menu : kMenus) {
        if (menu.nID == nID)
            return &menu;
    }
    return nullptr;
}

namespace {

// The first command the menus name that the program's command list lacks, or kNoOffendingId.
constexpr long long FirstUnlistedCommand(std::span<const Item> items)
{
    for (const Item& item : items) {
        // A popup is judged by its children, at any depth, and its own 0 is not checked:
        // "Podro&bný výkaz" inside "&Soubor" is reached by the second nested call. Any other item
        // is wrapped in a span of one, so that the list check tests it alone.
        const long long nUnlisted = item.kind == Item::Popup
            ? FirstUnlistedCommand(item.children)
            : FirstUnlistedId(std::span(&item, 1), kCommandIds, &Item::nID);
        if (nUnlisted != kNoOffendingId)
            return nUnlisted;
    }
    return kNoOffendingId;
}

constexpr long long FirstUnlistedMenuCommand()
{
    // Stops at the first unlisted number, so further ones come to light only after that one is
    // listed.
    for (const CMenuResource& menu : kMenus) {
        const long long nUnlisted = FirstUnlistedCommand(menu.popups);
        if (nUnlisted != kNoOffendingId)
            return nUnlisted;
    }
    return kNoOffendingId;
}

} // namespace

static_assert(FirstUnlistedMenuCommand() == kNoOffendingId,
              "a menu names a command missing from kCommandIds (doc/CommandIds.h)");
// With a repeated number FindMenuResource would return the earlier menu and never reach the later.
// Commands may repeat between menus, as ID_VIEW_TOOLBAR does.
static_assert(FirstRepeatedId(kMenus, &CMenuResource::nID) == kNoOffendingId, "two menus share a number");
