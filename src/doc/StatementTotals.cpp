#include "doc/StatementTotals.h"

#include "doc/CategoryInfo.h"
#include "doc/CodeTables.h"
#include "doc/StatementReport.h"

#include <array>
#include <cmath>

qint64 CStatementTotals::ToHalere(double dCrowns)
{
    return std::llround(dCrowns * 100.0);
}

CStatementTotals CStatementTotals::Of(const CCodeTables& tables)
{
    CStatementTotals totals;
    std::array<double, kCategoryCount> categoryTotals{};
    for (ItemCategory category : kAllCategories) {
        const bool bCounts = CCategoryInfo::Of(category).CountsTimes();
        double dCategory = 0.0;
        for (int i = 0; i < tables.Count(category); ++i) {
            const CCodeItem& item = tables.Item(category, i);
            if (!CStatementReport::IsListed(item, category))
                continue;
            dCategory += CStatementReport::LineAmount(item, category);
            if (bCounts)
                totals.nProcedures += item.m_nCount;
        }
        categoryTotals[size_t(category)] = dCategory;
    }
    // As the summary adds them: from the last category upward.
    double dGrandTotal = 0.0;
    for (auto it = categoryTotals.rbegin(); it != categoryTotals.rend(); ++it)
        dGrandTotal += *it;
    totals.nHalere = ToHalere(dGrandTotal);
    return totals;
}
