#include "views/ReportAccessible.h"

#include "framework/ui/DC.h"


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
    const int w = CDC::CharCellWidth(metrics);
    const QPoint topLeft = QPoint(nColumn * w, nLine * metrics.height()) - m_source.ScrollOffset();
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
    const int nColumn = std::clamp(local.x() / std::max(1, CDC::CharCellWidth(metrics)), 0, int(lines[nLine].size()));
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
