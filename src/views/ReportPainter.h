#pragma once

#include "doc/StatementReport.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class QFontMetrics;
class QPainter;

// Lays the lines of a statement report out on a painter: line k of a run starts
// k line heights below the run's top; the item columns stand at 0, 15 and 25 character
// cells (CellWidth); a summary value stands one cell behind its label.
//
// The line height is the caller's (the view keeps it from the painter it prepared); the
// cell width is read from the painter's font for every run of lines drawn, so the lines fit
// the font in use. Every text is drawn by its top-left corner (DrawTextAt), in the
// painter's units.
//
// The report is set in the desktop's fixed-pitch font: there every character fills one
// cell, so a label of n characters ends within n cells and its value stands a blank
// behind it, and the columns hold digits one under the other. The cell is the font's real
// advance, never its rounded average width, which is narrower than the glyphs of some
// fonts (DejaVu Sans Mono, Liberation Mono) and would set a label against its value.
// Column n starts at n cells rounded to the device's pixel. (A text that still reaches
// further, as Czech labels in a proportional font do, moves what follows it right.)
//
// A figure too long for its column (huge quantities and amounts) is kept whole: the texts
// after it on its line move right, so that a blank at least stays between them. Every
// figure that fits stands in its column.
class CReportPainter
{
public:
    // The columns of an item line (in character cells) are the item fields'
    // report columns (ItemFields).

    explicit CReportPainter(const CStatementReport& report);

    // The desktop's fixed-pitch font, in its own size: the report's font on screen.
    static QFont DefaultFont();
    // The width of one character cell in this font, in its device's pixels: the advance of
    // the widest figure glyph (digits, sign, point, colon, blank), which for a fixed-pitch
    // font is every glyph's; a proportional font's is at least its average width.
    static qreal CellWidth(const QFontMetrics& metrics);
    // Where column nColumn starts, in pixels.
    static int ColumnX(int nColumn, qreal dCellWidth) { return qRound(nColumn * dCellWidth); }

    int LineCount() const { return static_cast<int>(m_report.Lines().size()); }

    // Draws nCount lines from line nFirst on, line nFirst with its top at yTop.
    void DrawLines(QPainter& painter, int nLineHeight, int nFirst, int nCount, int yTop = 0) const;
    // The same with the advances of the painter's font taken from advance (which may
    // remember them, RememberingAdvance): what is drawn is the same.
    void DrawLines(QPainter& painter, int nLineHeight, int nFirst, int nCount, int yTop,
                   const std::function<qreal(const QString&)>& advance) const;
    // Draws the whole report from the top.
    void DrawReport(QPainter& painter, int nLineHeight) const { DrawLines(painter, nLineHeight, 0, LineCount()); }
    // Draws the lines of the report that meet rcArea (logical units, the report's top at
    // 0); an empty rcArea draws them all.
    void DrawReportIn(QPainter& painter, int nLineHeight, const QRect& rcArea) const;

    // One line of any kind with its top at y.
    void DrawLine(QPainter& painter, int y, const CStatementReport::Line& line) const;
    // An item line: code, count or quantity, line total.
    void DrawItemLine(QPainter& painter, int y, const CStatementReport::Line& line) const;
    // A summary line: its label, then its value one character width behind the label.
    void DrawSummaryLine(QPainter& painter, int y, const CStatementReport::Line& line) const;

    // A text of a line and the column it starts at, in character cells.
    struct Placed
    {
        int nColumn;
        QString strText;
    };
    // The texts of line in order, each at its column, or one blank behind the end of the
    // text before it when that one reaches further.
    static std::vector<Placed> Place(const CStatementReport::Line& line, const QFontMetrics& metrics);
    // How far a text advances in the font in use (QFontMetricsF::horizontalAdvance, or a
    // memory of it).
    using Advance = std::function<qreal(const QString&)>;
    // The same with the font's cell width (CellWidth) known and its advances at hand.
    static std::vector<Placed> Place(const CStatementReport::Line& line, qreal dCell, const Advance& advance);
    // Where line ends in that font, in its units (0 for an empty line).
    static int LineEnd(const CStatementReport::Line& line, qreal dCell, const Advance& advance);
    // The advances of metrics' font, measured each time.
    static Advance ExactAdvance(const QFontMetrics& metrics);
    // The advances of metrics' font, each text measured once while the function (or a
    // copy of it) lives: for one pass that measures the report's lines and then draws them.
    static Advance RememberingAdvance(const QFontMetrics& metrics);
    // Where the widest line of the report ends in this font, in its units.
    int Width(const QFontMetrics& metrics) const;
    // The same with the font's advances taken from advance.
    int Width(const QFontMetrics& metrics, const Advance& advance) const;

private:
    // line drawn with the font's cell width and advances already at hand.
    void DrawLineIn(QPainter& painter, int y, const CStatementReport::Line& line, qreal dCell,
                    const Advance& advance) const;
    void DrawPlaced(QPainter& painter, int y, const CStatementReport::Line& line, qreal dCell,
                    const Advance& advance) const;

    const CStatementReport& m_report;
};
