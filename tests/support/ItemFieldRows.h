#pragma once

#include "doc/CsvExport.h"
#include "doc/ItemCategory.h"
#include "doc/ItemFields.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class CCodeItem;

// Expected CSV lines and list rows built from the item fields' table: a test names the
// cells it checks by field, and the helper puts them in the columns' order. A field the
// test does not name (one added after the test was written) takes the row's own text for
// the item, which that field's tests check, so a new field costs the older tests nothing.
namespace ItemFieldRows {

using Field = CItemField::Field;
template <class TText>
using Cells = QList<std::pair<Field, TText>>;

// One CSV line of item (its current price's line), without the line end.
QByteArray CsvLine(CCsvExport::Dialect dialect, const Cells<QByteArray>& cells, const CCodeItem& item,
                   ItemCategory category);
// The texts of one row of a category list, left to right.
QStringList ListRow(const Cells<QString>& cells, const CCodeItem& item, ItemCategory category);

} // namespace ItemFieldRows
