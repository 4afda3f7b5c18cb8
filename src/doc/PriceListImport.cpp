/*
 * Works out what a price list would do to a statement without touching the statement: Plan copies
 * the tables, applies the rows to the copy and returns it with the problems, the kept codes and
 * the differences. Rows are matched through an index of the statement's slots, so the tables are
 * sorted only once the rows are done. ReportLines then turns the stored plan into text, using
 * ProblemLine and UnlistedLine for the problems.
 */
#include "doc/PriceListImport.h"

#include "doc/FillTarget.h"
#include "framework/text/CodePage1250.h"

#include "doc/InputLimits.h"
#include "framework/storage/SourceFile.h"

#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

CPriceListImport CPriceListImport::Plan(const CCodeTables& tables, const CPriceListCsv& csv)
{
    CPriceListImport plan;
    plan.m_result = tables;
    // The statement's items by category and code; of a code held twice, the last, as the
    // lookups of the program find it.
    QHash<std::pair<int, qint32>, int> itemSlots;
    for (ItemCategory category : kAllCategories) {
        // Slots are inserted in ascending order and a later insert replaces an earlier one: a code
        // in slots 2 and 5 of one table is found at 5.
        for (int i = 0; i < tables.Count(category); ++i)
            itemSlots.insert({int(category), tables.Item(category, i).m_nCode}, i);
    }
    QList<CPriceListCsv::Problem> problems;
    qsizetype nProblems = 0;
    // The reason comes as a callable, so its text is built only for a problem that will be listed;
    // past the limit a problem is just counted.
    const auto addProblem = [&](int nLine, const auto& why) {
        ++nProblems;
        if (problems.size() < CPriceListCsv::kListedProblems)
            problems.append({nLine, why()});
    };
    QSet<std::pair<int, int>> mentioned; // (category, slot) of the statement
    for (qsizetype nRow = 0; nRow < csv.RowCount(); ++nRow) {
        const CPriceListCsv::RowView row = csv.RowAt(nRow);
        // The code's item: in the category the row names, else the first table holding it.
        std::optional<ItemCategory> category = row.category;
        int index = -1;
        // A row that names a category is looked up there alone. If its code stands only in another
        // table, it counts as new and is added to the named one.
        for (ItemCategory each : kAllCategories) {
            if (category && *category != each)
                continue;
            const auto it = itemSlots.constFind({int(each), row.nCode});
            if (it != itemSlots.cend()) {
                index = *it;
                category = each;
                break;
            }
        }
        if (index >= 0) {
            // Only the name and price are written, which leaves the item's other fields as they
            // were copied from the statement.
            CCodeItem& item = plan.m_result.Item(*category, index);
            item.m_strName = row.name.toByteArray();
            item.m_fPrice = row.fPrice;
            mentioned.insert({int(*category), index});
            continue;
        }
        if (!category) {
            addProblem(row.nLine, [&] { return u"kód %1 ve výkazu není a řádek neuvádí kategorii"_s.arg(row.nCode); });
            continue;
        }
        // A full table takes no more codes (its name is not copied for nothing).
        if (plan.m_result.Count(*category) < CCodeTables::kTableSize) {
            CCodeItem item;
            item.m_nCode = row.nCode;
            item.m_strName = row.name.toByteArray();
            item.m_fPrice = row.fPrice;
            plan.m_result.Append(*category, std::move(item));
        } else {
            addProblem(row.nLine, [&] {
                return u"kód %1 se už nevejde: tabulka %2 má nejvýše %3 kódů"_s.arg(row.nCode).arg(
                    CFillTarget::TableName(*category)).arg(CCodeTables::kTableSize);
            });
        }
    }
    for (ItemCategory category : kAllCategories) {
        for (int i = 0; i < tables.Count(category); ++i) {
            if (!mentioned.contains({int(category), i})) {
                const CCodeItem& item = tables.Item(category, i);
                plan.m_kept.append(u"%1: kód %2 „%3“"_s.arg(CFillTarget::TableName(category)).arg(item.m_nCode).arg(
                    CCodePage1250::ToUnicode(item.m_strName)));
            }
        }
        // Sorting may move items, and the slots found for the rows hold only for the unsorted
        // tables, so it has to follow the row loop.
        plan.m_result.SortTable(category);
    }
    // Both lists are in the order of their lines: merged, the file's own first on a line.
    plan.m_problems.reserve(csv.Problems().size() + problems.size());
    std::merge(csv.Problems().cbegin(), csv.Problems().cend(), problems.cbegin(), problems.cend(),
               std::back_inserter(plan.m_problems), [](const auto& a, const auto& b) { return a.nLine < b.nLine; });
    // Each list holds its own earliest problems, so cutting the merged list still leaves the
    // earliest overall: 1000 and 1000 merge to 2000, of which the first 1000 stay.
    if (plan.m_problems.size() > CPriceListCsv::kListedProblems)
        plan.m_problems.resize(CPriceListCsv::kListedProblems);
    // Counts the unlisted problems too, since CanApply and UnlistedLine rely on the full number.
    plan.m_nProblems = csv.ProblemCount() + nProblems;
    // What saving the statement would refuse is refused now, before anything changes.
    if (const qint64 nNameBytes = plan.m_result.NameBytes(); nNameBytes > InputLimits::kNamesTotalBytes) {
        plan.m_strBound = u"Ceník nelze použít: názvy položek výkazu by měly dohromady %1 bajtů, více než povolených %2, "
                          u"a výkaz by pak nešel uložit."_s.arg(QLocale(QLocale::Czech).toString(nNameBytes),
                                                                 CSourceFile::SizeText(InputLimits::kNamesTotalBytes));
    }
    plan.m_changes = CCodeListDiff::Between(tables, plan.m_result, CCodeListDiff::Prices::Exactly);
    return plan;
}

QString CPriceListImport::ProblemLine(const CPriceListCsv::Problem& problem)
{
    // The reason is filled in last, so a "%1" inside it would stay plain text.
    return u"řádek %1: %2"_s.arg(problem.nLine).arg(problem.strWhy);
}

QStringList CPriceListImport::ReportLines() const
{
    QStringList lines;
    for (const CPriceListCsv::Problem& problem : m_problems)
        lines.append(ProblemLine(problem));
    if (const QString strUnlisted = UnlistedLine(); !strUnlisted.isEmpty())
        lines.append(strUnlisted);
    if (!m_strBound.isEmpty())
        lines.append(m_strBound);
    lines += m_changes.Lines();
    if (!m_kept.isEmpty())
        lines.append(u"Kódů, které ceník neuvádí (zůstanou beze změny): %1"_s.arg(m_kept.size()));
    return lines;
}

QString CPriceListImport::UnlistedLine() const
{
    if (m_nProblems <= m_problems.size())
        return {};
    // With 1200 problems and 1000 listed, the line says 200.
    return u"Dalších řádků, které nelze použít (neuvedeny jednotlivě): %1"_s.arg(m_nProblems - m_problems.size());
}
