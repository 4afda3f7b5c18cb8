/*
 * Turns a statement document into the lines of its report: a section of listed items per category,
 * then counts and totals. Construction walks the categories in order; each listed item is tallied
 * into its category's count and total as its line is formed, and the summaries are built last from
 * those tallies. The static methods answer for a document without building the whole report, and
 * they share IsListed and LineAmount with it so that both agree on what is listed and what it
 * costs.
 */
#include "doc/StatementReport.h"

#include "doc/CategoryInfo.h"
#include "doc/ItemAmount.h"
#include "doc/Mekaro1Doc.h"
#include "doc/NumberText.h"

#include <iterator>

using namespace Qt::StringLiterals;

CStatementReport::CStatementReport(const CMekaro1Doc& doc)
{
    // Room for the case that every item is listed; unlisted items only leave some of it unused.
    m_lines.reserve(static_cast<size_t>(doc.Tables().TotalCount() + kFixedLines));
    for (ItemCategory category : kAllCategories) {
        AddSection(doc, category);
        // Added even when the section lists nothing; LineOfItem counts on this line when it steps
        // over a section.
        AddLine(LineKind::Empty, category);
    }
    AddSummaries();
}

CStatementReport::Line CStatementReport::ItemLine(const CCodeItem& item, ItemCategory category)
{
    return ItemLine(item, category, LineAmount(item, category));
}

CStatementReport::Line CStatementReport::ItemLine(const CCodeItem& item, ItemCategory category, const CMoney& amount)
{
    Line line;
    line.kind = LineKind::Item;
    line.category = category;
    line.strCode = CNumberText::IntegerText(item.GetCode());
    line.strFigure = FigureText(item, category);
    line.strAmount = QString::fromLatin1(amount.PointText());
    return line;
}

std::vector<CStatementReport::Line> CStatementReport::SummaryLines(const CMekaro1Doc& doc)
{
    // The same counts and totals as the whole report's, without its item lines.
    CStatementReport summaries;
    summaries.m_lines.reserve(kSummaryLines);
    for (ItemCategory category : kAllCategories) {
        const CMekaro1Doc::Table& items = doc.Items(category);
        for (int i = 0; i < doc.Count(category); ++i) {
            if (IsListed(items[size_t(i)], category))
                summaries.Tally(category, LineAmount(items[size_t(i)], category));
        }
    }
    // Must follow the loop, since the summary lines are formed from the tallies as they stand.
    summaries.AddSummaries();
    // A member of a local is not moved on return by itself; without the move the lines would be
    // copied.
    return std::move(summaries.m_lines);
}

// The category's value is the index into both arrays, so it has to stay below kCategoryCount.
void CStatementReport::Tally(ItemCategory category, const CMoney& amount)
{
    m_totals[Index(category)] += amount;
    ++m_listed[Index(category)];
}

int CStatementReport::ListedTotal() const
{
    int nListed = 0;
    for (int n : m_listed)
        nListed += n;
    return nListed;
}

int CStatementReport::CountListed(const CMekaro1Doc& doc)
{
    int nListed = 0;
    for (ItemCategory category : kAllCategories)
        nListed += ListedBefore(doc, category, doc.Count(category));
    return nListed;
}

int CStatementReport::LineOfItem(const CMekaro1Doc& doc, ItemCategory category, int index)
{
    // Each section: its heading, its listed items, an empty line.
    int nLine = 0;
    for (ItemCategory section : kAllCategories) {
        ++nLine;
        if (section == category)
            return nLine + ListedBefore(doc, category, index);
        nLine += ListedBefore(doc, section, doc.Count(section)) + 1;
    }
    return nLine;
}

// The item at nEnd is not counted itself; an nEnd past the table's end counts the whole table, and
// zero or less gives 0.
int CStatementReport::ListedBefore(const CMekaro1Doc& doc, ItemCategory category, int nEnd)
{
    const CMekaro1Doc::Table& items = doc.Items(category);
    int nListed = 0;
    for (int i = 0; i < nEnd && i < doc.Count(category); ++i)
        nListed += IsListed(items[size_t(i)], category) ? 1 : 0;
    return nListed;
}

bool CStatementReport::IsListed(const CCodeItem& item, ItemCategory category)
{
    if (CCategoryInfo::Of(category).CountsTimes())
        return item.GetCount() != 0;
    // Quantities summed in at two prices may cancel out and still cost something.
    return item.GetQuantity() != 0.0f || !CItemAmount::Of(item, category).IsZero();
}

CMoney CStatementReport::LineAmount(const CCodeItem& item, ItemCategory category)
{
    return CItemAmount::Of(item, category);
}

QString CStatementReport::FigureText(const CCodeItem& item, ItemCategory category)
{
    if (CCategoryInfo::Of(category).CountsTimes())
        return CNumberText::IntegerText(item.GetCount());
    return CNumberText::Fixed2Text(item.GetQuantity());
}

QString CStatementReport::HeadingOf(ItemCategory category)
{
    return QString::fromUtf16(CCategoryInfo::Of(category).pszReportHeading);
}

QString CStatementReport::CountLabelOf(ItemCategory category)
{
    return QString::fromUtf16(CCategoryInfo::Of(category).pszReportCountLabel);
}

QString CStatementReport::TotalLabelOf(ItemCategory category)
{
    return QString::fromUtf16(CCategoryInfo::Of(category).pszReportTotalLabel);
}

QString CStatementReport::GrandTotalLabel()
{
    return u"Cena všech výkonů celkem: "_s;
}

void CStatementReport::AddSection(const CMekaro1Doc& doc, ItemCategory category)
{
    AddLine(LineKind::Heading, category, HeadingOf(category));
    const CMekaro1Doc::Table& items = doc.Items(category);
    for (int i = 0; i < doc.Count(category); ++i) {
        const CCodeItem& item = items[i];
        if (!IsListed(item, category))
            continue;
        // Computed once for both the tally and the line, so the total adds exactly what is shown.
        const CMoney amount = LineAmount(item, category);
        Tally(category, amount);
        m_lines.push_back(ItemLine(item, category, amount));
    }
}

// Adds onto m_grandTotal without resetting it, so it may run only once per report, after the last
// Tally.
void CStatementReport::AddSummaries()
{
    // The grand total adds the category totals from the last category upward.
    for (auto it = std::rbegin(kAllCategories); it != std::rend(kAllCategories); ++it)
        m_grandTotal += Total(*it);
    for (ItemCategory category : kAllCategories)
        AddLine(LineKind::CountSummary, category, CountLabelOf(category), CNumberText::IntegerText(Listed(category)));
    // The empty line between counts and totals carries this category too, as each line must have
    // one.
    constexpr ItemCategory last = kAllCategories[kCategoryCount - 1];
    AddLine(LineKind::Empty, last);
    for (ItemCategory category : kAllCategories)
        AddLine(LineKind::TotalSummary, category, TotalLabelOf(category), QString::fromLatin1(Total(category).PointText()));
    // The grand total belongs to no single category; it is tagged with the last one.
    AddLine(LineKind::TotalSummary, last, GrandTotalLabel(), QString::fromLatin1(m_grandTotal.PointText()));
}

void CStatementReport::AddLine(LineKind kind, ItemCategory category, const QString& strLabel, const QString& strValue)
{
    Line line;
    line.kind = kind;
    line.category = category;
    line.strLabel = strLabel;
    line.strValue = strValue;
    m_lines.push_back(std::move(line));
}
