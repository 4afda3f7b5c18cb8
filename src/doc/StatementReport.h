#pragma once

#include "doc/ItemCategory.h"
#include "framework/text/Money.h"

#include <QString>

#include <array>
#include <vector>

class CCodeItem;
class CMekaro1Doc;

// The content of a statement's summary, line by line, as the report view paints it, the
// printer prints it and exports use it. It is computed from the document at once and
// keeps no pointer into it.
//
// The performed items of each category are listed in table order: standard and prosthetics
// items whose count is not 0, others items whose quantity is not 0 (negative ones too).
// With N listed items the report has N + kFixedLines lines: a heading per category followed
// by its item lines and an empty line, the numbers of listed items, an empty line, the
// category totals and the grand total.
//
// Money is exact (CMoney): each line is its item's amount rounded once to the haléř, and
// every total is the sum of the lines it covers, so the page adds up with a calculator.
class CStatementReport
{
public:
    enum class LineKind { Heading, Item, Empty, CountSummary, TotalSummary };

    struct Line
    {
        LineKind kind = LineKind::Empty;
        ItemCategory category = ItemCategory::Standard; // Heading, Item, summary lines
        // Item lines: the three columns (code, count or quantity, line total).
        QString strCode;
        QString strFigure;
        QString strAmount;
        // Heading and summary lines: the text at the left; summary lines also a value.
        QString strLabel;
        QString strValue;
    };

    // Lines besides the item lines: per category a heading, an empty line, a count and a
    // total; then the empty line between the summaries and the grand total.
    static constexpr int kFixedLines = 4 * static_cast<int>(kCategoryCount) + 2;

    // The summaries at the report's end: the counts, an empty line, the totals, the grand total.
    static constexpr int kSummaryLines = 2 * static_cast<int>(kCategoryCount) + 2;

    explicit CStatementReport(const CMekaro1Doc& doc);

    // Without forming the lines: how many items the report of doc lists, and the line at
    // which an item stands (where it would stand, were it not listed).
    static int CountListed(const CMekaro1Doc& doc);
    static int LineOfItem(const CMekaro1Doc& doc, ItemCategory category, int index);

    // Without forming the other lines: the line of a listed item, and the kSummaryLines
    // lines the report of doc ends with (the summaries depend on every item).
    static Line ItemLine(const CCodeItem& item, ItemCategory category);
    static std::vector<Line> SummaryLines(const CMekaro1Doc& doc);

    const std::vector<Line>& Lines() const { return m_lines; }

    int Listed(ItemCategory category) const { return m_listed[Index(category)]; }
    int ListedTotal() const;
    const CMoney& Total(ItemCategory category) const { return m_totals[Index(category)]; }
    const CMoney& GrandTotal() const { return m_grandTotal; }

    // Whether an item appears in the report.
    static bool IsListed(const CCodeItem& item, ItemCategory category);
    // An item's line total (CItemAmount::Of): count × price, or quantity × price in a table
    // of quantities, rounded once to the haléř; work summed in keeps its own prices.
    static CMoney LineAmount(const CCodeItem& item, ItemCategory category);
    // The item's figure as shown: the count, or the quantity with two decimals.
    static QString FigureText(const CCodeItem& item, ItemCategory category);

    static QString HeadingOf(ItemCategory category);
    static QString CountLabelOf(ItemCategory category);
    static QString TotalLabelOf(ItemCategory category);
    static QString GrandTotalLabel();

private:
    CStatementReport() = default;
    static size_t Index(ItemCategory category) { return static_cast<size_t>(category); }
    // Counts a listed item of category and adds its line total to the category's total.
    void Tally(ItemCategory category, const CMoney& amount);
    // An item's line with its line total already computed.
    static Line ItemLine(const CCodeItem& item, ItemCategory category, const CMoney& amount);
    // The listed items among the first nEnd of a table.
    static int ListedBefore(const CMekaro1Doc& doc, ItemCategory category, int nEnd);
    void AddSection(const CMekaro1Doc& doc, ItemCategory category);
    // The grand total, then the summary lines.
    void AddSummaries();
    void AddLine(LineKind kind, ItemCategory category, const QString& strLabel = {}, const QString& strValue = {});

    std::vector<Line> m_lines;
    std::array<int, kCategoryCount> m_listed{};
    std::array<CMoney, kCategoryCount> m_totals{};
    CMoney m_grandTotal;
};
