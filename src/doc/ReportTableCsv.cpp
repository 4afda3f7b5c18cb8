/*
 * Writes a report table as one run of CSV bytes, top to bottom: title, head lines, column heading,
 * rows, notes. Text goes through CCsvExport::TextField, while numbers are formatted from the
 * cell's own value and not from its display text, which has blanks between thousands. Marks and
 * the totals flag are not written.
 */
#include "doc/ReportTableCsv.h"

#include "doc/CsvExport.h"
#include "doc/NumberText.h"
#include "doc/ReportTable.h"

using namespace Qt::StringLiterals;

namespace {

constexpr char kSeparator = ';';

// Despite the name it takes text cells too: they leave the switch and are quoted as text at the
// end.
QByteArray NumberField(const CReportTable::Cell& cell)
{
    switch (cell.kind) {
    case CReportTable::CellKind::Money:
        return cell.money.CommaText();
    case CReportTable::CellKind::Count:
        return QByteArray::number(cell.nValue);
    case CReportTable::CellKind::Quantity:
        return CNumberText::Fixed2(cell.dValue).replace('.', ',');
    case CReportTable::CellKind::Text:
        break;
    }
    return CCsvExport::TextField(cell.strText.toUtf8(), kSeparator);
}

void AppendLine(QByteArray& text, const QByteArray& line)
{
    text += line;
    text += "\r\n";
}

} // namespace

QByteArray CReportTableCsv::Text(const CReportTable& table)
{
    // The byte order mark must come first, as it tells a spreadsheet the bytes are UTF-8.
    QByteArray text = "\xEF\xBB\xBF";
    AppendLine(text, CCsvExport::TextField(table.strTitle.toUtf8(), kSeparator));
    for (const QString& strLine : table.head)
        AppendLine(text, CCsvExport::TextField(strLine.toUtf8(), kSeparator));
    AppendLine(text, {});
    QByteArrayList heading;
    for (const QString& strColumn : table.columns)
        heading.append(CCsvExport::TextField(strColumn.toUtf8(), kSeparator));
    AppendLine(text, heading.join(kSeparator));
    for (const CReportTable::Row& row : table.rows) {
        QByteArrayList fields;
        for (const CReportTable::Cell& cell : row.cells)
            fields.append(NumberField(cell));
        AppendLine(text, fields.join(kSeparator));
    }
    if (!table.notes.isEmpty()) {
        AppendLine(text, {});
        for (const QString& strLine : table.notes)
            AppendLine(text, CCsvExport::TextField(strLine.toUtf8(), kSeparator));
    }
    return text;
}
