/*
 * Converts between character positions in the report's text and screen pixels. Both directions use
 * the painter's cell width with the viewport's current font and scroll offset.
 */
#include "views/ReportAccessible.h"

#include "views/ReportPainter.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

CReportAccessible::CReportAccessible(QWidget* pView, CReportTextSource& source)
    : CTextAccessible(pView)
    , m_source(source)
{
}

QRect CReportAccessible::CharacterScreenRect(int nLine, int nColumn) const
{
    // The report is set in character cells: character c of line k stands at c cells,
    // k line heights down, moved by the scroll position.
    const QFontMetrics metrics(m_source.TextViewport()->font());
    const qreal dCell = CReportPainter::CellWidth(metrics);
    const int x = CReportPainter::ColumnX(nColumn, dCell);
    const QPoint topLeft = QPoint(x, nLine * metrics.height()) - m_source.ScrollOffset();
    // The width runs to the next rounded column start, so neighbours meet without gaps: with cells
    // of 7.6 pixels, column 1 starts at 8 and is 7 wide, column 2 starts at 15.
    const int w = std::max(1, CReportPainter::ColumnX(nColumn + 1, dCell) - x);
    return QRect(m_source.TextViewport()->mapToGlobal(topLeft), QSize(w, metrics.height()));
}

std::optional<std::pair<int, int>> CReportAccessible::CellAtScreen(const QPoint& point) const
{
    const QFontMetrics metrics(m_source.TextViewport()->font());
    const QPoint local = m_source.TextViewport()->mapFromGlobal(point) + m_source.ScrollOffset();
    // Only points above the first line give no cell; line and column have no upper bound here.
    if (local.y() < 0)
        return std::nullopt;
    const qreal dCell = std::max<qreal>(1, CReportPainter::CellWidth(metrics));
    return std::pair{local.y() / std::max(1, metrics.height()), std::max(0, int(local.x() / dCell))};
}
