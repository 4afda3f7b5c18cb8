#include "views/DetailedStatementPrinter.h"

#include "doc/Insurers.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The table's columns as parts of the page's width: code, name, count or quantity, unit
// price, amount. The figures are right-aligned, so decimal commas stand under each other.
// These are the least widths; a column whose texts are wider grows, the name gives way.
constexpr std::array<double, 6> kColumnEdges{0.0, 0.09, 0.47, 0.60, 0.80, 1.0};
// The part of a line the name keeps however wide the figures are (less when its names
// and heading need less).
constexpr double kNameShare = 0.25;
// The column of the name, the one that takes what the others leave.
constexpr int kNameColumn = 1;
// Lines of the head besides the practice's: a blank, the title, a blank. The first page
// adds a line for the note.
constexpr int kHeadOtherLines = 3;
// The most lines one practice field takes in the head.
constexpr int kMaxPracticeLines = 3;
// A section's title, its table heading and its first row stay together.
constexpr int kSectionStartLines = 3;

constexpr int kTextFlags = Qt::AlignVCenter | Qt::TextSingleLine;

int LineHeight(QPaintDevice& device)
{
    return QFontMetrics(CDetailedStatementPrinter::BoldFont(), &device).height() * 5 / 4;
}

// The blank kept at each side of a cell's text.
int CellPad(QPaintDevice& device)
{
    return QFontMetrics(CDetailedStatementPrinter::TextFont(), &device).averageCharWidth() / 2;
}

// A name as one line: each run of line breaks, tabs or other control characters becomes
// one blank, so a name never runs into the lines around it.
QString OneLine(const QString& strText)
{
    QString strLine;
    strLine.reserve(strText.size());
    bool bInBreak = false;
    for (const QChar ch : strText) {
        const bool bBreak = ch.category() == QChar::Other_Control || ch == QChar::LineSeparator
            || ch == QChar::ParagraphSeparator;
        if (!bBreak)
            strLine.append(ch);
        else if (!bInBreak)
            strLine.append(u' ');
        bInBreak = bBreak;
    }
    return strLine;
}

// The longest start of strWord no wider than nWidth: at least one character, and never
// half of a surrogate pair.
qsizetype FittingHead(const QFontMetrics& metrics, const QString& strWord, int nWidth)
{
    qsizetype n = strWord.size();
    while (n > 1 && metrics.horizontalAdvance(strWord.left(n)) > nWidth)
        --n;
    if (n < strWord.size() && n > 1 && strWord[n - 1].isHighSurrogate())
        --n;
    return n;
}

// strText in lines no wider than nWidth, broken at blanks; a word wider than a whole line
// is broken between its characters. No character is lost. With bFillLast the lines are
// filled from the end (a figure's last line, with its decimals, is the full one).
QStringList Wrapped(const QFontMetrics& metrics, const QString& strText, int nWidth, bool bFillLast = false)
{
    // Runs of blanks are kept within a line (the head sets its numbers apart by four).
    QStringList words = strText.trimmed().split(u' ');
    if (bFillLast)
        std::reverse(words.begin(), words.end());
    const auto joined = [bFillLast](const QString& strLine, const QString& strWord) {
        if (strLine.isEmpty())
            return strWord;
        return bFillLast ? strWord + u' ' + strLine : strLine + u' ' + strWord;
    };
    QStringList lines;
    QString strLine;
    for (const QString& strWord : std::as_const(words)) {
        if (metrics.horizontalAdvance(joined(strLine, strWord)) <= nWidth) {
            strLine = joined(strLine, strWord);
            continue;
        }
        if (!strLine.trimmed().isEmpty())
            lines.append(strLine.trimmed());
        strLine = strWord;
        while (strLine.size() > 1 && metrics.horizontalAdvance(strLine) > nWidth) {
            const qsizetype nHead = FittingHead(metrics, strLine, nWidth);
            lines.append(strLine.left(nHead));
            strLine = strLine.mid(nHead);
        }
    }
    if (!strLine.trimmed().isEmpty() || lines.isEmpty())
        lines.append(strLine.trimmed());
    if (bFillLast)
        std::reverse(lines.begin(), lines.end());
    return lines;
}

// strText wrapped into at most nMaxLines lines, the last one cut with "…" when more is left.
QStringList WrappedAtMost(const QFontMetrics& metrics, const QString& strText, int nWidth, int nMaxLines)
{
    QStringList lines = Wrapped(metrics, strText, nWidth);
    if (lines.size() > nMaxLines) {
        const QString strRest = lines.mid(nMaxLines - 1).join(u' ');
        lines = lines.first(nMaxLines - 1);
        lines.append(metrics.elidedText(strRest, Qt::ElideRight, nWidth));
    }
    return lines;
}

