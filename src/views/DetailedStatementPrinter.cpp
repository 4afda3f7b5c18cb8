#include "views/DetailedStatementPrinter.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// The table's columns as parts of the page's width: code, name, count or quantity, unit
// price, amount. The figures are right-aligned, so decimal commas stand under each other.
constexpr std::array<double, 6> kColumnEdges{0.0, 0.09, 0.47, 0.60, 0.80, 1.0};
// Lines of text in the head: practice and page, address and date, numbers; a blank;
// the title; a blank. The first page adds a line for the note.
constexpr int kHeadLines = 6;
// A section's title, its table heading and its first row stay together.
constexpr int kSectionStartLines = 3;

QRect Cell(const QRect& rcLine, int nColumn)
{
    const int nLeft = rcLine.left() + int(rcLine.width() * kColumnEdges[size_t(nColumn)]);
    const int nRight = rcLine.left() + int(rcLine.width() * kColumnEdges[size_t(nColumn + 1)]);
    return QRect(nLeft, rcLine.top(), nRight - nLeft, rcLine.height());
}

int LineHeight(QPaintDevice& device)
{
    return QFontMetrics(CDetailedStatementPrinter::BoldFont(), &device).height() * 5 / 4;
}

} // namespace

CDetailedStatementPrinter::CDetailedStatementPrinter(const CDetailedStatement& statement)
    : m_statement(statement)
{
}

QFont CDetailedStatementPrinter::TextFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(10);
    return font;
}

QFont CDetailedStatementPrinter::BoldFont()
{
    QFont font = TextFont();
    font.setBold(true);
    return font;
}

int CDetailedStatementPrinter::HeadHeight(QPaintDevice& device, int nPage) const
{
    const bool bNote = nPage == 1 && !m_statement.NoteText().isEmpty();
    return (kHeadLines + (bNote ? 1 : 0)) * LineHeight(device);
}

int CDetailedStatementPrinter::BodyLines(QPaintDevice& device, int nPage) const
{
    // However small the page, a section's start fits, so every page makes progress.
    return std::max(kSectionStartLines + 1, (device.height() - HeadHeight(device, nPage)) / LineHeight(device));
}

std::vector<CDetailedStatementPrinter::Page> CDetailedStatementPrinter::Paginate(QPaintDevice& device) const
{
    std::vector<Page> pages(1);
    int nCapacity = BodyLines(device, 1);
    const auto newPage = [&] {
        pages.emplace_back();
        nCapacity = BodyLines(device, int(pages.size()));
    };
    const auto used = [&] { return int(pages.back().size()); };
    const auto put = [&](LineKind kind, int nSection = -1, int nRow = -1, bool bContinued = false) {
        pages.back().push_back(Line{kind, nSection, nRow, bContinued});
    };
    // A line of a section that does not fit starts a new page with the section's title
    // and table heading again.
    const auto putInSection = [&](LineKind kind, int nSection, int nRow) {
        if (used() + 1 > nCapacity) {
            newPage();
            put(LineKind::SectionTitle, nSection, -1, true);
            put(LineKind::TableHeading, nSection);
        }
        put(kind, nSection, nRow);
    };

    const auto& sections = m_statement.Sections();
    for (int nSection = 0; nSection < int(sections.size()); ++nSection) {
        if (used() > 0 && used() + kSectionStartLines > nCapacity)
            newPage();
        put(LineKind::SectionTitle, nSection);
        put(LineKind::TableHeading, nSection);
        for (int nRow = 0; nRow < int(sections[size_t(nSection)].rows.size()); ++nRow)
            putInSection(LineKind::Row, nSection, nRow);
        putInSection(LineKind::Subtotal, nSection, -1);
        if (used() + 1 <= nCapacity)
            put(LineKind::Blank);
    }
    if (sections.empty())
        put(LineKind::NothingPerformed);
    if (used() + 1 > nCapacity)
        newPage();
    put(LineKind::GrandTotal);
    return pages;
}

bool CDetailedStatementPrinter::PrintOnPrinter(QPrinter& printer, bool bChosenRange, QString* pstrError) const
{
    int nFrom = 1;
    int nTo = 1 << 30;
    if (bChosenRange && printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        nFrom = printer.fromPage();
        nTo = printer.toPage() > 0 ? printer.toPage() : nTo;
    }
    return Print(printer, nFrom, nTo, pstrError);
}

bool CDetailedStatementPrinter::Print(QPagedPaintDevice& device, int nFromPage, int nToPage, QString* pstrError) const
{
    const std::vector<Page> pages = Paginate(device);
    const int nPages = int(pages.size());
    nFromPage = std::max(1, nFromPage);
    nToPage = std::min(nToPage, nPages);
    if (nFromPage > nToPage)
        return true; // the chosen pages lie behind the statement's end
    QPainter painter;
    if (!painter.begin(&device)) {
        if (pstrError != nullptr)
            *pstrError = u"Nemohu otevřít tiskárnu!"_s;
        return false;
    }
    const int nLineHeight = LineHeight(device);
    bool bPrinted = true;
    for (int nPage = nFromPage; nPage <= nToPage && bPrinted; ++nPage) {
        if (nPage > nFromPage && !device.newPage()) {
            bPrinted = false;
            break;
        }
        const QRect rcPage(0, 0, device.width(), device.height());
        DrawHead(painter, rcPage, nPage, nPages);
        int y = HeadHeight(device, nPage);
        for (const Line& line : pages[size_t(nPage - 1)]) {
            DrawLine(painter, QRect(0, y, rcPage.width(), nLineHeight), line);
            y += nLineHeight;
        }
    }
    if (!painter.end() || !bPrinted) {
        if (pstrError != nullptr)
            *pstrError = u"Tisk výkazu se nepodařil dokončit!"_s;
        return false;
    }
    return true;
}

