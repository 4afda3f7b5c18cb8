#pragma once

#include "doc/ReportTable.h"

#include <QFont>

#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QPrinter;

// A report table (the year's overview, a comparison) on the pages of a printer or a PDF.
//
// Each page shows the title, the lines under it, the column heading, then as many rows as
// fit; "Strana X z Y" stands at the foot. The notes follow the last row. Columns are as
// wide as their widest text; when together they are wider than the page, the font is made
// smaller until they fit (down to 6 points), and what still does not fit is cut with "…";
// the table's flexible column (names, warnings) takes what the others leave.
// Numbers stand at the right of their column; marked cells are set in bold italics, so a
// mark shows on any printer; a totals row is bold with a rule above it. A table of more
// than seven columns is printed across the page (landscape).
class CReportTablePrinter
{
public:
    explicit CReportTablePrinter(const CReportTable& table);

    bool WantsLandscape() const;
    // Every page on device (the orientation is set first when the device takes it).
    bool PrintAll(QPagedPaintDevice& device, QString* pstrError) const;
    // The pages chosen in the printer's dialog, or every page.
    bool PrintOnPrinter(QPrinter& printer, QString* pstrError) const;
    // The number of pages on that device.
    int PageCountOn(QPaintDevice& device) const;

private:
    struct Layout
    {
        QFont font;
        QFont bold;
        QFont markedFont;
        QFont titleFont;
        std::vector<int> widths;
        int nLineHeight = 0;
        int nPad = 0;
        int nRowsPerPage = 1;
        int nPages = 1;
    };
    Layout MakeLayout(QPaintDevice& device) const;
    bool Print(QPagedPaintDevice& device, int nFrom, int nTo, QString* pstrError) const;
    void DrawPage(QPainter& painter, const Layout& layout, int nPage, int nWidth, int nHeight) const;
    void DrawRow(QPainter& painter, const Layout& layout, int y, const std::vector<CReportTable::Cell>& cells,
                 bool bHeading, bool bTotal) const;
    // Whether a column holds figures (which stand at its right).
    bool IsNumberColumn(size_t nColumn) const;
    // Lines before the first row: title, head lines, blank, heading.
    int HeadLines() const { return 3 + int(m_table.head.size()); }

    const CReportTable& m_table;
};
