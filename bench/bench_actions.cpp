// How long the user waits after an action, on a full statement (3 × 100 items, every item
// performed, so the report lists 300 item lines) with its four views open in the window,
// on the offscreen platform:
//   FillAndRepaint   a code confirmed in the filling (its count grows by one), every view
//                    refreshed as when the filling ends, and the window's paints done
//                    once (each view painted once);
//   FillConfirmation a code confirmed in the filling and the window's paints done: the
//                    changed row of its list and the changed lines of the report,
//                    beside ChangedRowsFloor: those same rows and lines repainted with
//                    no change of the statement behind them;
//   ListRebuild      one category list rebuilt from its table;
//   ReportRepaint    the report view repainted whole (only the lines it shows are drawn),
//                    beside ReportEveryLine: all 314 lines drawn on an image of the
//                    view's size, as every repaint did before;
//   PdfReport        the report paginated and written as a PDF into memory.
// Run with --benchmark_repetitions=N to get medians.
#include "app/MainFrame.h"
#include "app/Mekaro1App.h"
#include "doc/Mekaro1Doc.h"
#include "framework/document/MessageSink.h"
#include "framework/ui/DocTemplate.h"
#include "framework/ui/FileDialogProvider.h"
#include "framework/ui/MDIChildWnd.h"
#include "framework/ui/View.h"
#include "res/ResourceIds.h"
#include "doc/StatementReport.h"
#include "views/CategoryListView.h"
#include "views/ReportPainter.h"
#include "views/ReportPdfWriter.h"
#include "views/ReportPrinter.h"
#include "views/Vyp4View.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegion>
#include <QScrollBar>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kItemsPerTable = 100;

class SilentMessageSink : public CMessageSink
{
public:
    int ShowMessage(const QString& strText, MessageIcon, MessageButtons) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(strText));
        return IDOK;
    }
};

class NoFileDialogs : public CFileDialogProvider
{
public:
    std::optional<QString> GetOpenFileName(QWidget*, const QString&, const QString&) override { return {}; }
    std::optional<QString> GetSaveFileName(QWidget*, const QString&, const QString&, const QString&,
                                           const QString&) override
    {
        return {};
    }
};

QByteArray NameOf(int n)
{
    const QByteArray word = "V\xfdpl\xf2 st\xe1l\xe9ho zubu ";
    QByteArray name;
    while (name.size() < 1 + (n * 37) % 60)
        name += word;
    return name.left(1 + (n * 37) % 60);
}

// The program's window with a full statement in its four views.
class Window
{
public:
    Window()
    {
        QDir::setCurrent(m_dir.path());
        const QString strPath = m_dir.filePath(QStringLiteral("plny.mkr"));
        WriteStatement(strPath);
        m_pApp = std::make_unique<CMekaro1App>(m_messages, m_fileDialogs);
        if (!m_pApp->InitInstance({QStringLiteral("--no-splash"), strPath}))
            Fail("the statement did not open");
        CMainFrame* pMain = static_cast<CMainFrame*>(m_pApp->GetMainWnd());
        pMain->resize(1024, 768);
        for (unsigned nID : {ID_VIEW_PROSTHETICS, ID_VIEW_OTHERS, ID_VIEW_REPORT})
            pMain->OnCommand(nID);
        QCoreApplication::processEvents();
        m_pDoc = static_cast<CMekaro1Doc*>(pMain->GetActiveFrame()->GetActiveDocument());
        for (CDocView* pDocView : m_pDoc->GetViews()) {
            auto* pView = dynamic_cast<CView*>(pDocView);
            m_views.push_back(pView);
            if (auto* pReport = dynamic_cast<CVyp4View*>(pView))
                m_pReport = pReport;
        }
        // The standard table's list is the one its template made.
        m_pStandard = dynamic_cast<CCategoryListView*>(m_pApp->FindTemplate(IDR_STANDARD)->FindView(m_pDoc));
        if (m_views.size() != 4 || m_pStandard == nullptr || m_pReport == nullptr)
            Fail("the four views did not open");
    }

    ~Window()
    {
        m_pApp.reset();
        QDir::setCurrent(QDir::tempPath());
    }

    static void Fail(const char* pszWhat)
    {
        std::fprintf(stderr, "%s\n", pszWhat);
        std::exit(1);
    }

