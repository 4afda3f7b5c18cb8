/*
 * Sums statements into a grid with a row per period and a column per insurer, and lays the grid
 * out as a report table. OfFiles turns paths into files, reads them one by one and gives up on the
 * whole overview at the first that cannot take its place. What it has read goes to Of, which
 * settles the columns, then the gaps between months, and only then builds the rows, because a gap
 * can add a row of its own. Table and RowMarks read the finished grid and rely on each row's cells
 * standing in the order of m_insurers.
 */
#include "doc/StatementOverview.h"

#include "doc/Insurers.h"
#include "doc/StatementSum.h"
#include "framework/storage/FileIdentity.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// Rows in time order; the statements without a period last.
struct PeriodOrder
{
    // The set of periods keeps one of several with equal keys, and a row takes just the statements
    // equal to its period, so the key has to tell apart whatever the period's own comparison does.
    // The negated IsSet comes first because false sorts before true.
    bool operator()(const CStatementPeriod& a, const CStatementPeriod& b) const
    {
        auto key = [](const CStatementPeriod& period) {
            return std::tuple(!period.IsSet(), period.From().toJulianDay(), period.To().toJulianDay(),
                              int(period.GetKind()));
        };
        return key(a) < key(b);
    }
};

// Months are counted from year 0 so that consecutive months are consecutive numbers.
int MonthNumber(QDate date)
{
    // December 2023 is 2023 * 12 + 11 = 24287 and January 2024 is 24288. Dividing by 12 gives the
    // year back, and the remainder plus 1 the month.
    return date.year() * 12 + date.month() - 1;
}

void Add(CStatementTotals& sum, const CStatementTotals& totals)
{
    sum.amount += totals.amount;
    sum.nProcedures += totals.nProcedures;
}

// Either test is enough: a relative and an absolute spelling of one path match by the second even
// where the first finds no match.
bool IsSameInput(const QString& strA, const QString& strB)
{
    return CFileIdentity::Same(strA, strB) || QFileInfo(strA).absoluteFilePath() == QFileInfo(strB).absoluteFilePath();
}

QString ColumnName(int nInsurer)
{
    return nInsurer == CInsurers::kNone ? u"bez pojišťovny"_s : CInsurers::ShortText(nInsurer);
}

} // namespace

// A folder is replaced in its place by the statements directly in it, by name; its subfolders are
// not searched. Whatever is not a folder, a path that does not exist included, is passed on for
// the reading to judge.
QStringList CStatementOverview::ExpandFolders(const QStringList& paths)
{
    QStringList files;
    for (const QString& strPath : paths) {
        const QFileInfo info(strPath);
        if (!info.isDir()) {
            files.append(strPath);
            continue;
        }
        const QDir folder(strPath);
        for (const QString& strName : folder.entryList({u"*.mkr"_s}, QDir::Files, QDir::Name))
            files.append(folder.filePath(strName));
    }
    return files;
}

CStatementOverview CStatementOverview::OfFiles(const QStringList& givenPaths)
{
    const QStringList paths = ExpandFolders(givenPaths);
    CStatementOverview refused;
    // Tested after the expansion, so a folder without statements is refused like an empty choice.
    if (paths.isEmpty()) {
        refused.m_strRefusal = u"Nebyl vybrán žádný výkaz."_s;
        return refused;
    }
    std::vector<Statement> statements;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString& strPath = paths[i];
        // Compared with every earlier path before anything is read: a file given both by itself
        // and through its folder would otherwise be added twice.
        for (qsizetype j = 0; j < i; ++j) {
            if (IsSameInput(paths[j], strPath)) {
                refused.m_strRefusal =
                    u"Přehled nelze sestavit: výkaz %1 je zadán dvakrát."_s.arg(QDir::toNativeSeparators(strPath));
                return refused;
            }
        }
        QString strReason;
        const std::optional<CStatementSum::Input> input = CStatementSum::ReadWithReason(strPath, &strReason);
        if (!input) {
            refused.m_strRefusal = u"Přehled nelze sestavit: výkaz %1 nelze přečíst: %2"_s.arg(
                QDir::toNativeSeparators(strPath), strReason);
            return refused;
        }
        if (!input->strSkipped.isEmpty()) {
            // Without its block the statement's period and insurer are unknown: it would
            // stand in the wrong cell.
            refused.m_strRefusal = u"Přehled nelze sestavit: u výkazu %1 nelze přečíst období a pojišťovnu (%2)"_s.arg(
                QDir::toNativeSeparators(strPath), input->strSkipped);
            return refused;
        }
        statements.push_back(Statement{input->strName, input->properties.period, input->properties.identity.nInsurer,
                                       CStatementTotals::Of(input->tables)});
    }
    return Of(statements);
}

