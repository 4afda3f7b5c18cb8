#pragma once

#include <QSize>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Where the child windows of the main window's area go: a new one three quarters of the
// area, one title bar below and right of the active one; cascading, tiling, and the
// minimised ones lined up along the bottom edge.
class CChildPlacement
{
public:
    // window: the main window around the area, laid out before the area is measured.
    CChildPlacement(QWidget& window, QMdiArea& area);

    // Three quarters of the area (the window laid out first, also while it is still hidden).
    QSize DefaultChildSize() const;
    // Sizes and places a child window about to be shown for the first time: three quarters
    // of the area, one title bar below and right of the active child (from the top left
    // corner again where it would not fit). Nothing in an area too small to hold a window.
    void PlaceNew(QMdiSubWindow& frame) const;
    // Child windows one title bar apart, the active one on top, each three quarters of the area.
    void Cascade() const;
    void Tile() const;
    // Lines the minimised child windows up along the bottom edge of the area.
    void ArrangeIcons() const;

    // How far a cascaded window lies below and right of the one before: a title bar.
    static int CascadeStep(const QWidget& frame);

private:
    // The area's visible part, at least the area less its frame.
    QSize AreaSize() const;

    QWidget& m_window;
    QMdiArea& m_area;
};
