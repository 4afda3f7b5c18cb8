/*
 * Sets up the list of ItemCategory::Prosthetics items: three left-aligned columns for code, count
 * and price are handed to CCategoryListView, and EditItem passes the item to a CItemDlg run by
 * RunEditDialog.
 */
#include "views/Vyp2View.h"

#include "views/ItemDlg.h"
#include "views/RowPainter.h"

const CCategoryListView::ColumnTitles CVyp2View::s_szColumnTitles{u"Kód", u"Počet výkonů", u"Cena Práce"};
CCategoryListView::ColumnInts CVyp2View::s_nColumnWidths{150, 150, 150};
const CCategoryListView::ColumnInts CVyp2View::s_nColumnFormats{CRowPainter::LVCFMT_LEFT, CRowPainter::LVCFMT_LEFT,
                                                              CRowPainter::LVCFMT_LEFT};

CVyp2View::CVyp2View()
    : CCategoryListView(ItemCategory::Prosthetics, {s_szColumnTitles, s_nColumnWidths, s_nColumnFormats})
{
}

CVyp2View::~CVyp2View() = default;

bool CVyp2View::EditItem(CCodeItem& item)
{
    return RunEditDialog<CItemDlg>(item);
}
