#include "doc/ReportTable.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

// Grouping with a plain blank, so that a copied number is still one token in any program.
QString Grouped(QString strText)
{
    return strText.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
}

const QLocale& Czech()
{
    static const QLocale kCzech(QLocale::Czech, QLocale::CzechRepublic);
    return kCzech;
}

} // namespace

CReportTable::Cell CReportTable::Cell::Text(QString strText, bool bMarked)
{
    Cell cell;
    cell.strText = std::move(strText);
    cell.bMarked = bMarked;
    return cell;
}

CReportTable::Cell CReportTable::Cell::Money(qint64 nHalere)
{
    Cell cell;
    cell.kind = CellKind::Money;
    cell.nValue = nHalere;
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

QString CReportTable::MoneyText(qint64 nHalere)
{
    // Whole crowns and haléře apart, so no amount meets a binary fraction.
    const bool bNegative = nHalere < 0;
    const quint64 nAbs = bNegative ? quint64(0) - quint64(nHalere) : quint64(nHalere);
    const QString strCrowns = Grouped(Czech().toString(qulonglong(nAbs / 100)));
    return u"%1%2,%3"_s.arg(bNegative ? u"-"_s : QString(), strCrowns).arg(qulonglong(nAbs % 100), 2, 10, QChar(u'0'));
}

QString CReportTable::DisplayText(const Cell& cell)
{
    switch (cell.kind) {
    case CellKind::Text:
        return cell.strText;
    case CellKind::Money:
        return MoneyText(cell.nValue);
    case CellKind::Count:
        return Grouped(Czech().toString(qlonglong(cell.nValue)));
    case CellKind::Quantity:
        return Grouped(Czech().toString(cell.dValue, 'f', 2));
    }
    return {};
}
