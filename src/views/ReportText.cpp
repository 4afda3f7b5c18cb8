/*
 * Turns a report into plain strings by padding each placed text with blanks up to its column.
 */
#include "views/ReportText.h"

#include "views/ReportPainter.h"

#include <QFontMetrics>

QStringList CReportText::Lines(const CStatementReport& report, const QFontMetrics& metrics)
{
    QStringList lines;
    lines.reserve(qsizetype(report.Lines().size()));
    for (const CStatementReport::Line& line : report.Lines())
        lines.append(LineOf(line, metrics));
    return lines;
}

QString CReportText::LineOf(const CStatementReport::Line& line, const QFontMetrics& metrics)
{
    QString strLine;
    for (const CReportPainter::Placed& placed : CReportPainter::Place(line, metrics)) {
        // With 5 characters so far and column 12, 7 blanks are added; at or past the column, one
        // blank keeps the texts apart.
        if (strLine.size() < placed.nColumn)
            strLine.append(QString(placed.nColumn - strLine.size(), u' '));
        else if (!strLine.isEmpty())
            strLine.append(u' ');
        strLine.append(placed.strText);
    }
    return strLine;
}
