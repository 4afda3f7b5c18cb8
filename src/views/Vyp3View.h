#pragma once

#include "views/CategoryListView.h"

// The window class of the statement's others table.
class CVyp3View : public CCategoryListView
{
    Q_OBJECT

public:
    static inline ColumnInts s_nColumnWidths{150, 150, 150};
    CVyp3View() : CCategoryListView(ItemCategory::Others, s_nColumnWidths) {}
};
