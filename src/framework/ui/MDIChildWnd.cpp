/*
 * Ties one view and its document to a child window of the MDI area. The constructor takes over the
 * view's widget; the destructor deletes it and then reports a document left without views.
 * Commands pass through view, document and frame in turn, while saving and the question before
 * closing are left to the document host. Until a host is set, the save commands do nothing and
 * closing is not held up.
 */
#include "framework/ui/MDIChildWnd.h"

#include "framework/document/Document.h"
#include "framework/document/StandardIds.h"
#include "framework/ui/DocumentHost.h"
#include "framework/ui/MdiChildAccessible.h"
#include "framework/ui/View.h"
#include "framework/ui/WindowKind.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMdiArea>

using namespace Qt::StringLiterals;

CMDIChildWnd::CMDIChildWnd(const CWindowKind& kind, CView& view, CDocument* pDocument)
    : m_nKindID(kind.nID), m_strWindowTitle(kind.strTitle), m_pView(&view)
{
    // Qt keeps the accessible interface it first makes for an object, so the factory must be in
    // place before this window is asked for one.
    CMdiChildAccessible::Install();
    setAttribute(Qt::WA_DeleteOnClose);
    MapCommand(ID_FILE_SAVE, &CMDIChildWnd::OnFileSave);
    MapCommand(ID_FILE_SAVE_AS, &CMDIChildWnd::OnFileSaveAs);

    view.SetParentFrame(this);
    setWidget(view.GetWidget());
    view.SetDocument(pDocument);
    // Keeps the window's flag in step with the document between calls of OnUpdateFrameTitle.
    if (pDocument != nullptr)
        connect(pDocument, &CDocument::modifiedChanged, this, &QWidget::setWindowModified);
    setWindowIcon(QIcon(kind.strIconFile));
    OnUpdateFrameTitle();
}

CMDIChildWnd::~CMDIChildWnd()
{
    // The view goes first, so that the document sees it leave while this frame still exists;
    // a document left without views is closed.
    CDocument* pDocument = GetActiveDocument();
    // setWidget(nullptr) only releases the widget, hence the explicit delete.
    if (QWidget* pViewWidget = widget()) {
        setWidget(nullptr);
        delete pViewWidget;
    }
    m_pView = nullptr;
    // With two windows on one document, destroying the first leaves one view and signals nothing;
    // destroying the second signals.
    if (pDocument != nullptr && pDocument->GetViews().empty())
        emit lastViewClosed(pDocument);
}

void CMDIChildWnd::OnUpdateFrameTitle()
{
    const CDocument* pDocument = GetActiveDocument();
    setWindowTitle(m_strWindowTitle);
    // The caption has no "[*]" and so shows no marker itself; a maximised child window hands
    // this flag to the main window's title instead of the main window's own.
    setWindowModified(pDocument != nullptr && pDocument->IsModified());
}

void CMDIChildWnd::ActivateFrame(int)
{
    // The argument is ignored. Placement is asked for before showing, so that the window does not
    // appear first at a default position; a minimised or maximised window skips it.
    QMdiArea* pArea = mdiArea();
    if (pArea != nullptr && !isVisible() && !isMinimized() && !isMaximized())
        emit placementWanted(this);
    // A minimised window asked for is restored.
    if (isMinimized())
        showNormal();
    else
        show();
    if (pArea != nullptr)
        pArea->setActiveSubWindow(this);
    raise();
    if (QWidget* pViewWidget = widget())
        pViewWidget->setFocus(Qt::OtherFocusReason);
}

void CMDIChildWnd::InitialUpdateFrame(bool bMakeVisible)
{
    // The view is updated before the frame is shown, so it has its contents at the first paint.
    if (m_pView != nullptr)
        m_pView->OnInitialUpdate();
    if (bMakeVisible)
        ActivateFrame(-1);
    OnUpdateFrameTitle();
}

bool CMDIChildWnd::RouteCmdMsg(unsigned nID, CCmdUI* pCmdUI)
{
    if (m_pView != nullptr && m_pView->OnCmdMsg(nID, pCmdUI))
        return true;
    if (CDocument* pDocument = GetActiveDocument(); pDocument != nullptr && pDocument->OnCmdMsg(nID, pCmdUI))
        return true;
    return OnCmdMsg(nID, pCmdUI);
}

void CMDIChildWnd::closeEvent(QCloseEvent* pEvent)
{
    // An ignored close event leaves the window open, so WA_DeleteOnClose does not destroy it.
    if (m_pHost != nullptr && !m_pHost->CanCloseFrame(this)) {
        pEvent->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(pEvent);
}

void CMDIChildWnd::OnFileSave()
{
    if (m_pHost != nullptr && GetActiveDocument() != nullptr)
        m_pHost->DoFileSave(GetActiveDocument());
}

void CMDIChildWnd::OnFileSaveAs()
{
    if (m_pHost != nullptr && GetActiveDocument() != nullptr)
        m_pHost->DoSave(GetActiveDocument(), QString());
}
