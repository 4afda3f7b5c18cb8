#include "views/CategoryListView.h"

#include "doc/CategoryInfo.h"
#include "doc/ItemUpdateHint.h"
#include "doc/Mekaro1Doc.h"
#include "views/CategoryTableModel.h"
#include "views/ItemDlg.h"
#include "views/RowPainter.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

using namespace Qt::StringLiterals;

CCategoryListView::CCategoryListView(ItemCategory category)
    : m_category(category)
    , m_widths(SharedWidths(category))
    , m_pModel(new CCategoryTableModel(category, this))
{
    setObjectName(QString::fromLatin1(CCategoryInfo::Of(category).pszViewName));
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

    // Every change of the figures may widen or narrow a column.
    connect(m_pModel, &QAbstractItemModel::modelReset, this, [this] { FitColumns(); });
    connect(m_pModel, &QAbstractItemModel::dataChanged, this, [this] { FitColumns(true); });
}

CCategoryListView::~CCategoryListView() = default;

CCategoryListView::ColumnInts& CCategoryListView::SharedWidths(ItemCategory category)
{
    static std::array<ColumnInts, kCategoryCount> widths = [] {
        std::array<ColumnInts, kCategoryCount> firstWidths{};
        for (const CCategoryInfo& row : CCategoryInfo::All())
            std::ranges::copy(row.columnWidths, firstWidths[size_t(row.category)].begin());
        return firstWidths;
    }();
    return widths[size_t(category)];
}

CMekaro1Doc* CCategoryListView::GetDocument() const
{
    return static_cast<CMekaro1Doc*>(CView::GetDocument());
}

// --- Contents ------------------------------------------------------------------------------

void CCategoryListView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    AttachModel();
    InsertColumns();
}

void CCategoryListView::OnUpdate(CDocView*, long lHint)
{
    AttachModel();
    selectionModel()->clear();
    // One item changed: the model has told this list already (its row, if the item is in
    // this table), so the rest of the list stays as painted.
    if (CItemUpdateHint::FromHint(lHint))
        return;
    viewport()->update();
}

void CCategoryListView::AttachModel()
{
    m_pModel->SetDocument(GetDocument());
}

void CCategoryListView::InsertColumns()
{
    for (int i = 0; i < kColumns; ++i)
        setColumnWidth(i, m_widths[size_t(i)]);
    FitColumns();
}

void CCategoryListView::FitColumns(bool bGrowOnly)
{
    int nFigures = 0;
    for (int i = 0; i < kColumns; ++i) {
        int nWidth = ContentWidth(i);
        if (bGrowOnly)
            nWidth = std::max(nWidth, columnWidth(i));
        m_widths[size_t(i)] = nWidth;
        setColumnWidth(i, nWidth);
        nFigures += nWidth;
    }
    const int nLeast = kNameColumnMinChars * fontMetrics().averageCharWidth() + CRowPainter::kColumnMargin;
    setColumnWidth(kNameColumn, std::max(nLeast, viewport()->width() - nFigures));
}

int CCategoryListView::ContentWidth(int nColumn) const
{
    // A text fits when its width and the painter's margin fit the column (never cut).
    const QFontMetrics metrics = fontMetrics();
    const int nMargin = nColumn == 0 ? CRowPainter::kFirstColumnMargin : CRowPainter::kColumnMargin;
    int nWidth = header()->sectionSizeHint(nColumn);
    for (int nRow = 0; nRow < m_pModel->rowCount(); ++nRow)
        nWidth = std::max(nWidth, metrics.horizontalAdvance(m_pModel->index(nRow, nColumn).data().toString()) + nMargin);
    return nWidth;
}

// --- Painting --------------------------------------------------------------------------------

void CCategoryListView::drawRow(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int nRow = index.row();
    CRowPainter::Row row;
    int nRight = columnViewportPosition(0);
    for (int n = 0; n < m_pModel->columnCount(); ++n) {
        row.texts.append(m_pModel->index(nRow, n).data().toString());
        row.columnWidths.append(columnWidth(n));
        row.columnFormats.append(CCategoryTableModel::IsNumberColumn(n) ? CRowPainter::LVCFMT_RIGHT
                                                                        : CRowPainter::LVCFMT_LEFT);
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
    // The client area is the viewport (also when a scroll bar comes or goes): a vertical
    // scroll bar is not counted.
    FitColumns();
}

void CCategoryListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    const int nSideways = horizontalScrollBar()->value();
    QTreeView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(nSideways);
}

bool CCategoryListView::ScrollSideways(const QKeyEvent* pEvent)
{
    if (pEvent->modifiers() != Qt::NoModifier)
        return false;
    QScrollBar* pBar = horizontalScrollBar();
    const int nStep = 4 * fontMetrics().averageCharWidth();
    switch (pEvent->key()) {
    case Qt::Key_Left:
        pBar->setValue(pBar->value() - nStep);
        return true;
    case Qt::Key_Right:
        pBar->setValue(pBar->value() + nStep);
        return true;
    case Qt::Key_Home:
        pBar->setValue(pBar->minimum());
        return false; // and to the first row, as usual
    default:
        return false;
    }
}

// --- Edit and delete ------------------------------------------------------------------------

int CCategoryListView::FocusedRow() const
{
    const QModelIndex current = currentIndex();
    const CMekaro1Doc* pDoc = GetDocument();
    if (!current.isValid() || pDoc == nullptr || !pDoc->Tables().IsValidSlot(m_category, current.row()))
        return -1;
    return current.row();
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
    CMekaro1Doc* pDoc = GetDocument();
    CCodeItem item = pDoc->Tables().Item(m_category, nRow);
    if (!EditItem(item))
        return false;
    // One step of the document; the other views of the statement are told at once, this
    // one shows the new figures in its row and keeps its selection and focus.
    pDoc->EditItemAt(m_category, nRow, item, this);
    return true;
}

bool CCategoryListView::EditItem(CCodeItem& item)
{
    CDocument* pDoc = CView::GetDocument();
    if (pDoc == nullptr)
        return false;
    // Owned by the main window, as every dialog of the program.
    CItemDlg dlg(CCategoryInfo::Of(m_category).figure, pDoc->Messages(), window());
    dlg.LoadFromItem(&item);
    dlg.ShowAmountChange(m_category, item);
    if (dlg.DoModal() == IDCANCEL)
        return false;
    dlg.StoreToItem(&item);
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
    if (ScrollSideways(pEvent)) {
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
    // Only the first key-down of the Delete key beside the cursor keys, alone or with Ctrl:
    // not the keypad's Del, not with Alt, not the repeats of a held key. Shift+Delete is
    // the cut accelerator's.
    const Qt::KeyboardModifiers modifiers = pEvent->modifiers();
    return pEvent->key() == Qt::Key_Delete && (modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier)
        && !pEvent->isAutoRepeat();
}

bool CCategoryListView::DeleteFocusedItem()
{
    const int nRow = FocusedRow();
    if (nRow < 0)
        return false;
    CMekaro1Doc* pDoc = GetDocument();
    const QString strQuestion =
        u"Chcete vymazat položku s kódem %1 ?"_s.arg(pDoc->Tables().Item(m_category, nRow).m_nCode);
    if (pDoc->AfxMessageBox(strQuestion, MessageIcon::Error, MessageButtons::OkCancel) != IDOK)
        return true;
    pDoc->RemoveItemAt(m_category, nRow);
    return true;
}
