#pragma once

#include "doc/CodeTables.h"
#include "doc/PriceListCsv.h"
#include "doc/PriceListImport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// A price list as its preview shows it: the file read once, then read again with the
// columns the user chooses, and the plan against the statement's tables made anew for
// every choice. The columns found by the header or guessed from the rows are the first
// choice; where neither finds them, the first three columns are, so the user can choose.
class CPriceListPreview
{
public:
    // Nothing, with *pstrError, when the file cannot serve as a price list whatever the
    // columns (no rows, over the bound, fewer than three columns).
    static std::optional<CPriceListPreview> Start(const QByteArray& bytes, const CCodeTables& tables,
                                                  QString* pstrError);

    // False when the header named the columns: the choice is not offered then.
    bool CanChooseColumns() const { return m_bChoosable; }
    int ColumnCount() const { return m_nColumns; }
    // "1: Kód výkonu", "2: 921"… one per column, from the file's first line.
    QStringList ColumnLabels() const;

    const CPriceListCsv::Columns& Columns() const { return m_columns; }
    void ChooseColumns(const CPriceListCsv::Columns& columns);

    // The file read with the chosen columns and what it would do; nothing when the chosen
    // columns cannot be used (ColumnsProblem says why).
    const std::optional<CPriceListCsv>& Csv() const { return m_csv; }
    const std::optional<CPriceListImport>& Plan() const { return m_plan; }
    const QString& ColumnsProblem() const { return m_strColumnsProblem; }
    bool CanApply() const { return m_plan && m_plan->CanApply(); }

private:
    CPriceListPreview(QByteArray bytes, CCodeTables tables) : m_bytes(std::move(bytes)), m_tables(std::move(tables)) {}

    QByteArray m_bytes;
    CCodeTables m_tables;
    bool m_bChoosable = true;
    int m_nColumns = 0;
    QStringList m_firstLine;
    CPriceListCsv::Columns m_columns;
    std::optional<CPriceListCsv> m_csv;
    std::optional<CPriceListImport> m_plan;
    QString m_strColumnsProblem;
};
