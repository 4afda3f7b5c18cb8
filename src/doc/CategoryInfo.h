#pragma once

#include "doc/ItemCategory.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <span>

// What a category's items record of a statement: how often a procedure was performed, or
// how much of it (a quantity with decimals).
enum class FigureKind { Count, Quantity };

// Everything that differs between the category tables, in one row per category: the names
// by which files, windows, the report, exports and messages know it, the kind of its
// figure, the identifiers of its window and commands, and the texts and picture its window,
// menus, prompts and toolbar button show. Code that treats the categories differently reads
// this row; it never asks which category it holds. The rows themselves are in
// doc/CategoryRows.h, where the resource tables read them at compile time.
struct CCategoryInfo
{
    ItemCategory category;
    FigureKind figure;

    // definice.xml: the element holding the category's items.
    const char* pszXmlElement;
    // definice2.txt: the lines that open and close the category's section.
    const char* pszTextStart;
    const char* pszTextEnd;
    // The short tag by which the additions by tag name the table, compared exactly.
    const char* pszFillTag;
    // CSV export: the first column of every item line.
    const char* pszCsvName;

    // The table's name in the window (the filling dialog's lines, the window's caption).
    const char16_t* pszWindowName;
    // The table's name in the genitive, for messages about a damaged statement file.
    const char16_t* pszMessageName;
    // The category's name as a practice reads it, for texts made for people: the spreadsheet
    // CSV's first column, the detailed statement's section headings.
    const char16_t* pszTitle;
    // The report: the heading of the category's section and its two summary labels.
    const char16_t* pszReportHeading;
    const char16_t* pszReportCountLabel;
    const char16_t* pszReportTotalLabel;
    // The list view's column titles: code, figure, amount.
    std::array<const char16_t*, 3> columnTitles;
    // The figure columns' widths the table's first list starts with, before it fits them to
    // their texts; the lists of one table then share the widths of the last fitting.
    std::array<int, 3> columnWidths;
    // The name of the table's window class: the list view's object name.
    const char* pszViewName;

    // The number of the table's kind of window: its string, menu and icon.
    unsigned nWindowId;
    // The commands that show the table, add an item to it and remove one from it.
    unsigned nViewCommand;
    unsigned nAddCommand;
    unsigned nRemoveCommand;

    // The resources the rows make (res/): the window's string (seven fields split by "\n"),
    // the table's entry in the "Zobraz" menu and in the "Přidat" and "Ubrat" menus, the
    // status-bar prompts of the three commands ("prompt\ntooltip") and the name of the view
    // command's toolbar picture (res/toolbar/<name>.png and its @2x twin).
    const char16_t* pszWindowString;
    const char16_t* pszViewMenuText;
    const char16_t* pszItemMenuText;
    const char16_t* pszViewPrompt;
    const char16_t* pszAddPrompt;
    const char16_t* pszRemovePrompt;
    const char* pszPicture;

    // Further words by which a price list may name the category in its category column,
    // besides the names above (compared without case and diacritics).
    std::array<const char16_t*, 4> priceListWords;

    bool CountsTimes() const { return figure == FigureKind::Count; }
    QString WindowName() const { return QString::fromUtf16(pszWindowName); }
    QString Title() const { return QString::fromUtf16(pszTitle); }
    // Every word that names the category in a price list: the CSV export's names (the plain
    // one's and the spreadsheet's), the fill tag, the window's and the report's names and
    // the further words above.
    QStringList PriceListNames() const;

    static const CCategoryInfo& Of(ItemCategory category);
    // Every row, in the categories' order.
    static std::span<const CCategoryInfo> All();
    // The category whose element is pszElement in definice.xml, compared exactly.
    static std::optional<ItemCategory> FromXmlElement(const char* pszElement);
    // The category with that fill tag and figure kind.
    static std::optional<ItemCategory> FromFillTag(const char* pszTag, FigureKind figure);
    // The category whose table the kind of window shows, or whose command it is.
    static std::optional<ItemCategory> FromWindowId(unsigned nWindowId);
    static std::optional<ItemCategory> FromViewCommand(unsigned nCommand);
};
