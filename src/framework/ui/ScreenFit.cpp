/*
 * Turns a size in characters and lines into pixels, raises it to the layout's minimum, then caps
 * it by the screen. The cap comes last, so it wins over the minimum in the size requested.
 */
#include "framework/ui/ScreenFit.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

void CScreenFit::Resize(QWidget& window, int nChars, int nLines)
{
    const QFontMetrics metrics(window.font());
    QSize wanted(nChars * metrics.averageCharWidth(), nLines * metrics.height());
    wanted = wanted.expandedTo(window.minimumSizeHint());
    const QWidget* pAnchor = window.parentWidget() != nullptr ? window.parentWidget() : &window;
    const QScreen* pScreen = pAnchor->screen() != nullptr ? pAnchor->screen() : QGuiApplication::primaryScreen();
    if (pScreen != nullptr) {
        // Room for the frame and title bar stays around it.
        const QSize room = pScreen->availableGeometry().size() * 0.92;
        wanted = wanted.boundedTo(room);
        // Bounding the existing maximum keeps a smaller limit the window already had.
        window.setMaximumSize(window.maximumSize().boundedTo(pScreen->availableGeometry().size()));
    }
    window.resize(wanted);
}
