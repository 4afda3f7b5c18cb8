#pragma once

#include "doc/ItemCategory.h"
#include "framework/core/Document.h"
#include "framework/core/MessageSink.h"
#include "framework/ui/View.h"

#include <QColor>
#include <QTreeView>

#include <array>

class CCodeItem;
class CMekaro1Doc;
class QStandardItemModel;

// A category table of a statement as a three-column list: code, count (or quantity) and
// amount, one row per item in table order (row i shows slot i). Rows are painted whole by
// CRowPainter. Double-click edits the focused row's item; the Delete key removes it after
// a question.
//
// The concrete classes give their table, their class-wide column data and their edit dialog.
class CCategoryListView : public QTreeView, public CView
{
    Q_OBJECT

public:
    static constexpr int kColumns = 3;
    using ColumnTitles = std::array<const char16_t*, kColumns>;
    using ColumnInts = std::array<int, kColumns>;

    // Column data shared by every view of one class. The widths are overwritten by every
    // resize of any view of the class and used by the next initial update.
    struct ClassColumns
    {
        const ColumnTitles& titles;
        ColumnInts& widths;
        const ColumnInts& formats;
    };

    CCategoryListView(ItemCategory category, const ClassColumns& columns);
    ~CCategoryListView() override;

    QWidget* GetWidget() override { return this; }
    CMekaro1Doc* GetDocument() const;
    ItemCategory GetCategory() const { return m_category; }

    void OnInitialUpdate() override;
    // Rebuilds every row; selection and focus are not kept.
    void OnUpdate(CDocView* pSender, long lHint) override;

    // The texts of one item's cells, as the list shows them.
    static QString CodeText(const CCodeItem& item);
    QString FigureText(const CCodeItem& item) const;
    QString AmountText(const CCodeItem& item) const;

protected:
    // Runs the class's edit dialog on the item; true when it was confirmed and the item
    // now holds the new values.
    virtual bool EditItem(CCodeItem& item) = 0;

    // The dialog run shared by the concrete classes: load, run modally, store when confirmed.
    template <class TDialog>
    bool RunEditDialog(CCodeItem& item);

    void drawRow(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void focusInEvent(QFocusEvent* pEvent) override;

private:
    void InsertColumns();
    void FillRows();
    void SetFigureCells(int nRow, const CCodeItem& item);
    // The focused row when it shows an item of the table, else -1.
    int FocusedRow() const;
    CCodeItem* ItemAt(int nRow) const;
    // Edits the focused row's item; true when the dialog was confirmed.
    bool EditFocusedItem();
    bool DeleteFocusedItem();
    static bool IsMainDeleteKeyDown(const QKeyEvent* pEvent);

    const ItemCategory m_category;
    const ClassColumns m_columns;
    QStandardItemModel* m_pModel;
};

template <class TDialog>
bool CCategoryListView::RunEditDialog(CCodeItem& item)
{
    CDocument* pDoc = CView::GetDocument();
    if (pDoc == nullptr)
        return false;
    // Owned by the main window, as every dialog of the program.
    TDialog dlg(pDoc->Messages(), window());
    dlg.LoadFromItem(&item);
    if (dlg.DoModal() == IDCANCEL)
        return false;
    dlg.StoreToItem(&item);
    return true;
}
