/*
 * Puts the public lookups through one search, FindIn, which walks the tables in category order and
 * stops at the first hit; an optional figure kind narrows which tables take part.
 */
#include "doc/FillTarget.h"

#include "doc/Mekaro1Doc.h"

namespace {

std::optional<CFillTarget> FindIn(const CCodeTables& tables, quint32 nCode, std::optional<FigureKind> figure)
{
    for (ItemCategory category : kAllCategories) {
        // Skipped before the lookup, so a code held by both a table of counts and a later one of
        // quantities is still found when a quantity is filled.
        if (figure && CCategoryInfo::Of(category).figure != *figure)
            continue;
        const int index = tables.FindLastItemWithCode(category, nCode);
        if (index >= 0)
            return CFillTarget{category, index};
    }
    return std::nullopt;
}

} // namespace

std::optional<CFillTarget> CFillTarget::Find(const CCodeTables& tables, quint32 nCode)
{
    return FindIn(tables, nCode, std::nullopt);
}

std::optional<CFillTarget> CFillTarget::Find(const CMekaro1Doc& doc, quint32 nCode)
{
    return FindIn(doc.Tables(), nCode, std::nullopt);
}

std::optional<CFillTarget> CFillTarget::Find(const CCodeTables& tables, quint32 nCode, FigureKind figure)
{
    return FindIn(tables, nCode, figure);
}

QString CFillTarget::TableName(ItemCategory category)
{
    return CCategoryInfo::Of(category).WindowName();
}
