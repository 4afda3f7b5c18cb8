#include "framework/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

const QString kGeometryKey = u"MainWindow/Geometry"_s;
const QString kMaximizedKey = u"MainWindow/Maximized"_s;
const QString kStateKey = u"MainWindow/State"_s;

} // namespace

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
    const QVariant geometry = settings.value(kGeometryKey);
    if (!geometry.canConvert<QRect>())
        return std::nullopt;
    CWindowPlacement placement;
    placement.m_rcNormal = geometry.toRect();
    placement.m_bMaximized = settings.value(kMaximizedKey, false).toBool();
    placement.m_state = settings.value(kStateKey).toByteArray();
    if (!placement.m_rcNormal.isValid())
        return std::nullopt;
    return placement;
}

void CWindowPlacement::Write(QSettings& settings) const
{
    settings.setValue(kGeometryKey, m_rcNormal);
    settings.setValue(kMaximizedKey, m_bMaximized);
    settings.setValue(kStateKey, m_state);
}

std::optional<QRect> CWindowPlacement::FitOntoScreens(const QRect& rc, const QList<QRect>& availableAreas)
{
    for (const QRect& area : availableAreas) {
        if (!area.contains(rc.center()))
            continue;
        QRect fitted(rc.topLeft(), rc.size().boundedTo(area.size()));
        if (fitted.right() > area.right())
            fitted.moveRight(area.right());
        if (fitted.bottom() > area.bottom())
            fitted.moveBottom(area.bottom());
        if (fitted.left() < area.left())
            fitted.moveLeft(area.left());
        if (fitted.top() < area.top())
            fitted.moveTop(area.top());
        return fitted;
    }
    return std::nullopt;
}

bool CWindowPlacement::ApplyTo(QWidget& window) const
{
    QList<QRect> areas;
    for (const QScreen* pScreen : QGuiApplication::screens())
        areas.append(pScreen->availableGeometry());
    const std::optional<QRect> rc = FitOntoScreens(m_rcNormal, areas);
    if (!rc)
        return false;
    if (!m_state.isEmpty() && window.restoreGeometry(m_state))
        return true;
    window.setGeometry(*rc);
    if (m_bMaximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    return true;
}
