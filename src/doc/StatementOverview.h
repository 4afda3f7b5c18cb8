#pragma once

#include "doc/ReportTable.h"
#include "doc/StatementPeriod.h"
#include "doc/StatementTotals.h"

#include <QString>
#include <QStringList>

#include <vector>

// The year at a glance: statements laid out by period (rows) and insurer (columns), each
// cell the amount and the number of procedures of the statements of that period and
// insurer, with the totals of every row and column.
//
// A cell adds up its statements' own totals (exact money, each line rounded once,
// CStatementTotals), so a column's total is what the insurer's statements say together.
// Rows are the periods the statements have, in time order (equal periods once; statements
// without a period in a last row of their own). Two marks make gaps and doubles visible:
// a month missing for an insurer between its first and last month (only where all the
// insurer's statements are whole months), and a period given more than once for an
// insurer (its cell then adds them all and names the files).
class CStatementOverview
{
public:
    // One statement as the overview sees it.
    struct Statement
    {
        QString strName; // the file's name
        CStatementPeriod period;
        int nInsurer = 0;
        CStatementTotals totals;
    };

    struct Cell
    {
        CStatementTotals totals;
        QStringList files; // the statements in it, in the order given
        bool bMissing = false;
        bool IsDoubled() const { return files.size() > 1; }
    };

    struct Row
    {
        CStatementPeriod period; // not set: the statements without a period
        std::vector<Cell> cells; // one per insurer of Insurers()
        CStatementTotals total;
    };

    // The statement files read (a folder given stands for its statements, *.mkr); any that
    // cannot be read refuses the whole overview, naming it, as does a file given twice.
    static CStatementOverview OfFiles(const QStringList& paths);
    static CStatementOverview Of(const std::vector<Statement>& statements);
    // The paths with each folder replaced by the statement files in it, by name.
    static QStringList ExpandFolders(const QStringList& paths);

    bool IsRefused() const { return !m_strRefusal.isEmpty(); }
    const QString& Refusal() const { return m_strRefusal; }

    // The insurers' codes of the columns, ascending; statements without an insurer last.
    const std::vector<int>& Insurers() const { return m_insurers; }
    const std::vector<Row>& Rows() const { return m_rows; }
    const std::vector<CStatementTotals>& ColumnTotals() const { return m_columnTotals; }
    const CStatementTotals& GrandTotal() const { return m_grandTotal; }
    int StatementCount() const { return m_nStatements; }
    bool HasMarks() const;

    // The overview as a table to show, print and write.
    CReportTable Table() const;
    static QString Title() { return QStringLiteral(u"Přehled výkazů"); }

private:
    // A row's name: the period's text, or "bez období".
    static QString RowName(const Row& row);
    // What the marks of a row say, for its last column: "VZP ČR: chybí", "OZP: 2× (a, b)".
    QString RowMarks(const Row& row) const;

    std::vector<int> m_insurers;
    std::vector<Row> m_rows;
    std::vector<CStatementTotals> m_columnTotals;
    CStatementTotals m_grandTotal;
    int m_nStatements = 0;
    QString m_strRefusal;
};
