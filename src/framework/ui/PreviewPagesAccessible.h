#pragma once

#include "framework/ui/TextAccessible.h"

#include <QString>

// The pages of a print preview for assistive technology: they are pictures, so a screen
// reader reads the job's text instead, line by line, with a caret of its own that Up and
// Down (Ctrl+Home, Ctrl+End) move a line as they scroll the pages. The pages do not follow
// a caret set by the reader; where a character stands on them is not known.
class CPreviewPagesAccessible : public CTextAccessible
{
public:
    explicit CPreviewPagesAccessible(QWidget* pPages);

    // Gives the widget that shows the pages the job's text (its lines joined by line
    // breaks) as its accessible text.
    static void Attach(QWidget* pPages, const QString& strText);

protected:
    QString AccessibleText() const override;
    int CaretOffset() const override;
    void SetCaretOffset(int nOffset) override;
    QRect CharacterScreenRect(int, int) const override { return {}; }
    std::optional<std::pair<int, int>> CellAtScreen(const QPoint&) const override { return std::nullopt; }
};