// The widest column whose figures no longer fit is given a cap, so that the columns
// together take nBudget: each keeps its own width when narrower than the cap.
int SharedCap(std::vector<int> widths, int nBudget)
{
    std::sort(widths.begin(), widths.end());
    int nLeft = std::max(int(widths.size()), nBudget);
    for (size_t i = 0; i < widths.size(); ++i) {
        const int nShare = nLeft / int(widths.size() - i);
        if (widths[i] > nShare)
            return nShare;
        nLeft -= widths[i];
    }
    return nBudget;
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

CDetailedStatementPrinter::ColumnEdges CDetailedStatementPrinter::TableColumns(QPaintDevice& device) const
{
    const int nWidth = device.width();
    const QFontMetrics text(TextFont(), &device);
    const QFontMetrics bold(BoldFont(), &device);
    const int nPad = 2 * CellPad(device);
    // The widest text of each column, with its padding.
    std::array<int, 5> natural{};
    const auto widen = [&](int nColumn, const QFontMetrics& metrics, const QString& strText) {
        natural[size_t(nColumn)] = std::max(natural[size_t(nColumn)], metrics.horizontalAdvance(strText) + nPad);
    };
    widen(0, bold, u"Kód"_s);
    widen(kNameColumn, bold, u"Název"_s);
    widen(3, bold, u"Cena za jednotku"_s);
    widen(4, bold, u"Částka"_s);
    for (const CDetailedStatement::Section& section : m_statement.Sections()) {
        widen(2, bold, section.strFigureTitle);
        for (const CDetailedStatement::Row& row : section.rows) {
            widen(0, text, row.strCode);
            widen(kNameColumn, text, OneLine(row.strName));
            widen(2, text, row.strFigure);
            widen(3, text, row.strUnitPrice);
            widen(4, text, row.strAmount);
        }
        widen(4, bold, section.strSubtotal);
    }
    widen(4, bold, m_statement.GrandTotalText());

    // Each column at least its usual share; the name keeps a quarter of the line (or all
    // its names need, when less).
    std::array<int, 5> widths{};
    int nWanted = 0;
    int nNatural = 0;
    for (int nColumn = 0; nColumn < 5; ++nColumn) {
        if (nColumn == kNameColumn)
            continue;
        const int nUsual = int(nWidth * (kColumnEdges[size_t(nColumn) + 1] - kColumnEdges[size_t(nColumn)]));
        widths[size_t(nColumn)] = std::max(nUsual, natural[size_t(nColumn)]);
        nWanted += widths[size_t(nColumn)];
        nNatural += natural[size_t(nColumn)];
    }
    const int nBudget = nWidth - std::min(int(nWidth * kNameShare), natural[kNameColumn]);
    if (nWanted > nBudget && nNatural <= nBudget) {
        // The widths beyond the texts' own give way in proportion, down to the texts.
        const qint64 nSlack = nWanted - nNatural;
        const qint64 nCut = nWanted - nBudget;
        for (int nColumn = 0; nColumn < 5; ++nColumn) {
            if (nColumn == kNameColumn)
                continue;
            const qint64 nOwn = widths[size_t(nColumn)] - natural[size_t(nColumn)];
            widths[size_t(nColumn)] -= int((nOwn * nCut + nSlack - 1) / nSlack);
        }
    } else if (nWanted > nBudget) {
        // Even the texts do not fit: the widest columns share what is left, their texts wrap.
        std::vector<int> texts;
        for (int nColumn = 0; nColumn < 5; ++nColumn) {
            if (nColumn != kNameColumn)
                texts.push_back(natural[size_t(nColumn)]);
        }
        const int nCap = SharedCap(texts, nBudget);
        for (int nColumn = 0; nColumn < 5; ++nColumn) {
            if (nColumn != kNameColumn)
                widths[size_t(nColumn)] = std::min(natural[size_t(nColumn)], nCap);
        }
    }
    int nOthers = 0;
    for (int nColumnWidth : widths)
        nOthers += nColumnWidth;
    widths[kNameColumn] = nWidth - nOthers;

    ColumnEdges edges{};
    for (size_t nColumn = 0; nColumn < widths.size(); ++nColumn)
        edges[nColumn + 1] = edges[nColumn] + widths[nColumn];
    return edges;
}

CDetailedStatementPrinter::Head CDetailedStatementPrinter::HeadLayout(QPaintDevice& device) const
{
    const QFontMetrics text(TextFont(), &device);
    const QFontMetrics bold(BoldFont(), &device);
    Head head;
    // Room at the right for the widest page number this statement can have (a page holds
    // at least one of its lines) and for the date.
    int nLines = 3;
    for (const CDetailedStatement::Section& section : m_statement.Sections())
        nLines += int(section.rows.size()) + 4;
    const qsizetype nDigits = QString::number(nLines).size();
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
        const int nMost = QString(nDigits, QChar(digit)).toInt();
        head.nRightWidth = std::max(head.nRightWidth, bold.horizontalAdvance(CDetailedStatement::PageText(nMost, nMost)));
    }
    head.nRightWidth = std::max(head.nRightWidth, text.horizontalAdvance(m_statement.PrintedText()));
    head.nRightWidth += 2 * text.averageCharWidth();

    const int nLeftWidth = device.width() - head.nRightWidth;
    const CPracticeDetails& practice = m_statement.Practice();
    head.name = WrappedAtMost(bold, OneLine(practice.strName), nLeftWidth, kMaxPracticeLines);
    head.address = WrappedAtMost(text, OneLine(practice.strAddress), nLeftWidth, kMaxPracticeLines);
    QStringList numbers;
    const CStatementIdentity& identity = m_statement.Identity();
    if (identity.nInsurer != CInsurers::kNone)
        numbers.append(u"Pojišťovna: "_s + CInsurers::Text(identity.nInsurer));
    if (!identity.strIcz.isEmpty())
        numbers.append(u"IČZ: "_s + identity.strIcz);
    if (!identity.strIcp.isEmpty())
        numbers.append(u"IČP: "_s + OneLine(identity.strIcp));
    if (!identity.strSpecialty.isEmpty())
        numbers.append(u"Odbornost: "_s + identity.strSpecialty);
    if (!practice.strIco.isEmpty())
        numbers.append(u"IČO: "_s + OneLine(practice.strIco));
    head.numbers = WrappedAtMost(text, numbers.join(u"    "_s), device.width(), kMaxPracticeLines);
    return head;
}

