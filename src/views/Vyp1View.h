#pragma once

#include "views/CategoryListView.h"

// The window class of the statement's standard table.
class CVyp1View : public CCategoryListView
{
    Q_OBJECT

public:
    static inline ColumnInts s_nColumnWidths{0, 0, 0};
    CVyp1View() : CCategoryListView(ItemCategory::Standard, s_nColumnWidths) {}
};
