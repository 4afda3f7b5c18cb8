#pragma once

#include <QAccessibleWidget>

class QMdiSubWindow;

// A child window as assistive technology sees it: a pane of the main window, named by its
// title, not a window of its own. Screen readers follow only the events of the window that
// is active, and a child window told as a window of its own is never the active one: the
// summary's caret moves (its lines read one by one) were not spoken.
class CMdiChildAccessible : public QAccessibleWidget
{
public:
    explicit CMdiChildAccessible(QMdiSubWindow* pChild);

    // Makes every child window of the program speak so (once).
    static void Install();

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
};
