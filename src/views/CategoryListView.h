#pragma once

#include "doc/ItemCategory.h"
#include "framework/core/Document.h"
#include "framework/core/MessageSink.h"
#include "framework/ui/View.h"

#include <QColor>
#include <QTreeView>

#include <array>

class CCategoryTableModel;
class CCodeItem;
class CMekaro1Doc;

// A category table of a statement as a list: code, count (or quantity) and amount, then
// the procedure's name, one row per item in table order (row i shows slot i), shown through a
// CCategoryTableModel over the document, so every change of the table shows at once.
// Rows are painted whole by CRowPainter. Double-click edits the focused row's item; the
// Delete key removes it after a question. Both changes are steps of the document.
//
// The concrete classes give their table, their class-wide column data and their edit dialog.
class CCategoryListView : public QTreeView, public CView
{
    Q_OBJECT

public:
    // The three figure columns share the client width; the name column stands behind them.
    static constexpr int kColumns = 3;
    static constexpr int kNameColumn = kColumns;
    // The name column's width, in average character widths: common names fit, longer ones
    // are cut with "..." and shown whole in the tooltip.
    static constexpr int kNameColumnChars = 40;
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
    // The rows follow the document by themselves; an update clears selection and focus.
    void OnUpdate(CDocView* pSender, long lHint) override;


protected:
    // Runs the class's edit dialog on a copy of an item; true when it was confirmed and
    // the copy now holds the new values.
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
    int NameColumnWidth() const;
    void AttachModel();
    // The focused row when it shows an item of the table, else -1.
    int FocusedRow() const;
    // Edits the focused row's item; true when the dialog was confirmed.
    bool EditFocusedItem();
    bool DeleteFocusedItem();
    static bool IsMainDeleteKeyDown(const QKeyEvent* pEvent);

    const ItemCategory m_category;
    const ClassColumns m_columns;
    CCategoryTableModel* m_pModel;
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
