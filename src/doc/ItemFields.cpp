/*
 * Holds one constant table that ties each field of an item to its places in the category lists,
 * the summary report, the CSV export and the price-list reader, and answers lookups over it. The
 * small functions before the table form the texts: those for the lists work from the item and its
 * category, while those for the CSV also get the item's line for one price. Callers take a row
 * through the ItemFields functions and call the function pointers in it, which are null where the
 * field has no such text. The list columns are picked out of the table on first use and then kept
 * as pointers into it.
 */
#include "doc/ItemFields.h"

#include "doc/CategoryInfo.h"
#include "doc/CodeItem.h"
#include "doc/CsvExport.h"
#include "doc/NumberText.h"
#include "framework/text/CodePage1250.h"

#include <algorithm>
#include <array>
#include <vector>

using namespace Qt::StringLiterals;
using Field = CItemField::Field;
using Line = CItemAmount::Line;

namespace {

// Figures in this form carry a decimal comma and are written unquoted, so a comma as separator
// would split 12,50 into two cells.
constexpr char kSpreadsheetSeparator = ';';
constexpr Qt::Alignment kText = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kNumber = Qt::AlignRight | Qt::AlignVCenter;

// --- The texts of the category lists --------------------------------------------------------

QString ListCode(const CCodeItem& item, ItemCategory)
{
    // The signed value as stored, so a code typed as 2147483648 shows as -2147483648.
    return QString::number(item.m_nCode);
}

QString ListFigure(const CCodeItem& item, ItemCategory category)
{
    if (CCategoryInfo::Of(category).CountsTimes())
        return QString::number(item.m_nCount);
    // Padded to eight characters, so 2.5 becomes four spaces and "2.50".
    return QString::asprintf("%8.2f", double(item.m_fQuantity));
}

QString ListAmount(const CCodeItem& item, ItemCategory category)
{
    // "%8.2f" of the amount rounded once, as the summary and every export show it.
    return QString::fromLatin1(CItemAmount::Of(item, category).PointText().rightJustified(8, ' '));
}

QString ListName(const CCodeItem& item, ItemCategory)
{
    // The name is kept as Windows-1250 bytes and has to be decoded before it is shown.
    return CCodePage1250::ToUnicode(item.m_strName);
}

// --- The cells of the CSV -------------------------------------------------------------------

// A number as a Czech spreadsheet reads it: decimal comma, no grouping.
QByteArray DecimalComma(double d)
{
    return CNumberText::Fixed2(d).replace('.', ',');
}

QByteArray SpreadsheetCategory(const CCodeItem&, ItemCategory category, const Line&)
{
    return CCsvExport::QuoteField(CCategoryInfo::Of(category).Title().toUtf8(), kSpreadsheetSeparator);
}

QByteArray PlainCategory(const CCodeItem&, ItemCategory category, const Line&)
{
    // Written as it stands, unlike the Czech title, so a category's CSV name must hold nothing
    // that would need quoting.
    return CCategoryInfo::Of(category).pszCsvName;
}

QByteArray CodeCell(const CCodeItem& item, ItemCategory, const Line&)
{
    return CNumberText::Integer(item.GetCode());
}

QByteArray SpreadsheetName(const CCodeItem& item, ItemCategory, const Line&)
{
    return CCsvExport::TextField(CCodePage1250::ToUnicode(item.m_strName).toUtf8(), kSpreadsheetSeparator);
}

QByteArray PlainName(const CCodeItem& item, ItemCategory, const Line&)
{
    return CCsvExport::TextField(CCodePage1250::ToUnicode(item.m_strName).toUtf8());
}

QByteArray CountCell(const CCodeItem&, ItemCategory, const Line& line)
{
    // Taken from the line, not from the item: an item with work at several prices has a line for
    // each, and the item's own count would be repeated on all of them.
    return CNumberText::Integer(line.nCount);
}

QByteArray SpreadsheetQuantity(const CCodeItem&, ItemCategory, const Line& line)
{
    return DecimalComma(line.dQuantity);
}

QByteArray PlainQuantity(const CCodeItem&, ItemCategory, const Line& line)
{
    return CNumberText::Fixed2(line.dQuantity);
}

// A price exactly: two decimals, or every decimal it has beyond haléře, so that the file
// read back as a price list charges what the statement did.
QByteArray SpreadsheetPrice(const CCodeItem&, ItemCategory, const Line& line)
{
    return CNumberText::ExactPrice(line.fPrice, ',');
}

QByteArray PlainPrice(const CCodeItem&, ItemCategory, const Line& line)
{
    return CNumberText::ExactPrice(line.fPrice, '.');
}

QByteArray SpreadsheetAmount(const CCodeItem&, ItemCategory, const Line& line)
{
    return line.amount.CommaText();
}

QByteArray PlainAmount(const CCodeItem&, ItemCategory, const Line& line)
{
    return line.amount.PointText();
}

using Report = CStatementReport::Line;
using Columns = CPriceListCsv::Columns;

// clang-format off
const std::array kFields = {
    //          list column, title, alignment, text     report column, text
    //          CSV headings (spreadsheet, plain), cells, since export form
    //          price list: column, header words
    CItemField{Field::Category, -1, nullptr, kText, nullptr,          -1, nullptr,
               u"Kategorie", "category", SpreadsheetCategory, PlainCategory, 1,
               &Columns::nCategory, {u"kategorie", u"category", u"skupina", u"tabulka"}},
    CItemField{Field::Code, 0, nullptr, kText, ListCode,              0, &Report::strCode,
               u"Kód", "code", CodeCell, CodeCell, 1,
               &Columns::nCode, {u"kod", u"code", u"kod vykonu", u"cislo"}},
    CItemField{Field::Name, 3, u"Název", kText, ListName,             -1, nullptr,
               u"Název", "name", SpreadsheetName, PlainName, 1,
               &Columns::nName, {u"nazev", u"name", u"popis", u"text", u"nazev vykonu"}},
    CItemField{Field::Count, -1, nullptr, kNumber, nullptr,           -1, nullptr,
               u"Počet", "count", CountCell, CountCell, 1,
               nullptr, {}},
    CItemField{Field::Quantity, -1, nullptr, kNumber, nullptr,        -1, nullptr,
               u"Množství", "quantity", SpreadsheetQuantity, PlainQuantity, 1,
               nullptr, {}},
    // The count or the quantity, as the category counts its work.
    CItemField{Field::Figure, 1, nullptr, kNumber, ListFigure,        15, &Report::strFigure,
               nullptr, nullptr, nullptr, nullptr, 1,
               nullptr, {}},
    CItemField{Field::Price, -1, nullptr, kNumber, nullptr,           -1, nullptr,
               u"Cena za jednotku", "price", SpreadsheetPrice, PlainPrice, 1,
               &Columns::nPrice, {u"cena", u"price", u"cena kc", u"kc", u"cena v kc", u"cena za jednotku",
                                  u"jednotkova cena"}},
    CItemField{Field::Amount, 2, nullptr, kNumber, ListAmount,        25, &Report::strAmount,
               u"Částka", "amount", SpreadsheetAmount, PlainAmount, 1,
               nullptr, {}},
};
// clang-format on

// The list columns, left to right, found once.
const std::vector<const CItemField*>& ListColumns()
{
    static const std::vector<const CItemField*> columns = [] {
        std::vector<const CItemField*> found;
        for (const CItemField& field : kFields) {
            // A negative column means the field is not in the lists.
            if (field.nListColumn < 0)
                continue;
            // Rows come in CSV order, not list order: Name (3) grows the vector to four while 1
            // and 2 are still null, and Figure and Amount fill them later.
            if (found.size() <= size_t(field.nListColumn))
                found.resize(size_t(field.nListColumn) + 1);
            // List columns must run from 0 without gaps or repeats: a gap would leave a null
            // pointer for ListColumn to dereference, and of two rows with one number the later
            // would win.
            found[size_t(field.nListColumn)] = &field;
        }
        return found;
    }();
    return columns;
}

} // namespace

std::span<const CItemField> ItemFields::All()
{
    return kFields;
}

const CItemField& ItemFields::Of(CItemField::Field field)
{
    // The result of the search is dereferenced unchecked, so every value of Field needs its row in
    // the table.
    return *std::ranges::find(kFields, field, &CItemField::field);
}

int ItemFields::ListColumnCount()
{
    return int(ListColumns().size());
}

const CItemField& ItemFields::ListColumn(int nColumn)
{
    // A number past the last column makes at() throw std::out_of_range; so does a negative one,
    // which turns into a huge size_t.
    return *ListColumns().at(size_t(nColumn));
}

int ItemFields::NewestExport()
{
    // Every row has 1 now, which gives 1; a single row added with 2 would raise the result to 2.
    return std::ranges::max(kFields, {}, &CItemField::nSinceExport).nSinceExport;
}
