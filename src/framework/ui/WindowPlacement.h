#pragma once

#include <QByteArray>
#include <QList>
#include <QMargins>
#include <QRect>

#include <optional>

class QSettings;
class QWidget;

// A main window's size, position and maximised state as kept in the settings between runs.
// Qt's own saveGeometry/restoreGeometry keep and put back the window (frame, screen, state);
// the normal geometry is kept beside it so that a window saved on a screen that has since
// gone is not put back at all: it keeps the placement the program gives it by default.
// Settings of earlier versions (the geometry and the maximised flag alone) are still read.
class CWindowPlacement
{
public:
    QRect m_rcNormal;          // the window's geometry when it is not maximised
    bool m_bMaximized = false;
    QByteArray m_state;        // saveGeometry(); empty in settings of earlier versions

    // The placement of window now.
    static CWindowPlacement Of(const QWidget& window);
    // The placement last written, or nothing when none was or it is unusable.
    static std::optional<CWindowPlacement> Read(QSettings& settings);
    void Write(QSettings& settings) const;

    // rc, a window's inner geometry, moved and shrunk as little as needed for it and its
    // frame around it to lie within area (a screen's available area).
    static QRect FitInto(const QRect& rc, const QMargins& frame, const QRect& area);
    // rc fitted into the available area of the screen holding its centre; nothing when its
    // centre lies on none of them.
    static std::optional<QRect> FitOntoScreens(const QRect& rc, const QMargins& frame,
                                               const QList<QRect>& availableAreas);
    // The frame the window system puts around window (estimated before it is shown).
    static QMargins FrameMargins(const QWidget& window);
    // Places a window that is not shown yet; false (window untouched) when the saved place
    // is on no screen of the desktop now.
    bool ApplyTo(QWidget& window) const;
};
