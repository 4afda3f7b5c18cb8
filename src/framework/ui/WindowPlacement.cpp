#include "framework/ui/WindowPlacement.h"

#include "framework/storage/ProfileSettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QWindow>
#include <QWidget>

using namespace ProfileSettings;

CWindowPlacement CWindowPlacement::Of(const QWidget& window)
{
    CWindowPlacement placement;
    placement.m_rcNormal = window.isMaximized() || window.isFullScreen() ? window.normalGeometry() : window.geometry();
    placement.m_bMaximized = window.isMaximized();
    placement.m_state = window.saveGeometry();
    return placement;
}

std::optional<CWindowPlacement> CWindowPlacement::Read(QSettings& settings)
{
    const QVariant geometry = kMainWindowGeometry.Stored(settings);
    if (!geometry.canConvert<QRect>())
        return std::nullopt;
    CWindowPlacement placement;
    placement.m_rcNormal = geometry.toRect();
    placement.m_bMaximized = kMainWindowMaximized.Read(settings);
    placement.m_state = kMainWindowState.Read(settings);
    if (!placement.m_rcNormal.isValid())
        return std::nullopt;
    return placement;
}

void CWindowPlacement::Write(QSettings& settings) const
{
    kMainWindowGeometry.Write(settings, m_rcNormal);
    kMainWindowMaximized.Write(settings, m_bMaximized);
    kMainWindowState.Write(settings, m_state);
}

QRect CWindowPlacement::FitInto(const QRect& rc, const QMargins& frame, const QRect& area)
{
    const QRect inner = area.marginsRemoved(frame);
    QRect fitted(rc.topLeft(), rc.size().boundedTo(inner.size()));
    if (fitted.right() > inner.right())
        fitted.moveRight(inner.right());
    if (fitted.bottom() > inner.bottom())
        fitted.moveBottom(inner.bottom());
    if (fitted.left() < inner.left())
        fitted.moveLeft(inner.left());
    if (fitted.top() < inner.top())
        fitted.moveTop(inner.top());
    return fitted;
}

std::optional<QRect> CWindowPlacement::FitOntoScreens(const QRect& rc, const QMargins& frame,
                                                      const QList<QRect>& availableAreas)
{
    for (const QRect& area : availableAreas) {
        if (area.contains(rc.center()))
            return FitInto(rc, frame, area);
    }
    return std::nullopt;
}

QMargins CWindowPlacement::FrameMargins(const QWidget& window)
{
    // A native window knows its frame; before it exists, the frame is estimated as Qt's
    // own restoreGeometry does: a title bar above, a thin border elsewhere.
    if (const QWindow* pWindow = window.windowHandle(); pWindow && !pWindow->frameMargins().isNull())
        return pWindow->frameMargins();
    const QStyle* pStyle = window.style();
    const int nTitle = pStyle->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    const int nBorder = pStyle->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    return QMargins(nBorder, nTitle + nBorder, nBorder, nBorder);
}

bool CWindowPlacement::ApplyTo(QWidget& window) const
{
    QList<QRect> areas;
    for (const QScreen* pScreen : QGuiApplication::screens())
        areas.append(pScreen->availableGeometry());
    // Qt puts back a window saved at the same scale itself, moved onto the screen; a window
    // saved at another scale (a screen of another DPI) it refuses, and so it is fitted here,
    // frame and all, so that neither its title bar nor its status bar lies off the screen.
    const std::optional<QRect> rc = FitOntoScreens(m_rcNormal, FrameMargins(window), areas);
    if (!rc)
        return false;
    if (!m_state.isEmpty() && window.restoreGeometry(m_state))
        return true;
    window.setGeometry(*rc);
    if (m_bMaximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    return true;
}
