// The statement report: its lines and columns on screen and on printer pages, scrolling,
// repainting, printing and the print preview through their commands.

#include "ShellTestSupport.h"

#include "app/PrintController.h"

#include "doc/CategoryInfo.h"
#include "doc/StatementReport.h"
#include "framework/ui/PrintDialogProvider.h"
#include "framework/ui/TextAt.h"
#include "res/ResourceIds.h"
#include "support/PaintedArea.h"
#include "support/StatementFixture.h"
#include "views/ReportPainter.h"
#include "views/ReportPdfWriter.h"
#include "views/ReportPrinter.h"
#include "views/Vyp4View.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QtMath>

#include <algorithm>
#include <cfloat>

using namespace Qt::StringLiterals;

namespace {

// A printer that counts the pages it went on to.
class CountingPrinter : public QPrinter
{
public:
    using QPrinter::QPrinter;

    bool newPage() override
    {
        ++m_nPage;
        return QPrinter::newPage();
    }

    int m_nPage = 0; // the page being printed, counted from 0
};

// Notes every text placed on one painter, with the page of pPrinter it went on.
class RecordedTexts : public CTextAtObserver
{
public:
    explicit RecordedTexts(const QPainter& painter, const CountingPrinter* pPrinter = nullptr)
        : CTextAtObserver(painter), m_painter(painter), m_pPrinter(pPrinter)
    {
    }

    struct Placed
    {
        int nPage;
        int x;
        int y;
        QString strText;
        int xEnd; // where the text's ink ends
    };

    void TextDrawn(const QPainter& painter, QPoint ptTopLeft, const QString& strText) override
    {
        const qreal dWidth = QFontMetricsF(painter.fontMetrics()).horizontalAdvance(strText);
        m_placed.append({m_pPrinter != nullptr ? m_pPrinter->m_nPage : 0, ptTopLeft.x(), ptTopLeft.y(), strText,
                         ptTopLeft.x() + qCeil(dWidth)});
    }

    // Every placement as "line @column text", lines counted over all pages of
    // nLinesPerPage lines, columns in character cells. Positions off the grid of line
    // heights and cells show up as "off grid", a text reaching into the next one on its
    // line as "overlap".
    QStringList Lines(int nLineHeight, int nLinesPerPage = 0) const
    {
        const qreal dCell = CReportPainter::CellWidth(m_painter.fontMetrics());
        QStringList lines;
        for (qsizetype i = 0; i < m_placed.size(); ++i) {
            const Placed& placed = m_placed[i];
            const int nColumn = qRound(placed.x / dCell);
            if (placed.y % nLineHeight != 0 || CReportPainter::ColumnX(nColumn, dCell) != placed.x) {
                lines.append(u"off grid: "_s + placed.strText);
                continue;
            }
            const int nLine = placed.nPage * nLinesPerPage + placed.y / nLineHeight;
            lines.append(u"%1 @%2 %3"_s.arg(nLine).arg(nColumn).arg(placed.strText));
            const bool bNextOnLine = i + 1 < m_placed.size() && m_placed[i + 1].nPage == placed.nPage
                                     && m_placed[i + 1].y == placed.y;
            if (bNextOnLine && placed.xEnd >= m_placed[i + 1].x)
                lines.append(u"overlap: %1 | %2"_s.arg(placed.strText, m_placed[i + 1].strText));
        }
        return lines;
    }

    QList<Placed> m_placed;

private:
    const QPainter& m_painter;
    const CountingPrinter* m_pPrinter;
};

// Items from short descriptions: "S 101 150.5 3" (table, code, price, count), "O 301 10 2.5"
// (others: code, price, quantity).
void PutItems(CMekaro1Doc& doc, const QStringList& descriptions)
{
    for (const QString& description : descriptions) {
        const QStringList f = description.split(u' ');
        const int nCode = f[1].toInt();
        const float fPrice = f[2].toFloat();
        if (f[0] == u"S"_s)
            PutItem(doc, ItemCategory::Standard, nCode, "", fPrice, f[3].toUInt());
        else if (f[0] == u"P"_s)
            PutItem(doc, ItemCategory::Prosthetics, nCode, "", fPrice, f[3].toUInt());
        else
            PutItem(doc, ItemCategory::Others, nCode, "", fPrice, 0, f[3].toFloat());
    }
}

// The six summary lines from line nFirst on, as RecordedTexts::Lines writes them.
QStringList SummaryLines(int nFirst, const QStringList& counts, const QStringList& totals)
{
    return {
        u"%1 @0 Standartních výkonů:"_s.arg(nFirst),
        u"%1 @21 %2"_s.arg(nFirst).arg(counts[0]),
        u"%1 @0 Protetických výkonů:"_s.arg(nFirst + 1),
        u"%1 @21 %2"_s.arg(nFirst + 1).arg(counts[1]),
        u"%1 @0 Ostatních výkonů:"_s.arg(nFirst + 2),
        u"%1 @18 %2"_s.arg(nFirst + 2).arg(counts[2]),
        u"%1 @0 Cena standartních výkonů:"_s.arg(nFirst + 4),
        u"%1 @26 %2"_s.arg(nFirst + 4).arg(totals[0]),
        u"%1 @0 Cena protetických výkonů:"_s.arg(nFirst + 5),
        u"%1 @26 %2"_s.arg(nFirst + 5).arg(totals[1]),
        u"%1 @0 Cena ostatních výkonů:"_s.arg(nFirst + 6),
        u"%1 @23 %2"_s.arg(nFirst + 6).arg(totals[2]),
        u"%1 @0 Cena všech výkonů celkem: "_s.arg(nFirst + 7), // the label ends with a blank
        u"%1 @27 %2"_s.arg(nFirst + 7).arg(totals[3]),
    };
}

// The view's drawing of the whole report on an image, recorded.
QStringList PaintedLines(CVyp4View& view, int* pnLineHeight = nullptr)
{
    QImage image(800, 2000, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(view.viewport()->font());
    RecordedTexts drawn(painter);
    view.OnPrepareDC(painter, nullptr);
    view.OnDraw(painter);
    if (pnLineHeight != nullptr)
        *pnLineHeight = view.m_nLineHeight;
    return drawn.Lines(view.m_nLineHeight);
}

struct PrintedReport
{
    QStringList lines;
    int nPages = 0;
    int nLinesPerPage = 0;
    QList<int> firstTopOfPage; // the top of the first line of every page
};

// The report printed on a PDF printer (A4, high resolution), recorded page by page.
PrintedReport PrintedLines(const CMekaro1Doc& doc, const QString& strPdf)
{
    CountingPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(strPdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&printer);
    painter.setFont(CReportPrinter::PrinterFont());
    RecordedTexts drawn(painter, &printer);
    const int nLineHeight = painter.fontMetrics().height();
    const CStatementReport report(doc);
    PrintedReport printed;
    printed.nLinesPerPage = CReportPrinter::LinesPerPage(printer.height(), nLineHeight);
    CReportPrinter(report).PrintPages(painter, printer, nLineHeight, printer.height(), 1, 1000);
    printed.lines = drawn.Lines(nLineHeight, printed.nLinesPerPage);
    printed.nPages = printer.m_nPage + 1;
    int nPage = -1;
    for (const RecordedTexts::Placed& placed : drawn.m_placed) {
        if (placed.nPage != nPage)
            printed.firstTopOfPage.append(placed.y);
        nPage = placed.nPage;
    }
    return printed;
}

int PdfPageCount(const QString& strPdf)
{
    QFile file(strPdf);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(file.readAll()).count(QRegularExpression(u"/Type\\s*/Page(?!s)"_s)));
}

// A word of a PDF page and its box in points, as pdftotext finds them.
struct PdfWord
{
    QString strText;
    QRectF box;
};

// The words of every page of a PDF with their boxes, and the width of the paper.
QList<PdfWord> PdfWords(const QString& strPdf, qreal* pdPaperWidth)
{
    static const QRegularExpression kPage(u"<page width=\"([\\d.]+)\""_s);
    static const QRegularExpression kWord(
        u"<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"_s);
    QProcess tool;
    tool.start(QStandardPaths::findExecutable(u"pdftotext"_s), {u"-bbox"_s, u"-enc"_s, u"UTF-8"_s, strPdf, u"-"_s});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    const QString strHtml = QString::fromUtf8(tool.readAllStandardOutput());
    *pdPaperWidth = kPage.match(strHtml).captured(1).toDouble();
    QList<PdfWord> words;
    for (const QRegularExpressionMatch& word : kWord.globalMatch(strHtml))
        words.append({word.captured(5), QRectF(QPointF(word.captured(1).toDouble(), word.captured(2).toDouble()),
                                               QPointF(word.captured(3).toDouble(), word.captured(4).toDouble()))});
    return words;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* pWidget) { pWidget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            ++m_nPaints;
        return false;
    }
    int m_nPaints = 0;
};