int CDetailedStatementPrinter::HeadLines(const Head& head, int nPage) const
{
    const bool bNote = nPage == 1 && !m_statement.NoteText().isEmpty();
    return int(head.name.size() + head.address.size() + head.numbers.size()) + kHeadOtherLines + (bNote ? 1 : 0);
}

int CDetailedStatementPrinter::BodyLines(QPaintDevice& device, const Head& head, int nPage) const
{
    // However small the page, a section's start fits, so every page makes progress.
    const int nLineHeight = LineHeight(device);
    return std::max(kSectionStartLines + 1, device.height() / nLineHeight - HeadLines(head, nPage));
}

int CDetailedStatementPrinter::HeightOf(QPaintDevice& device, const ColumnEdges& edges, LineKind kind, int nSection,
                                        int nRow) const
{
    const int nPad = CellPad(device);
    const auto lines = [&](const QFont& font, int nColumn, const QString& strText) {
        const int nWidth = edges[size_t(nColumn) + 1] - edges[size_t(nColumn)] - 2 * nPad;
        return int(Wrapped(QFontMetrics(font, &device), strText, nWidth, true).size());
    };
    const auto& sections = m_statement.Sections();
    switch (kind) {
    case LineKind::TableHeading: {
        const QFont bold = BoldFont();
        return std::max({lines(bold, 0, u"Kód"_s), lines(bold, 2, sections[size_t(nSection)].strFigureTitle),
                         lines(bold, 3, u"Cena za jednotku"_s), lines(bold, 4, u"Částka"_s)});
    }
    case LineKind::Row: {
        const CDetailedStatement::Row& row = sections[size_t(nSection)].rows[size_t(nRow)];
        const QFont font = TextFont();
        return std::max({lines(font, 0, row.strCode), lines(font, 2, row.strFigure), lines(font, 3, row.strUnitPrice),
                         lines(font, 4, row.strAmount)});
    }
    case LineKind::Subtotal:
        return lines(BoldFont(), 4, sections[size_t(nSection)].strSubtotal);
    case LineKind::GrandTotal:
        return lines(BoldFont(), 4, m_statement.GrandTotalText());
    default:
        return 1;
    }
}

