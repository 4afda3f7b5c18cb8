#pragma once

#include <QAccessibleWidget>

#include <optional>
#include <utility>

// A widget that shows a text it paints itself, for assistive technology: a read-only
// multi-line text (Qt's accessible text interface: characters, lines, caret), so a screen
// reader reads it line by line. The text is the lines joined by line breaks; a subclass
// says what the text is, where its caret stands and where its characters are on screen.
class CTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit CTextAccessible(QWidget* pWidget);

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

    // The start of the line of strText that holds offset nOffset.
    static int LineStartOf(const QString& strText, int nOffset);

protected:
    // The text: its lines joined by line breaks.
    virtual QString AccessibleText() const = 0;
    virtual int CaretOffset() const = 0;
    // Moves the caret (and, where the widget can, what is shown to it).
    virtual void SetCaretOffset(int nOffset) = 0;
    // Where the character in line nLine, column nColumn stands on the screen; empty where
    // the widget cannot say.
    virtual QRect CharacterScreenRect(int nLine, int nColumn) const = 0;
    // The line and column of the character at a point of the screen; none where none is.
    virtual std::optional<std::pair<int, int>> CellAtScreen(const QPoint& point) const = 0;
};