// Answers the print dialog and the preview from a script, printing to PDF files.
class ScriptedPrintDialogs : public CPrintDialogProvider
{
public:
    bool RunPrintDialog(QPrinter& printer, int nMaxPage, QWidget*) override
    {
        ++m_nPrintDialogs;
        m_nMaxPageOffered = nMaxPage;
        if (m_strPrintTo.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_strPrintTo);
        printer.setPrintRange(m_nFromPage > 0 ? QPrinter::PageRange : QPrinter::AllPages);
        printer.setFromTo(m_nFromPage, m_nToPage);
        return true;
    }

    // Qt's preview paints on the printer it is given, its output diverted to the screen.
    void RunPrintPreview(QPrinter& printer, QWidget*, const PaintPages& paintPages) override
    {
        ++m_nPreviews;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_strPreviewTo);
        paintPages(printer);
    }

    QString m_strPrintTo; // empty: the print dialog is cancelled
    int m_nFromPage = 0;
    int m_nToPage = 0;
    QString m_strPreviewTo;
    int m_nPrintDialogs = 0;
    int m_nMaxPageOffered = 0;
    int m_nPreviews = 0;
};

} // namespace

class TestReportView : public QObject
{
    Q_OBJECT

private slots:
    void reportLines_data();
    void reportLines();
    void printedPagesMatchScreen();
    void longReportContinuesOnFollowingPages();
    void scrollSizesAndKeys();
    void hugeFiguresStayApartAndOnThePage_data();
    void hugeFiguresStayApartAndOnThePage();
    void scrollWidthFollowsChangedItems_data();
    void scrollWidthFollowsChangedItems();
    void documentUpdateRepaintsAtOnce();
    void changedItemRepaintsOnlyItsLines_data();
    void changedItemRepaintsOnlyItsLines();
    void onlyExposedLinesArePaintedPixelForPixel();
    void textAtTopLeftPoint();
    void printAndPreviewCommands();
    void ctrlPFromEveryWindowPrintsTheReport_data();
    void ctrlPFromEveryWindowPrintsTheReport();
    void previewOpensOnItsScreenFittedToWidth();
    void reportReadsAsTextLineByLine();
    void previewPrintsAndClosesFromTheKeyboard();
    void previewPagesReadLineByLine();
};

void TestReportView::reportLines_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("one item per table")
        << QStringList{u"S 101 150.5 3"_s, u"P 201 1200 1"_s, u"O 301 10 2.5"_s}
        << QStringList{u"0 @0 Standatní výkony"_s, u"1 @0 101"_s, u"1 @15 3"_s, u"1 @25 451.50"_s,
                       u"3 @0 Protetické výkony"_s, u"4 @0 201"_s, u"4 @15 1"_s, u"4 @25 1200.00"_s,
                       u"6 @0 Ostatní výkony"_s, u"7 @0 301"_s, u"7 @15 2.50"_s, u"7 @25 25.00"_s}
               + SummaryLines(9, {u"1"_s, u"1"_s, u"1"_s}, {u"451.50"_s, u"1200.00"_s, u"25.00"_s, u"1676.50"_s});
    QTest::newRow("all figures 0")
        << QStringList{u"S 101 150.5 0"_s, u"P 201 1200 0"_s, u"O 301 10 0"_s}
        << QStringList{u"0 @0 Standatní výkony"_s, u"2 @0 Protetické výkony"_s, u"4 @0 Ostatní výkony"_s}
               + SummaryLines(6, {u"0"_s, u"0"_s, u"0"_s}, {u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s});
    QTest::newRow("negative quantity lowers the others total")
        << QStringList{u"O 301 10 -1.5"_s, u"O 302 20 1"_s}
        << QStringList{u"0 @0 Standatní výkony"_s, u"2 @0 Protetické výkony"_s, u"4 @0 Ostatní výkony"_s,
                       u"5 @0 301"_s, u"5 @15 -1.50"_s, u"5 @25 -15.00"_s, u"6 @0 302"_s, u"6 @15 1.00"_s,
                       u"6 @25 20.00"_s}
               + SummaryLines(8, {u"0"_s, u"0"_s, u"2"_s}, {u"0.00"_s, u"0.00"_s, u"5.00"_s, u"5.00"_s});
    QTest::newRow("count 0 left out")
        << QStringList{u"S 101 100 0"_s, u"S 102 50 2"_s, u"P 201 300 0"_s}
        << QStringList{u"0 @0 Standatní výkony"_s, u"1 @0 102"_s, u"1 @15 2"_s, u"1 @25 100.00"_s,
                       u"3 @0 Protetické výkony"_s, u"5 @0 Ostatní výkony"_s}
               + SummaryLines(7, {u"1"_s, u"0"_s, u"0"_s}, {u"100.00"_s, u"0.00"_s, u"0.00"_s, u"100.00"_s});
}

