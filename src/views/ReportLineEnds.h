#pragma once

#include "doc/ItemCategory.h"
#include "doc/StatementReport.h"
#include "views/ReportPainter.h"

#include <QFont>
#include <QHash>
#include <QString>

#include <vector>

class CMekaro1Doc;

// Where each line of a statement's report ends in one font (CReportPainter::LineEnd), and
// so where its widest line ends: the width the report view scrolls over. Measuring a line
// shapes its texts, so the ends are kept line by line: when one item changes, only its own
// line and the summaries are formed and measured again, not the whole report; and a text
// is shaped once (the summaries' labels, the figures that repeat) while the font stays.
class CReportLineEnds
{
public:
    // Measures every line of doc's report in font.
    void MeasureAll(const CMekaro1Doc& doc, const QFont& font);
    // Follows a change of the item at index of category's table, which came into the report,
    // left it or stayed as it was listed: its line is measured again (or put in or taken out)
    // and so are the summaries. Measures everything again when nothing was measured in this
    // font before, or when the report's lines do not follow from one item's change.
    void MeasureItem(const CMekaro1Doc& doc, const QFont& font, ItemCategory category, int index);
    // Forgets what was measured (the font's metrics changed): the next item measures all.
    void Clear() { m_ends.clear(); }

    // Where the widest line ends; 0 before anything was measured.
    int Widest() const;

private:
    // The ends of the summary lines, the last lines of the report.
    void MeasureSummaries(const CMekaro1Doc& doc);
    // Where line ends, its texts' advances taken from m_advances where known.
    int LineEnd(const CStatementReport::Line& line);
    // Takes font as the font measured in from now on (what was measured before is forgotten).
    void UseFont(const QFont& font);

    // The texts remembered at most: those of a few reports.
    static constexpr qsizetype kMostTexts = 4096;

    std::vector<int> m_ends;
    QFont m_font;
    qreal m_dCell = 0;
    CReportPainter::Advance m_exact;
    QHash<QString, qreal> m_advances;
};
