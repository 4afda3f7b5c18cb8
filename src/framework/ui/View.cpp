/*
 * Keeps a view and its document registered with each other: SetDocument leaves the old document
 * before joining the new one, and the destructor detaches the same way.
 */
#include "framework/ui/View.h"

#include "framework/document/Document.h"

#include <QWidget>

CView::~CView()
{
    SetDocument(nullptr);
}

void CView::SetDocument(CDocument* pDocument)
{
    if (m_pDocument == pDocument)
        return;
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
    m_pDocument = pDocument;
    if (m_pDocument != nullptr)
        m_pDocument->AddView(this);
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0);
}

void CView::OnUpdate(CDocView*, long)
{
    if (QWidget* pWidget = GetWidget())
        pWidget->update();
}
