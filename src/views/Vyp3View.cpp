/*
 * Sets up the list of ItemCategory::Others items: its second column is a quantity instead of a
 * count, and so EditItem runs a CQuantityItemDlg, through RunEditDialog, to change an item.
 */
#include "views/Vyp3View.h"

#include "views/QuantityItemDlg.h"
#include "views/RowPainter.h"

const CCategoryListView::ColumnTitles CVyp3View::s_szColumnTitles{u"Kód", u"Množství", u"Cena práce"};
CCategoryListView::ColumnInts CVyp3View::s_nColumnWidths{150, 150, 150};
const CCategoryListView::ColumnInts CVyp3View::s_nColumnFormats{CRowPainter::LVCFMT_LEFT, CRowPainter::LVCFMT_LEFT,
                                                              CRowPainter::LVCFMT_LEFT};

CVyp3View::CVyp3View()
    : CCategoryListView(ItemCategory::Others, {s_szColumnTitles, s_nColumnWidths, s_nColumnFormats})
{
}

CVyp3View::~CVyp3View() = default;

bool CVyp3View::EditItem(CCodeItem& item)
{
    return RunEditDialog<CQuantityItemDlg>(item);
}
