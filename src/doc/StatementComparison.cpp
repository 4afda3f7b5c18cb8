/*
 * Compares two statements, A and B, code by code. Each side is read from a statement file or from
 * a CSV of codes and counts; the constructor adds up the work of both and joins it into lines,
 * from which the totals and the report table are made. A's tables must be there before a CSV side
 * is read, because that side takes its names and prices from them. Reading reports failure by an
 * empty result and a reason in Czech.
 */
#include "doc/StatementComparison.h"

#include "doc/CategoryInfo.h"
#include "doc/InputLimits.h"
#include "doc/Insurers.h"
#include "doc/ItemAmount.h"
#include "doc/StatementReport.h"
#include "doc/StatementSum.h"
#include "framework/storage/SourceFile.h"
#include "framework/text/CodePage1250.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// The work of one code in one table, added up over its items. The figure is a count or a quantity,
// depending on the table; a double holds every 32-bit count exactly.
struct CodeWork
{
    QString strName;
    double dFigure = 0.0;
    CMoney amount;
};

using SideWork = std::map<std::pair<int, qint32>, CodeWork>;

// Adds up a side's items by table and code. With the table in the key, a code present in two
// tables stays two entries, and the map's order is by table, then by code. Each item's amount is
// worked out on its own before adding, because items with the same code may differ in price.
SideWork WorkOf(const CCodeTables& tables)
{
    SideWork work;
    for (ItemCategory category : kAllCategories) {
        const bool bCounts = CCategoryInfo::Of(category).CountsTimes();
        for (int i = 0; i < tables.Count(category); ++i) {
            const CCodeItem& item = tables.Item(category, i);
            CodeWork& code = work[{int(category), item.m_nCode}];
            // Of several items with one code, the last one's name stays.
            code.strName = CCodePage1250::ToUnicode(item.m_strName);
            code.dFigure += bCounts ? double(item.m_nCount) : double(item.m_fQuantity);
            code.amount += CItemAmount::Of(item, category);
        }
    }
    return work;
}

// The period is left out when none is set; the insurer's text is added in either case.
QString SideDescription(const CStatementProperties& properties)
{
    QStringList parts;
    if (properties.period.IsSet())
        parts.append(properties.period.Text());
    parts.append(CInsurers::Text(properties.identity.nInsurer));
    return parts.join(u", "_s);
}

// A field of the counts CSV: blanks and quotes around it taken away.
QString Field(const QString& strField)
{
    // Blanks go both outside and inside the quotes, so `" 12 "` gives 12. The length check keeps a
    // lone quote from counting as both the opening and the closing one.
    QString strText = strField.trimmed();
    if (strText.size() >= 2 && strText.startsWith(u'"') && strText.endsWith(u'"'))
        strText = strText.mid(1, strText.size() - 2).trimmed();
    return strText;
}

} // namespace

CStatementComparison::CStatementComparison(Side a, Side b) : m_a(std::move(a)), m_b(std::move(b))
{
    const SideWork workA = WorkOf(m_a.tables);
    const SideWork workB = WorkOf(m_b.tables);
    std::map<std::pair<int, qint32>, Line> lines;
    auto put = [&](const SideWork& work, bool bA) {
        for (const auto& [key, code] : work) {
            // A code with neither figure nor amount on this side adds nothing, so one that is idle
            // on both sides gets no line at all.
            if (code.dFigure == 0.0 && code.amount.IsZero())
                continue;
            Line& line = lines[key];
            line.category = ItemCategory(key.first);
            line.nCode = key.second;
            // A's name wins for a code that has work on both sides; B's stays where only B has
            // work.
            if (line.strName.isEmpty() || bA)
                line.strName = code.strName;
            (bA ? line.dFigureA : line.dFigureB) = code.dFigure;
            (bA ? line.amountA : line.amountB) = code.amount;
        }
    };
    put(workB, false);
    put(workA, true);
    // The map hands the lines over sorted by table and then by code, and the report keeps that
    // order.
    for (auto& [key, line] : lines)
        m_lines.push_back(std::move(line));
}

std::optional<CStatementComparison::Side> CStatementComparison::ReadStatement(const QString& strPath, QString* pstrError)
{
    QString strReason;
    std::optional<CStatementSum::Input> input = CStatementSum::ReadWithReason(strPath, &strReason);
    if (!input) {
        if (pstrError != nullptr)
            *pstrError = u"Výkaz %1 nelze přečíst: %2"_s.arg(QDir::toNativeSeparators(strPath), strReason);
        return std::nullopt;
    }
    return Side{input->strName, SideDescription(input->properties), std::move(input->tables)};
}

