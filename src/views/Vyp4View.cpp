#include "views/Vyp4View.h"

#include "doc/Mekaro1Doc.h"
#include "doc/StatementReport.h"
#include "framework/ui/MDIChildWnd.h"
#include "framework/ui/PrintDialogProvider.h"
#include "framework/ui/PrintInfo.h"
#include "framework/ui/DocumentHost.h"
#include "res/ResourceIds.h"
#include "views/ReportPainter.h"
#include "views/ReportText.h"
#include "views/ReportPrinter.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The report is this many average character widths wide.
constexpr int kReportWidthInChars = 45;

// Gives every report view its accessible text (once).
void InstallAccessibleFactory()
{
    static const bool bInstalled = [] {
        QAccessible::installFactory([](const QString& strClass, QObject* pObject) -> QAccessibleInterface* {
            if (strClass != QLatin1String(CVyp4View::staticMetaObject.className()))
                return nullptr;
            auto* pView = qobject_cast<CVyp4View*>(pObject);
            return pView != nullptr ? new CReportAccessible(pView, *pView) : nullptr;
        });
        return true;
    }();
    Q_UNUSED(bInstalled);
}

} // namespace

CVyp4View::CVyp4View()
{
    setFocusPolicy(Qt::StrongFocus);
    // The report is a page of text: the text colour on the base colour, like an editor.
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setForegroundRole(QPalette::Text);
    viewport()->setAutoFillBackground(true);
    viewport()->setFont(CReportPainter::DefaultFont());
    // Assistive technology reads the report as text, named as its window is.
    InstallAccessibleFactory();
    setAccessibleName(u"Výpis výkazu"_s);
    MapCommand(ID_FILE_PRINT, &CVyp4View::OnFilePrint);
    MapCommand(ID_FILE_PRINT_PREVIEW, &CVyp4View::OnFilePrintPreview);
}

CVyp4View::~CVyp4View() = default;

CMekaro1Doc* CVyp4View::GetDocument() const
{
    return static_cast<CMekaro1Doc*>(CView::GetDocument());
}

void CVyp4View::OnPrepareDC(QPainter& painter, CPrintInfo* pInfo)
{
    if (pInfo == nullptr)
        painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    m_nLineHeight = painter.fontMetrics().height();
}

void CVyp4View::OnDraw(QPainter& painter)
{
    const CMekaro1Doc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    const CStatementReport report(*pDoc);
    // The clip in the report's units (the origin moved with the scrolling).
    const QRect rcArea = painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() : QRect();
    CReportPainter(report).DrawReportIn(painter, m_nLineHeight, rcArea);
}

void CVyp4View::OnInitialUpdate()
{
    ShowChange(CStatementChange::Refresh());
}

void CVyp4View::OnDocumentAttached(CDocument* pPrevious)
{
    if (pPrevious != nullptr)
        disconnect(pPrevious, nullptr, this, nullptr);
    if (CMekaro1Doc* pDoc = GetDocument())
        connect(pDoc, &CMekaro1Doc::changed, this, &CVyp4View::ShowChange);
}

void CVyp4View::ShowChange(const CStatementChange& change)
{
    if (change.kind == CStatementChange::Kind::TablesAboutToBeReset || change.pSender == this)
        return;
    const CMekaro1Doc* pDoc = GetDocument();
    const QFontMetrics metrics(viewport()->font());
    // Room for every item of the tables, listed or not: the height changes only when items
    // are added or removed, not with every filled code.
    const int nItems = pDoc != nullptr ? pDoc->Tables().TotalCount() : 0;
    // As wide as the report's widest line where a huge figure pushed its line further; a
    // changed item measures its own line and the summaries only.
    if (pDoc == nullptr)
        m_lineEnds.Clear();
    else if (change.kind == CStatementChange::Kind::ItemChanged)
        m_lineEnds.MeasureItem(*pDoc, viewport()->font(), change.category, change.index);
    else
        m_lineEnds.MeasureAll(*pDoc, viewport()->font());
    const int nWidest = m_lineEnds.Widest();
    m_sizeTotal = QSize(std::max(CReportPainter::ColumnX(kReportWidthInChars, CReportPainter::CellWidth(metrics)), nWidest),
                        (nItems + CStatementReport::kFixedLines) * metrics.height());
    UpdateScrollBars();
    AnnounceTextChange();
    const int nListedBefore = std::exchange(m_nListed, pDoc != nullptr ? CStatementReport::CountListed(*pDoc) : -1);
    if (change.kind == CStatementChange::Kind::ItemChanged && pDoc != nullptr && m_nLineHeight > 0
        && nListedBefore >= 0)
        viewport()->update(ChangedLines(*pDoc, change, nListedBefore == m_nListed));
    else
        viewport()->update();
}

