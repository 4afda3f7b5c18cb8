#pragma once

#include "doc/ItemCategory.h"
#include "framework/document/Document.h"
#include "framework/document/MessageSink.h"
#include "framework/ui/View.h"
#include "views/CategoryTableModel.h"
#include "views/TextWidthCache.h"

#include <QColor>
#include <QTreeView>

#include <array>
#include <vector>

class CCodeItem;
class CMekaro1Doc;
struct CStatementChange;

// A category table of a statement as a list: code, count (or quantity) and amount, then
// the procedure's name, one row per item in table order (row i shows slot i), shown through a
// CCategoryTableModel over the document, so every change of the table shows at once.
// The three figure columns are as wide as their titles and texts; the name column takes the
// rest of the width, so code and name are seen together. Where the window is too narrow
// even for that, Left and Right scroll sideways and Home goes back to the codes.
// Rows are painted whole by CRowPainter. Double-click edits the focused row's item (in the
// item dialog of counts or of quantities, as the table records); the Delete key removes it
// after a question. Both changes are steps of the document.
//
// Everything that differs between the tables comes from the category's row: the column
// titles, the figure columns' first widths, the edit dialog (by the figure kind) and the
// window class name (the object name). The application registers one template per row, each
// making lists of its row's category; the lists of one category share their column widths.
class CCategoryListView : public QTreeView, public CView
{
    Q_OBJECT

public:
    // The three figure columns fit their contents; the name column stands behind them
    // (the model's columns, CCategoryTableModel).
    static constexpr int kColumns = CCategoryTableModel::kColumns;
    static constexpr int kNameColumn = CCategoryTableModel::kNameColumn;
    // The name column's least width, in average character widths: below it the list scrolls
    // sideways. Names cut with "..." are shown whole in the tooltip.
    static constexpr int kNameColumnMinChars = 16;
    using ColumnInts = std::array<int, kColumns>;

    explicit CCategoryListView(ItemCategory category);
    ~CCategoryListView() override;

    QWidget* GetWidget() override { return this; }
    CMekaro1Doc* GetDocument() const;
    ItemCategory Category() const { return m_category; }
    // The figure columns' widths of the last fitting of a category's lists, which its next
    // list's initial update starts with; at first the widths of the category's row.
    static ColumnInts& SharedWidths(ItemCategory category);

    void OnInitialUpdate() override;
    // Brings a row into view vertically only: moving between rows keeps the list where the
    // user scrolled it sideways.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;


protected:
    // Follows the statement: its model first, then the list itself (OnStatementChange).
    void OnDocumentAttached(CDocument* pPrevious) override;
    void drawRow(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void focusInEvent(QFocusEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;

private:
    // The rows follow the statement through the model; every change but the about-to phase
    // of a reset then clears the selection and repaints the list, except that one changed
    // item leaves the rest as painted (the model repaints its row) and the list that made
    // the change keeps its selection. The current row stays on its code (or its
    // neighbour) through a reset, so the keyboard keeps its place.
    void OnStatementChange(const CStatementChange& change);
    void InsertColumns();
    // Sizes the figure columns to their titles and texts and gives the name column the rest
    // of the client width (at least its least width). bGrowOnly: only a column too narrow
    // for its texts changes (a changed item), so a figure that still fits repaints its row
    // alone; then only the rows nFirst to nLast changed, and the others' texts are not
    // measured again.
    void FitColumns(bool bGrowOnly = false, int nFirst = 0, int nLast = -1);
    // Measures the cell texts of rows nFirst to nLast again, or of every row when they were
    // measured in another font or the table has other rows now (m_cellWidths).
    void MeasureCells(int nFirst, int nLast);
    // The width column nColumn needs for its title and every cell text, margins included.
    int ContentWidth(int nColumn) const;
    // Left and Right scroll sideways, Home also back to the codes; false for other keys.
    bool ScrollSideways(const QKeyEvent* pEvent);
    void AttachModel();
    // The focused row when it shows an item of the table, else -1.
    int FocusedRow() const;
    // Edits the focused row's item; true when the dialog was confirmed.
    bool EditFocusedItem();
    // Runs the table's edit dialog on a copy of an item; true when it was confirmed and the
    // copy now holds the new values.
    bool EditItem(CCodeItem& item);
    bool DeleteFocusedItem();
    // The list's context menu (the right button, the Menu key, Shift+F10): edit and delete
    // the focused row, and the main window's filling command, routed as from the menu bar. Opens at pAt (list coordinates), or at the focused row.
    void ShowContextMenu(const QPoint* pAt);
    static bool IsMainDeleteKeyDown(const QKeyEvent* pEvent);
    // The current row's code and row before the table is re-made, and the row that shows
    // it again afterwards (the same code nearest its old row, else the row now in its
    // place, else the last), so the keyboard keeps its place through every change.
    void RememberPlace();
    void RestorePlace();

    struct Place
    {
        int nRow = -1;
        int nCode = 0;
    };

    const ItemCategory m_category;
    ColumnInts& m_widths;
    CCategoryTableModel* m_pModel;
    Place m_place;
    // The cells' texts measured for the column widths, and the titles' own widths (the
    // header's font and style at the resolution they were asked at).
    mutable CTextWidthCache m_textWidths;
    // The width each row's cell text needs in every column, margins included, in the font
    // and at the resolution it was measured in; kept row by row as items change.
    std::array<std::vector<int>, kColumns> m_cellWidths;
    QFont m_cellFont;
    int m_nCellDpi = 0;
    struct TitleWidths
    {
        QFont font;
        const void* pStyle = nullptr;
        int nDpi = 0;
        std::array<int, kColumns> widths{};
        std::array<bool, kColumns> known{};
    };
    mutable TitleWidths m_titleWidths;
    int TitleWidth(int nColumn) const;
};
