/*
 * Keeps the constexpr values that tell the three category tables apart and checks at compile time
 * that a row can be found by its place. CCategoryInfo::Of uses the category's number as the index
 * into kCategoryRows, so a new category needs its row at the matching place. Two assertions follow
 * the rows: the first compares their number with kCategoryCount, the second runs InCategoryOrder
 * over them. The texts of one row are independent values: the Standard row has "STANDARD" as its
 * XML element but "STANDART" as the opening line of its text section, so none can be derived from
 * another.
 */
#pragma once

#include "doc/CategoryInfo.h"
#include "doc/CommandIds.h"

#include <cstddef>
#include <iterator>

// The category table: one row per category, in the categories' order. Everything the
// program does differently for a category is read from here: the engine through
// CCategoryInfo, the resource tables (window strings, prompts, menus, toolbar) by looping
// over these rows at compile time, the application by making one kind of window per row.
inline constexpr CCategoryInfo kCategoryRows[] = {
    {
        .category = ItemCategory::Standard,
        .figure = FigureKind::Count,
        .pszXmlElement = "STANDARD",
        .pszTextStart = "STANDART",
        .pszTextEnd = "KONECST",
        .pszFillTag = "S",
        .pszCsvName = "standard",
        .pszWindowName = u"Standard",
        .pszMessageName = u"standardních výkonů",
        .pszTitle = u"Standardní výkony",
        .pszReportHeading = u"Standatní výkony",
        .pszReportCountLabel = u"Standartních výkonů:",
        .pszReportTotalLabel = u"Cena standartních výkonů:",
        .columnTitles = {u"Kód", u"Počet výkonů", u"Cena Práce"},
        .columnWidths = {0, 0, 0},
        .pszViewName = "CVyp1View",
        .nWindowId = IDR_STANDARD,
        .nViewCommand = ID_VIEW_STANDARD,
        .nAddCommand = ID_ADD_STANDARD,
        .nRemoveCommand = ID_REMOVE_STANDARD,
        .pszWindowString = u"Standard\nvýkaz\nvýkaz\nSoubor výkazu (*.mkr)\n.mkr\nSoubor typu výkaz\nSoubory aplikace mekaro",
        .pszViewMenuText = u"Standart",
        .pszItemMenuText = u"standart",
        .pszViewPrompt = u"Zobraz tabulku standartních výkonů\nStandart",
        .pszAddPrompt = u"Přidej položku ke standartním výkonům",
        .pszRemovePrompt = u"Odstaňj položku ze standartních výkonů",
        .pszPicture = "view-standard",
        .priceListWords = {u"standart", u"st", u"standardní", nullptr},
    },
    {
        .category = ItemCategory::Prosthetics,
        .figure = FigureKind::Count,
        .pszXmlElement = "PROTETIK",
        .pszTextStart = "PROTETIKA",
        .pszTextEnd = "KONECPR",
        .pszFillTag = "PR",
        .pszCsvName = "prosthetics",
        .pszWindowName = u"Protetika",
        .pszMessageName = u"protetických výkonů",
        .pszTitle = u"Protetické výkony",
        .pszReportHeading = u"Protetické výkony",
        .pszReportCountLabel = u"Protetických výkonů:",
        .pszReportTotalLabel = u"Cena protetických výkonů:",
        .columnTitles = {u"Kód", u"Počet výkonů", u"Cena Práce"},
        .columnWidths = {150, 150, 150},
        .pszViewName = "CVyp2View",
        .nWindowId = IDR_PROSTHETICS,
        .nViewCommand = ID_VIEW_PROSTHETICS,
        .nAddCommand = ID_ADD_PROSTHETICS,
        .nRemoveCommand = ID_REMOVE_PROSTHETICS,
        .pszWindowString = u"Protetika\nvýkaz\n\n\n\nSoubor typu výkaz\nSoubory aplikace mekaro",
        .pszViewMenuText = u"Protetika",
        .pszItemMenuText = u"protetika",
        .pszViewPrompt = u"Zobraz tabulku protetických výkonů\nProtetika",
        .pszAddPrompt = u"Přidej položku k protetickým výkonům",
        .pszRemovePrompt = u"Odstaňj položku z protetických výkonů",
        .pszPicture = "view-prosthetics",
        .priceListWords = {u"protetik", u"protetické", nullptr, nullptr},
    },
    {
        .category = ItemCategory::Others,
        .figure = FigureKind::Quantity,
        .pszXmlElement = "OTHERS",
        .pszTextStart = "OSTATNI",
        .pszTextEnd = "KONECKV",
        .pszFillTag = "OST",
        .pszCsvName = "others",
        .pszWindowName = u"Ostatní kódy",
        .pszMessageName = u"ostatních výkonů",
        .pszTitle = u"Ostatní výkony",
        .pszReportHeading = u"Ostatní výkony",
        .pszReportCountLabel = u"Ostatních výkonů:",
        .pszReportTotalLabel = u"Cena ostatních výkonů:",
        .columnTitles = {u"Kód", u"Množství", u"Cena práce"},
        .columnWidths = {150, 150, 150},
        .pszViewName = "CVyp3View",
        .nWindowId = IDR_OTHERS,
        .nViewCommand = ID_VIEW_OTHERS,
        .nAddCommand = ID_ADD_OTHERS,
        .nRemoveCommand = ID_REMOVE_OTHERS,
        .pszWindowString = u"Ostatní kódy\nvýkaz\n\n\n\nSoubor typu výkaz\nSoubory aplikace mekaro",
        .pszViewMenuText = u"Ostatní",
        .pszItemMenuText = u"ostatní",
        .pszViewPrompt = u"Zobraz tabulku ostatních výkonů\nOstatní",
        .pszAddPrompt = u"Přidej položku k ostatním výkonům",
        .pszRemovePrompt = u"Odstaňj položku z ostatních výkonů",
        .pszPicture = "view-others",
        .priceListWords = {u"ostatní", u"ot", nullptr, nullptr},
    },
};

// The array takes its size from the rows written above, so a forgotten or surplus row changes
// std::size and stops the build here. Without this, Of could index past the last row for a
// category that has none. It also keeps the loop below, which runs to kCategoryCount, within the
// array.
static_assert(std::size(kCategoryRows) == kCategoryCount, "one row for every category");

namespace CategoryRowsCheck {

// Compares each row's category with the entry at the same place in kAllCategories. It is constexpr
// so that the assertion below can evaluate it while compiling, and thereby implicitly inline, so
// several source files may include this header.
constexpr bool InCategoryOrder()
{
    for (std::size_t i = 0; i < kCategoryCount; ++i) {
        // With the last two rows swapped, i = 1 would meet Others where kAllCategories has
        // Prosthetics, and the result would be false.
        if (kCategoryRows[i].category != kAllCategories[i])
            return false;
    }
    return true;
}

} // namespace CategoryRowsCheck

// Swapped rows would still compile without this, and Of(ItemCategory::Prosthetics) would hand out
// the Others row, with its Quantity figure and its window and command numbers. Of indexes by the
// enumerator's value, so the lookup also relies on kAllCategories listing the categories by value,
// starting from 0.
static_assert(CategoryRowsCheck::InCategoryOrder(), "the rows stand in the categories' order");
