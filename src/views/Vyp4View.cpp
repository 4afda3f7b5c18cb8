#include "views/Vyp4View.h"

#include "doc/Mekaro1Doc.h"

#include <QPainter>

using namespace Qt::StringLiterals;

CVyp4View::CVyp4View() = default;

CVyp4View::~CVyp4View() = default;

CMekaro1Doc* CVyp4View::GetDocument() const
{
    return static_cast<CMekaro1Doc*>(CView::GetDocument());
}

void CVyp4View::OnUpdate(CDocView*, long)
{
    viewport()->update();
}

void CVyp4View::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const CMekaro1Doc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    const int nLine = painter.fontMetrics().height();
    painter.drawText(QPoint(0, nLine), u"Standatní výkony"_s);
}
