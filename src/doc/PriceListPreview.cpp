/*
 * Reads a price list and plans its effect, first with the columns detected, then with each choice
 * the user makes. The bytes and the starting tables are kept, so a new choice reads and plans from
 * the beginning and nothing of an earlier choice carries over.
 */
#include "doc/PriceListPreview.h"

using namespace Qt::StringLiterals;

std::optional<CPriceListPreview> CPriceListPreview::Start(const QByteArray& bytes, const CCodeTables& tables,
                                                          QString* pstrError)
{
    CPriceListPreview preview(bytes, tables);
    QString strError;
    std::optional<CPriceListCsv> csv = CPriceListCsv::Read(bytes, nullptr, &strError);
    if (!csv) {
        // The columns could not be told: the first three are offered for the user to change.
        const CPriceListCsv::Columns firstThree{0, 1, 2, -1};
        // The error of the first read is the one reported; that of this second try is dropped.
        QString strIgnored;
        csv = CPriceListCsv::Read(bytes, &firstThree, &strIgnored);
        if (!csv || csv->ColumnCount() < 3) {
            *pstrError = strError;
            return std::nullopt;
        }
    }
    preview.m_bChoosable = !csv->ColumnsNamedByHeader();
    preview.m_nColumns = csv->ColumnCount();
    preview.m_firstLine = csv->FirstLineCells();
    preview.m_columns = csv->ChosenColumns();
    preview.m_plan = CPriceListImport::Plan(preview.m_tables, *csv);
    preview.m_csv = std::move(csv);
    return preview;
}

QStringList CPriceListPreview::ColumnLabels() const
{
    QStringList labels;
    for (int c = 0; c < m_nColumns; ++c) {
        const QString strCell = m_firstLine.value(c);
        labels.append(strCell.isEmpty() ? QString::number(c + 1) : u"%1: %2"_s.arg(c + 1).arg(strCell.left(40)));
    }
    return labels;
}

void CPriceListPreview::ChooseColumns(const CPriceListCsv::Columns& columns)
{
    m_columns = columns;
    m_strColumnsProblem.clear();
    // On failure both the read and the plan end up empty, while the column count and first line
    // stored by Start stay, so another choice can be made.
    m_csv = CPriceListCsv::Read(m_bytes, &m_columns, &m_strColumnsProblem);
    if (m_csv)
        m_plan = CPriceListImport::Plan(m_tables, *m_csv);
    else
        m_plan.reset();
}
