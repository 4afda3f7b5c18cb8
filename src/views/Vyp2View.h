#pragma once

#include "views/CategoryListView.h"

// The prosthetics table of a statement: code, count and amount.
class CVyp2View : public CCategoryListView
{
    Q_OBJECT

public:
    CVyp2View();
    ~CVyp2View() override;

    static const ColumnTitles s_szColumnTitles;
    static ColumnInts s_nColumnWidths;
    static const ColumnInts s_nColumnFormats;

protected:
    bool EditItem(CCodeItem& item) override;
};
