#pragma once

#include "doc/ItemAmount.h"
#include "doc/ItemCategory.h"
#include "doc/PriceListCsv.h"
#include "doc/StatementReport.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtCore/qnamespace.h>

#include <initializer_list>
#include <span>

class CCodeItem;

// What the program shows and writes of an item, one row per field: where the category
// lists show it, where the summary report places it, its heading and cell in each form of
// the CSV export and the headings by which a price list names it. The lists, the report,
// the CSV export and the price-list reader take their columns from these rows; a field
// added later is one more row (with its storage in CCodeItem and its tests).
//
// The rows stand in the order of the CSV's columns. The texts are formed by the functions
// a row names: a change of how a figure is written is a change of the function, the rows
// stay.
struct CItemField
{
    enum class Field { Category, Code, Name, Count, Quantity, Figure, Price, Amount };

    // A cell of the CSV: the item's line for one of its prices (CItemAmount::LinesOf).
    using CsvCell = QByteArray (*)(const CCodeItem& item, ItemCategory category, const CItemAmount::Line& line);

    Field field;

    // The category lists: the column (-1: not shown), its title (null: the category's own
    // title of that column, CCategoryInfo::columnTitles), its alignment and its text.
    int nListColumn;
    const char16_t* pszListTitle;
    Qt::Alignment listAlignment;
    QString (*ListText)(const CCodeItem& item, ItemCategory category);

    // The summary report's item lines: the character column the text starts at (-1: not
    // on the line) and the line's text that holds it.
    int nReportColumn;
    QString CStatementReport::Line::*pReportText;

    // The CSV: the heading in the spreadsheet form (Czech) and in the plain form (null: not
    // written), the cell in each, and the export form that first wrote the column (1: the
    // first form; a column added later takes the next number, so that the headers of the
    // earlier exports stay known to the price-list reader).
    const char16_t* pszSpreadsheetHeading;
    const char* pszPlainHeading;
    CsvCell SpreadsheetCell;
    CsvCell PlainCell;
    int nSinceExport;

    // The price-list reader: the column of CPriceListCsv::Columns the field is read into
    // (null: not read) and the words a header cell may use for it, in lower case and
    // without diacritics.
    int CPriceListCsv::Columns::*pPriceListColumn;
    std::initializer_list<QStringView> priceListWords;
};

namespace ItemFields {

// Every field, in the order of the CSV's columns.
std::span<const CItemField> All();
const CItemField& Of(CItemField::Field field);

// The category lists' columns, left to right.
int ListColumnCount();
const CItemField& ListColumn(int nColumn);

// The newest export form (the one written); the forms before it are 1 up to it.
int NewestExport();

} // namespace ItemFields
