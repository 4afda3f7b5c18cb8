/*
 * Lays out a report table for a paint device and draws it page by page. MakeLayout measures the
 * texts with the device's own metrics and settles fonts, column widths and page count; Print makes
 * one such layout and has DrawPage and DrawRow draw every requested page from it. Rows, a blank
 * line and the notes form one sequence of body lines, which MakeLayout counts and DrawPage walks,
 * so both must change together. PrintAll and PrintOnPrinter differ in how they treat orientation
 * and page range before calling Print.
 */
#include "views/ReportTablePrinter.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMaxPortraitColumns = 7;
constexpr int kTextPoints = 9;
constexpr int kLeastPoints = 6;

QFont FontOf(int nPoints, bool bBold, bool bItalic = false)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(nPoints);
    font.setBold(bBold);
    font.setItalic(bItalic);
    return font;
}

// Headings become text cells so that DrawRow can place them with the same widths and padding as
// the body rows.
std::vector<CReportTable::Cell> HeadingCells(const CReportTable& table)
{
    std::vector<CReportTable::Cell> cells;
    for (const QString& strColumn : table.columns)
        cells.push_back(CReportTable::Cell::Text(strColumn));
    return cells;
}

} // namespace

CReportTablePrinter::CReportTablePrinter(const CReportTable& table) : m_table(table)
{
}

bool CReportTablePrinter::WantsLandscape() const
{
    return m_table.columns.size() > kMaxPortraitColumns;
}

CReportTablePrinter::Layout CReportTablePrinter::MakeLayout(QPaintDevice& device) const
{
    Layout layout;
    const int nWidth = device.width();
    // Each pass measures everything afresh one point smaller, and the first size that fits ends
    // the loop. At kLeastPoints the result is kept whether it fits or not, after the columns have
    // been cut.
    for (int nPoints = kTextPoints; nPoints >= kLeastPoints; --nPoints) {
        layout.font = FontOf(nPoints, false);
        layout.bold = FontOf(nPoints, true);
        layout.markedFont = FontOf(nPoints, true, true);
        layout.titleFont = FontOf(nPoints + 3, true);
        const QFontMetrics bold(layout.bold, &device);
        layout.nPad = bold.averageCharWidth() / 2;
        layout.widths.assign(size_t(m_table.columns.size()), 0);
        for (qsizetype c = 0; c < m_table.columns.size(); ++c)
            layout.widths[size_t(c)] = bold.horizontalAdvance(m_table.columns[c]);
        for (const CReportTable::Row& row : m_table.rows) {
            for (size_t c = 0; c < row.cells.size() && c < layout.widths.size(); ++c) {
                // Measured bold, as totals and marks are printed.
                layout.widths[c] = std::max(layout.widths[c], bold.horizontalAdvance(CReportTable::DisplayText(row.cells[c])));
            }
        }
        int nTotal = 0;
        // With nPad 8, a text 100 wide makes a column of 100 + 16 + 4 = 120.
        for (int& nColumn : layout.widths) {
            // The blank at each side, and room for the few units by which a laid-out line
            // may come out wider than its measured advance.
            nColumn += 2 * layout.nPad + std::max(2, layout.nPad / 2);
            nTotal += nColumn;
        }
        // The flexible column takes what the others leave, at least a sixth of the line.
        const int nFlexible = m_table.nFlexibleColumn;
        // An index outside the columns, such as a negative one, means that no column is flexible.
        if (nFlexible >= 0 && nFlexible < int(layout.widths.size())) {
            int& nFlexibleWidth = layout.widths[size_t(nFlexible)];
            const int nOthers = nTotal - nFlexibleWidth;
            const int nLeft = nWidth - nOthers;
            // On a page 600 wide, others taking 450 leave 150, at least the sixth of 100, so a
            // flexible column of 300 shrinks to 150 and the table fits. If the others take 520,
            // only 80 is left: the column stays at 300, the total of 820 is too wide, and a
            // smaller font is tried.
            if (nLeft >= nWidth / 6) {
                nFlexibleWidth = std::min(nFlexibleWidth, nLeft);
                nTotal = nOthers + nFlexibleWidth;
            }
        }
        if (nTotal <= nWidth || nPoints == kLeastPoints) {
            // Too wide even so: the widest column gives way.
            while (nTotal > nWidth) {
                // A column loses at most half its width per turn, so the excess is shared once
                // another becomes the widest. For widths 1000 and 100 on a page of 300, the first
                // goes to 500, 250 and then 200.
                auto widest = std::max_element(layout.widths.begin(), layout.widths.end());
                const int nCut = std::min(nTotal - nWidth, *widest / 2);
                // Half of a width of 1 or less is 0; without this exit the loop would never end.
                if (nCut <= 0)
                    break;
                *widest -= nCut;
                nTotal -= nCut;
            }
            break;
        }
    }
    // Taken after the loop, so that it follows the font size finally chosen.
    layout.nLineHeight = QFontMetrics(layout.bold, &device).height() * 5 / 4;
    const int nLines = std::max(1, device.height() / std::max(1, layout.nLineHeight));
    // The head, the foot line and a blank above it.
    layout.nRowsPerPage = std::max(1, nLines - HeadLines() - 2);
    // At 1000 high with lines of 20 there are 50 lines; two head lines make HeadLines() 5, leaving
    // 43 rows per page. Then 40 rows and 3 notes are 44 body lines with the blank, which rounds up
    // to 2 pages. An empty table still gets one page.
    const int nBodyLines = int(m_table.rows.size()) + (m_table.notes.isEmpty() ? 0 : 1 + int(m_table.notes.size()));
    layout.nPages = std::max(1, (nBodyLines + layout.nRowsPerPage - 1) / layout.nRowsPerPage);
    return layout;
}

