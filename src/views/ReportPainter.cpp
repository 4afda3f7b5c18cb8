/*
 * Turns report lines into texts at character-cell columns, then draws or measures them. Place
 * decides the columns for items and summaries, and LineEnd uses it too, so measured widths rest on
 * the same layout as the drawing when both get the same cell width and advances. Advances are
 * passed in as a function, which lets a caller measure each time or reuse earlier results. The
 * report is held by reference and must outlive the painter.
 */
#include "views/ReportPainter.h"

#include "doc/ItemFields.h"
#include "framework/ui/TextAt.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <memory>

CReportPainter::CReportPainter(const CStatementReport& report)
    : m_report(report)
{
}

QFont CReportPainter::DefaultFont()
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

qreal CReportPainter::CellWidth(const QFontMetrics& metrics)
{
    // Fractional metrics matter because an error per cell adds up: 0.4 pixels lost in each is 10
    // pixels at column 25.
    const QFontMetricsF exact(metrics);
    qreal dWidest = 0;
    for (const QChar c : QStringView(u"0123456789-.: "))
        dWidest = std::max(dWidest, exact.horizontalAdvance(c));
    // Equal advances of a narrow and a wide letter are taken as fixed pitch. With figures 7.2 wide
    // and an average of 8, the cell is 7.2 in a fixed-pitch font and 8 in a proportional one. The
    // floor of 1 keeps Place from dividing by zero.
    const bool bFixedPitch = exact.horizontalAdvance(u'i') == exact.horizontalAdvance(u'M');
    return std::max({qreal(1), dWidest, bFixedPitch ? qreal(0) : qreal(metrics.averageCharWidth())});
}

void CReportPainter::DrawLines(QPainter& painter, int nLineHeight, int nFirst, int nCount, int yTop) const
{
    DrawLines(painter, nLineHeight, nFirst, nCount, yTop, ExactAdvance(painter.fontMetrics()));
}

void CReportPainter::DrawLines(QPainter& painter, int nLineHeight, int nFirst, int nCount, int yTop,
                               const Advance& advance) const
{
    // The painter's font stays the same for the whole run: its cell is read once.
    const qreal dCell = CellWidth(painter.fontMetrics());
    const std::vector<CStatementReport::Line>& lines = m_report.Lines();
    const int nEnd = std::min(LineCount(), nFirst + nCount);
    for (int k = std::max(0, nFirst); k < nEnd; ++k)
        DrawLineIn(painter, yTop + (k - nFirst) * nLineHeight, lines[static_cast<size_t>(k)], dCell, advance);
}

void CReportPainter::DrawReportIn(QPainter& painter, int nLineHeight, const QRect& rcArea) const
{
    // The line height is a divisor below, so zero must not get past this test.
    if (rcArea.isEmpty() || nLineHeight <= 0) {
        DrawReport(painter, nLineHeight);
        return;
    }
    // Lines wholly above or below the area would only be clipped away.
    const int nFirst = std::max(0, rcArea.top() / nLineHeight);
    const int nLast = rcArea.bottom() / nLineHeight;
    DrawLines(painter, nLineHeight, nFirst, nLast - nFirst + 1, nFirst * nLineHeight);
}

// Works out the cell width on every call; for a run of lines DrawLines does so once.
void CReportPainter::DrawLine(QPainter& painter, int y, const CStatementReport::Line& line) const
{
    const QFontMetrics metrics = painter.fontMetrics();
    DrawLineIn(painter, y, line, CellWidth(metrics), ExactAdvance(metrics));
}

void CReportPainter::DrawLineIn(QPainter& painter, int y, const CStatementReport::Line& line, qreal dCell,
                                const Advance& advance) const
{
    switch (line.kind) {
    case CStatementReport::LineKind::Heading:
        DrawTextAt(painter, QPoint(0, y), line.strLabel);
        break;
    case CStatementReport::LineKind::Item:
    case CStatementReport::LineKind::CountSummary:
    case CStatementReport::LineKind::TotalSummary:
        DrawPlaced(painter, y, line, dCell, advance);
        break;
    case CStatementReport::LineKind::Empty:
        break;
    }
}

void CReportPainter::DrawItemLine(QPainter& painter, int y, const CStatementReport::Line& line) const
{
    const QFontMetrics metrics = painter.fontMetrics();
    DrawPlaced(painter, y, line, CellWidth(metrics), ExactAdvance(metrics));
}

void CReportPainter::DrawSummaryLine(QPainter& painter, int y, const CStatementReport::Line& line) const
{
    // DrawPlaced goes by line.kind, so a summary needs no drawing path of its own.
    DrawItemLine(painter, y, line);
}

