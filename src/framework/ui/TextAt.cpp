#include "framework/ui/TextAt.h"

#include <QFontMetrics>
#include <QPainter>

#include <utility>

namespace {

// The observers alive on this thread, the latest first.
thread_local CTextAtObserver* t_pLatestObserver = nullptr;

} // namespace

void DrawTextAt(QPainter& painter, QPoint ptTopLeft, const QString& strText)
{
    painter.drawText(QPoint(ptTopLeft.x(), ptTopLeft.y() + painter.fontMetrics().ascent()), strText);
    for (CTextAtObserver* pObserver = t_pLatestObserver; pObserver != nullptr; pObserver = pObserver->m_pOuter) {
        if (&pObserver->m_painter == &painter)
            pObserver->TextDrawn(painter, ptTopLeft, strText);
    }
}

CTextAtObserver::CTextAtObserver(const QPainter& painter)
    : m_painter(painter), m_pOuter(std::exchange(t_pLatestObserver, this))
{
}

CTextAtObserver::~CTextAtObserver()
{
    // Observers end in the reverse order of their making (they live on the stack); one
    // ending out of order is taken out of the chain wherever it stands.
    for (CTextAtObserver** ppLink = &t_pLatestObserver; *ppLink != nullptr; ppLink = &(*ppLink)->m_pOuter) {
        if (*ppLink == this) {
            *ppLink = m_pOuter;
            break;
        }
    }
}
