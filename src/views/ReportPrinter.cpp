#include "views/ReportPrinter.h"

#include "views/ReportPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

using namespace Qt::StringLiterals;

CReportPrinter::CReportPrinter(const CStatementReport& report)
    : m_report(report)
{
}

QFont CReportPrinter::PrinterFont()
{
    QFont font = CReportPainter::DefaultFont();
    font.setPointSize(10);
    return font;
}

int CReportPrinter::LinesPerPage(int nPageHeight, int nLineHeight)
{
    if (nLineHeight <= 0)
        return 1;
    // A page 1000 high with lines of 48 holds 20; the remaining 40 units stay empty.
    return std::max(1, nPageHeight / nLineHeight);
}

int CReportPrinter::PageCount(int nLinesPerPage) const
{
    const int nLines = CReportPainter(m_report).LineCount();
    // Rounds up: at 60 lines a page, 60 lines need one page and 61 need two. An empty report still
    // counts as one page. nLinesPerPage must be above zero, as LinesPerPage ensures.
    return std::max(1, (nLines + nLinesPerPage - 1) / nLinesPerPage);
}

void CReportPrinter::PageRangeOf(const QPrinter& printer, int nPageCount, int& nFromPage, int& nToPage)
{
    nFromPage = 1;
    nToPage = nPageCount;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        nFromPage = printer.fromPage();
        // An end left at 0 means up to the last page. Only the end is limited, so pages 5 to 9 of
        // 3 become 5 to 3, which Print takes as nothing to print.
        nToPage = printer.toPage() > 0 ? std::min(printer.toPage(), nPageCount) : nPageCount;
    }
}

int CReportPrinter::PageCountOn(QPaintDevice& device) const
{
    // Metrics made for the device give the line height in its own units, matching device.height().
    return PageCount(LinesPerPage(device.height(), QFontMetrics(PrinterFont(), &device).height()));
}

bool CReportPrinter::Print(QPrinter& printer, Pages pages, QString* pstrError) const
{
    int nFromPage = 1;
    int nToPage = PageCountOn(printer);
    if (pages == Pages::ChosenRange)
        PageRangeOf(printer, nToPage, nFromPage, nToPage);
    if (nFromPage > nToPage)
        return true; // the chosen pages lie behind the report's end: nothing to print
    return PrintRange(printer, nFromPage, nToPage, pstrError);
}

bool CReportPrinter::PrintAll(QPagedPaintDevice& device, QString* pstrError) const
{
    return PrintRange(device, 1, PageCountOn(device), pstrError);
}

bool CReportPrinter::PrintRange(QPagedPaintDevice& device, int nFromPage, int nToPage, QString* pstrError) const
{
    const int nPageHeight = device.height();
    QPainter painter;
    if (!painter.begin(&device)) {
        if (pstrError != nullptr)
            *pstrError = u"Nemohu otevřít tiskárnu!"_s;
        return false;
    }
    painter.setFont(PrinterFont());
    const bool bPrinted = PrintPages(painter, device, painter.fontMetrics().height(), nPageHeight, nFromPage, nToPage);
    if (!painter.end() || !bPrinted) {
        if (pstrError != nullptr)
            *pstrError = u"Tisk výkazu se nepodařil dokončit!"_s;
        return false;
    }
    return true;
}

bool CReportPrinter::PrintPages(QPainter& painter, QPagedPaintDevice& device, int nLineHeight, int nPageHeight,
                                int nFromPage, int nToPage) const
{
    const int nLinesPerPage = LinesPerPage(nPageHeight, nLineHeight);
    const CReportPainter reportPainter(m_report);
    nFromPage = std::max(1, nFromPage);
    nToPage = std::min(nToPage, PageCount(nLinesPerPage));
    // A report whose widest line would pass the printable width (huge figures push their
    // lines right) is printed narrower sideways, just enough to fit: its lines and pages
    // stay as they are, and every figure is printed whole on the page.
    // Every text is measured once: for the widest line here, and again for placing it when
    // its line is drawn.
    const CReportPainter::Advance advance = CReportPainter::RememberingAdvance(painter.fontMetrics());
    const int nWidest = reportPainter.Width(painter.fontMetrics(), advance);
    const int nPageWidth = device.width();
    const qreal dSqueeze = nWidest > nPageWidth && nPageWidth > 0 ? qreal(nPageWidth) / nWidest : 1.0;
    for (int nPage = nFromPage; nPage <= nToPage; ++nPage) {
        if (nPage > nFromPage && !device.newPage())
            return false;
        painter.save();
        painter.scale(dSqueeze, 1.0);
        reportPainter.DrawLines(painter, nLineHeight, (nPage - 1) * nLinesPerPage, nLinesPerPage, 0, advance);
        painter.restore();
    }
    return true;
}
