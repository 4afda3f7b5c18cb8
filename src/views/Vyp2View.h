#pragma once

#include "framework/ui/View.h"

#include <QTreeView>

class CMekaro1Doc;
class QStandardItemModel;

// The prosthetics table of a statement as a three-column list, one row per item.
class CVyp2View : public QTreeView, public CView
{
    Q_OBJECT

public:
    CVyp2View();
    ~CVyp2View() override;

    QWidget* GetWidget() override { return this; }
    CMekaro1Doc* GetDocument() const;

    void OnInitialUpdate() override;
    void OnUpdate(CDocView* pSender, long lHint) override;

private:
    QStandardItemModel* m_pModel;
};
