#include "views/CategoryListView.h"

#include "doc/CategoryInfo.h"
#include "doc/CommandIds.h"
#include "doc/Mekaro1Doc.h"
#include "views/CategoryTableModel.h"
#include "views/ItemDlg.h"
#include "views/RowPainter.h"
#include "framework/ui/MDIFrameWnd.h"

#include <QHeaderView>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>
#include <utility>

using namespace Qt::StringLiterals;

CCategoryListView::CCategoryListView(ItemCategory category)
    : m_category(category)
    , m_widths(SharedWidths(category))
    , m_pModel(new CCategoryTableModel(category, this))
{
    setObjectName(QString::fromLatin1(CCategoryInfo::Of(category).pszViewName));
    // Assistive technology names the list after its table.
    setAccessibleName(QString::fromUtf16(CCategoryInfo::Of(category).pszTitle));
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

    // The view forgets its current row when the model is reset: the row's code is kept
    // before and found again after (the view's own reset handling runs first).
    connect(m_pModel, &QAbstractItemModel::modelAboutToBeReset, this, [this] { RememberPlace(); });
    connect(m_pModel, &QAbstractItemModel::modelReset, this, [this] { RestorePlace(); });
    // Every change of the figures may widen or narrow a column.
    connect(m_pModel, &QAbstractItemModel::modelReset, this, [this] { FitColumns(); });
    connect(m_pModel, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                FitColumns(true, topLeft.row(), bottomRight.row());
            });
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

void CCategoryListView::OnDocumentAttached(CDocument* pPrevious)
{
    if (pPrevious != nullptr)
        disconnect(pPrevious, nullptr, this, nullptr);
    // The model is told of a change before the list: a reset has found the current row
    // again by the time the list clears its selection.
    AttachModel();
    if (CMekaro1Doc* pDoc = GetDocument())
        connect(pDoc, &CMekaro1Doc::changed, this, &CCategoryListView::OnStatementChange);
}

void CCategoryListView::OnStatementChange(const CStatementChange& change)
{
    if (change.kind == CStatementChange::Kind::TablesAboutToBeReset || change.pSender == this)
        return;
    selectionModel()->clearSelection();
    if (change.IsWhole())
        viewport()->update();
}

void CCategoryListView::AttachModel()
{
    m_pModel->SetDocument(GetDocument());
}

