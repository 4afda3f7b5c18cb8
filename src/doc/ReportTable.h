#pragma once

#include "framework/text/Money.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

// A table made for reading, printing and a spreadsheet: the year's overview and the
// comparison of two statements give one, the window shows it, the printer lays it out on
// pages and CReportTableCsv writes it. Numbers stay numbers until written, so each written
// form formats them its own way (grouped thousands on paper, plain digits in the CSV).
struct CReportTable
{
    enum class CellKind { Text, Money, Count, Quantity };

    struct Cell
    {
        CellKind kind = CellKind::Text;
        QString strText;    // Text cells; shown as it is
        CMoney money;       // Money
        qint64 nValue = 0;  // Count
        double dValue = 0.0; // Quantity
        // Something the reader must notice (a period missing or given twice, a difference),
        // in words: set apart on screen and on paper, the words in the window's tooltip.
        QString strMark;
        bool IsMarked() const { return !strMark.isEmpty(); }

        static Cell Text(QString strText, QString strMark = {});
        static Cell Money(const CMoney& amount);
        static Cell Count(qint64 n);
        static Cell Quantity(double d);
        bool IsNumber() const { return kind != CellKind::Text; }
    };

    struct Row
    {
        std::vector<Cell> cells;
        bool bTotal = false; // a line of totals: bold, a rule above it
    };

    QString strTitle;
    // Lines under the title: what the table was made from.
    QStringList head;
    QStringList columns;
    // The column of long texts (names, warnings) that takes the width the others leave on
    // paper, cut with "…" where it must be; -1 for none.
    int nFlexibleColumn = -1;
    std::vector<Row> rows;
    // Lines under the table: what the marks mean, what was left out.
    QStringList notes;

    // A cell as people read it: money and quantities with two decimals after a comma and
    // thousands set apart by a blank ("12 345,50"); counts grouped alike.
    static QString DisplayText(const Cell& cell);
};
