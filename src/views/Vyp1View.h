#pragma once

#include "views/CategoryListView.h"

// The standard table of a statement: code, count and amount.
class CVyp1View : public CCategoryListView
{
    Q_OBJECT

public:
    CVyp1View();
    ~CVyp1View() override;

    static const ColumnTitles s_szColumnTitles;
    static ColumnInts s_nColumnWidths;
    static const ColumnInts s_nColumnFormats;

protected:
    bool EditItem(CCodeItem& item) override;
};
