#include "views/ReportPainter.h"

#include "framework/ui/DC.h"

#include <QFontDatabase>

#include <algorithm>

CReportPainter::CReportPainter(const CStatementReport& report)
    : m_report(report)
{
}

QFont CReportPainter::DefaultFont()
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

void CReportPainter::DrawLines(CDC& dc, int nLineHeight, int nFirst, int nCount, int yTop) const
{
    const std::vector<CStatementReport::Line>& lines = m_report.Lines();
    const int nEnd = std::min(LineCount(), nFirst + nCount);
    for (int k = std::max(0, nFirst); k < nEnd; ++k)
        DrawLine(dc, yTop + (k - nFirst) * nLineHeight, lines[static_cast<size_t>(k)]);
}

void CReportPainter::DrawReportIn(CDC& dc, int nLineHeight, const QRect& rcArea) const
{
    if (rcArea.isEmpty() || nLineHeight <= 0) {
        DrawReport(dc, nLineHeight);
        return;
    }
    // Lines wholly above or below the area would only be clipped away.
    const int nFirst = std::max(0, rcArea.top() / nLineHeight);
    const int nLast = rcArea.bottom() / nLineHeight;
    DrawLines(dc, nLineHeight, nFirst, nLast - nFirst + 1, nFirst * nLineHeight);
}

void CReportPainter::DrawLine(CDC& dc, int y, const CStatementReport::Line& line) const
{
    switch (line.kind) {
    case CStatementReport::LineKind::Heading:
        dc.TextOut(0, y, line.strLabel);
        break;
    case CStatementReport::LineKind::Item:
        DrawItemLine(dc, y, line);
        break;
    case CStatementReport::LineKind::CountSummary:
    case CStatementReport::LineKind::TotalSummary:
        DrawSummaryLine(dc, y, line);
        break;
    case CStatementReport::LineKind::Empty:
        break;
    }
}

void CReportPainter::DrawItemLine(CDC& dc, int y, const CStatementReport::Line& line) const
{
    const int w = dc.GetTextMetrics().tmAveCharWidth;
    dc.TextOut(0, y, line.strCode);
    dc.TextOut(kFigureColumn * w, y, line.strFigure);
    dc.TextOut(kAmountColumn * w, y, line.strAmount);
}

void CReportPainter::DrawSummaryLine(CDC& dc, int y, const CStatementReport::Line& line) const
{
    const int w = dc.GetTextMetrics().tmAveCharWidth;
    dc.TextOut(0, y, line.strLabel);
    dc.TextOut((static_cast<int>(line.strLabel.size()) + 1) * w, y, line.strValue);
}