bool CReportTablePrinter::IsNumberColumn(size_t nColumn) const
{
    // One number anywhere in the column is enough. Rows may be shorter than the heading, hence the
    // check of the index.
    return std::any_of(m_table.rows.begin(), m_table.rows.end(), [nColumn](const CReportTable::Row& row) {
        return nColumn < row.cells.size() && row.cells[nColumn].IsNumber();
    });
}

int CReportTablePrinter::PageCountOn(QPaintDevice& device) const
{
    return MakeLayout(device).nPages;
}

void CReportTablePrinter::DrawRow(QPainter& painter, const Layout& layout, int y,
                                  const std::vector<CReportTable::Cell>& cells, bool bHeading, bool bTotal) const
{
    int x = 0;
    for (size_t c = 0; c < cells.size() && c < layout.widths.size(); ++c) {
        const CReportTable::Cell& cell = cells[c];
        // A mark wins over heading and total, so a marked cell in a totals row is still told apart
        // by its italics.
        const QFont& font = cell.IsMarked() ? layout.markedFont : (bHeading || bTotal) ? layout.bold : layout.font;
        painter.setFont(font);
        // For the column of 120 with nPad 8 this gives 108: the text starts 8 in and may run 4
        // into the blank on the right before it is cut.
        const int nInner = layout.widths[c] - 2 * layout.nPad + std::max(2, layout.nPad / 2);
        const QString strText = QFontMetrics(font, painter.device()).elidedText(CReportTable::DisplayText(cell), Qt::ElideRight, nInner);
        // A heading stands over its column as the column's figures do.
        const bool bNumberColumn = bHeading ? IsNumberColumn(c) : cell.IsNumber();
        const Qt::Alignment align = bNumberColumn ? Qt::AlignRight : Qt::AlignLeft;
        painter.drawText(QRect(x + layout.nPad, y, nInner, layout.nLineHeight), int(align | Qt::AlignVCenter), strText);
        x += layout.widths[c];
    }
}

