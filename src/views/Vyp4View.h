#pragma once

#include "framework/ui/View.h"
#include "views/ReportAccessible.h"
#include "views/ReportLineEnds.h"

#include <QAbstractScrollArea>
#include <QString>
#include <QRegion>
#include <QSize>

#include <memory>

class CMekaro1Doc;
class CPrintDialogProvider;
struct CPrintInfo;
class QPrinter;
struct CStatementChange;

// The statement report: a read-only summary of the statement drawn straight from the
// document at every paint (headings, the performed items with their line totals, the
// numbers of listed items and the totals per category and overall). It scrolls with the
// scroll bars, the wheel and the keys, and is the one view that prints and previews.
class CVyp4View : public QAbstractScrollArea, public CView, public CReportTextSource
{
    Q_OBJECT

public:
    CVyp4View();
    ~CVyp4View() override;

    QWidget* GetWidget() override { return this; }
    CMekaro1Doc* GetDocument() const;

    // Prepares a painter for drawing: on screen the report's origin follows the scroll
    // position; then the line height is taken from the painter's font. pInfo is null on
    // screen.
    virtual void OnPrepareDC(QPainter& painter, CPrintInfo* pInfo);
    // The report's lines that meet the painter's clip (all of them when it has none).
    virtual void OnDraw(QPainter& painter);
    // Sizes the scrollable area to the statement and paints it whole.
    void OnInitialUpdate() override;

    // The print dialog; false when cancelled.
    virtual bool OnPreparePrinting(CPrintInfo* pInfo);
    // The report on the job's printer, page after page; tells the user when it fails.
    virtual void OnPrint(CPrintInfo* pInfo);

    // Print (Ctrl+P) and print preview.
    void OnFilePrint();
    void OnFilePrintPreview();

    // The dialogs printing goes through; Qt's own unless set (tests answer them).
    void SetPrintDialogs(CPrintDialogProvider* pPrintDialogs) { m_pPrintDialogs = pPrintDialogs; }

    // The report as text, lines as painted (for assistive technology), and the caret that
    // reads it: at the start of the top line shown, following the scrolling; setting it
    // scrolls its line into view.
    QString ReportText() const override;
    int CaretOffset() const override { return m_nCaret; }
    void SetCaretOffset(int nOffset) override;
    QWidget* TextViewport() const override { return viewport(); }
    QPoint ScrollOffset() const override;

    // The height of one report line on the painter last prepared by OnPrepareDC.
    int m_nLineHeight = 0;

protected:
    // Follows the statement's changes (ShowChange).
    void OnDocumentAttached(CDocument* pPrevious) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* pEvent) override;

private:
    // The print dialog's seam; the printer set up for the application (or this view's own).
    bool DoPreparePrinting(CPrintInfo* pInfo);
    CPrintDialogProvider& PrintDialogs();
    QPrinter& Printer();
    // The scroll bars' ranges and steps for m_sizeTotal and the viewport's size.
    void UpdateScrollBars();

    // Recomputes the scrollable size and repaints: for a changed item only the lines that
    // changed with it, for any other change the whole view (the about-to phase of a reset,
    // and a change this view made, are no news).
    void ShowChange(const CStatementChange& change);
    // The lines of the report that changed with one item: its line and the summaries, or
    // everything from its line down when bSameLines is false (it came or went).
    QRegion ChangedLines(const CMekaro1Doc& doc, const CStatementChange& item, bool bSameLines) const;

    // Tells assistive technology of a changed report text (then of the caret).
    void AnnounceTextChange();
    // Puts the caret at the start of line nLine and tells assistive technology.
    void MoveCaretToLine(int nLine);
    // Where line nLine starts in the report text (the last line's start past the end).
    int LineStart(int nLine) const;
    // Up, Down, Home and End: the view scrolls as before, and the caret goes a line up or
    // down or to either end (a screen reader reads the line the caret reaches).
    void MoveCaretByKey(QKeyEvent* pEvent);

    QSize m_sizeTotal;
    // Where the report's lines end, kept as items change: the scrollable width.
    CReportLineEnds m_lineEnds;
    mutable QString m_strText;
    mutable bool m_bTextValid = false;
    int m_nCaret = 0;
    // Off while a key moves the caret itself: scrolling then leaves it where the key put it.
    bool m_bCaretFollowsView = true;
    // The items the report listed at the last update; -1 before the first.
    int m_nListed = -1;
    CPrintDialogProvider* m_pPrintDialogs = nullptr;
    std::unique_ptr<CPrintDialogProvider> m_pOwnPrintDialogs;
    std::unique_ptr<QPrinter> m_pOwnPrinter;
};