    // Paints what the window has marked for painting, as its event loop would next: every
    // widget once, only its marked area.
    static void DoPendingPaints() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }

    static QWidget* PaintedWidgetOf(CView* pView)
    {
        QWidget* pWidget = pView->GetWidget();
        if (auto* pArea = qobject_cast<QAbstractScrollArea*>(pWidget))
            pWidget = pArea->viewport();
        return pWidget;
    }

    // Counts the paint events of the views' painted widgets.
    class PaintCount : public QObject
    {
    public:
        bool eventFilter(QObject*, QEvent* pEvent) override
        {
            if (pEvent->type() == QEvent::Paint)
                ++m_nPaints;
            return false;
        }
        qint64 m_nPaints = 0;
    };

    void CountPaints(PaintCount& count)
    {
        for (CView* pView : m_views)
            PaintedWidgetOf(pView)->installEventFilter(&count);
    }

    void StopCounting(PaintCount& count)
    {
        for (CView* pView : m_views)
            PaintedWidgetOf(pView)->removeEventFilter(&count);
    }

    QTemporaryDir m_dir;
    SilentMessageSink m_messages;
    NoFileDialogs m_fileDialogs;
    std::unique_ptr<CMekaro1App> m_pApp;
    CMekaro1Doc* m_pDoc = nullptr;
    std::vector<CView*> m_views;
    CCategoryListView* m_pStandard = nullptr;
    CVyp4View* m_pReport = nullptr;

private:
    void WriteStatement(const QString& strPath)
    {
        CMekaro1Doc doc(m_messages, QDir(m_dir.path()));
        CCodeTables tables;
        for (ItemCategory category : kAllCategories) {
            for (int i = 0; i < kItemsPerTable; ++i) {
                CCodeItem item;
                item.SetCode(100 * (static_cast<int>(category) + 1) + i);
                item.m_strName = NameOf(i * 3 + static_cast<int>(category));
                item.m_fPrice = 100.5f + static_cast<float>(i);
                item.m_nCount = static_cast<quint32>(i + 1);
                item.m_fQuantity = 0.25f * static_cast<float>(i + 1);
                tables.Append(category, item);
            }
        }
        doc.ResetTables(tables, false);
        if (!doc.OnSaveDocument(strPath))
            Fail("the statement could not be written");
    }
};

// Made on first use, closed before the application object goes.
std::unique_ptr<Window> g_pWindow;

Window& TheWindow()
{
    if (g_pWindow == nullptr)
        g_pWindow = std::make_unique<Window>();
    return *g_pWindow;
}

// A code of a row the standard list shows.
constexpr quint32 kFilledCode = 105;

[[gnu::noinline]] bool FillAndRepaintAll(Window& window)
{
    const bool bFilled = window.m_pDoc->FillOne(kFilledCode) == 1;
    window.m_pDoc->RefreshViews();
    Window::DoPendingPaints();
    return bFilled;
}

// Named apart from its benchmark, so that a --toggle-collect pattern meets this alone.
[[gnu::noinline]] bool ConfirmOneFilling(Window& window)
{
    const bool bFilled = window.m_pDoc->FillOne(kFilledCode) == 1;
    Window::DoPendingPaints();
    return bFilled;
}

// The floor of a confirmation: the same row and report lines repainted, nothing changed.
[[gnu::noinline]] void RepaintChangedRows(Window& window, const QRect& rcRow, const QRegion& reportLines)
{
    window.m_pStandard->viewport()->update(rcRow);
    window.m_pReport->viewport()->update(reportLines);
    Window::DoPendingPaints();
}

// The paints per view and iteration, as a counter beside the times.
template <class TAction>
void RunCountingPaints(benchmark::State& state, Window& window, TAction action)
{
    Window::DoPendingPaints();
    Window::PaintCount count;
    window.CountPaints(count);
    for (auto _ : state) {
        if (!action())
            state.SkipWithError("the code was not filled");
    }
    window.StopCounting(count);
    state.counters["paints_per_view"] =
        double(count.m_nPaints) / double(state.iterations()) / double(window.m_views.size());
}

void BM_FillAndRepaint(benchmark::State& state)
{
    Window& window = TheWindow();
    RunCountingPaints(state, window, [&window] { return FillAndRepaintAll(window); });
}

void BM_FillConfirmation(benchmark::State& state)
{
    Window& window = TheWindow();
    RunCountingPaints(state, window, [&window] { return ConfirmOneFilling(window); });
}