void TestReportView::reportLines()
{
    QFETCH(QStringList, items);
    QFETCH(QStringList, expected);

    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    PutItems(doc, items);
    CVyp4View view;
    view.SetDocument(&doc);
    view.OnInitialUpdate();

    int nLineHeight = 0;
    QCOMPARE(PaintedLines(view, &nLineHeight), expected);
    // The line height is the font's height on the surface drawn on.
    QCOMPARE(nLineHeight, QFontMetrics(view.viewport()->font()).height());
}

void TestReportView::printedPagesMatchScreen()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    PutItems(doc, {u"S 101 150.5 3"_s, u"S 102 10 0"_s, u"P 201 1200 1"_s, u"O 301 10 2.5"_s, u"O 302 1 -4"_s});
    CVyp4View view;
    view.SetDocument(&doc);
    QTemporaryDir dir;

    const PrintedReport printed = PrintedLines(doc, dir.filePath(u"vykaz.pdf"_s));

    QCOMPARE(printed.lines, PaintedLines(view));
    // A short report stays on one page, starting at the printable origin.
    QCOMPARE(printed.nPages, 1);
    QCOMPARE(printed.firstTopOfPage, QList<int>{0});
}

void TestReportView::longReportContinuesOnFollowingPages()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    for (int i = 0; i < CMekaro1Doc::kTableSize; ++i) {
        PutItem(doc, ItemCategory::Standard, 1000 + i, "", 10.0f, 1);
        PutItem(doc, ItemCategory::Prosthetics, 2000 + i, "", 20.0f, 2);
        PutItem(doc, ItemCategory::Others, 3000 + i, "", 30.0f, 0, 0.5f);
    }
    CVyp4View view;
    view.SetDocument(&doc);
    QTemporaryDir dir;

    const PrintedReport printed = PrintedLines(doc, dir.filePath(u"dlouhy.pdf"_s));

    // Every line of the 314, in order, at the same line numbers as on screen.
    const QStringList painted = PaintedLines(view);
    QCOMPARE(printed.lines, painted);
    QVERIFY(painted.last().startsWith(u"313 @27 "_s));
    const int nExpectedPages = (314 + printed.nLinesPerPage - 1) / printed.nLinesPerPage;
    QVERIFY2(nExpectedPages > 1, qPrintable(QString::number(printed.nLinesPerPage)));
    QCOMPARE(printed.nPages, nExpectedPages);
    // Each page starts at its top; the grand total is on the last page.
    QCOMPARE(printed.firstTopOfPage, QList<int>(nExpectedPages, 0));
    QCOMPARE(printed.lines.last(), u"313 @27 6500.00"_s);
}

void TestReportView::scrollSizesAndKeys()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    for (int i = 0; i < 60; ++i)
        PutItem(doc, ItemCategory::Standard, 100 + i, "", 10.0f, 0);
    PutItem(doc, ItemCategory::Others, 1, "", 10.0f, 0, 1.0f);
    CVyp4View view;
    view.SetDocument(&doc);
    view.resize(200, 150);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.OnInitialUpdate();

    // Every item of the tables counts, listed or not, plus 14 lines.
    const QFontMetrics metrics(view.viewport()->font());
    const int nTotalHeight = (61 + 14) * metrics.height();
    QScrollBar* pVertical = view.verticalScrollBar();
    QCOMPARE(pVertical->maximum(), nTotalHeight - view.viewport()->height());
    QCOMPARE(pVertical->pageStep(), nTotalHeight / 10);
    QCOMPARE(pVertical->singleStep(), nTotalHeight / 100);
    QCOMPARE(view.horizontalScrollBar()->maximum(),
             CReportPainter::ColumnX(45, CReportPainter::CellWidth(metrics)) - view.viewport()->width());

    view.setFocus();
    QTest::keyClick(&view, Qt::Key_End);
    QCOMPARE(pVertical->value(), pVertical->maximum());
    QTest::keyClick(&view, Qt::Key_Home);
    QCOMPARE(pVertical->value(), 0);
    QTest::keyClick(&view, Qt::Key_PageDown);
    QCOMPARE(pVertical->value(), pVertical->pageStep());
    QTest::keyClick(&view, Qt::Key_Down);
    QCOMPARE(pVertical->value(), pVertical->pageStep() + pVertical->singleStep());

    // Scrolled, the report moves up: its first line lies above the window.
    QImage image(view.viewport()->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    view.OnPrepareDC(painter, nullptr);
    QCOMPARE(painter.transform(), QTransform::fromTranslate(0, -pVertical->value()));

    // The text is really painted: the top of the unscrolled window is not blank.
    QTest::keyClick(&view, Qt::Key_Home);
    const QImage shown = view.viewport()->grab().toImage();
    const QRgb background = shown.pixel(shown.width() - 1, 0);
    bool bInk = false;
    for (int y = 0; y < metrics.height() && !bInk; ++y)
        for (int x = 0; x < metrics.averageCharWidth() * 10 && !bInk; ++x)
            bInk = shown.pixel(x, y) != background;
    QVERIFY(bInk);
}

void TestReportView::hugeFiguresStayApartAndOnThePage_data()
{
    QTest::addColumn<QStringList>("items");

    const QString strFltMax = QString::number(double(FLT_MAX), 'g', 17);
    QTest::newRow("quantity 1e9") << QStringList{u"O 301 10 1e9"_s};
    QTest::newRow("negative quantity") << QStringList{u"O 301 10 -1e9"_s, u"S 101 150.5 3"_s};
    QTest::newRow("count 4294967295") << QStringList{u"S 101 1 4294967295"_s};
    QTest::newRow("largest price, largest count")
        << QStringList{u"S 101 "_s + strFltMax + u" 4294967295"_s, u"P 201 "_s + strFltMax + u" 4294967295"_s};
    QTest::newRow("largest price and quantity, negative")
        << QStringList{u"O 301 "_s + strFltMax + u" -"_s + strFltMax, u"O 302 1 "_s + strFltMax};
}