void CReportTablePrinter::DrawPage(QPainter& painter, const Layout& layout, int nPage, int nWidth, int nHeight) const
{
    int y = 0;
    const int h = layout.nLineHeight;
    painter.setFont(layout.titleFont);
    painter.drawText(QRect(0, y, nWidth, h), Qt::AlignLeft | Qt::AlignVCenter, m_table.strTitle);
    y += h;
    painter.setFont(layout.font);
    for (const QString& strLine : m_table.head) {
        painter.drawText(QRect(0, y, nWidth, h), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(layout.font, painter.device()).elidedText(strLine, Qt::ElideRight, nWidth));
        y += h;
    }
    // Title, head lines, this blank and the heading add up to HeadLines(). A line added here but
    // not there would push the last rows into the foot line.
    y += h;
    DrawRow(painter, layout, y, HeadingCells(m_table), true, false);
    y += h;
    painter.drawLine(0, y, nWidth, y);

    const int nFirst = (nPage - 1) * layout.nRowsPerPage;
    const int nRows = int(m_table.rows.size());
    // Indexes below nRows are table rows, later ones the notes. With 40 rows, index 40 gives note
    // -1, the blank, and index 41 gives note 0; past the last note the lines stay empty.
    for (int i = nFirst; i < nFirst + layout.nRowsPerPage; ++i) {
        if (i < nRows) {
            const CReportTable::Row& row = m_table.rows[size_t(i)];
            if (row.bTotal)
                painter.drawLine(0, y, nWidth, y);
            DrawRow(painter, layout, y, row.cells, false, row.bTotal);
        } else {
            const int nNote = i - nRows - 1; // a blank line before the notes
            if (nNote >= 0 && nNote < int(m_table.notes.size())) {
                painter.setFont(layout.font);
                painter.drawText(QRect(0, y, nWidth, h), Qt::AlignLeft | Qt::AlignVCenter,
                                 QFontMetrics(layout.font, painter.device())
                                     .elidedText(m_table.notes[nNote], Qt::ElideRight, nWidth));
            }
        }
        y += h;
    }
    painter.setFont(layout.font);
    // Placed from the bottom edge, not from y, so the page number stands at the same height on a
    // partly filled last page.
    painter.drawText(QRect(0, nHeight - h, nWidth, h), Qt::AlignRight | Qt::AlignVCenter,
                     u"Strana %1 z %2"_s.arg(nPage).arg(layout.nPages));
}

bool CReportTablePrinter::Print(QPagedPaintDevice& device, int nFrom, int nTo, QString* pstrError) const
{
    QPainter painter;
    if (!painter.begin(&device)) {
        if (pstrError != nullptr)
            *pstrError = u"Nemohu otevřít tiskárnu!"_s;
        return false;
    }
    const Layout layout = MakeLayout(device);
    // The range is cut to the pages that exist; one that starts behind the last page draws
    // nothing.
    nFrom = std::max(1, nFrom);
    nTo = std::min(nTo, layout.nPages);
    for (int nPage = nFrom; nPage <= nTo; ++nPage) {
        // Beginning the painter already provides the first page, so a new one is started only from
        // the second on; otherwise a blank sheet would come first.
        if (nPage > nFrom && !device.newPage()) {
            if (pstrError != nullptr)
                *pstrError = u"Nemohu začít novou stránku."_s;
            painter.end();
            return false;
        }
        DrawPage(painter, layout, nPage, device.width(), device.height());
    }
    return painter.end();
}

bool CReportTablePrinter::PrintAll(QPagedPaintDevice& device, QString* pstrError) const
{
    // Must precede Print, whose layout is measured from the device's width.
    device.setPageOrientation(WantsLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The upper bound just stands for "to the end"; Print lowers it to the page count.
    return Print(device, 1, 1 << 30, pstrError);
}

bool CReportTablePrinter::PrintOnPrinter(QPrinter& printer, QString* pstrError) const
{
    int nFrom = 1;
    int nTo = 1 << 30;
    // A first page of 0 means no range was set, and a last page of 0 leaves the end open: from 3
    // to 0 prints page 3 and all that follow. The orientation stays as the printer has it.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        nFrom = printer.fromPage();
        nTo = printer.toPage() > 0 ? printer.toPage() : nTo;
    }
    return Print(printer, nFrom, nTo, pstrError);
}