void CDetailedStatementPrinter::DrawHead(QPainter& painter, const QRect& rcPage, int nPage, int nPages) const
{
    const int nLineHeight = LineHeight(*painter.device());
    const auto lineRect = [&](int nLine) { return QRect(0, nLine * nLineHeight, rcPage.width(), nLineHeight); };
    const CPracticeDetails& practice = m_statement.Practice();
    QStringList numbers;
    if (!practice.strIcp.isEmpty())
        numbers.append(u"IČP: "_s + practice.strIcp);
    if (!practice.strIco.isEmpty())
        numbers.append(u"IČO: "_s + practice.strIco);

    painter.setFont(BoldFont());
    painter.drawText(lineRect(0), Qt::AlignLeft | Qt::AlignVCenter, practice.strName);
    painter.drawText(lineRect(0), Qt::AlignRight | Qt::AlignVCenter, CDetailedStatement::PageText(nPage, nPages));
    painter.setFont(TextFont());
    painter.drawText(lineRect(1), Qt::AlignLeft | Qt::AlignVCenter, practice.strAddress);
    painter.drawText(lineRect(1), Qt::AlignRight | Qt::AlignVCenter, m_statement.PrintedText());
    painter.drawText(lineRect(2), Qt::AlignLeft | Qt::AlignVCenter, numbers.join(u"    "_s));

    QFont titleFont = BoldFont();
    titleFont.setPointSize(14);
    painter.setFont(titleFont);
    const QString strTitle = m_statement.PeriodText().isEmpty()
        ? CDetailedStatement::Title()
        : u"%1 – %2"_s.arg(CDetailedStatement::Title(), m_statement.PeriodText());
    painter.drawText(lineRect(4), Qt::AlignLeft | Qt::AlignVCenter, strTitle);
    int nRuleLine = 5;
    if (nPage == 1 && !m_statement.NoteText().isEmpty()) {
        painter.setFont(TextFont());
        const QRect rcNote = lineRect(5);
        painter.drawText(rcNote, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(m_statement.NoteText(), Qt::ElideRight, rcNote.width()));
        nRuleLine = 6;
    }
    const int yRule = nRuleLine * nLineHeight + nLineHeight / 2;
    painter.drawLine(0, yRule, rcPage.width(), yRule);
}

void CDetailedStatementPrinter::DrawCells(QPainter& painter, const QRect& rcLine, const QString& strCode,
                                          const QString& strName, const QString& strFigure,
                                          const QString& strUnitPrice, const QString& strAmount) const
{
    const int nPad = painter.fontMetrics().averageCharWidth() / 2;
    const auto inner = [&](int nColumn) { return Cell(rcLine, nColumn).adjusted(nPad, 0, -nPad, 0); };
    painter.drawText(inner(0), Qt::AlignLeft | Qt::AlignVCenter, strCode);
    const QRect rcName = inner(1);
    painter.drawText(rcName, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(strName, Qt::ElideRight, rcName.width()));
    painter.drawText(inner(2), Qt::AlignRight | Qt::AlignVCenter, strFigure);
    painter.drawText(inner(3), Qt::AlignRight | Qt::AlignVCenter, strUnitPrice);
    painter.drawText(inner(4), Qt::AlignRight | Qt::AlignVCenter, strAmount);
}

void CDetailedStatementPrinter::DrawLine(QPainter& painter, const QRect& rcLine, const Line& line) const
{
    const auto& sections = m_statement.Sections();
    const CDetailedStatement::Section* pSection =
        line.nSection >= 0 ? &sections[size_t(line.nSection)] : nullptr;
    switch (line.kind) {
    case LineKind::SectionTitle:
        painter.setFont(BoldFont());
        painter.drawText(rcLine, Qt::AlignLeft | Qt::AlignVCenter,
                         line.bContinued ? u"%1 (pokračování)"_s.arg(pSection->strTitle) : pSection->strTitle);
        break;
    case LineKind::TableHeading:
        painter.setFont(BoldFont());
        DrawCells(painter, rcLine, u"Kód"_s, u"Název"_s, pSection->strFigureTitle, u"Cena za jednotku"_s, u"Částka"_s);
        painter.drawLine(rcLine.bottomLeft(), rcLine.bottomRight());
        break;
    case LineKind::Row: {
        const CDetailedStatement::Row& row = pSection->rows[size_t(line.nRow)];
        painter.setFont(TextFont());
        DrawCells(painter, rcLine, row.strCode, row.strName, row.strFigure, row.strUnitPrice, row.strAmount);
        break;
    }
    case LineKind::Subtotal:
        painter.setFont(BoldFont());
        painter.drawLine(Cell(rcLine, 4).topLeft(), Cell(rcLine, 4).topRight());
        DrawCells(painter, rcLine, {}, u"Celkem – %1"_s.arg(pSection->strTitle), {}, {}, pSection->strSubtotal);
        break;
    case LineKind::NothingPerformed:
        painter.setFont(TextFont());
        painter.drawText(rcLine, Qt::AlignLeft | Qt::AlignVCenter, u"Výkaz neobsahuje žádné provedené výkony."_s);
        break;
    case LineKind::GrandTotal:
        painter.setFont(BoldFont());
        painter.drawLine(rcLine.topLeft(), rcLine.topRight());
        DrawCells(painter, rcLine, {}, u"Celkem za výkaz"_s, {}, {}, m_statement.GrandTotalText());
        break;
    case LineKind::Blank:
        break;
    }
}
