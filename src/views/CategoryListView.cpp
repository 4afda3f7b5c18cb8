#include "views/CategoryListView.h"

#include "doc/Mekaro1Doc.h"
#include "views/RowPainter.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStandardItemModel>

using namespace Qt::StringLiterals;

CCategoryListView::CCategoryListView(ItemCategory category, const ClassColumns& columns)
    : m_category(category)
    , m_columns(columns)
    , m_pModel(new QStandardItemModel(0, kColumns, this))
{
    setModel(m_pModel);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);

    // The table is sorted by code and nothing else: headers only show titles and let the
    // user drag the dividers.
    QHeaderView* pHeader = header();
    pHeader->setSectionsClickable(false);
    pHeader->setSectionsMovable(false);
    pHeader->setStretchLastSection(false);
    pHeader->setMinimumSectionSize(0);
    pHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pHeader->setSectionResizeMode(QHeaderView::Interactive);
}

CCategoryListView::~CCategoryListView() = default;

CMekaro1Doc* CCategoryListView::GetDocument() const
{
    return static_cast<CMekaro1Doc*>(CView::GetDocument());
}

// --- Contents ------------------------------------------------------------------------------

void CCategoryListView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    InsertColumns();
    FillRows();
}

void CCategoryListView::OnUpdate(CDocView*, long)
{
    FillRows();
}

void CCategoryListView::InsertColumns()
{
    for (int i = 0; i < kColumns; ++i) {
        m_pModel->setHeaderData(i, Qt::Horizontal, QString::fromUtf16(m_columns.titles[size_t(i)]));
        setColumnWidth(i, m_columns.widths[size_t(i)]);
    }
}

void CCategoryListView::FillRows()
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    const CMekaro1Doc* pDoc = GetDocument();
    const int nCount = pDoc != nullptr ? pDoc->Count(m_category) : 0;
    m_pModel->setRowCount(nCount);
    for (int i = 0; i < nCount; ++i) {
        const CCodeItem& item = *pDoc->Items(m_category)[size_t(i)];
        m_pModel->setItem(i, 0, new QStandardItem(CodeText(item)));
        SetFigureCells(i, item);
    }
    selectionModel()->clear();
}

void CCategoryListView::SetFigureCells(int nRow, const CCodeItem& item)
{
    m_pModel->setItem(nRow, 1, new QStandardItem(FigureText(item)));
    m_pModel->setItem(nRow, 2, new QStandardItem(AmountText(item)));
}

QString CCategoryListView::CodeText(const CCodeItem& item)
{
    return QString::number(item.m_nCode);
}

QString CCategoryListView::FigureText(const CCodeItem& item) const
{
    if (m_category == ItemCategory::Others)
        return QString::asprintf("%8.2f", double(item.m_fQuantity));
    return QString::number(item.m_nCount);
}

QString CCategoryListView::AmountText(const CCodeItem& item) const
{
    // The product is formed in double precision from the exact count or quantity.
    const double dFigure = m_category == ItemCategory::Others ? double(item.m_fQuantity) : double(item.m_nCount);
    return QString::asprintf("%8.2f", dFigure * double(item.m_fPrice));
}

// --- Painting --------------------------------------------------------------------------------

void CCategoryListView::drawRow(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int nRow = index.row();
    CRowPainter::Row row;
    int nRight = columnViewportPosition(0);
    for (int n = 0; n < kColumns; ++n) {
        row.texts.append(m_pModel->index(nRow, n).data().toString());
        row.columnWidths.append(columnWidth(n));
        row.columnFormats.append(m_columns.formats[size_t(n)]);
        nRight += columnWidth(n);
    }
    const int nLeft = columnViewportPosition(0);
    row.rcBounds = QRect(QPoint(nLeft, option.rect.top()), QPoint(nRight - 1, option.rect.bottom()));
    row.rcLabel = QRect(nLeft, option.rect.top(), columnWidth(0), option.rect.height());
    row.bSelected = selectionModel()->isRowSelected(nRow, QModelIndex());
    row.bFocused = currentIndex().isValid() && currentIndex().row() == nRow;

    // Every colour comes from the palette of the moment, so a dark palette or style sheet
    // (applied after construction) reaches the rows; a disabled list shows disabled colours.
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    CRowPainter::Surface surface;
    surface.bViewHasFocus = hasFocus();
    surface.bShowSelAlways = true;
    surface.clrRowBack = palette().color(group, QPalette::Base);
    surface.clrHighlight = palette().color(group, QPalette::Highlight);
    surface.clrHighlightText = palette().color(group, QPalette::HighlightedText);

    pPainter->save();
    pPainter->setFont(font());
    pPainter->setPen(palette().color(group, QPalette::Text));
    CRowPainter::DrawItem(*pPainter, row, surface);
    pPainter->restore();
}

