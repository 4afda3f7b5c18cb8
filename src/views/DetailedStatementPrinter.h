#pragma once

#include "doc/DetailedStatement.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QPrinter;
class QRect;

// A detailed statement on the pages of a printer, the print preview's or a PDF.
//
// Every page has the same head: the practice at the left, "Strana X z Y" and the day it
// was printed at the right, then the statement's title with its period (the note under it
// on the first page). A practice line too long for its place beside the page number and
// the date goes on over up to three lines, the last cut with "…". Then, per category with
// performed codes, its title, the table heading and one row per code, ended by the
// category's subtotal; the grand total closes the statement.
//
// Nothing printed is cut or drawn over its neighbour: the code and figure columns are as
// wide as the widest text they hold (at least their usual share of the page), the name
// takes the rest; when the figures leave the name less than a quarter of the line, the
// widest columns share what is left and a figure too long for its column goes on over
// several lines, broken between its groups of digits. A name keeps to one line (a long one
// is cut with "…"); line breaks in names are printed as blanks. A page breaks between rows
// only; a category that goes on over a page break starts the new page with its title and
// the table heading again, and a category title never stands alone at a page's foot.
class CDetailedStatementPrinter
{
public:
    explicit CDetailedStatementPrinter(const CDetailedStatement& statement);

    // The text font, and the bold one of titles, headings and totals (10 points).
    static QFont TextFont();
    static QFont BoldFont();

    // What one line of a page shows.
    enum class LineKind { SectionTitle, TableHeading, Row, Subtotal, Blank, NothingPerformed, GrandTotal };
    struct Line
    {
        LineKind kind = LineKind::Blank;
        int nSection = -1;
        int nRow = -1;
        bool bContinued = false; // a section title repeated after a page break
        int nHeight = 1;         // lines of text it takes (a wrapped figure takes more)
    };
    using Page = std::vector<Line>;

    // The statement's pages on a device of that page size.
    std::vector<Page> Paginate(QPaintDevice& device) const;
    int PageCountOn(QPaintDevice& device) const { return static_cast<int>(Paginate(device).size()); }

    // Pages nFromPage to nToPage (1-based, limited to the statement's pages) on device.
    // False with *pstrError when the device cannot be painted on or a page cannot be started.
    bool Print(QPagedPaintDevice& device, int nFromPage, int nToPage, QString* pstrError) const;
    bool PrintAll(QPagedPaintDevice& device, QString* pstrError) const { return Print(device, 1, 1 << 30, pstrError); }
    // On a printer: the range chosen in its print dialog, or every page (the preview).
    bool PrintOnPrinter(QPrinter& printer, bool bChosenRange, QString* pstrError) const;

private:
    // The left and right edge of each of the table's five columns, in device units.
    using ColumnEdges = std::array<int, 6>;
    // The practice's lines at the left of the head, and the width kept at the right for
    // the page number and the date.
    struct Head
    {
        QStringList name;
        QStringList address;
        QStringList numbers;
        int nRightWidth = 0;
    };

    ColumnEdges TableColumns(QPaintDevice& device) const;
    Head HeadLayout(QPaintDevice& device) const;
    // Lines of text a line of that kind takes in these columns.
    int HeightOf(QPaintDevice& device, const ColumnEdges& edges, LineKind kind, int nSection, int nRow) const;
    // Lines of body text that fit below the head of page nPage (1-based).
    int BodyLines(QPaintDevice& device, const Head& head, int nPage) const;
    int HeadLines(const Head& head, int nPage) const;
    void DrawHead(QPainter& painter, const Head& head, int nPage, int nPages) const;
    void DrawLine(QPainter& painter, const ColumnEdges& edges, int y, const Line& line) const;

    const CDetailedStatement& m_statement;
};