void TestReportView::hugeFiguresStayApartAndOnThePage()
{
    QFETCH(QStringList, items);

    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    PutItems(doc, items);
    CVyp4View view;
    view.SetDocument(&doc);
    view.OnInitialUpdate();

    // On screen: every text on the grid, a blank at least between texts of a line, and the
    // view scrolls as far as the widest line reaches.
    const QStringList painted = PaintedLines(view);
    const QStringList faults = painted.filter(QRegularExpression(u"^(overlap|off grid)"_s));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(view.viewport()->font());
    RecordedTexts drawn(painter);
    view.OnPrepareDC(painter, nullptr);
    view.OnDraw(painter);
    // Half a blank as the font really draws it (not its rounded average width).
    const qreal dHalfCell = QFontMetricsF(painter.fontMetrics()).horizontalAdvance(u' ') / 2;
    int xWidest = 0;
    for (qsizetype i = 0; i < drawn.m_placed.size(); ++i) {
        const RecordedTexts::Placed& placed = drawn.m_placed[i];
        xWidest = std::max(xWidest, placed.xEnd);
        if (i > 0 && drawn.m_placed[i - 1].y == placed.y)
            QVERIFY2(placed.x - drawn.m_placed[i - 1].xEnd >= dHalfCell, qPrintable(drawn.m_placed[i - 1].strText + u" | "_s + placed.strText));
    }
    QVERIFY(view.horizontalScrollBar()->maximum() + view.viewport()->width() >= xWidest);

    // On paper: every figure whole, apart from its neighbours, inside the margins.
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    QFile pdf(dir.filePath(u"vykaz.pdf"_s));
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    QString strError;
    QVERIFY2(CReportPdfWriter(doc).Write(pdf, &strError), qPrintable(strError));
    pdf.close();
    qreal dPaperWidth = 0;
    QList<PdfWord> words = PdfWords(pdf.fileName(), &dPaperWidth);
    QVERIFY(!words.isEmpty());
    const qreal dMargin = 15 / 25.4 * 72; // 15 mm in points
    const qreal dHalfBlank = 2.5; // points: half a character of the 10-point printer font, squeezed a little
    QStringList wordTexts;
    for (const PdfWord& word : words) {
        wordTexts.append(word.strText);
        QVERIFY2(word.box.left() >= dMargin - 1 && word.box.right() <= dPaperWidth - dMargin + 1,
                 qPrintable(u"%1 at %2..%3"_s.arg(word.strText).arg(word.box.left()).arg(word.box.right())));
    }
    std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        return std::pair(qRound(a.box.top()), a.box.left()) < std::pair(qRound(b.box.top()), b.box.left());
    });
    for (qsizetype i = 1; i < words.size(); ++i) {
        if (qRound(words[i].box.top()) == qRound(words[i - 1].box.top()))
            QVERIFY2(words[i - 1].box.right() + dHalfBlank <= words[i].box.left(),
                     qPrintable(words[i - 1].strText + u" | "_s + words[i].strText));
    }
    const CStatementReport report(doc);
    for (const CStatementReport::Line& line : report.Lines()) {
        for (const QString& strFigure : {line.strFigure, line.strAmount, line.strValue})
            QVERIFY2(strFigure.isEmpty() || wordTexts.contains(strFigure), qPrintable(strFigure));
    }
}

void TestReportView::scrollWidthFollowsChangedItems_data()
{
    QTest::addColumn<int>("nCategory");
    QTest::addColumn<int>("nIndex");
    // The first 10 of 20 standard items are listed, and the one item of the others table.
    QTest::newRow("listed item grows huge") << int(ItemCategory::Standard) << 3;
    QTest::newRow("item comes into the report huge") << int(ItemCategory::Standard) << 15;
    QTest::newRow("huge negative quantity") << int(ItemCategory::Others) << 0;
}

// A view that follows an item's changes (and their undoing and redoing) scrolls exactly as
// wide as one that measures the report afresh: wider when a huge figure pushes a line or the
// totals further, narrower again when the widest line shrinks or leaves the report.
void TestReportView::scrollWidthFollowsChangedItems()
{
    QFETCH(int, nCategory);
    QFETCH(int, nIndex);
    const auto category = static_cast<ItemCategory>(nCategory);
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    for (int i = 0; i < 20; ++i)
        PutItem(doc, ItemCategory::Standard, 101 + i, "", 10.0f, i < 10 ? 1 : 0);
    PutItem(doc, ItemCategory::Others, 301, "", 10.0f, 0, 2.5f);
    // Narrower than the report, so that the scroll bar's range shows its whole width.
    const auto showView = [&doc](CVyp4View& v) {
        v.SetDocument(&doc);
        v.resize(200, 150);
        v.show();
        v.OnInitialUpdate();
    };
    CVyp4View view;
    showView(view);
    const auto width = [](const CVyp4View& v) { return v.horizontalScrollBar()->maximum() + v.viewport()->width(); };
    const auto freshWidth = [&] {
        CVyp4View fresh;
        showView(fresh);
        return width(fresh);
    };
    const int nNormalWidth = width(view);
    QCOMPARE(nNormalWidth, freshWidth());

    CCodeItem huge = doc.Items(category)[size_t(nIndex)];
    huge.m_fPrice = FLT_MAX;
    huge.m_nCount = 4294967295u;
    huge.m_fQuantity = -FLT_MAX;
    QVERIFY(doc.EditItemAt(category, nIndex, huge));
    QVERIFY(width(view) > nNormalWidth);
    QCOMPARE(width(view), freshWidth());
    doc.GetUndoStack().undo();
    QCOMPARE(width(view), nNormalWidth);
    QCOMPARE(width(view), freshWidth());
    doc.GetUndoStack().redo();
    QCOMPARE(width(view), freshWidth());
}

void TestReportView::documentUpdateRepaintsAtOnce()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    for (int i = 0; i < 30; ++i)
        PutItem(doc, ItemCategory::Standard, 101 + i, "", 10.0f, 0);
    CVyp4View view;
    view.SetDocument(&doc);
    view.resize(300, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.OnInitialUpdate();
    const int nHeightBefore = view.verticalScrollBar()->maximum() + view.viewport()->height();
    PaintCounter paints(view.viewport());
    QTest::qWait(50);
    const int nPaintsBefore = paints.m_nPaints;

    // An item added elsewhere: the report grows by a line and is painted again at once.
    PutItem(doc, ItemCategory::Standard, 200, "", 10.0f, 4);
    QCOMPARE(view.verticalScrollBar()->maximum() + view.viewport()->height(),
             nHeightBefore + QFontMetrics(view.viewport()->font()).height());
    QTRY_VERIFY(paints.m_nPaints > nPaintsBefore);
    QVERIFY(PaintedLines(view).contains(u"1 @25 40.00"_s));
}

