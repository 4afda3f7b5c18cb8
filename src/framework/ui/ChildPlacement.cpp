/*
 * Computes the geometry of an MDI area's child windows from its current size, keeping no placement
 * state between calls. PlaceNew and Cascade share DefaultChildSize and CascadeStep, and both
 * return to the top left corner when the next position would overrun the area. Tile leaves the
 * work to Qt, while ArrangeIcons moves windows without resizing them.
 */
#include "framework/ui/ChildPlacement.h"

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>

CChildPlacement::CChildPlacement(QWidget& window, QMdiArea& area)
    : m_window(window), m_area(area)
{
}

QSize CChildPlacement::AreaSize() const
{
    // Takes the larger value in each direction, so scroll bars that narrow the viewport do not
    // shrink new windows: an 804 by 604 area counts as at least 800 by 600.
    return m_area.viewport()->size().expandedTo(m_area.size() - QSize(4, 4));
}

QSize CChildPlacement::DefaultChildSize() const
{
    // Lay the window out now, also while it is still hidden at start.
    if (QLayout* pLayout = m_window.layout())
        pLayout->activate();
    return AreaSize() * 3 / 4;
}

int CChildPlacement::CascadeStep(const QWidget& frame)
{
    QStyleOptionTitleBar option;
    option.initFrom(&frame);
    return frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &frame) + 2;
}

void CChildPlacement::PlaceNew(QMdiSubWindow& frame) const
{
    const QSize defaultSize = DefaultChildSize(); // lays the window out first
    const QSize area = AreaSize();
    if (area.width() < 100 || area.height() < 80)
        return;
    // Within the visible area, however narrow the main window: what does not fit then
    // scrolls, with the area's scroll bars.
    const QSize size = defaultSize.expandedTo(frame.minimumSizeHint()).boundedTo(area);
    QPoint position;
    if (const QMdiSubWindow* pActive = m_area.currentSubWindow(); pActive != nullptr && pActive != &frame
        && pActive->isVisible() && !pActive->isMaximized() && !pActive->isMinimized()) {
        const int nStep = CascadeStep(frame);
        position = pActive->pos() + QPoint(nStep, nStep);
        if (position.x() < 0 || position.y() < 0 || position.x() + size.width() > area.width()
            || position.y() + size.height() > area.height())
            position = QPoint();
    }
    frame.setGeometry(QRect(position, size));
}

void CChildPlacement::Cascade() const
{
    const QSize size = DefaultChildSize();
    const QSize area = m_area.viewport()->size();
    QPoint position;
    // Stacking order ends with the topmost window, so raising each in turn keeps the order.
    for (QMdiSubWindow* pWindow : m_area.subWindowList(QMdiArea::StackingOrder)) {
        if (pWindow->isHidden() || pWindow->isMinimized())
            continue;
        if (pWindow->isMaximized())
            pWindow->showNormal();
        // With an 800 by 600 area, 600 by 450 windows and a step of 30, the sixth lies at 150,
        // 150; the seventh would reach 630 down and restarts at the corner.
        if (position.x() + size.width() > area.width() || position.y() + size.height() > area.height())
            position = QPoint();
        pWindow->setGeometry(QRect(position, size));
        pWindow->raise();
        const int nStep = CascadeStep(*pWindow);
        position += QPoint(nStep, nStep);
    }
}

void CChildPlacement::Tile() const
{
    m_area.tileSubWindows();
}

void CChildPlacement::ArrangeIcons() const
{
    const QRect area = m_area.viewport()->rect();
    int x = 0;
    int y = area.bottom();
    for (QMdiSubWindow* pWindow : m_area.subWindowList(QMdiArea::CreationOrder)) {
        if (!pWindow->isMinimized())
            continue;
        const QSize size = pWindow->size();
        // The check on x keeps a window wider than the area from leaving an empty row below it.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= size.height();
        }
        // QRect::bottom is the last row inside, hence the 1: with bottom 599 and height 30 the top
        // is 570.
        pWindow->move(x, y - size.height() + 1);
        x += size.width();
    }
}