QRegion CVyp4View::ChangedLines(const CMekaro1Doc& doc, const CStatementChange& item, bool bSameLines) const
{
    // The changed item's line and the summaries computed from it; when the item came into
    // the report or left it, every line from it down moved.
    const int yOrigin = -verticalScrollBar()->value();
    const int nWidth = viewport()->width();
    const int yItem = yOrigin + CStatementReport::LineOfItem(doc, item.category, item.index) * m_nLineHeight;
    if (!bSameLines)
        return QRegion(0, yItem, nWidth, std::max(0, viewport()->height() - yItem));
    const int nFirstSummary = m_nListed + CStatementReport::kFixedLines - CStatementReport::kSummaryLines;
    QRegion region(0, yItem, nWidth, m_nLineHeight);
    region += QRect(0, yOrigin + nFirstSummary * m_nLineHeight, nWidth, CStatementReport::kSummaryLines * m_nLineHeight);
    return region;
}

void CVyp4View::UpdateScrollBars()
{
    // A page is a tenth of the whole, a line a tenth of a page.
    auto setUp = [](QScrollBar* pBar, int nTotal, int nVisible) {
        const int nPage = std::max(1, nTotal / 10);
        pBar->setRange(0, std::max(0, nTotal - nVisible));
        pBar->setPageStep(nPage);
        pBar->setSingleStep(std::max(1, nPage / 10));
    };
    setUp(horizontalScrollBar(), m_sizeTotal.width(), viewport()->width());
    setUp(verticalScrollBar(), m_sizeTotal.height(), viewport()->height());
}

void CVyp4View::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(viewport());
    // Only the exposed part is drawn: the clip tells OnDraw which lines meet it.
    painter.setClipRegion(pEvent->region());
    OnPrepareDC(painter, nullptr);
    OnDraw(painter);
}

void CVyp4View::resizeEvent(QResizeEvent* pEvent)
{
    QAbstractScrollArea::resizeEvent(pEvent);
    UpdateScrollBars();
}

void CVyp4View::scrollContentsBy(int, int)
{
    viewport()->update();
    // The caret follows the view: at the start of the top line wholly shown.
    const int nLineHeight = QFontMetrics(viewport()->font()).height();
    if (nLineHeight > 0 && m_bCaretFollowsView)
        MoveCaretToLine((verticalScrollBar()->value() + nLineHeight - 1) / nLineHeight);
}

void CVyp4View::changeEvent(QEvent* pEvent)
{
    QAbstractScrollArea::changeEvent(pEvent);
    if (pEvent->type() == QEvent::FontChange) {
        m_bTextValid = false;
        m_lineEnds.Clear();
    }
}

// --- The report as text ---------------------------------------------------------------------

QString CVyp4View::ReportText() const
{
    if (!m_bTextValid) {
        const CMekaro1Doc* pDoc = GetDocument();
        m_strText = pDoc != nullptr
            ? CReportText::Lines(CStatementReport(*pDoc), QFontMetrics(viewport()->font())).join(u'\n')
            : QString();
        m_bTextValid = true;
    }
    return m_strText;
}

QPoint CVyp4View::ScrollOffset() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CVyp4View::AnnounceTextChange()
{
    const bool bHadText = m_bTextValid;
    const QString strOld = m_strText;
    m_bTextValid = false;
    // Only a text somebody has read is followed: nobody else wants to know.
    if (!bHadText)
        return;
    const QString strNew = ReportText();
    m_nCaret = std::min(m_nCaret, int(strNew.size()));
    if (strOld != strNew) {
        QAccessibleTextUpdateEvent event(this, 0, strOld, strNew);
        QAccessible::updateAccessibility(&event);
    }
}

void CVyp4View::SetCaretOffset(int nOffset)
{
    const QString strText = ReportText();
    m_nCaret = std::clamp(nOffset, 0, int(strText.size()));
    const int nLine = int(strText.left(m_nCaret).count(u'\n'));
    const int nLineHeight = QFontMetrics(viewport()->font()).height();
    const int yLine = nLine * nLineHeight;
    QScrollBar* pBar = verticalScrollBar();
    const QSignalBlocker noFollow(pBar);
    if (yLine < pBar->value() || yLine + nLineHeight > pBar->value() + viewport()->height()) {
        pBar->setValue(yLine);
        viewport()->update();
    }
    QAccessibleTextCursorEvent event(this, m_nCaret);
    QAccessible::updateAccessibility(&event);
}