std::optional<CStatementComparison::Side> CStatementComparison::ReadCountsCsv(const QString& strPath,
                                                                              const CCodeTables& tablesA,
                                                                              QString* pstrError)
{
    QString strError;
    const std::unique_ptr<QIODevice> pFile =
        CSourceFile::Open(strPath, InputLimits::kPriceListBytes, CSourceFile::Input::FileOnly, &strError);
    // Stays empty both when the file cannot be opened and when its contents are refused, so one
    // check below reports either with the reason left in strError.
    std::optional<Side> side;
    if (pFile != nullptr)
        side = ParseCountsCsv(CSourceFile::ContentsOf(*pFile), tablesA, &strError);
    if (!side) {
        if (pstrError != nullptr)
            *pstrError = u"Soubor %1 nelze přečíst: %2"_s.arg(QDir::toNativeSeparators(strPath), strError);
        return std::nullopt;
    }
    // Parsing knows only the bytes, so the side's name and description are filled in here.
    side->strName = QFileInfo(strPath).fileName();
    side->strDescription = u"kódy a počty ze souboru CSV, ceny z porovnávaného výkazu"_s;
    return side;
}

// Works in two passes: the lines are first added up by code, then each code is looked up in A's
// tables and becomes one item. Checks on the kind of figure wait for the second pass, since only
// the table found tells whether the code is counted or measured.
std::optional<CStatementComparison::Side> CStatementComparison::ParseCountsCsv(const QByteArray& bytes,
                                                                               const CCodeTables& tablesA,
                                                                               QString* pstrError)
{
    auto fail = [&](const QString& strWhy) {
        if (pstrError != nullptr)
            *pstrError = strWhy;
        return std::nullopt;
    };
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    const QString strText = QString::fromUtf8(data);
    const QStringList lines = strText.split(u'\n');
    std::map<qint32, double> counts;
    // The codes in the order they first appear, which the sorted map would lose.
    std::vector<qint32> order;
    bool bAny = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString strLine = QString(lines[i]).remove(u'\r');
        if (strLine.trimmed().isEmpty())
            continue;
        // Chosen anew for each line, with the semicolon first: "123;1,5" is split at the
        // semicolon, and its comma is left to be read as a decimal one.
        const QChar separator = strLine.contains(u';') ? u';' : strLine.contains(u'\t') ? u'\t' : u',';
        const QStringList fields = strLine.split(separator);
        bool bCode = false;
        const qint32 nCode = Field(fields.value(0)).toInt(&bCode);
        // Only the first line that is not blank may lack a code. A second such line finds bAny set
        // and is refused below.
        if (!bCode && !bAny && counts.empty()) {
            bAny = true; // a heading line ("kód;počet")
            continue;
        }
        bAny = true;
        QString strFigure = Field(fields.value(1));
        if (separator != u',')
            strFigure.replace(u',', u'.');
        bool bFigure = false;
        const double dFigure = strFigure.toDouble(&bFigure);
        if (!bCode || fields.size() < 2 || !bFigure || !std::isfinite(dFigure) || std::fabs(dFigure) > 4294967295.0)
            return fail(u"na řádku %1 není kód a počet („%2“)."_s.arg(i + 1).arg(strLine.left(60)));
        // Must come before the sum below, because counts[nCode] itself inserts the code.
        if (!counts.contains(nCode))
            order.push_back(nCode);
        counts[nCode] += dFigure; // a code on several lines (one per patient) adds up
    }
    if (counts.empty())
        return fail(u"soubor neobsahuje žádný řádek s kódem a počtem."_s);

    Side side;
    for (qint32 nCode : order) {
        const double dFigure = counts[nCode];
        // The table that holds the code, in table order; unknown codes go to the standard table.
        ItemCategory category = ItemCategory::Standard;
        const CCodeItem* pFound = nullptr;
        // The first table that holds the code wins, even if a later one holds it too.
        for (ItemCategory candidate : kAllCategories) {
            const int nIndex = tablesA.FindLastItemWithCode(candidate, nCode);
            if (nIndex >= 0) {
                category = candidate;
                pFound = &tablesA.Item(candidate, nIndex);
                break;
            }
        }
        CCodeItem item;
        item.m_nCode = nCode;
        // A code that A does not hold gets neither a name nor a price from it.
        if (pFound != nullptr) {
            item.m_strName = pFound->m_strName;
            item.m_fPrice = pFound->m_fPrice;
        }
        if (CCategoryInfo::Of(category).CountsTimes()) {
            // The sum is tested, not the single lines: 3 and -1 make 2 and pass, while 2.5 in all
            // is refused. Quantities may be negative or fractional.
            if (dFigure < 0 || dFigure != std::floor(dFigure))
                return fail(u"kód %1 má počet %2, ale počet musí být celé nezáporné číslo."_s.arg(nCode).arg(dFigure));
            item.m_nCount = quint32(dFigure);
        } else {
            item.m_fQuantity = float(dFigure);
        }
        if (side.tables.Count(category) >= InputLimits::kMaxItems)
            return fail(u"soubor má víc kódů, než pojme tabulka výkazu."_s);
        side.tables.Append(category, item);
    }
    return side;
}

