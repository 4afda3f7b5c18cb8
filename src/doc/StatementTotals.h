#pragma once

#include <QtGlobal>

class CCodeTables;

// A statement's totals as the year's overview adds them: its grand total as its summary
// reports it (the categories' totals in double precision, added as the summary adds them),
// rounded once to whole haléře, and the number of procedures performed (the counts of the tables
// of counts; the others table holds quantities, which are no procedures).
struct CStatementTotals
{
    qint64 nHalere = 0;
    qint64 nProcedures = 0;

    static CStatementTotals Of(const CCodeTables& tables);
    // An amount in crowns rounded half away from zero to whole haléře.
    static qint64 ToHalere(double dCrowns);
};