void CVyp4View::MoveCaretToLine(int nLine)
{
    const int nOffset = LineStart(nLine);
    if (nOffset == m_nCaret)
        return;
    m_nCaret = nOffset;
    QAccessibleTextCursorEvent event(this, m_nCaret);
    QAccessible::updateAccessibility(&event);
}

int CVyp4View::LineStart(int nLine) const
{
    const QString strText = ReportText();
    int nOffset = 0;
    for (int k = 0; k < nLine && nOffset >= 0; ++k) {
        nOffset = int(strText.indexOf(u'\n', nOffset));
        if (nOffset >= 0)
            ++nOffset;
    }
    return nOffset >= 0 ? nOffset : int(strText.lastIndexOf(u'\n') + 1);
}

void CVyp4View::MoveCaretByKey(QKeyEvent* pEvent)
{
    const QString strText = ReportText();
    const int nCaretLine = int(strText.left(m_nCaret).count(u'\n'));
    const int nLastLine = int(strText.count(u'\n'));
    int nLine = 0;
    {
        const QScopedValueRollback keepCaret(m_bCaretFollowsView, false);
        switch (pEvent->key()) {
        case Qt::Key_Home:
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
            if (pEvent->modifiers() & Qt::ControlModifier)
                horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
            nLine = 0;
            break;
        case Qt::Key_End:
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
            nLine = nLastLine;
            break;
        case Qt::Key_Up:
            QAbstractScrollArea::keyPressEvent(pEvent);
            nLine = std::max(nCaretLine - 1, 0);
            break;
        default:
            QAbstractScrollArea::keyPressEvent(pEvent);
            nLine = std::min(nCaretLine + 1, nLastLine);
            break;
        }
    }
    // The view stays where the key scrolled it (the caret is not drawn).
    MoveCaretToLine(nLine);
}

void CVyp4View::keyPressEvent(QKeyEvent* pEvent)
{
    // Page Up/Down and Left/Right are the scroll area's own; Home and End go to either end.
    switch (pEvent->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
        MoveCaretByKey(pEvent);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(pEvent);
    }
}

// --- Printing ---------------------------------------------------------------------------

CPrintDialogProvider& CVyp4View::PrintDialogs()
{
    if (m_pPrintDialogs == nullptr) {
        m_pOwnPrintDialogs = std::make_unique<CQtPrintDialogProvider>();
        m_pPrintDialogs = m_pOwnPrintDialogs.get();
    }
    return *m_pPrintDialogs;
}

QPrinter& CVyp4View::Printer()
{
    // The application's printer keeps the user's choices from one job to the next.
    if (CMDIChildWnd* pFrame = GetParentFrame(); pFrame != nullptr && pFrame->GetDocumentHost() != nullptr)
        return pFrame->GetDocumentHost()->GetPrinter();
    if (m_pOwnPrinter == nullptr)
        m_pOwnPrinter = std::make_unique<QPrinter>();
    return *m_pOwnPrinter;
}

bool CVyp4View::DoPreparePrinting(CPrintInfo* pInfo)
{
    return PrintDialogs().RunPrintDialog(*pInfo->m_pPrinter, pInfo->m_nMaxPage, window());
}

bool CVyp4View::OnPreparePrinting(CPrintInfo* pInfo)
{
    // The dialog offers the pages the report has on the printer chosen so far.
    if (const CMekaro1Doc* pDoc = GetDocument())
        pInfo->m_nMaxPage = CReportPrinter(CStatementReport(*pDoc)).PageCountOn(*pInfo->m_pPrinter);
    return DoPreparePrinting(pInfo);
}

void CVyp4View::OnPrint(CPrintInfo* pInfo)
{
    const CMekaro1Doc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    const CStatementReport report(*pDoc);
    // The preview shows every page, whatever range the print dialog chose last.
    const auto pages = pInfo->m_bPreview ? CReportPrinter::Pages::All : CReportPrinter::Pages::ChosenRange;
    QString strError;
    if (!CReportPrinter(report).Print(*pInfo->m_pPrinter, pages, &strError))
        pDoc->AfxMessageBox(strError);
}

void CVyp4View::OnFilePrint()
{
    CPrintInfo info{&Printer(), false, 0};
    if (!OnPreparePrinting(&info))
        return;
    OnPrint(&info);
}

void CVyp4View::OnFilePrintPreview()
{
    PrintDialogs().RunPrintPreview(Printer(), window(), [this](QPrinter& printer) {
        CPrintInfo info{&printer, true, 0};
        OnPrint(&info);
    });
}