void BM_ChangedRowsFloor(benchmark::State& state)
{
    Window& window = TheWindow();
    CCategoryListView& list = *window.m_pStandard;
    const std::optional<CFillTarget> target = CFillTarget::Find(*window.m_pDoc, kFilledCode);
    if (!target) {
        state.SkipWithError("the code is not in the statement");
        return;
    }
    const QRect rcCell = list.visualRect(list.model()->index(target->index, 0));
    const QRect rcRow(0, rcCell.top(), list.viewport()->width(), rcCell.height());
    // The report's line of the item and its summaries, where the view paints them.
    CVyp4View& report = *window.m_pReport;
    const int nHeight = report.m_nLineHeight;
    const int yOrigin = -report.verticalScrollBar()->value();
    const int nWidth = report.viewport()->width();
    const int nItemLine = CStatementReport::LineOfItem(*window.m_pDoc, target->category, target->index);
    const int nFirstSummary = CStatementReport::CountListed(*window.m_pDoc) + CStatementReport::kFixedLines
        - CStatementReport::kSummaryLines;
    QRegion reportLines(0, yOrigin + nItemLine * nHeight, nWidth, nHeight);
    reportLines += QRect(0, yOrigin + nFirstSummary * nHeight, nWidth, CStatementReport::kSummaryLines * nHeight);
    RunCountingPaints(state, window, [&] {
        RepaintChangedRows(window, rcRow, reportLines);
        return true;
    });
}

// A code taken out of the standard table (the Delete key) and the removal undone: two
// table steps, each of which resets the list's model, the list repainted after each.
void BM_ListRebuild(benchmark::State& state)
{
    Window& window = TheWindow();
    QWidget* pList = window.m_pStandard->viewport();
    for (auto _ : state) {
        if (!window.m_pDoc->RemoveItemAt(ItemCategory::Standard, 0))
            state.SkipWithError("the standard table is empty");
        pList->repaint();
        window.m_pDoc->GetUndoStack().undo();
        pList->repaint();
    }
}

void BM_ReportRepaint(benchmark::State& state)
{
    Window& window = TheWindow();
    for (auto _ : state)
        window.m_pReport->viewport()->repaint();
}

void BM_ReportEveryLine(benchmark::State& state)
{
    Window& window = TheWindow();
    QWidget* pViewport = window.m_pReport->viewport();
    QImage image(pViewport->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(pViewport->palette().color(QPalette::Base));
        QPainter painter(&image);
        painter.setFont(pViewport->font());
        painter.setPen(pViewport->palette().color(QPalette::Text));
        window.m_pReport->OnPrepareDC(painter, nullptr);
        const CStatementReport report(*window.m_pDoc);
        CReportPainter(report).DrawReport(painter, window.m_pReport->m_nLineHeight);
    }
}

void BM_PdfReport(benchmark::State& state)
{
    Window& window = TheWindow();
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QString strError;
        if (!CReportPdfWriter(*window.m_pDoc).Write(buffer, &strError))
            state.SkipWithError("the PDF could not be written");
        benchmark::DoNotOptimize(bytes.data());
    }
}

// The floor of the PDF: the least the toolkit's PDF engine does for the same characters.
// The same lines in the same font on the same A4 pages, each line's texts joined into one
// string drawn with one call, no document behind them, into memory. A function of its own
// so that instruction counts can single it out (--toggle-collect='*PdfFloorDocument*').
[[gnu::noinline]] QByteArray PdfFloorDocument(const QStringList& lines)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    CReportPdfWriter::SetUpPdfPage(pdf);
    QPainter painter(&pdf);
    painter.setFont(CReportPrinter::PrinterFont());
    const int nLineHeight = painter.fontMetrics().height();
    const int nAscent = painter.fontMetrics().ascent();
    const int nPerPage = CReportPrinter::LinesPerPage(pdf.height(), nLineHeight);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0 && i % nPerPage == 0)
            pdf.newPage();
        painter.drawText(0, int(i % nPerPage) * nLineHeight + nAscent, lines[i]);
    }
    painter.end();
    return bytes;
}

void BM_PdfFloor(benchmark::State& state)
{
    Window& window = TheWindow();
    const CStatementReport report(*window.m_pDoc);
    QStringList lines;
    for (const CStatementReport::Line& line : report.Lines())
        lines.append(QStringList{line.strLabel, line.strValue, line.strCode, line.strFigure, line.strAmount}.join(u' '));
    for (auto _ : state) {
        const QByteArray bytes = PdfFloorDocument(lines);
        benchmark::DoNotOptimize(bytes.data());
    }
}

} // namespace

BENCHMARK(BM_FillAndRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillConfirmation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangedRowsFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportEveryLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfFloor)->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_pWindow.reset();
    return 0;
}