void CReportPainter::DrawPlaced(QPainter& painter, int y, const CStatementReport::Line& line, qreal dCell,
                                const Advance& advance) const
{
    for (const Placed& placed : Place(line, dCell, advance))
        DrawTextAt(painter, QPoint(ColumnX(placed.nColumn, dCell), y), placed.strText);
}

std::vector<CReportPainter::Placed> CReportPainter::Place(const CStatementReport::Line& line,
                                                          const QFontMetrics& metrics)
{
    return Place(line, CellWidth(metrics), ExactAdvance(metrics));
}

CReportPainter::Advance CReportPainter::ExactAdvance(const QFontMetrics& metrics)
{
    // The metrics are captured by value, so the function can outlive the object it was made from.
    return [exact = QFontMetricsF(metrics)](const QString& strText) { return exact.horizontalAdvance(strText); };
}

CReportPainter::Advance CReportPainter::RememberingAdvance(const QFontMetrics& metrics)
{
    // Shared by the copies of the function, so that a text measured through one is known to all.
    auto pAdvances = std::make_shared<QHash<QString, qreal>>();
    // The memory is keyed by text alone, so it holds for this one font, and it grows with each new
    // text until the last copy of the function is gone.
    return [exact = QFontMetricsF(metrics), pAdvances](const QString& strText) {
        if (const auto it = pAdvances->constFind(strText); it != pAdvances->cend())
            return it.value();
        const qreal dAdvance = exact.horizontalAdvance(strText);
        pAdvances->insert(strText, dAdvance);
        return dAdvance;
    };
}

std::vector<CReportPainter::Placed> CReportPainter::Place(const CStatementReport::Line& line, qreal dCell,
                                                          const Advance& advance)
{
    std::vector<Placed> placed;
    switch (line.kind) {
    case CStatementReport::LineKind::Heading:
        placed = {{0, line.strLabel}};
        break;
    case CStatementReport::LineKind::Item:
        // A negative nReportColumn keeps a field out of the report line.
        for (const CItemField& field : ItemFields::All()) {
            // A field with nothing to say on this line leaves its column empty.
            if (field.nReportColumn >= 0 && !(line.*field.pReportText).isEmpty())
                placed.push_back({field.nReportColumn, line.*field.pReportText});
        }
        // The loop below compares neighbours only, so the texts must be in column order whatever
        // order ItemFields gives.
        std::ranges::sort(placed, {}, &Placed::nColumn);
        break;
    case CStatementReport::LineKind::CountSummary:
    case CStatementReport::LineKind::TotalSummary:
        // A label of 10 characters fills cells 0 to 9, cell 10 stays blank and the value starts at
        // 11.
        placed = {{0, line.strLabel}, {static_cast<int>(line.strLabel.size()) + 1, line.strValue}};
        break;
    case CStatementReport::LineKind::Empty:
        break;
    }
    // A text ends after its characters, or further when its real width says so (a glyph
    // of a fallback font, a proportional font): the cells it reaches into, rounded up.
    for (size_t i = 1; i < placed.size(); ++i) {
        // The text before may have been moved already, so one long text can push all that follow
        // it.
        const Placed& before = placed[i - 1];
        // The 1/64 of a cell absorbs a tiny excess in the measured advance: 5.01 cells count as 5,
        // while 5.2 count as 6.
        const int nReach = qCeil(advance(before.strText) / dCell - 1.0 / 64);
        const int nLength = std::max(static_cast<int>(before.strText.size()), nReach);
        // Texts move right only. One of 18 cells at column 0 pushes its neighbour from 15 to 19;
        // one of 14 cells leaves it at 15.
        placed[i].nColumn = std::max(placed[i].nColumn, before.nColumn + nLength + 1);
    }
    return placed;
}

int CReportPainter::LineEnd(const CStatementReport::Line& line, qreal dCell, const Advance& advance)
{
    const std::vector<Placed> placed = Place(line, dCell, advance);
    // An item line whose report fields are all empty gives no texts either, and back() needs at
    // least one.
    if (placed.empty())
        return 0;
    // Each text starts behind the end of the one before, so the last one alone decides where the
    // line ends.
    return ColumnX(placed.back().nColumn, dCell) + qCeil(advance(placed.back().strText));
}

int CReportPainter::Width(const QFontMetrics& metrics) const
{
    return Width(metrics, ExactAdvance(metrics));
}

int CReportPainter::Width(const QFontMetrics& metrics, const Advance& advance) const
{
    const qreal dCell = CellWidth(metrics);
    int nWidth = 0;
    // Every line is laid out again on each call, so a remembering advance spares the shaping of
    // repeated texts; a report without lines gives 0.
    for (const CStatementReport::Line& line : m_report.Lines())
        nWidth = std::max(nWidth, LineEnd(line, dCell, advance));
    return nWidth;
}