std::vector<CDetailedStatementPrinter::Page> CDetailedStatementPrinter::Paginate(QPaintDevice& device) const
{
    const Head head = HeadLayout(device);
    const ColumnEdges edges = TableColumns(device);
    std::vector<Page> pages(1);
    int nCapacity = BodyLines(device, head, 1);
    int nUsed = 0;
    const auto newPage = [&] {
        pages.emplace_back();
        nCapacity = BodyLines(device, head, int(pages.size()));
        nUsed = 0;
    };
    const auto height = [&](LineKind kind, int nSection = -1, int nRow = -1) {
        return HeightOf(device, edges, kind, nSection, nRow);
    };
    const auto fits = [&](int nHeight) { return nUsed + nHeight <= nCapacity; };
    const auto put = [&](LineKind kind, int nSection = -1, int nRow = -1, bool bContinued = false) {
        const int nHeight = height(kind, nSection, nRow);
        pages.back().push_back(Line{kind, nSection, nRow, bContinued, nHeight});
        nUsed += nHeight;
    };
    // A line of a section that does not fit starts a new page with the section's title
    // and table heading again (unless the page holds nothing of the section but those).
    const auto putInSection = [&](LineKind kind, int nSection, int nRow) {
        if (!fits(height(kind, nSection, nRow)) && pages.back().back().kind != LineKind::TableHeading) {
            newPage();
            put(LineKind::SectionTitle, nSection, -1, true);
            put(LineKind::TableHeading, nSection);
        }
        put(kind, nSection, nRow);
    };

    const auto& sections = m_statement.Sections();
    for (int nSection = 0; nSection < int(sections.size()); ++nSection) {
        const int nStart = height(LineKind::SectionTitle) + height(LineKind::TableHeading, nSection)
            + height(LineKind::Row, nSection, 0);
        if (nUsed > 0 && !fits(nStart))
            newPage();
        put(LineKind::SectionTitle, nSection);
        put(LineKind::TableHeading, nSection);
        for (int nRow = 0; nRow < int(sections[size_t(nSection)].rows.size()); ++nRow)
            putInSection(LineKind::Row, nSection, nRow);
        putInSection(LineKind::Subtotal, nSection, -1);
        if (fits(1))
            put(LineKind::Blank);
    }
    if (sections.empty())
        put(LineKind::NothingPerformed);
    if (!fits(height(LineKind::GrandTotal)))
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
    const Head head = HeadLayout(device);
    const ColumnEdges edges = TableColumns(device);
    bool bPrinted = true;
    for (int nPage = nFromPage; nPage <= nToPage && bPrinted; ++nPage) {
        if (nPage > nFromPage && !device.newPage()) {
            bPrinted = false;
            break;
        }
        DrawHead(painter, head, nPage, nPages);
        int y = HeadLines(head, nPage) * nLineHeight;
        for (const Line& line : pages[size_t(nPage - 1)]) {
            DrawLine(painter, edges, y, line);
            y += line.nHeight * nLineHeight;
        }
    }
    if (!painter.end() || !bPrinted) {
        if (pstrError != nullptr)
            *pstrError = u"Tisk výkazu se nepodařil dokončit!"_s;
        return false;
    }
    return true;
}

void CDetailedStatementPrinter::DrawHead(QPainter& painter, const Head& head, int nPage, int nPages) const
{
    const int nWidth = painter.device()->width();
    const int nLineHeight = LineHeight(*painter.device());
    const auto lineRect = [&](int nLine) { return QRect(0, nLine * nLineHeight, nWidth, nLineHeight); };
    const auto drawLines = [&](int nFirst, const QStringList& lines) {
        for (int i = 0; i < int(lines.size()); ++i)
            painter.drawText(lineRect(nFirst + i), Qt::AlignLeft | kTextFlags, lines[i]);
        return nFirst + int(lines.size());
    };

    painter.setFont(BoldFont());
    painter.drawText(lineRect(0), Qt::AlignRight | kTextFlags, CDetailedStatement::PageText(nPage, nPages));
    int nLine = drawLines(0, head.name);
    painter.setFont(TextFont());
    painter.drawText(lineRect(nLine), Qt::AlignRight | kTextFlags, m_statement.PrintedText());
    nLine = drawLines(nLine, head.address);
    nLine = drawLines(nLine, head.numbers) + 1;

    QFont titleFont = BoldFont();
    titleFont.setPointSize(14);
    painter.setFont(titleFont);
    const QString strTitle = m_statement.PeriodText().isEmpty()
        ? CDetailedStatement::Title()
        : u"%1 – %2"_s.arg(CDetailedStatement::Title(), m_statement.PeriodText());
    painter.drawText(lineRect(nLine), Qt::AlignLeft | kTextFlags,
                     painter.fontMetrics().elidedText(strTitle, Qt::ElideRight, nWidth));
    ++nLine;
    if (nPage == 1 && !m_statement.NoteText().isEmpty()) {
        painter.setFont(TextFont());
        painter.drawText(lineRect(nLine), Qt::AlignLeft | kTextFlags,
                         painter.fontMetrics().elidedText(OneLine(m_statement.NoteText()), Qt::ElideRight, nWidth));
        ++nLine;
    }
    const int yRule = nLine * nLineHeight + nLineHeight / 2;
    painter.drawLine(0, yRule, nWidth, yRule);
}

