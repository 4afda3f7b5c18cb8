#pragma once

#include "doc/CodeListDiff.h"
#include "doc/CodeTables.h"
#include "doc/PriceListCsv.h"

#include <QStringList>

// What a price list does to a statement's tables: codes it names get its name and price
// (their counts and quantities stay), codes the statement lacks are added to the category
// the file names, codes the file does not mention are kept. The statement's tables are
// sorted by code afterwards, as after adding a code.
//
// It refuses, naming the line, a row whose code is new but names no category and a
// category that would pass its 100 slots; with any refusal (the file's own included)
// nothing is applied.
class CPriceListImport
{
public:
    static CPriceListImport Plan(const CCodeTables& tables, const CPriceListCsv& csv);

    const CCodeTables& Result() const { return m_result; }
    const CCodeListDiff& Changes() const { return m_changes; }
    // The file's problems and the plan's, by line.
    const QList<CPriceListCsv::Problem>& Problems() const { return m_problems; }
    // The statement's codes the file does not mention (kept as they are).
    QStringList KeptLines() const { return m_kept; }
    bool CanApply() const { return m_problems.isEmpty() && !m_changes.IsEmpty(); }

    // The whole report, as the preview shows it and the command line prints it.
    QStringList ReportLines() const;
    static QString ProblemLine(const CPriceListCsv::Problem& problem);

private:
    CCodeTables m_result;
    CCodeListDiff m_changes;
    QList<CPriceListCsv::Problem> m_problems;
    QStringList m_kept;
};
