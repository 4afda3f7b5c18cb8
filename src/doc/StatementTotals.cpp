/*
 * Adds up one statement in a single walk over its category tables, taking line amounts and the
 * listing rule from the report code.
 */
#include "doc/StatementTotals.h"

#include "doc/CategoryInfo.h"
#include "doc/CodeTables.h"
#include "doc/StatementReport.h"

CStatementTotals CStatementTotals::Of(const CCodeTables& tables)
{
    CStatementTotals totals;
    for (ItemCategory category : kAllCategories) {
        const bool bCounts = CCategoryInfo::Of(category).CountsTimes();
        for (int i = 0; i < tables.Count(category); ++i) {
            const CCodeItem& item = tables.Item(category, i);
            // An unlisted item adds neither amount nor count, so both totals cover the same lines.
            if (!CStatementReport::IsListed(item, category))
                continue;
            totals.amount += CStatementReport::LineAmount(item, category);
            if (bCounts)
                totals.nProcedures += item.m_nCount;
        }
    }
    return totals;
}
