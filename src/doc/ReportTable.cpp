/*
 * Builds the cells of a report table and turns them into the text people read. Each maker sets the
 * cell's kind and the one value field that goes with it, and DisplayText switches on that kind to
 * pick the field.
 */
#include "doc/ReportTable.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

// Grouping with a plain blank, so that a copied number is still one token in any program.
QString Grouped(QString strText)
{
    // The locale's digit groups may be parted by a no-break space or a narrow one, so both are
    // replaced.
    return strText.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
}

const QLocale& Czech()
{
    static const QLocale kCzech(QLocale::Czech, QLocale::CzechRepublic);
    return kCzech;
}

} // namespace

CReportTable::Cell CReportTable::Cell::Text(QString strText, QString strMark)
{
    Cell cell;
    cell.strText = std::move(strText);
    cell.strMark = std::move(strMark);
    return cell;
}

CReportTable::Cell CReportTable::Cell::Money(const CMoney& amount)
{
    Cell cell;
    cell.kind = CellKind::Money;
    cell.money = amount;
    return cell;
}

CReportTable::Cell CReportTable::Cell::Count(qint64 n)
{
    Cell cell;
    cell.kind = CellKind::Count;
    cell.nValue = n;
    return cell;
}

CReportTable::Cell CReportTable::Cell::Quantity(double d)
{
    Cell cell;
    cell.kind = CellKind::Quantity;
    cell.dValue = d;
    return cell;
}

QString CReportTable::DisplayText(const Cell& cell)
{
    switch (cell.kind) {
    case CellKind::Text:
        return cell.strText;
    case CellKind::Money:
        return cell.money.CzechText();
    case CellKind::Count:
        return Grouped(Czech().toString(qlonglong(cell.nValue)));
    case CellKind::Quantity:
        // Two decimals even for whole figures: 1234.5 gives "1 234,50" and 3 gives "3,00".
        return Grouped(Czech().toString(cell.dValue, 'f', 2));
    }
    return {};
}