void TestReportView::changedItemRepaintsOnlyItsLines_data()
{
    QTest::addColumn<int>("nIndex");
    QTest::addColumn<bool>("bUndo");
    QTest::addColumn<bool>("bLinesMove");
    // The first 10 of 30 standard items are listed.
    QTest::newRow("listed item filled") << 3 << false << false;
    QTest::newRow("item comes into the report") << 20 << false << true;
    QTest::newRow("undo takes it out again") << 20 << true << true;
}

// A confirmed code repaints the lines that changed with its item, which are its own line and
// the summaries, or every line from it down when it came into the report or left it; the
// lines above it stay as painted.
void TestReportView::changedItemRepaintsOnlyItsLines()
{
    QFETCH(int, nIndex);
    QFETCH(bool, bUndo);
    QFETCH(bool, bLinesMove);
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    for (int i = 0; i < 30; ++i)
        PutItem(doc, ItemCategory::Standard, 101 + i, "", 10.0f, i < 10 ? 1 : 0);
    CVyp4View view;
    view.SetDocument(&doc);
    view.resize(300, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.OnInitialUpdate();
    const quint32 nCode = doc.Tables().Item(ItemCategory::Standard, nIndex).m_nCode;
    if (bUndo)
        QCOMPARE(doc.FillOne(nCode), 1);
    QTRY_VERIFY(view.m_nLineHeight > 0);
    QCoreApplication::processEvents();
    const CStatementReport before(doc);
    PaintedArea painted(view.viewport());

    if (bUndo)
        doc.GetUndoStack().undo();
    else
        QCOMPARE(doc.FillOne(nCode), 1);
    QTRY_VERIFY(!painted.m_region.isEmpty());
    QCoreApplication::processEvents();

    const CStatementReport after(doc);
    const int nHeight = view.m_nLineHeight;
    const auto lineRect = [&](int nLine) { return QRect(0, nLine * nHeight, view.viewport()->width(), nHeight); };
    const auto sameLine = [](const CStatementReport::Line& a, const CStatementReport::Line& b) {
        return a.kind == b.kind && a.strCode == b.strCode && a.strFigure == b.strFigure
            && a.strAmount == b.strAmount && a.strLabel == b.strLabel && a.strValue == b.strValue;
    };
    const size_t nLines = std::max(before.Lines().size(), after.Lines().size());
    int nChanged = 0;
    for (size_t k = 0; k < nLines; ++k) {
        const bool bSame = k < before.Lines().size() && k < after.Lines().size()
            && sameLine(before.Lines()[k], after.Lines()[k]);
        const QRect rcLine = lineRect(int(k)).intersected(view.viewport()->rect());
        if (bSame || rcLine.isEmpty())
            continue;
        ++nChanged;
        QVERIFY2(painted.m_region.contains(rcLine) && (painted.m_region & rcLine) == QRegion(rcLine),
                 qPrintable(u"line %1 changed but was not repainted"_s.arg(k)));
    }
    QVERIFY(nChanged > 0);
    // The heading and the listed items above the changed one were not painted again.
    const int nItemLine = CStatementReport::LineOfItem(doc, ItemCategory::Standard, nIndex);
    QVERIFY(!painted.m_region.intersects(QRect(0, 0, view.viewport()->width(), nItemLine * nHeight)));
    // Unless lines moved, the line below the changed one was not painted either.
    QCOMPARE(painted.m_region.intersects(lineRect(nItemLine + 1)), bLinesMove);
}

// A repaint draws only the lines that meet the exposed area, and the pixels are exactly
// those of drawing every line of the report.
void TestReportView::onlyExposedLinesArePaintedPixelForPixel()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    for (int i = 0; i < CMekaro1Doc::kTableSize; ++i) {
        PutItem(doc, ItemCategory::Standard, 1000 + i, "", 10.5f, 1 + i);
        PutItem(doc, ItemCategory::Prosthetics, 2000 + i, "", 20.0f, 2);
        PutItem(doc, ItemCategory::Others, 3000 + i, "", 30.25f, 0, 0.5f * float(i + 1));
    }
    CVyp4View view;
    view.SetDocument(&doc);
    view.resize(320, 240);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.OnInitialUpdate();
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2 + 7);
    view.horizontalScrollBar()->setValue(3);
    QWidget* pViewport = view.viewport();

    // The whole report drawn unclipped, as before: every one of its 314 lines.
    QImage everyLine(pViewport->size(), QImage::Format_ARGB32_Premultiplied);
    everyLine.fill(pViewport->palette().color(QPalette::Base));
    {
        QPainter painter(&everyLine);
        painter.setFont(pViewport->font());
        painter.setPen(pViewport->palette().color(QPalette::Text));
        RecordedTexts drawn(painter);
        view.OnPrepareDC(painter, nullptr);
        const CStatementReport report(doc);
        CReportPainter(report).DrawReport(painter, view.m_nLineHeight);
        QCOMPARE(drawn.m_placed.size(), 3 * 300 + 3 + 3 * 2 + 4 * 2);
    }
    QImage painted(pViewport->size(), QImage::Format_ARGB32_Premultiplied);
    pViewport->render(&painted);
    QCOMPARE(painted, everyLine);

    // A strip exposed across two lines: its pixels as before, outside it nothing drawn.
    const int nHeight = view.m_nLineHeight;
    const QRect strip(0, 2 * nHeight + nHeight / 2, pViewport->width(), nHeight);
    QImage stripImage(pViewport->size(), QImage::Format_ARGB32_Premultiplied);
    stripImage.fill(Qt::magenta);
    pViewport->render(&stripImage, strip.topLeft(), QRegion(strip));
    for (int y = 0; y < stripImage.height(); ++y) {
        for (int x = 0; x < stripImage.width(); ++x) {
            const QRgb expected = strip.contains(x, y) ? everyLine.pixel(x, y) : QColor(Qt::magenta).rgba();
            QVERIFY2(stripImage.pixel(x, y) == expected, qPrintable(u"%1,%2"_s.arg(x).arg(y)));
        }
    }

    // Drawing through the view into that strip places the texts of those two lines only.
    QImage image(pViewport->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setClipRect(strip);
    RecordedTexts drawn(painter);
    view.OnPrepareDC(painter, nullptr);
    view.OnDraw(painter);
    QVERIFY(!drawn.m_placed.isEmpty());
    QVERIFY2(drawn.m_placed.size() <= 2 * 3, qPrintable(QString::number(drawn.m_placed.size())));
}

