#pragma once

#include "framework/ui/TextAccessible.h"

// What the report's accessible text reads from its view.
class CReportTextSource
{
public:
    virtual ~CReportTextSource() = default;
    // The report's lines as painted, joined by line breaks.
    virtual QString ReportText() const = 0;
    virtual int CaretOffset() const = 0;
    virtual void SetCaretOffset(int nOffset) = 0;
    // The widget the lines are painted on, in its font, and how far it is scrolled.
    virtual QWidget* TextViewport() const = 0;
    virtual QPoint ScrollOffset() const = 0;
};

// The statement report for assistive technology: its lines as painted (CReportText), with
// a caret at the start of the line at the top of the view, so a screen reader reads the
// report line by line and its totals.
class CReportAccessible : public CTextAccessible
{
public:
    CReportAccessible(QWidget* pView, CReportTextSource& source);

protected:
    QString AccessibleText() const override { return m_source.ReportText(); }
    int CaretOffset() const override { return m_source.CaretOffset(); }
    void SetCaretOffset(int nOffset) override { m_source.SetCaretOffset(nOffset); }
    QRect CharacterScreenRect(int nLine, int nColumn) const override;
    std::optional<std::pair<int, int>> CellAtScreen(const QPoint& point) const override;

private:
    CReportTextSource& m_source;
};