std::optional<CStatementComparison::Side> CStatementComparison::ReadSide(const QString& strPath,
                                                                         const CCodeTables& tablesA,
                                                                         QString* pstrError)
{
    // The ending of the name alone decides, in upper or lower case; tablesA matters only for the
    // counts file.
    if (strPath.endsWith(u".csv"_s, Qt::CaseInsensitive) || strPath.endsWith(u".txt"_s, Qt::CaseInsensitive))
        return ReadCountsCsv(strPath, tablesA, pstrError);
    return ReadStatement(strPath, pstrError);
}

// Lines dropped by the constructor had a zero amount, so this is still the total of all A's work.
CMoney CStatementComparison::TotalA() const
{
    CMoney total;
    for (const Line& line : m_lines)
        total += line.amountA;
    return total;
}

CMoney CStatementComparison::TotalB() const
{
    CMoney total;
    for (const Line& line : m_lines)
        total += line.amountB;
    return total;
}

// Uses the same test as the filter and the marks in Table, so the number in the heading agrees
// with the marked rows.
int CStatementComparison::DifferingCount() const
{
    return int(std::count_if(m_lines.begin(), m_lines.end(), [](const Line& line) { return line.Differs(); }));
}

CReportTable CStatementComparison::Table(bool bAllLines) const
{
    using Cell = CReportTable::Cell;
    CReportTable table;
    table.strTitle = Title();
    // Name and description are put in by one arg call, so a "%1" or "%2" inside a file name is not
    // taken for a place to fill.
    auto sideText = [](QChar letter, const Side& side) {
        return side.strDescription.isEmpty() ? u"%1: %2"_s.arg(letter).arg(side.strName)
                                             : u"%1: %2 (%3)"_s.arg(letter).arg(side.strName, side.strDescription);
    };
    table.head += {sideText(u'A', m_a), sideText(u'B', m_b)};
    const int nDiffering = DifferingCount();
    table.head.append(nDiffering == 0 ? u"Výkazy se neliší v žádném kódu."_s
                                      : u"Kódů s rozdílem: %1 z %2."_s.arg(nDiffering).arg(m_lines.size()));
    table.columns = {u"Tabulka"_s, u"Kód"_s, u"Název"_s, u"A počet"_s, u"A Kč"_s, u"B počet"_s, u"B Kč"_s,
                     u"Rozdíl počtu"_s, u"Rozdíl Kč"_s};
    // Counted from zero: the names, in the third column.
    table.nFlexibleColumn = 2;
    // Counts are whole, so the cast loses nothing, and its signed type can hold a negative
    // difference: 5 in A and 3 in B give -2.
    auto figure = [](ItemCategory category, double d) {
        return CCategoryInfo::Of(category).CountsTimes() ? Cell::Count(qint64(d)) : Cell::Quantity(d);
    };
    for (const Line& line : m_lines) {
        if (!bAllLines && !line.Differs())
            continue;
        CReportTable::Row row;
        // The cells must follow the order of the columns above; the marks below rely on places 7
        // and 8 being the two differences.
        row.cells = {Cell::Text(CCategoryInfo::Of(line.category).Title()),
                     Cell::Count(line.nCode),
                     Cell::Text(line.strName),
                     figure(line.category, line.dFigureA),
                     Cell::Money(line.amountA),
                     figure(line.category, line.dFigureB),
                     Cell::Money(line.amountB),
                     figure(line.category, line.dFigureB - line.dFigureA),
                     Cell::Money(line.amountB - line.amountA)};
        // Both differences are marked even if only the count or only the amount differs.
        if (line.Differs())
            row.cells[7].strMark = row.cells[8].strMark = u"Výkazy se v tomto kódu liší."_s;
        table.rows.push_back(std::move(row));
    }
    CReportTable::Row totals;
    totals.bTotal = true;
    // The figures have no total, since counts and quantities of different tables do not add up;
    // empty text cells keep the amounts under their columns.
    totals.cells = {Cell::Text(u"Celkem"_s), Cell::Text({}), Cell::Text({}), Cell::Text({}), Cell::Money(TotalA()),
                    Cell::Text({}), Cell::Money(TotalB()), Cell::Text({}), Cell::Money(TotalB() - TotalA())};
    table.rows.push_back(std::move(totals));
    table.notes.append(u"Rozdíl = B − A. Celkem sčítá všechny kódy, i ty bez rozdílu."_s);
    if (!bAllLines)
        table.notes.append(u"Uvedeny jsou jen kódy, které se liší počtem nebo částkou."_s);
    return table;
}
