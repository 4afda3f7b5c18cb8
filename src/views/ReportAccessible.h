#pragma once

#include <QAccessibleWidget>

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

// The statement report for assistive technology: a read-only multi-line text whose lines
// are the report's lines as painted (CReportText), with a caret at the start of the line at
// the top of the view, so a screen reader reads the report line by line and its totals.
class CReportAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    CReportAccessible(QWidget* pView, CReportTextSource& source);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    CReportTextSource& m_source;
};
