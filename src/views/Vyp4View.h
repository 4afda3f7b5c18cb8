#pragma once

#include "framework/ui/View.h"

#include <QAbstractScrollArea>

class CMekaro1Doc;

// The statement report: a read-only summary of the statement.
class CVyp4View : public QAbstractScrollArea, public CView
{
    Q_OBJECT

public:
    CVyp4View();
    ~CVyp4View() override;

    QWidget* GetWidget() override { return this; }
    CMekaro1Doc* GetDocument() const;

    void OnUpdate(CDocView* pSender, long lHint) override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
};
