#pragma once

#include "views/CategoryListView.h"

// The others table of a statement: code, quantity and amount.
class CVyp3View : public CCategoryListView
{
    Q_OBJECT

public:
    CVyp3View();
    ~CVyp3View() override;

    static const ColumnTitles s_szColumnTitles;
    static ColumnInts s_nColumnWidths;
    static const ColumnInts s_nColumnFormats;

protected:
    bool EditItem(CCodeItem& item) override;
};
