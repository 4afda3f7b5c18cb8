#pragma once

#include "doc/StatementReport.h"

#include <QString>
#include <QStringList>

class QFontMetrics;

// The statement report as plain text, one string per report line: every text of a line
// stands at the character column the painter puts it at (CReportPainter::Place), so the
// text is the painted report read character by character, for assistive technology.
class CReportText
{
public:
    static QStringList Lines(const CStatementReport& report, const QFontMetrics& metrics);
    static QString LineOf(const CStatementReport::Line& line, const QFontMetrics& metrics);
};
