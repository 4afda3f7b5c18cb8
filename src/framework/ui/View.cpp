/*
 * Keeps a view and its document pointing at each other: SetDocument changes both sides before it
 * tells the derived class.
 */
#include "framework/ui/View.h"

#include "framework/document/Document.h"

#include <QWidget>

CView::~CView()
{
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

void CView::SetDocument(CDocument* pDocument)
{
    if (m_pDocument == pDocument)
        return;
    // Remembered for OnDocumentAttached, since m_pDocument is overwritten before that call.
    CDocument* pPrevious = m_pDocument;
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
    m_pDocument = pDocument;
    if (m_pDocument != nullptr)
        m_pDocument->AddView(this);
    OnDocumentAttached(pPrevious);
}

void CView::OnInitialUpdate()
{
    if (QWidget* pWidget = GetWidget())
        pWidget->update();
}

void CView::OnDocumentAttached(CDocument*)
{
}