void CCategoryListView::focusInEvent(QFocusEvent* pEvent)
{
    // Gaining the focus does not make a row the focused one: after a refresh no row is
    // focused until the user picks one (the arrow keys start at the first row), so Delete
    // and Enter never act on a row the user did not choose.
    const bool bHadFocusedRow = currentIndex().isValid();
    QTreeView::focusInEvent(pEvent);
    if (!bHadFocusedRow && currentIndex().isValid())
        selectionModel()->clearCurrentIndex();
}

// --- Resize ----------------------------------------------------------------------------------

void CCategoryListView::resizeEvent(QResizeEvent* pEvent)
{
    QTreeView::resizeEvent(pEvent);
    // The client area is the viewport: a vertical scroll bar is not counted. The one or
    // two pixels the division leaves stay uncovered at the right.
    const int nThird = viewport()->width() / kColumns;
    m_columns.widths.fill(nThird);
    for (int i = 0; i < kColumns; ++i)
        setColumnWidth(i, nThird);
}

// --- Edit and delete ------------------------------------------------------------------------

int CCategoryListView::FocusedRow() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || ItemAt(current.row()) == nullptr)
        return -1;
    return current.row();
}

CCodeItem* CCategoryListView::ItemAt(int nRow) const
{
    CMekaro1Doc* pDoc = GetDocument();
    if (pDoc == nullptr || nRow < 0 || nRow >= pDoc->Count(m_category))
        return nullptr;
    return pDoc->Items(m_category)[size_t(nRow)].get();
}

void CCategoryListView::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    // No hit test: the first click has made the row under the mouse the focused one, and
    // a double-click below the rows edits the row that still has the focus.
    if (EditFocusedItem())
        QTreeView::mouseDoubleClickEvent(pEvent);
}

bool CCategoryListView::EditFocusedItem()
{
    const int nRow = FocusedRow();
    if (nRow < 0)
        return false;
    CCodeItem* pItem = ItemAt(nRow);
    if (!EditItem(*pItem))
        return false;

    SetFigureCells(nRow, *pItem);
    CMekaro1Doc* pDoc = GetDocument();
    pDoc->SetModifiedFlag(true);
    pDoc->SetCodeListChanged(true);
    // The other views of the statement show the new figures at once; this one keeps its
    // rows, selection and focus.
    pDoc->UpdateAllViews(this, 0);
    return true;
}

void CCategoryListView::keyPressEvent(QKeyEvent* pEvent)
{
    // Enter edits the focused row, so an item can be edited without the mouse.
    if ((pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) && !pEvent->isAutoRepeat()) {
        EditFocusedItem();
        pEvent->accept();
        return;
    }
    if (!IsMainDeleteKeyDown(pEvent)) {
        QTreeView::keyPressEvent(pEvent);
        return;
    }
    if (!DeleteFocusedItem()) {
        pEvent->accept();
        return;
    }
    QTreeView::keyPressEvent(pEvent);
}

bool CCategoryListView::IsMainDeleteKeyDown(const QKeyEvent* pEvent)
{
    // Only the first key-down of the Delete key beside the cursor keys: not the keypad's
    // Del, not the repeats of a held key.
    return pEvent->key() == Qt::Key_Delete && !pEvent->modifiers().testFlag(Qt::KeypadModifier)
        && !pEvent->isAutoRepeat();
}

bool CCategoryListView::DeleteFocusedItem()
{
    const int nRow = FocusedRow();
    if (nRow < 0)
        return false;
    CMekaro1Doc* pDoc = GetDocument();
    const QString strQuestion = u"Chcete vymazat položku s kódem %1 ?"_s.arg(ItemAt(nRow)->m_nCode);
    if (pDoc->AfxMessageBox(strQuestion, MessageIcon::Error, MessageButtons::OkCancel) != IDOK)
        return true;

    pDoc->RemoveItemAt(m_category, nRow);
    pDoc->UpdateAllViews(nullptr, 0);
    pDoc->SortTable(m_category);
    pDoc->SetCodeListChanged(true);
    pDoc->SetModifiedFlag(true);
    return true;
}
