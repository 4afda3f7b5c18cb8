/*
 * Answers Qt's accessible text queries from a few subclass hooks. Offsets count QString units in
 * the joined text, with each line break taking one; the hooks for screen positions use zero-based
 * lines and columns, and the methods here convert between the two. The text is fetched anew for
 * each query, so nothing here needs updating when it changes.
 */
#include "framework/ui/TextAccessible.h"

#include <QStringList>

#include <algorithm>

CTextAccessible::CTextAccessible(QWidget* pWidget)
    : QAccessibleWidget(pWidget, QAccessible::EditableText)
{
}

void* CTextAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Qt asks here for the text interface; the cast matters because that base sits at its own
    // address within the object.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State CTextAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString CTextAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return AccessibleText();
    return QAccessibleWidget::text(t);
}

void CTextAccessible::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int CTextAccessible::cursorPosition() const
{
    return CaretOffset();
}

void CTextAccessible::setCursorPosition(int position)
{
    // The upper bound is the count itself, so the caret may stand after the last character.
    SetCaretOffset(std::clamp(position, 0, characterCount()));
}

QString CTextAccessible::text(int startOffset, int endOffset) const
{
    const QString strText = AccessibleText();
    startOffset = std::clamp(startOffset, 0, int(strText.size()));
    // A negative end means the end of the text, and an end before the start gives an empty string.
    endOffset = endOffset < 0 ? int(strText.size()) : std::clamp(endOffset, startOffset, int(strText.size()));
    return strText.mid(startOffset, endOffset - startOffset);
}

int CTextAccessible::characterCount() const
{
    return int(AccessibleText().size());
}

QRect CTextAccessible::characterRect(int offset) const
{
    const QString strText = AccessibleText();
    offset = std::clamp(offset, 0, int(strText.size()));
    const int nLine = int(strText.left(offset).count(u'\n'));
    const int nColumn = offset - LineStartOf(strText, offset);
    return CharacterScreenRect(nLine, nColumn);
}

int CTextAccessible::offsetAtPoint(const QPoint& point) const
{
    const std::optional<std::pair<int, int>> cell = CellAtScreen(point);
    if (!cell)
        return -1;
    const QStringList lines = AccessibleText().split(u'\n');
    const auto [nLine, nColumn] = *cell;
    if (nLine < 0 || nLine >= lines.size())
        return -1;
    int offset = 0;
    for (int k = 0; k < nLine; ++k)
        offset += int(lines[k].size()) + 1;
    return offset + std::clamp(nColumn, 0, int(lines[nLine].size()));
}

int CTextAccessible::LineStartOf(const QString& strText, int nOffset)
{
    // (QString::lastIndexOf counts a negative start from the end.)
    if (nOffset <= 0)
        return 0;
    // Searching from nOffset - 1 keeps a break in the line it ends: offset 2 in "ab\ncd" gives 0,
    // offset 3 gives 3. When no break is found, -1 + 1 gives 0.
    return int(strText.lastIndexOf(u'\n', nOffset - 1) + 1);
}

void CTextAccessible::scrollToSubstring(int startIndex, int)
{
    setCursorPosition(startIndex);
}

QString CTextAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One run without attributes over the whole text. An empty run at the offset made a
    // screen reader that speaks a line run by run (Orca 43) leave out its last character.
    const int nCount = characterCount();
    if (offset < 0 || offset > nCount) {
        *startOffset = -1;
        *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = nCount;
    return {};
}
