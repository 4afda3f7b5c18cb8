#include "views/ReportAccessible.h"

#include "views/Vyp4View.h"

#include <QFontMetrics>
#include <QScrollBar>

CReportAccessible::CReportAccessible(CVyp4View* pView)
    : QAccessibleWidget(pView, QAccessible::EditableText)
{
}

void CReportAccessible::InstallFactory()
{
    static const bool bInstalled = [] {
        QAccessible::installFactory([](const QString& strClass, QObject* pObject) -> QAccessibleInterface* {
            if (strClass != QLatin1String(CVyp4View::staticMetaObject.className()))
                return nullptr;
            if (auto* pView = qobject_cast<CVyp4View*>(pObject))
                return new CReportAccessible(pView);
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(bInstalled);
}

CVyp4View* CReportAccessible::View() const
{
    return static_cast<CVyp4View*>(widget());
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
        return View()->ReportText();
    return QAccessibleWidget::text(t);
}

void CReportAccessible::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int CReportAccessible::cursorPosition() const
{
    return View()->CaretOffset();
}

void CReportAccessible::setCursorPosition(int position)
{
    View()->SetCaretOffset(position);
}

QString CReportAccessible::text(int startOffset, int endOffset) const
{
    const QString strText = View()->ReportText();
    startOffset = std::clamp(startOffset, 0, int(strText.size()));
    endOffset = endOffset < 0 ? int(strText.size()) : std::clamp(endOffset, startOffset, int(strText.size()));
    return strText.mid(startOffset, endOffset - startOffset);
}

int CReportAccessible::characterCount() const
{
    return int(View()->ReportText().size());
}

QRect CReportAccessible::characterRect(int offset) const
{
    // The report is set in a fixed-pitch font: character c of line k stands at c average
    // widths, k line heights down, moved by the scroll position.
    const CVyp4View* pView = View();
    const QString strText = pView->ReportText();
    offset = std::clamp(offset, 0, int(strText.size()));
    const int nLine = int(strText.left(offset).count(u'\n'));
    const int nColumn = offset - (strText.lastIndexOf(u'\n', offset - 1) + 1);
    const QFontMetrics metrics(pView->viewport()->font());
    const QPoint topLeft(nColumn * metrics.averageCharWidth() - pView->horizontalScrollBar()->value(),
                         nLine * metrics.height() - pView->verticalScrollBar()->value());
    const QRect rc(pView->viewport()->mapToGlobal(topLeft), QSize(metrics.averageCharWidth(), metrics.height()));
    return rc;
}

int CReportAccessible::offsetAtPoint(const QPoint& point) const
{
    const CVyp4View* pView = View();
    const QFontMetrics metrics(pView->viewport()->font());
    const QPoint local = pView->viewport()->mapFromGlobal(point)
        + QPoint(pView->horizontalScrollBar()->value(), pView->verticalScrollBar()->value());
    const QStringList lines = pView->ReportText().split(u'\n');
    const int nLine = local.y() / std::max(1, metrics.height());
    if (local.y() < 0 || nLine >= lines.size())
        return -1;
    int offset = 0;
    for (int k = 0; k < nLine; ++k)
        offset += int(lines[k].size()) + 1;
    const int nColumn = std::clamp(local.x() / std::max(1, metrics.averageCharWidth()), 0, int(lines[nLine].size()));
    return offset + nColumn;
}

void CReportAccessible::scrollToSubstring(int startIndex, int)
{
    View()->SetCaretOffset(startIndex);
}

QString CReportAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return {};
}