void CDetailedStatementPrinter::DrawLine(QPainter& painter, const ColumnEdges& edges, int y, const Line& line) const
{
    QPaintDevice& device = *painter.device();
    const int nLineHeight = LineHeight(device);
    const int nPad = CellPad(device);
    const QRect rcLine(0, y, device.width(), nLineHeight * line.nHeight);
    // Text between two column edges, its i-th line of text.
    const auto span = [&](int nFirstColumn, int nLastColumn, int i) {
        return QRect(edges[size_t(nFirstColumn)] + nPad, y + i * nLineHeight,
                     edges[size_t(nLastColumn) + 1] - edges[size_t(nFirstColumn)] - 2 * nPad, nLineHeight);
    };
    // The code and the figures, wrapped within their columns; the name on one line.
    const auto cells = [&](const QString& strCode, const QString& strName, const QString& strFigure,
                           const QString& strUnitPrice, const QString& strAmount) {
        const std::array<QString, 5> texts{strCode, strName, strFigure, strUnitPrice, strAmount};
        for (int nColumn = 0; nColumn < 5; ++nColumn) {
            const QString& strText = texts[size_t(nColumn)];
            const int nWidth = span(nColumn, nColumn, 0).width();
            if (nColumn == kNameColumn) {
                painter.drawText(span(nColumn, nColumn, 0), Qt::AlignLeft | kTextFlags,
                                 painter.fontMetrics().elidedText(OneLine(strText), Qt::ElideRight, nWidth));
                continue;
            }
            const QStringList lines = Wrapped(painter.fontMetrics(), strText, nWidth, true);
            const Qt::Alignment align = nColumn == 0 ? Qt::AlignLeft : Qt::AlignRight;
            for (int i = 0; i < int(lines.size()); ++i)
                painter.drawText(span(nColumn, nColumn, i), align | kTextFlags, lines[i]);
        }
    };
    // A total: its label from the name's column to the amount.
    const auto total = [&](const QString& strLabel, const QString& strAmount) {
        const QRect rcLabel = span(kNameColumn, 3, 0);
        painter.drawText(rcLabel, Qt::AlignLeft | kTextFlags,
                         painter.fontMetrics().elidedText(strLabel, Qt::ElideRight, rcLabel.width()));
        cells({}, {}, {}, {}, strAmount);
    };

    const auto& sections = m_statement.Sections();
    const CDetailedStatement::Section* pSection =
        line.nSection >= 0 ? &sections[size_t(line.nSection)] : nullptr;
    switch (line.kind) {
    case LineKind::SectionTitle:
        painter.setFont(BoldFont());
        painter.drawText(rcLine, Qt::AlignLeft | kTextFlags,
                         line.bContinued ? u"%1 (pokračování)"_s.arg(pSection->strTitle) : pSection->strTitle);
        break;
    case LineKind::TableHeading:
        painter.setFont(BoldFont());
        cells(u"Kód"_s, u"Název"_s, pSection->strFigureTitle, u"Cena za jednotku"_s, u"Částka"_s);
        painter.drawLine(rcLine.bottomLeft(), rcLine.bottomRight());
        break;
    case LineKind::Row: {
        const CDetailedStatement::Row& row = pSection->rows[size_t(line.nRow)];
        painter.setFont(TextFont());
        cells(row.strCode, row.strName, row.strFigure, row.strUnitPrice, row.strAmount);
        break;
    }
    case LineKind::Subtotal:
        painter.setFont(BoldFont());
        painter.drawLine(edges[4], y, edges[5], y);
        total(u"Celkem – %1"_s.arg(pSection->strTitle), pSection->strSubtotal);
        break;
    case LineKind::NothingPerformed:
        painter.setFont(TextFont());
        painter.drawText(rcLine, Qt::AlignLeft | kTextFlags, u"Výkaz neobsahuje žádné provedené výkony."_s);
        break;
    case LineKind::GrandTotal:
        painter.setFont(BoldFont());
        painter.drawLine(rcLine.topLeft(), rcLine.topRight());
        total(u"Celkem za výkaz"_s, m_statement.GrandTotalText());
        break;
    case LineKind::Blank:
        break;
    }
}
