#pragma once

#include <QAccessibleWidget>

class CVyp4View;

// The statement report for assistive technology: a read-only multi-line text whose lines
// are the report's lines as painted (CReportText), with a caret at the start of the line at
// the top of the view, so a screen reader reads the report line by line and its totals.
class CReportAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit CReportAccessible(CVyp4View* pView);

    // Installs the factory that gives every report view this interface (once).
    static void InstallFactory();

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
    CVyp4View* View() const;
};
