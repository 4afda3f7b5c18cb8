#pragma once

#include "framework/text/Money.h"

#include <QtGlobal>

class CCodeTables;

// A statement's totals as the year's overview adds them: its grand total exactly as its
// summary reports it (the sum of its lines, each rounded once to the haléř), and the number of procedures performed (the counts of the tables
// of counts; the others table holds quantities, which are no procedures).
struct CStatementTotals
{
    CMoney amount;
    qint64 nProcedures = 0;

    static CStatementTotals Of(const CCodeTables& tables);
};