void CCategoryListView::RememberPlace()
{
    m_place = {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    m_place.nRow = current.row();
    m_place.nCode = current.siblingAtColumn(0).data().toInt();
}

void CCategoryListView::RestorePlace()
{
    const Place place = std::exchange(m_place, {});
    const int nRows = m_pModel->rowCount();
    if (place.nRow < 0 || nRows == 0)
        return;
    int nRow = -1;
    for (int n = 0; n < nRows; ++n) {
        if (m_pModel->index(n, 0).data().toInt() == place.nCode
            && (nRow < 0 || std::abs(n - place.nRow) < std::abs(nRow - place.nRow)))
            nRow = n;
    }
    if (nRow < 0)
        nRow = std::min(place.nRow, nRows - 1);
    // The current row only: a change leaves no row selected.
    selectionModel()->setCurrentIndex(m_pModel->index(nRow, 0), QItemSelectionModel::NoUpdate);
    scrollTo(currentIndex());
}

void CCategoryListView::InsertColumns()
{
    for (int i = 0; i < kColumns; ++i)
        setColumnWidth(i, m_widths[size_t(i)]);
    FitColumns();
}

void CCategoryListView::FitColumns(bool bGrowOnly, int nFirst, int nLast)
{
    MeasureCells(bGrowOnly ? nFirst : 0, bGrowOnly ? nLast : -1);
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

int CCategoryListView::TitleWidth(int nColumn) const
{
    // The titles never change; their width does only with the header's font and style.
    const QHeaderView* pHeader = header();
    TitleWidths& titles = m_titleWidths;
    if (titles.font != pHeader->font() || titles.pStyle != pHeader->style() || titles.nDpi != pHeader->logicalDpiX()) {
        titles = TitleWidths{pHeader->font(), pHeader->style(), pHeader->logicalDpiX(), {}, {}};
    }
    if (!titles.known[size_t(nColumn)]) {
        titles.widths[size_t(nColumn)] = pHeader->sectionSizeHint(nColumn);
        titles.known[size_t(nColumn)] = true;
    }
    return titles.widths[size_t(nColumn)];
}

void CCategoryListView::MeasureCells(int nFirst, int nLast)
{
    const int nRows = m_pModel->rowCount();
    const bool bKnown = m_cellFont == font() && m_nCellDpi == logicalDpiX() && nFirst >= 0 && nLast >= nFirst
        && std::ranges::all_of(m_cellWidths, [nRows](const std::vector<int>& widths) { return std::ssize(widths) == nRows; });
    if (!bKnown) {
        m_cellFont = font();
        m_nCellDpi = logicalDpiX();
        nFirst = 0;
        nLast = nRows - 1;
    }
    // A text fits when its width and the painter's margin fit the column (never cut).
    const QFontMetrics metrics = fontMetrics();
    for (int nColumn = 0; nColumn < kColumns; ++nColumn) {
        std::vector<int>& widths = m_cellWidths[size_t(nColumn)];
        widths.resize(size_t(nRows));
        const int nMargin = nColumn == 0 ? CRowPainter::kFirstColumnMargin : CRowPainter::kColumnMargin;
        for (int nRow = nFirst; nRow <= std::min(nLast, nRows - 1); ++nRow)
            widths[size_t(nRow)] = m_textWidths.Width(metrics, font(), logicalDpiX(),
                                                      m_pModel->index(nRow, nColumn).data().toString())
                + nMargin;
    }
}

int CCategoryListView::ContentWidth(int nColumn) const
{
    const std::vector<int>& widths = m_cellWidths[size_t(nColumn)];
    return std::max(TitleWidth(nColumn), widths.empty() ? 0 : *std::ranges::max_element(widths));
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

void CCategoryListView::contextMenuEvent(QContextMenuEvent* pEvent)
{
    if (pEvent->reason() == QContextMenuEvent::Mouse) {
        const QPoint at = mapFromGlobal(pEvent->globalPos());
        ShowContextMenu(&at);
    } else {
        ShowContextMenu(nullptr);
    }
    pEvent->accept();
}

void CCategoryListView::ShowContextMenu(const QPoint* pAt)
{
    QMenu menu(this);
    menu.setObjectName(u"listContextMenu"_s);
    const bool bRow = FocusedRow() >= 0;
    QAction* pEdit = menu.addAction(u"&Upravit…\tEnter"_s, this, [this] { EditFocusedItem(); });
    pEdit->setEnabled(bRow);
    QAction* pDelete = menu.addAction(u"V&ymazat…\tDel"_s, this, [this] { DeleteFocusedItem(); });
    pDelete->setEnabled(bRow);
    // The main window's own actions: their texts, keys and enabled state, and triggering
    // them routes the command as the menu bar does.
    if (auto* pMain = qobject_cast<CMDIFrameWnd*>(window())) {
        if (QAction* pFill = pMain->GetCommandAction(ID_FILL)) {
            menu.addSeparator();
            menu.addAction(pFill);
        }
    }
    // Opened from the keyboard, the menu starts on its first command, as desktop menus do:
    // a screen reader says it, and Enter chooses it.
    if (pAt == nullptr) {
        const QList<QAction*> actions = menu.actions();
        const auto first = std::find_if(actions.begin(), actions.end(),
                                        [](const QAction* p) { return p->isEnabled() && !p->isSeparator(); });
        if (first != actions.end())
            menu.setActiveAction(*first);
    }
    QPoint at;
    if (pAt != nullptr)
        at = *pAt;
    else if (bRow)
        at = viewport()->mapTo(this, visualRect(currentIndex()).bottomLeft());
    else
        at = viewport()->pos();
    menu.exec(mapToGlobal(at));
}

void CCategoryListView::keyPressEvent(QKeyEvent* pEvent)
{
    // Shift+F10 opens the context menu, as the Menu key does.
    if (pEvent->key() == Qt::Key_F10 && pEvent->modifiers() == Qt::ShiftModifier) {
        ShowContextMenu(nullptr);
        pEvent->accept();
        return;
    }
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