CStatementOverview CStatementOverview::Of(const std::vector<Statement>& statements)
{
    CStatementOverview overview;
    overview.m_nStatements = int(statements.size());
    std::set<int> insurers;
    std::set<CStatementPeriod, PeriodOrder> periods;
    for (const Statement& statement : statements) {
        insurers.insert(statement.nInsurer);
        periods.insert(statement.period);
    }
    // Known insurers by code, then the statements without one.
    for (int nInsurer : insurers) {
        // The set is in number order; kNone is held back here and appended after the loop, so that
        // its column is the last wherever its number sorts.
        if (nInsurer != CInsurers::kNone)
            overview.m_insurers.push_back(nInsurer);
    }
    if (insurers.contains(CInsurers::kNone))
        overview.m_insurers.push_back(CInsurers::kNone);
    const size_t nColumns = overview.m_insurers.size();
    // Every insurer of a statement has been put in m_insurers above, so the search finds a column
    // for each.
    auto columnOf = [&](int nInsurer) {
        return size_t(std::find(overview.m_insurers.begin(), overview.m_insurers.end(), nInsurer)
                      - overview.m_insurers.begin());
    };

    // The months missing per insurer: only where all its statements are whole months.
    std::map<int, std::set<int>> missingMonths;
    for (int nInsurer : overview.m_insurers) {
        std::set<int> months;
        bool bAllMonths = true;
        for (const Statement& statement : statements) {
            if (statement.nInsurer != nInsurer)
                continue;
            // One statement of another kind, such as a longer period, is enough to drop the search
            // for this insurer, as it may cover the months that seem to be absent.
            bAllMonths = bAllMonths && statement.period.GetKind() == CStatementPeriod::Kind::Month;
            if (statement.period.IsSet())
                months.insert(MonthNumber(statement.period.From()));
        }
        if (!bAllMonths || months.empty())
            continue;
        // Only gaps between the first and the last month count: with January and April 2024 (24288
        // and 24291), 24289 and 24290 are missing, February and March.
        for (int nMonth = *months.begin(); nMonth <= *months.rbegin(); ++nMonth) {
            if (!months.contains(nMonth)) {
                missingMonths[nInsurer].insert(nMonth);
                // The month gets a row even when no insurer has a statement for it; if the row is
                // there already, the set stays as it is.
                periods.insert(CStatementPeriod::Month(nMonth / 12, nMonth % 12 + 1));
            }
        }
    }

    overview.m_columnTotals.assign(nColumns, {});
    for (const CStatementPeriod& period : periods) {
        Row row;
        row.period = period;
        row.cells.assign(nColumns, {});
        for (const Statement& statement : statements) {
            if (!(statement.period == period))
                continue;
            Cell& cell = row.cells[columnOf(statement.nInsurer)];
            Add(cell.totals, statement.totals);
            cell.files.append(statement.strName);
        }
        for (size_t c = 0; c < nColumns; ++c) {
            const auto it = missingMonths.find(overview.m_insurers[c]);
            // The kind is tested as well because a longer period starting in January has the same
            // month number as January itself, and its row would be marked by mistake.
            row.cells[c].bMissing = period.GetKind() == CStatementPeriod::Kind::Month && it != missingMonths.end()
                && it->second.contains(MonthNumber(period.From()));
            // Row, column and grand totals all come from the same cells, so they agree with each
            // other.
            Add(row.total, row.cells[c].totals);
            Add(overview.m_columnTotals[c], row.cells[c].totals);
        }
        Add(overview.m_grandTotal, row.total);
        overview.m_rows.push_back(std::move(row));
    }
    return overview;
}

bool CStatementOverview::HasMarks() const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [](const Row& row) {
        return std::any_of(row.cells.begin(), row.cells.end(),
                           [](const Cell& cell) { return cell.bMissing || cell.IsDoubled(); });
    });
}

QString CStatementOverview::RowName(const Row& row)
{
    return row.period.IsSet() ? row.period.Text() : u"bez období"_s;
}

