#pragma once

#include <QByteArray>

struct CReportTable;

// A report table as CSV for a spreadsheet set to Czech: UTF-8 with a byte order mark, ";"
// between fields, CR LF line ends. The title and the lines under it stand first, one per
// line, then a blank line, the column heading and the rows; the notes follow after a blank
// line. Money and quantities have two decimals after a comma and no grouping, counts are
// plain digits, so the spreadsheet reads them as numbers; text cells are defended as the
// statement's CSV defends names (no formula can start one).
class CReportTableCsv
{
public:
    static QByteArray Text(const CReportTable& table);
};
