#pragma once

#include <QFont>
#include <QRect>

// Converts dialog units to pixels through a font's base units: horizontally a quarter of
// the font's average character width, vertically an eighth of its height, so a dialog
// keeps its proportions with any font size.
class CDialogUnits
{
public:
    explicit CDialogUnits(const QFont& font);
    CDialogUnits(int nBaseX, int nBaseY);

    int BaseX() const { return m_nBaseX; } // average character width in pixels
    int BaseY() const { return m_nBaseY; } // character height in pixels

    int XToPixels(int nDialogUnits) const;
    int YToPixels(int nDialogUnits) const;
    // Converts both corners, so adjacent rectangles stay adjacent after rounding.
    QRect ToPixels(const QRect& rectDialogUnits) const;
    QSize ToPixels(const QSize& sizeDialogUnits) const;

private:
    int m_nBaseX;
    int m_nBaseY;
};
