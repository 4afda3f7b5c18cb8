#include "doc/PriceListImport.h"

#include "doc/FillTarget.h"
#include "framework/text/CodePage1250.h"

#include <QSet>

using namespace Qt::StringLiterals;

CPriceListImport CPriceListImport::Plan(const CCodeTables& tables, const CPriceListCsv& csv)
{
    CPriceListImport plan;
    plan.m_result = tables;
    plan.m_problems = csv.Problems();
    QSet<std::pair<int, int>> mentioned; // (category, slot) of the statement
    for (const CPriceListCsv::Row& row : csv.Rows()) {
        // The code's item: in the category the row names, else the first table holding it.
        std::optional<ItemCategory> category = row.category;
        int index = -1;
        for (ItemCategory each : kAllCategories) {
            if (category && *category != each)
                continue;
            index = tables.FindLastItemWithCode(each, quint32(row.nCode));
            if (index >= 0) {
                category = each;
                break;
            }
        }
        if (index >= 0) {
            CCodeItem& item = plan.m_result.Item(*category, index);
            item.m_strName = row.strName;
            item.m_fPrice = row.fPrice;
            mentioned.insert({int(*category), index});
            continue;
        }
        if (!category) {
            plan.m_problems.append({row.nLine, u"kód %1 ve výkazu není a řádek neuvádí kategorii"_s.arg(row.nCode)});
            continue;
        }
        CCodeItem item;
        item.m_nCode = row.nCode;
        item.m_strName = row.strName;
        item.m_fPrice = row.fPrice;
        if (!plan.m_result.Append(*category, item))
            plan.m_problems.append({row.nLine, u"kód %1 se už nevejde: tabulka %2 má nejvýše %3 kódů"_s.arg(row.nCode).arg(
                                                   CFillTarget::TableName(*category)).arg(CCodeTables::kTableSize)});
    }
    for (ItemCategory category : kAllCategories) {
        for (int i = 0; i < tables.Count(category); ++i) {
            if (!mentioned.contains({int(category), i})) {
                const CCodeItem& item = tables.Item(category, i);
                plan.m_kept.append(u"%1: kód %2 „%3“"_s.arg(CFillTarget::TableName(category)).arg(item.m_nCode).arg(
                    CCodePage1250::ToUnicode(item.m_strName)));
            }
        }
        plan.m_result.SortTable(category);
    }
    std::stable_sort(plan.m_problems.begin(), plan.m_problems.end(),
                     [](const auto& a, const auto& b) { return a.nLine < b.nLine; });
    plan.m_changes = CCodeListDiff::Between(tables, plan.m_result);
    return plan;
}

QString CPriceListImport::ProblemLine(const CPriceListCsv::Problem& problem)
{
    return u"řádek %1: %2"_s.arg(problem.nLine).arg(problem.strWhy);
}

QStringList CPriceListImport::ReportLines() const
{
    QStringList lines;
    for (const CPriceListCsv::Problem& problem : m_problems)
        lines.append(ProblemLine(problem));
    lines += m_changes.Lines();
    if (!m_kept.isEmpty())
        lines.append(u"Kódů, které ceník neuvádí (zůstanou beze změny): %1"_s.arg(m_kept.size()));
    return lines;
}
