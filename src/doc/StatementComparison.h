#pragma once

#include "doc/CodeTables.h"
#include "doc/ItemCategory.h"
#include "doc/ReportTable.h"

#include "framework/text/Money.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// Two statements side by side, code by code: the open one (A) and another (B), such as the
// counts an insurer accepted, or the same month a year earlier.
//
// Codes are matched by table and code (a code held twice in a table counts once, with both
// figures added). Per code the figure (the count, or the quantity in a table of quantities)
// and the amount of each side and the differences B − A; an amount is the code's work priced
// as its statement prices it (CItemAmount: each line rounded once to the haléř). A line differs when its
// figure or its amount does, so a changed price shows with equal counts. By default only the
// differing lines are listed; the totals always add up every line.
//
// B may also be a CSV of codes and counts (the counts an insurer sent back): each code is
// priced and named as the open statement has it, in the table that holds it; a code the
// open statement lacks stands in the standard table, without name or price.
class CStatementComparison
{
public:
    struct Side
    {
        QString strName; // the file's name as shown
        QString strDescription; // the period and insurer, when known
        CCodeTables tables;
    };

    struct Line
    {
        ItemCategory category = ItemCategory::Standard;
        qint32 nCode = 0;
        QString strName;
        double dFigureA = 0.0;
        double dFigureB = 0.0;
        CMoney amountA;
        CMoney amountB;
        bool Differs() const { return dFigureA != dFigureB || !(amountA == amountB); }
    };

    CStatementComparison(Side a, Side b);

    // A statement file read as a side; nothing, with *pstrError, when it cannot be read.
    static std::optional<Side> ReadStatement(const QString& strPath, QString* pstrError);
    // A CSV of code and count as a side priced from tablesA; nothing, with *pstrError naming
    // the first bad line, when it is not one.
    static std::optional<Side> ReadCountsCsv(const QString& strPath, const CCodeTables& tablesA, QString* pstrError);
    static std::optional<Side> ParseCountsCsv(const QByteArray& bytes, const CCodeTables& tablesA, QString* pstrError);
    // A statement or a CSV by the name's suffix.
    static std::optional<Side> ReadSide(const QString& strPath, const CCodeTables& tablesA, QString* pstrError);

    // Every code that is performed on either side, in table order, by code.
    const std::vector<Line>& Lines() const { return m_lines; }
    CMoney TotalA() const;
    CMoney TotalB() const;
    int DifferingCount() const;

    // The comparison as a table; bAllLines lists the lines without differences too.
    CReportTable Table(bool bAllLines) const;
    static QString Title() { return QStringLiteral(u"Porovnání výkazů"); }

private:
    Side m_a;
    Side m_b;
    std::vector<Line> m_lines;
};
