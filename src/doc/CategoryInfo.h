#pragma once

#include "doc/ItemCategory.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// What a category's items record of a statement: how often a procedure was performed, or
// how much of it (a quantity with decimals).
enum class FigureKind { Count, Quantity };

// Everything that differs between the category tables, in one row per category: the names
// by which files, windows, the report, exports and messages know it, the kind of its
// figure, and the identifiers of its window, commands and picture. Code that treats the
// categories differently reads this row; it never asks which category it holds.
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

    // The table's name in the window (the filling dialog's lines, the template string).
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

    // The window template's resource number: its template string, menu and icon.
    unsigned nTemplateId;
    // The commands that show the table, add an item to it and remove one from it.
    unsigned nViewCommand;
    unsigned nAddCommand;
    unsigned nRemoveCommand;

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
    // The category whose element is pszElement in definice.xml, compared exactly.
    static std::optional<ItemCategory> FromXmlElement(const char* pszElement);
    // The category with that fill tag and figure kind.
    static std::optional<ItemCategory> FromFillTag(const char* pszTag, FigureKind figure);
    // The category whose table the window template shows, or whose command it is.
    static std::optional<ItemCategory> FromTemplateId(unsigned nTemplateId);
    static std::optional<ItemCategory> FromViewCommand(unsigned nCommand);
};
