/*
 * Sets up the list of ItemCategory::Standard items: three left-aligned columns for code, count and
 * price are handed to CCategoryListView, and EditItem passes the item to a CItemDlg run by
 * RunEditDialog.
 */
#include "views/Vyp1View.h"

#include "views/ItemDlg.h"
#include "views/RowPainter.h"

const CCategoryListView::ColumnTitles CVyp1View::s_szColumnTitles{u"Kód", u"Počet výkonů", u"Cena Práce"};
CCategoryListView::ColumnInts CVyp1View::s_nColumnWidths{0, 0, 0};
const CCategoryListView::ColumnInts CVyp1View::s_nColumnFormats{CRowPainter::LVCFMT_LEFT, CRowPainter::LVCFMT_LEFT,
                                                              CRowPainter::LVCFMT_LEFT};

CVyp1View::CVyp1View()
    : CCategoryListView(ItemCategory::Standard, {s_szColumnTitles, s_nColumnWidths, s_nColumnFormats})
{
}

CVyp1View::~CVyp1View() = default;

bool CVyp1View::EditItem(CCodeItem& item)
{
    return RunEditDialog<CItemDlg>(item);
}
