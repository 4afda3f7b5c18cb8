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
// category that would pass its 100 slots; and it refuses the whole list when the statement
// it would make could not be saved (its names together over the bound the statement file
// keeps). With any refusal (the file's own included) nothing is applied.
class CPriceListImport
{
public:
    static CPriceListImport Plan(const CCodeTables& tables, const CPriceListCsv& csv);

    const CCodeTables& Result() const { return m_result; }
    const CCodeListDiff& Changes() const { return m_changes; }
    // The file's problems and the plan's, by line: the first CPriceListCsv::kListedProblems
    // of them, and how many there are in all.
    const QList<CPriceListCsv::Problem>& Problems() const { return m_problems; }
    qsizetype ProblemCount() const { return m_nProblems; }
    // Why the statement the list would make could not be saved; empty when it could.
    const QString& BoundProblem() const { return m_strBound; }
    // The statement's codes the file does not mention (kept as they are).
    QStringList KeptLines() const { return m_kept; }
    bool CanApply() const { return m_nProblems == 0 && m_strBound.isEmpty() && !m_changes.IsEmpty(); }

    // The whole report, as the preview shows it and the command line prints it.
    QStringList ReportLines() const;
    static QString ProblemLine(const CPriceListCsv::Problem& problem);
    // "… a dalších 5 řádků, které nelze použít", for the problems past the listed ones;
    // empty when all are listed.
    QString UnlistedLine() const;

private:
    CCodeTables m_result;
    CCodeListDiff m_changes;
    QList<CPriceListCsv::Problem> m_problems;
    qsizetype m_nProblems = 0;
    QString m_strBound;
    QStringList m_kept;
};
