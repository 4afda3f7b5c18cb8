/*
 * Builds expected CSV lines and list rows by walking the field table in column order. For each
 * column, Given looks for a text the test supplied; without one, the field's own function produces
 * it.
 */
#include "support/ItemFieldRows.h"

#include "doc/ItemAmount.h"

namespace {

// Returns a pointer into cells, valid only while that list lives unchanged. Null means not named,
// so an empty text still counts as given; of duplicates, the first wins.
template <class TText>
const TText* Given(const ItemFieldRows::Cells<TText>& cells, CItemField::Field field)
{
    for (const auto& [given, text] : cells) {
        if (given == field)
            return &text;
    }
    return nullptr;
}

} // namespace

QByteArray ItemFieldRows::CsvLine(CCsvExport::Dialect dialect, const Cells<QByteArray>& cells, const CCodeItem& item,
                                  ItemCategory category)
{
    const bool bSpreadsheet = dialect == CCsvExport::Dialect::Spreadsheet;
    const CItemAmount::Line line = CItemAmount::LinesOf(item, category, CItemAmount::CurrentPrice::Always).back();
    QList<QByteArray> written;
    for (const CItemField& field : ItemFields::All()) {
        const CItemField::CsvCell cell = bSpreadsheet ? field.SpreadsheetCell : field.PlainCell;
        // A field without a cell function in this dialect has no column, so a text given for it is
        // ignored.
        if (cell == nullptr)
            continue;
        const QByteArray* pGiven = Given(cells, field.field);
        written.append(pGiven != nullptr ? *pGiven : cell(item, category, line));
    }
    return written.join(bSpreadsheet ? ';' : ',');
}

QStringList ItemFieldRows::ListRow(const Cells<QString>& cells, const CCodeItem& item, ItemCategory category)
{
    QStringList row;
    for (int nColumn = 0; nColumn < ItemFields::ListColumnCount(); ++nColumn) {
        const CItemField& field = ItemFields::ListColumn(nColumn);
        const QString* pGiven = Given(cells, field.field);
        row.append(pGiven != nullptr ? *pGiven : field.ListText(item, category));
    }
    return row;
}
