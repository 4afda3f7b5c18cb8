#include "views/ReportAccessible.h"

#include "views/ReportPainter.h"



#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

CReportAccessible::CReportAccessible(QWidget* pView, CReportTextSource& source)
    : QAccessibleWidget(pView, QAccessible::EditableText)
    , m_source(source)
{
}

void* CReportAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State CReportAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString CReportAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return m_source.ReportText();
    return QAccessibleWidget::text(t);
}

void CReportAccessible::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int CReportAccessible::cursorPosition() const
{
    return m_source.CaretOffset();
}

void CReportAccessible::setCursorPosition(int position)
{
    m_source.SetCaretOffset(position);
}

QString CReportAccessible::text(int startOffset, int endOffset) const
{
    const QString strText = m_source.ReportText();
    startOffset = std::clamp(startOffset, 0, int(strText.size()));
    endOffset = endOffset < 0 ? int(strText.size()) : std::clamp(endOffset, startOffset, int(strText.size()));
    return strText.mid(startOffset, endOffset - startOffset);
}

int CReportAccessible::characterCount() const
{
    return int(m_source.ReportText().size());
}

QRect CReportAccessible::characterRect(int offset) const
{
    // The report is set in a fixed-pitch font: character c of line k stands at c character
    // cells, k line heights down, moved by the scroll position.
    const QString strText = m_source.ReportText();
    offset = std::clamp(offset, 0, int(strText.size()));
    const int nLine = int(strText.left(offset).count(u'\n'));
    const int nColumn = offset - (strText.lastIndexOf(u'\n', offset - 1) + 1);
    const QFontMetrics metrics(m_source.TextViewport()->font());
    const qreal dCell = CReportPainter::CellWidth(metrics);
    const int x = CReportPainter::ColumnX(nColumn, dCell);
    const QPoint topLeft = QPoint(x, nLine * metrics.height()) - m_source.ScrollOffset();
    const int w = std::max(1, CReportPainter::ColumnX(nColumn + 1, dCell) - x);
    return QRect(m_source.TextViewport()->mapToGlobal(topLeft), QSize(w, metrics.height()));
}

int CReportAccessible::offsetAtPoint(const QPoint& point) const
{
    const QFontMetrics metrics(m_source.TextViewport()->font());
    const QPoint local = m_source.TextViewport()->mapFromGlobal(point) + m_source.ScrollOffset();
    const QStringList lines = m_source.ReportText().split(u'\n');
    const int nLine = local.y() / std::max(1, metrics.height());
    if (local.y() < 0 || nLine >= lines.size())
        return -1;
    int offset = 0;
    for (int k = 0; k < nLine; ++k)
        offset += int(lines[k].size()) + 1;
    const qreal dCell = std::max<qreal>(1, CReportPainter::CellWidth(metrics));
    const int nColumn = std::clamp(int(local.x() / dCell), 0, int(lines[nLine].size()));
    return offset + nColumn;
}

void CReportAccessible::scrollToSubstring(int startIndex, int)
{
    m_source.SetCaretOffset(startIndex);
}

QString CReportAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return {};
}