// For two files A and B without an insurer this gives "bez pojišťovny: 2× (A, B)"; marks of
// several insurers are parted by semicolons.
QString CStatementOverview::RowMarks(const Row& row) const
{
    QStringList marks;
    for (size_t c = 0; c < row.cells.size(); ++c) {
        const Cell& cell = row.cells[c];
        if (cell.bMissing)
            marks.append(u"%1: chybí"_s.arg(ColumnName(m_insurers[c])));
        else if (cell.IsDoubled())
            marks.append(u"%1: %2× (%3)"_s.arg(ColumnName(m_insurers[c])).arg(cell.files.size()).arg(cell.files.join(u", "_s)));
    }
    return marks.join(u"; "_s);
}

// Every row must have as many cells as there are columns: the period, two per insurer, two for the
// totals and one for the marks. Two insurers with marks make 1 + 4 + 2 + 1 = 8; one insurer
// without marks makes 3.
CReportTable CStatementOverview::Table() const
{
    using Cell_ = CReportTable::Cell;
    CReportTable table;
    table.strTitle = Title();
    table.head.append(u"Výkazů: %1. Částka v buňce je součet celkových částek jejích výkazů; výkony jsou počty "
                      u"provedených standardních a protetických výkonů (ostatní kódy se nepočítají)."_s.arg(m_nStatements));
    // With one insurer its columns are the totals already.
    const bool bTotals = m_insurers.size() > 1;
    table.columns.append(u"Období"_s);
    for (int nInsurer : m_insurers)
        table.columns += {ColumnName(nInsurer) + u" Kč"_s, ColumnName(nInsurer) + u" výkonů"_s};
    if (bTotals)
        table.columns += {u"Celkem Kč"_s, u"Celkem výkonů"_s};
    const bool bMarks = HasMarks();
    if (bMarks) {
        table.columns.append(u"Upozornění"_s);
        table.nFlexibleColumn = int(table.columns.size()) - 1;
    }

    for (const Row& row : m_rows) {
        CReportTable::Row line;
        line.cells.push_back(Cell_::Text(RowName(row)));
        for (const Cell& cell : row.cells) {
            // Tested before the empty cell, since a missing month has no files either and would be
            // left blank without its reason.
            if (cell.bMissing) {
                const QString strWhy = u"Výkaz za toto období chybí."_s;
                line.cells.push_back(Cell_::Text(u"chybí"_s, strWhy));
                line.cells.push_back(Cell_::Text({}, strWhy));
                continue;
            }
            // Blank and not zero, so that having no statement differs from having one that adds up
            // to nothing.
            if (cell.files.isEmpty()) {
                line.cells.push_back(Cell_::Text({}));
                line.cells.push_back(Cell_::Text({}));
                continue;
            }
            Cell_ amount = Cell_::Money(cell.totals.amount);
            Cell_ count = Cell_::Count(cell.totals.nProcedures);
            if (cell.IsDoubled())
                amount.strMark = count.strMark = u"Za toto období je víc výkazů: %1."_s.arg(cell.files.join(u", "_s));
            line.cells.push_back(amount);
            line.cells.push_back(count);
        }
        if (bTotals)
            line.cells.insert(line.cells.end(), {Cell_::Money(row.total.amount), Cell_::Count(row.total.nProcedures)});
        if (bMarks)
            line.cells.push_back(Cell_::Text(RowMarks(row)));
        table.rows.push_back(std::move(line));
    }
    CReportTable::Row totals;
    totals.bTotal = true;
    totals.cells.push_back(Cell_::Text(u"Celkem"_s));
    for (const CStatementTotals& column : m_columnTotals)
        totals.cells.insert(totals.cells.end(), {Cell_::Money(column.amount), Cell_::Count(column.nProcedures)});
    if (bTotals)
        totals.cells.insert(totals.cells.end(), {Cell_::Money(m_grandTotal.amount), Cell_::Count(m_grandTotal.nProcedures)});
    // An empty cell under the marks keeps the totals row as wide as the others.
    if (bMarks)
        totals.cells.push_back(Cell_::Text({}));
    table.rows.push_back(std::move(totals));
    if (bMarks) {
        table.notes.append(u"chybí: pojišťovna má výkazy za měsíce před tímto i po něm, ale za tento žádný."_s);
        table.notes.append(u"2×: za totéž období a pojišťovnu je víc výkazů; buňka je sčítá a upozornění je jmenuje."_s);
    }
    return table;
}
