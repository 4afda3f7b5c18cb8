#pragma once

#include "doc/DetailedStatement.h"

#include <QFont>
#include <QString>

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
// on the first page). Then, per category with performed codes, its title, the table heading
// and one row per code, ended by the category's subtotal; the grand total closes the
// statement. Every row is one line (a long name is cut with "…"), so a page breaks between
// rows only; a category that goes on over a page break starts the new page with its title
// and the table heading again, and a category title never stands alone at a page's foot.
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
    // Lines of body text that fit below the head of page nPage (1-based).
    int BodyLines(QPaintDevice& device, int nPage) const;
    int HeadHeight(QPaintDevice& device, int nPage) const;
    void DrawHead(QPainter& painter, const QRect& rcPage, int nPage, int nPages) const;
    void DrawLine(QPainter& painter, const QRect& rcLine, const Line& line) const;
    void DrawCells(QPainter& painter, const QRect& rcLine, const QString& strCode, const QString& strName,
                   const QString& strFigure, const QString& strUnitPrice, const QString& strAmount) const;

    const CDetailedStatement& m_statement;
};
