#pragma once

#include "doc/StatementReport.h"

#include <QFont>
#include <QString>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QPrinter;

// A statement report on the pages of a printer (a real one, the print preview's or a PDF).
//
// The report starts at the page's printable origin in the printer font, laid out with
// the printer's own metrics. A page holds as many whole lines as its printable height
// allows; a longer report goes on over the following pages, every line printed once, in
// order. A report that fits one page is printed on one page. A report whose widest line
// (huge figures push their lines right) passes the printable width is drawn narrower
// sideways until it fits, in the same font, lines and pages.
class CReportPrinter
{
public:
    explicit CReportPrinter(const CStatementReport& report);

    // The font of printed reports: the report's fixed-pitch font at 10 points.
    static QFont PrinterFont();
    // Whole lines of nLineHeight on a page nPageHeight high; at least one.
    static int LinesPerPage(int nPageHeight, int nLineHeight);

    // Which pages a job prints: the range chosen in the print dialog (all when none was
    // chosen), or every page whatever was chosen (the preview, exports).
    enum class Pages { ChosenRange, All };

    int PageCount(int nLinesPerPage) const;
    // The number of pages on a device with pages, laid out with its metrics.
    int PageCountOn(QPaintDevice& device) const;
    // The report's pages on printer. A chosen range behind the report's end prints nothing.
    // False with *pstrError when the printer cannot be opened or fails on a page.
    bool Print(QPrinter& printer, Pages pages, QString* pstrError) const;
    // Every page of the report on a device with pages (a printer or a PDF writer).
    bool PrintAll(QPagedPaintDevice& device, QString* pstrError) const;

    // Prints with a painter already active on device (in the printer font): pages nFromPage
    // to nToPage (1-based, limited to the report's pages), the first one on the device's
    // current page. False when a new page could not be started.
    bool PrintPages(QPainter& painter, QPagedPaintDevice& device, int nLineHeight, int nPageHeight, int nFromPage,
                    int nToPage) const;

private:
    bool PrintRange(QPagedPaintDevice& device, int nFromPage, int nToPage, QString* pstrError) const;
    // The first and last page to print of nPageCount: the printer's chosen range, or all.
    static void PageRangeOf(const QPrinter& printer, int nPageCount, int& nFromPage, int& nToPage);

    const CStatementReport& m_report;
};
