#pragma once

#include "doc/Mekaro1Doc.h"

#include <QByteArray>
#include <QList>

// Appends an item to the end of a table, without the guarded insertion (as a loaded code
// list or an opened statement fills the tables), as new contents of the document: no undo
// step, the undo history starts again.
const CCodeItem& PutItem(CMekaro1Doc& doc, ItemCategory category, int nCode, const QByteArray& strName = {},
                   float fPrice = 0.0f, quint32 nCount = 0, float fQuantity = 0.0f);

// Changes a copy of the document's tables and puts it in place as its new contents (no
// undo step; the undo history starts again): for fixtures only, as a statement read from
// elsewhere would be.
template <class TChange>
void ChangeTables(CMekaro1Doc& doc, TChange change)
{
    CCodeTables tables = doc.Tables();
    change(tables);
    doc.ResetTables(tables, doc.IsCodeListChanged());
}

// The letter by which the tests' summaries name a table: "S", "P", "O" (a table added later:
// its fill tag).
QString TableLetter(ItemCategory category);

// The codes of a table in slot order.
QList<int> CodesOf(const CMekaro1Doc& doc, ItemCategory category);