// A text drawn by its top-left point lies where Qt puts a text aligned to the top left of
// a box at that point, in the report's fonts, on a moved origin too; an observer sees the
// texts of its own painter only, an inner and an outer one both.
void TestReportView::textAtTopLeftPoint()
{
    const QString strText = u"Cena všech výkonů: Ýg 1234.50"_s;
    for (const QFont& font : {CReportPainter::DefaultFont(), CReportPrinter::PrinterFont()}) {
        QImage expected(400, 60, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        QImage drawn = expected;
        {
            QPainter painter(&expected);
            painter.setFont(font);
            painter.translate(3, -5);
            painter.drawText(QRect(7, 11, 1000, 1000), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, strText);
        }
        QPainter painter(&drawn);
        painter.setFont(font);
        painter.translate(3, -5);
        DrawTextAt(painter, QPoint(7, 11), strText);
        painter.end();
        QCOMPARE(drawn, expected);
    }

    QImage image(40, 40, QImage::Format_RGB32);
    QImage otherImage(40, 40, QImage::Format_RGB32);
    QPainter painter(&image);
    QPainter other(&otherImage);
    RecordedTexts outer(painter);
    {
        RecordedTexts inner(painter);
        RecordedTexts ofOther(other);
        DrawTextAt(painter, QPoint(1, 2), u"a"_s);
        DrawTextAt(other, QPoint(3, 4), u"b"_s);
        QCOMPARE(inner.m_placed.size(), 1);
        QCOMPARE(ofOther.m_placed.size(), 1);
        QCOMPARE(ofOther.m_placed[0].strText, u"b"_s);
    }
    DrawTextAt(painter, QPoint(5, 6), u"c"_s);
    QCOMPARE(outer.m_placed.size(), 2);
    QCOMPARE(QPoint(outer.m_placed[1].x, outer.m_placed[1].y), QPoint(5, 6));
}

// Qt's preview opens within the available area of its screen, however large the main
// window, centred, with the page fitted to the width of the preview.
void TestReportView::previewOpensOnItsScreenFittedToWidth()
{
    QWidget owner;
    const QRect available = owner.screen()->availableGeometry();
    owner.setGeometry(QRect(available.topLeft(), available.size() * 3 / 2));
    QPrinter printer;
    QRect shownAt;
    int nZoomMode = -1;
    QTimer::singleShot(0, [&] {
        auto* pDialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (pDialog == nullptr)
            return;
        shownAt = pDialog->geometry();
        if (auto* pPreview = pDialog->findChild<QPrintPreviewWidget*>())
            nZoomMode = int(pPreview->zoomMode());
        pDialog->reject();
    });
    CQtPrintDialogProvider().RunPrintPreview(printer, &owner, [](QPrinter&) {});
    QVERIFY(available.contains(shownAt));
    QVERIFY(shownAt.width() <= available.width() * 9 / 10);
    QVERIFY(shownAt.height() <= available.height() * 9 / 10);
    QVERIFY(qAbs(shownAt.center().x() - available.center().x()) <= 1);
    QVERIFY(qAbs(shownAt.center().y() - available.center().y()) <= 1);
    QCOMPARE(nZoomMode, int(QPrintPreviewWidget::FitToWidth));
}

void TestReportView::printAndPreviewCommands()
{
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    // Without a statement there is nothing to print.
    fixture.App().CloseAllDocuments();
    pMain->UpdateAllCommandUI();
    QVERIFY(!pMain->GetCommandAction(ID_FILE_PRINT)->isEnabled());
    QVERIFY(!pMain->GetCommandAction(ID_FILE_PRINT_PREVIEW)->isEnabled());
    pMain->OnCommand(ID_FILE_NEW);

    // A statement longer than a page: every standard slot used and performed.
    CMekaro1Doc* pDoc = fixture.ActiveDoc();
    while (pDoc->Count(ItemCategory::Standard) < CMekaro1Doc::kTableSize)
        PutItem(*pDoc, ItemCategory::Standard, 5000 + pDoc->Count(ItemCategory::Standard), "", 100.0f);
    ChangeTables(*pDoc, [](CCodeTables& tables) {
        for (int i = 0; i < tables.Count(ItemCategory::Standard); ++i)
            tables.Item(ItemCategory::Standard, i).m_nCount = 2;
    });
    pMain->OnCommand(ID_VIEW_REPORT);
    auto* pView = dynamic_cast<CVyp4View*>(fixture.ActiveChild()->GetActiveView());
    QVERIFY(pView != nullptr);
    ScriptedPrintDialogs dialogs;
    pView->SetPrintDialogs(&dialogs);
    pMain->UpdateAllCommandUI();
    QVERIFY(pMain->GetCommandAction(ID_FILE_PRINT)->isEnabled());
    QVERIFY(pMain->GetCommandAction(ID_FILE_PRINT_PREVIEW)->isEnabled());
    QCOMPARE(pMain->GetCommandAction(ID_FILE_PRINT)->shortcut(), QKeySequence(u"Ctrl+P"_s));

    // Cancelling the print dialog prints nothing.
    pMain->OnCommand(ID_FILE_PRINT);
    QCOMPARE(dialogs.m_nPrintDialogs, 1);
    QVERIFY(QDir(fixture.m_dir.path()).entryList({u"*.pdf"_s}).isEmpty());

    // Printed; printed from page 2 only; previewed (every page, whatever range was chosen).
    const QString strAll = fixture.Path(u"tisk.pdf"_s);
    dialogs.m_strPrintTo = strAll;
    pMain->GetCommandAction(ID_FILE_PRINT)->trigger();
    dialogs.m_strPrintTo = fixture.Path(u"strana2.pdf"_s);
    dialogs.m_nFromPage = 2;
    dialogs.m_nToPage = 2;
    pMain->OnCommand(ID_FILE_PRINT);
    dialogs.m_strPreviewTo = fixture.Path(u"nahled.pdf"_s);
    pMain->OnCommand(ID_FILE_PRINT_PREVIEW);
    QCOMPARE(dialogs.m_nPreviews, 1);

    const int nPages = PdfPageCount(strAll);
    QVERIFY2(nPages > 1, qPrintable(QString::number(nPages)));
    QCOMPARE(PdfPageCount(fixture.Path(u"nahled.pdf"_s)), nPages);
    QCOMPARE(dialogs.m_nMaxPageOffered, nPages); // the dialog knew the report's pages
    QCOMPARE(PdfPageCount(fixture.Path(u"strana2.pdf"_s)), 1);
    QVERIFY(fixture.m_messages.m_shown.isEmpty());

    // A printer that cannot be opened is told about; nothing else changes.
    dialogs.m_strPrintTo = fixture.Path(u"chybi/tisk.pdf"_s);
    dialogs.m_nFromPage = 0;
    pMain->OnCommand(ID_FILE_PRINT);
    QCOMPARE(fixture.m_messages.Texts(), QStringList{u"Nemohu otevřít tiskárnu!"_s});
    QVERIFY(!pDoc->IsModified());
}

void TestReportView::ctrlPFromEveryWindowPrintsTheReport_data()
{
    QTest::addColumn<unsigned>("view");
    for (const CCategoryInfo& row : CCategoryInfo::All())
        QTest::newRow(row.pszXmlElement) << row.nViewCommand;
    QTest::newRow("Výpis výkazu") << unsigned(ID_VIEW_REPORT);
}

// Ctrl+P in any window of a statement prints the statement's report, page for page, and
// "Ná&hled" previews it: the report window through its view, the tables' windows through
// the main window.
void TestReportView::ctrlPFromEveryWindowPrintsTheReport()
{
    QFETCH(unsigned, view);
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    CMainFrame* pMain = fixture.Main();
    CMekaro1Doc* pDoc = fixture.ActiveDoc();
    // Longer than a page: every standard slot used and performed.
    while (pDoc->Count(ItemCategory::Standard) < CMekaro1Doc::kTableSize)
        PutItem(*pDoc, ItemCategory::Standard, 5000 + pDoc->Count(ItemCategory::Standard), "", 100.0f);
    ChangeTables(*pDoc, [](CCodeTables& tables) {
        for (int i = 0; i < tables.Count(ItemCategory::Standard); ++i)
            tables.Item(ItemCategory::Standard, i).m_nCount = 2;
    });
    pMain->OnCommand(view);
    ScriptedPrintDialogs dialogs;
    pMain->Printing().PrintDialogs().Set(&dialogs);
    if (auto* pReport = dynamic_cast<CVyp4View*>(fixture.ActiveChild()->GetActiveView()))
        pReport->SetPrintDialogs(&dialogs);
    pMain->show();
    pMain->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(pMain));
    pMain->UpdateAllCommandUI();
    QVERIFY(pMain->GetCommandAction(ID_FILE_PRINT)->isEnabled());
    QVERIFY(pMain->GetCommandAction(ID_FILE_PRINT_PREVIEW)->isEnabled());

    dialogs.m_strPrintTo = fixture.Path(u"tisk.pdf"_s);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : pMain, Qt::Key_P, Qt::ControlModifier);
    QTRY_COMPARE(dialogs.m_nPrintDialogs, 1);
    const int nPages = PdfPageCount(fixture.Path(u"tisk.pdf"_s));
    QVERIFY2(nPages > 1, qPrintable(QString::number(nPages)));
    QCOMPARE(dialogs.m_nMaxPageOffered, nPages);

    dialogs.m_strPreviewTo = fixture.Path(u"nahled.pdf"_s);
    pMain->OnCommand(ID_FILE_PRINT_PREVIEW);
    QCOMPARE(dialogs.m_nPreviews, 1);
    QCOMPARE(PdfPageCount(fixture.Path(u"nahled.pdf"_s)), nPages);
    QVERIFY(fixture.m_messages.m_shown.isEmpty());
    QVERIFY(!pDoc->IsModified());
}


