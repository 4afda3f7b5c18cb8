#pragma once

#include "doc/CategoryInfo.h"
#include "doc/ItemCategory.h"

#include <QString>
#include <QtGlobal>

#include <optional>

class CCodeTables;
class CMekaro1Doc;

// The item that filling a code changes: the last item with that code in the first table,
// in the categories' order, that holds it. A code alone goes to any table; a count goes
// only to a table of counts and a quantity only to a table of quantities. The document's
// filling, the shorthand "code*N" and the filling dialog's line all find it here.
struct CFillTarget
{
    ItemCategory category = ItemCategory::Standard;
    int index = -1;

    // The item a code confirmed alone changes.
    static std::optional<CFillTarget> Find(const CCodeTables& tables, quint32 nCode);
    static std::optional<CFillTarget> Find(const CMekaro1Doc& doc, quint32 nCode);
    // The item that filling a figure of that kind changes.
    static std::optional<CFillTarget> Find(const CCodeTables& tables, quint32 nCode, FigureKind figure);

    // The table's name as the user knows it: "Standard", "Protetika", "Ostatní kódy".
    static QString TableName(ItemCategory category);
};
