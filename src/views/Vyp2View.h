#pragma once

#include "views/CategoryListView.h"

// The window class of the statement's prosthetics table.
class CVyp2View : public CCategoryListView
{
    Q_OBJECT

public:
    static inline ColumnInts s_nColumnWidths{150, 150, 150};
    CVyp2View() : CCategoryListView(ItemCategory::Prosthetics, s_nColumnWidths) {}
};