void TestReportView::reportReadsAsTextLineByLine()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    PutItems(doc, {u"S 101 150.5 3"_s, u"P 201 1200 1"_s, u"O 301 10 2.5"_s, u"S 102 10 0"_s});
    CVyp4View view;
    view.SetDocument(&doc);
    view.resize(400, 120);
    view.OnInitialUpdate();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QAccessibleInterface* pReport = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(pReport != nullptr);
    QCOMPARE(pReport->text(QAccessible::Name), u"Výpis výkazu"_s);
    QAccessibleTextInterface* pText = pReport->textInterface();
    QVERIFY(pText != nullptr);
    QVERIFY(pReport->state().readOnly && pReport->state().multiLine);

    // Every painted text stands in the text at its column: the text is the painting.
    const QStringList lines = pText->text(0, pText->characterCount()).split(u'\n');
    const QStringList painted = PaintedLines(view);
    QVERIFY(!painted.isEmpty());
    for (const QString& strPlaced : painted) {
        const int nLine = strPlaced.section(u' ', 0, 0).toInt();
        const int nColumn = strPlaced.section(u' ', 1, 1).mid(1).toInt();
        const QString strPainted = strPlaced.section(u' ', 2);
        QVERIFY2(nLine < lines.size() && lines[nLine].mid(nColumn, strPainted.size()) == strPainted, qPrintable(strPlaced));
    }
    QCOMPARE(lines.size(), CStatementReport(doc).Lines().size());
    QVERIFY(lines.last().contains(u"1676.50"_s));

    // Where a character stands: beside its neighbour (the first one too), and found again
    // at that point.
    const QRect first = pText->characterRect(0);
    const QRect second = pText->characterRect(1);
    QCOMPARE(first.top(), second.top());
    QCOMPARE(first.right() + 1, second.left());
    const int nOnSecondLine = int(lines[0].size()) + 1 + 3;
    QCOMPARE(pText->offsetAtPoint(pText->characterRect(nOnSecondLine).center()), nOnSecondLine);

    // Line by line from the caret, as a screen reader reads it.
    int nStart = 0;
    int nEnd = 0;
    // The text has no attributes: one run holds every line whole (a screen reader speaks a
    // line run by run, and an empty run cost each line its last character).
    for (const int nOffset : {0, int(pText->characterCount()) - 1}) {
        pText->attributes(nOffset, &nStart, &nEnd);
        QCOMPARE(nStart, 0);
        QCOMPARE(nEnd, pText->characterCount());
    }
    QCOMPARE(pText->cursorPosition(), 0);
    QCOMPARE(pText->textAtOffset(0, QAccessible::LineBoundary, &nStart, &nEnd).trimmed(), lines[0]);
    // Scrolling moves the caret to the top line shown; setting the caret scrolls to it.
    const int nLineHeight = QFontMetrics(view.viewport()->font()).height();
    view.verticalScrollBar()->setValue(2 * nLineHeight);
    QCOMPARE(pText->textAtOffset(pText->cursorPosition(), QAccessible::LineBoundary, &nStart, &nEnd).trimmed(), lines[2]);
    const int nLastLine = int(pText->characterCount()) - int(lines.last().size());
    view.verticalScrollBar()->setValue(0);
    pText->setCursorPosition(nLastLine);
    QVERIFY(view.verticalScrollBar()->value() > 0);
    QCOMPARE(pText->cursorPosition(), nLastLine);

    // Up and Down move the caret a line at a time whatever the view scrolls by, Home and End
    // to either end, so a screen reader says each line the user goes to.
    const auto lineAtCaret = [&] {
        return pText->textAtOffset(pText->cursorPosition(), QAccessible::LineBoundary, &nStart, &nEnd).trimmed();
    };
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(pText->cursorPosition(), 0);
    QTest::keyClick(&view, Qt::Key_Down);
    QCOMPARE(lineAtCaret(), lines[1].trimmed());
    QTest::keyClick(&view, Qt::Key_Down);
    QCOMPARE(lineAtCaret(), lines[2].trimmed());
    QTest::keyClick(&view, Qt::Key_Up);
    QCOMPARE(lineAtCaret(), lines[1].trimmed());
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(pText->cursorPosition(), nLastLine);
    QTest::keyClick(&view, Qt::Key_Down);
    QCOMPARE(pText->cursorPosition(), nLastLine);
    QTest::keyClick(&view, Qt::Key_Up);
    QCOMPARE(lineAtCaret(), lines[lines.size() - 2].trimmed());
    QTest::keyClick(&view, Qt::Key_Home);
    QCOMPARE(pText->cursorPosition(), 0);
    QCOMPARE(view.verticalScrollBar()->value(), 0);

    // A filled code changes the text at once.
    QCOMPARE(doc.FillOne(102), 1);
    QVERIFY(pText->text(0, pText->characterCount()).contains(u"1686.50"_s));
}

