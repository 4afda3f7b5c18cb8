/*
 * Keeps one pixel end per report line in m_ends, index for index with the report's lines. A full
 * pass fills the vector; an item's change edits at most one entry and then rewrites the tail. Both
 * measure through LineEnd, which needs UseFont to have set the cell width and measuring function
 * first.
 */
#include "views/ReportLineEnds.h"

#include "doc/Mekaro1Doc.h"

#include <QFontMetrics>

#include <algorithm>
#include <iterator>

void CReportLineEnds::MeasureAll(const CMekaro1Doc& doc, const QFont& font)
{
    // An empty vector forces UseFont too: after Clear the font may compare equal although the
    // remembered advances are stale.
    if (m_ends.empty() || font != m_font)
        UseFont(font);
    const CStatementReport report(doc);
    m_ends.clear();
    m_ends.reserve(report.Lines().size());
    for (const CStatementReport::Line& line : report.Lines())
        m_ends.push_back(LineEnd(line));
}

void CReportLineEnds::MeasureItem(const CMekaro1Doc& doc, const QFont& font, ItemCategory category, int index)
{
    const auto nLines = static_cast<size_t>(CStatementReport::CountListed(doc) + CStatementReport::kFixedLines);
    const bool bComparable = !m_ends.empty() && font == m_font && index >= 0 && index < doc.Count(category);
    // One item changes the report by its own line at most.
    if (!bComparable || nLines + 1 < m_ends.size() || nLines > m_ends.size() + 1) {
        MeasureAll(doc, font);
        return;
    }
    // Where the item's line stands, or stood before it left (the items above it unchanged).
    const auto nLine = static_cast<size_t>(CStatementReport::LineOfItem(doc, category, index));
    // With 20 ends kept and 19 lines now, one entry goes; with 21, a placeholder is put in for the
    // item's end.
    if (nLines < m_ends.size())
        m_ends.erase(m_ends.begin() + std::ptrdiff_t(nLine));
    else if (nLines > m_ends.size())
        m_ends.insert(m_ends.begin() + std::ptrdiff_t(nLine), 0);
    const CCodeItem& item = doc.Items(category)[size_t(index)];
    // An unlisted item has no line, so the entry at nLine belongs to what follows and must stay.
    if (CStatementReport::IsListed(item, category))
        m_ends[nLine] = LineEnd(CStatementReport::ItemLine(item, category));
    MeasureSummaries(doc);
}

void CReportLineEnds::MeasureSummaries(const CMekaro1Doc& doc)
{
    const std::vector<CStatementReport::Line> summaries = CStatementReport::SummaryLines(doc);
    // Counting back from the end is right only once m_ends has the report's new length; otherwise
    // item ends would be overwritten.
    auto itEnd = m_ends.end() - std::ssize(summaries);
    for (const CStatementReport::Line& line : summaries)
        *itEnd++ = LineEnd(line);
}

int CReportLineEnds::LineEnd(const CStatementReport::Line& line)
{
    return CReportPainter::LineEnd(line, m_dCell, [this](const QString& strText) {
        if (const auto it = m_advances.constFind(strText); it != m_advances.cend())
            return it.value();
        // Totals that keep changing would otherwise be remembered without end.
        if (m_advances.size() >= kMostTexts)
            m_advances.clear();
        const qreal dAdvance = m_exact(strText);
        m_advances.insert(strText, dAdvance);
        return dAdvance;
    });
}

void CReportLineEnds::UseFont(const QFont& font)
{
    const QFontMetrics metrics(font);
    m_font = font;
    m_dCell = CReportPainter::CellWidth(metrics);
    m_exact = CReportPainter::ExactAdvance(metrics);
    m_advances.clear();
}

int CReportLineEnds::Widest() const
{
    return m_ends.empty() ? 0 : *std::ranges::max_element(m_ends);
}
