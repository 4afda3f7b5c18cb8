/*
 * Reaches the document through the active view at each call.
 */
#include "framework/ui/FrameWnd.h"

#include "framework/ui/View.h"

CDocument* CFrameWnd::GetActiveDocument() const
{
    const CView* pView = GetActiveView();
    return pView != nullptr ? pView->GetDocument() : nullptr;
}