// Ctrl+P in the preview asks where to print, Esc closes it; its bar's buttons take Tab.
void TestReportView::previewPrintsAndClosesFromTheKeyboard()
{
    QWidget owner;
    QPrinter printer;
    QString strAsked;
    bool bButtonsOnTab = false;
    QTimer::singleShot(0, [&] {
        auto* pPreview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (pPreview == nullptr)
            return;
        const QList<QToolButton*> buttons = pPreview->findChildren<QToolButton*>();
        bButtonsOnTab = !buttons.isEmpty() && std::all_of(buttons.begin(), buttons.end(), [](QToolButton* pButton) {
            return (pButton->focusPolicy() & Qt::TabFocus) != 0;
        });
        if (!QTest::qWaitForWindowActive(pPreview))
            return;
        // Whatever asks where to print is answered "Cancel".
        QTimer::singleShot(0, [&, pPreview] {
            if (QWidget* pAsking = QApplication::activeModalWidget(); pAsking != nullptr && pAsking != pPreview) {
                strAsked = QString::fromLatin1(pAsking->metaObject()->className());
                static_cast<QDialog*>(pAsking)->reject();
            }
            // What the answer leaves open is Qt's own; Esc closes the preview when it is.
            QTimer::singleShot(0, [pPreview] {
                if (pPreview->isVisible())
                    QTest::keyClick(pPreview, Qt::Key_Escape);
            });
        });
        QTest::keyClick(pPreview, Qt::Key_P, Qt::ControlModifier);
    });
    CQtPrintDialogProvider().RunPrintPreview(printer, &owner, [](QPrinter&) {});
    QVERIFY(bButtonsOnTab);
    QVERIFY2(!strAsked.isEmpty(), "Ctrl+P asked nothing");
}

// The preview's pages are pictures: the view that shows them reads the job's text as a
// screen reader reads a text, line by line from a caret it moves or the arrow keys move;
// Tab reaches the view.
void TestReportView::previewPagesReadLineByLine()
{
    const QStringList lines{u"Podrobný výkaz"_s, u"Kód 101, Název Vyšetření, Počet 3, Částka 451,50"_s,
                            u"Celkem za výkaz: 451,50"_s};
    QWidget owner;
    QPrinter printer;
    QString strName;
    QStringList read;
    int nCharacters = -1;
    QList<int> caretAfterKeys;
    bool bTabReaches = false;
    QTimer::singleShot(0, [&] {
        auto* pPreview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (pPreview == nullptr)
            return;
        QWidget* pPages = CQtPrintDialogProvider::PagesViewOf(*pPreview);
        QAccessibleInterface* pAccessible = pPages != nullptr ? QAccessible::queryAccessibleInterface(pPages) : nullptr;
        QAccessibleTextInterface* pText = pAccessible != nullptr ? pAccessible->textInterface() : nullptr;
        if (pText != nullptr) {
            strName = pAccessible->text(QAccessible::Name);
            nCharacters = pText->characterCount();
            // A screen reader's "next line": the line at the caret, then the caret past it.
            for (int k = 0; k < 4; ++k) {
                int nStart = -1;
                int nEnd = -1;
                const QString strLine = pText->textAtOffset(pText->cursorPosition(), QAccessible::LineBoundary, &nStart, &nEnd);
                read << strLine.trimmed();
                if (nEnd >= pText->characterCount())
                    break;
                pText->setCursorPosition(nEnd);
            }
            // Down moves the caret a line as it scrolls the pages; Ctrl+Home goes to the top.
            QTest::keyClick(pPages, Qt::Key_Home, Qt::ControlModifier);
            caretAfterKeys << pText->cursorPosition();
            QTest::keyClick(pPages, Qt::Key_Down);
            caretAfterKeys << pText->cursorPosition();
            QTest::keyClick(pPages, Qt::Key_Down);
            QTest::keyClick(pPages, Qt::Key_Down);
            caretAfterKeys << pText->cursorPosition();
            QTest::keyClick(pPages, Qt::Key_Up);
            caretAfterKeys << pText->cursorPosition();
        }
        bTabReaches = pPages != nullptr && (pPages->focusPolicy() & Qt::TabFocus) != 0;
        pPreview->reject();
    });
    CQtPrintDialogProvider provider;
    provider.SetPreviewText(lines.join(u'\n'));
    provider.RunPrintPreview(printer, &owner, [](QPrinter&) {});
    QCOMPARE(read, lines);
    QCOMPARE(nCharacters, int(lines.join(u'\n').size()));
    const int nLine1 = int(lines[0].size()) + 1;
    const int nLine2 = nLine1 + int(lines[1].size()) + 1;
    QCOMPARE(caretAfterKeys, (QList<int>{0, nLine1, nLine2, nLine1}));
    QVERIFY(!strName.isEmpty());
    QVERIFY(bTabReaches);
}

QTEST_MAIN(TestReportView)
#include "tst_ReportView.moc"
