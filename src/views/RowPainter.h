#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

class QFontMetrics;
class QPainter;

// Paints one whole row of a category list: one background band from the first column's
// label to the last column's right edge, every cell's text fitted into its column (cut to its
// longest head that fits and ended with "..." when too wide), the selection highlight and the
// focus rectangle.
//
// The painter keeps no state between rows; the view hands it everything it needs, so it
// can be driven without a window.
class CRowPainter
{
public:
    // Column formats, as kept in the views' per-class tables.
    enum ColumnFormat : int { LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2 };

    // Distances in pixels: a text fits when its width plus the margin is at most the
    // column's width; it is drawn inset by that much on each side.
    static constexpr int kFirstColumnMargin = 4;
    static constexpr int kFirstColumnInset = 2;
    static constexpr int kColumnMargin = 12;
    static constexpr int kColumnInset = 6;

    // One row as the view sees it.
    struct Row
    {
        QRect rcBounds;            // the whole row across all columns
        QRect rcLabel;             // the first column's label
        QStringList texts;         // one per column; an empty text draws nothing
        QList<int> columnWidths;   // one per column; columns 1.. are laid out from these
        QList<int> columnFormats;  // one per column (ColumnFormat)
        bool bSelected = false;
        bool bFocused = false;     // the row holds the list's focus (current row)
    };

    // What the view contributes to every row.
    struct Surface
    {
        bool bViewHasFocus = false;   // the keyboard focus is on the view
        bool bShowSelAlways = true;   // selected rows stay highlighted without the focus
        QColor clrRowBack;            // band of rows that are not highlighted
        QColor clrHighlight;          // read from the palette at every paint
        QColor clrHighlightText;
    };

    // The text itself when it fits into nColumnLen with nMargin to spare; otherwise its
    // longest head (at least one character) that fits together with "...", followed by "...".
    static QString ShortenText(const QFontMetrics& metrics, const QString& strText, int nColumnLen, int nMargin);

    // Paints the row with the painter's font; the pen's colour is the text colour of rows
    // that are not highlighted. The painter's pen and brush are left as they were found.
    static void DrawItem(QPainter& painter, const Row& row, const Surface& surface);

    // The band that DrawItem fills and frames.
    static QRect RowBand(const Row& row);

private:
    static int AlignmentOf(int nFormat);
    static void DrawCellText(QPainter& painter, const QRect& rcCell, int nInset, int nAlignment, const QString& strText);
    static void DrawFocusRect(QPainter& painter, const QRect& rcRow);
};
