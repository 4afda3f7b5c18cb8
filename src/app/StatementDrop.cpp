/*
 * Watches a window's drag and drop events through an event filter and hands the path of each
 * dropped statement to a callback. Dragging and dropping use the same selection of paths, so what
 * is accepted while hovering is what gets opened.
 */
#include "app/StatementDrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <utility>

// The window becomes the parent, so it deletes this filter with itself.
CStatementDrop::CStatementDrop(QWidget& window, Opener open)
    : QObject(&window)
    , m_open(std::move(open))
{
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

QStringList CStatementDrop::StatementsOf(const QMimeData* pData)
{
    QStringList statements;
    if (pData == nullptr || !pData->hasUrls())
        return statements;
    for (const QUrl& url : pData->urls()) {
        const QString strPath = url.toLocalFile();
        // Other files in a mixed drag are left out without refusing the rest: "a.MKR" and "b.txt"
        // together give just "a.MKR".
        if (url.isLocalFile() && strPath.endsWith(QLatin1String(".mkr"), Qt::CaseInsensitive))
            statements.append(strPath);
    }
    return statements;
}

bool CStatementDrop::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* pDrag = static_cast<QDropEvent*>(pEvent);
        if (StatementsOf(pDrag->mimeData()).isEmpty())
            pDrag->ignore();
        else
            pDrag->acceptProposedAction();
        // True ends the handling here, so the window's own handlers do not see the event, even a
        // refused one.
        return true;
    }
    case QEvent::Drop: {
        auto* pDrop = static_cast<QDropEvent*>(pEvent);
        const QStringList statements = StatementsOf(pDrop->mimeData());
        if (statements.isEmpty()) {
            pDrop->ignore();
            return true;
        }
        pDrop->acceptProposedAction();
        for (const QString& strPath : statements)
            m_open(strPath);
        return true;
    }
    default:
        return QObject::eventFilter(pWatched, pEvent);
    }
}
