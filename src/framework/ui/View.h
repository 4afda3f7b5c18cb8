#pragma once

#include "framework/document/CmdTarget.h"
#include "framework/document/DocView.h"

class CDocument;
class CMDIChildWnd;
class QWidget;

// The base of every view: a widget (given by the concrete class, e.g. a QTreeView) that
// shows one document and takes part in command routing before that document.
//
//     class CCategoryListView : public QTreeView, public CView
//
// The view registers with its document when attached and removes itself when destroyed; a
// view that follows its document's changes subscribes to them in OnDocumentAttached.
class CView : public CCmdTarget, public CDocView
{
public:
    CView() = default;
    ~CView() override;

    virtual QWidget* GetWidget() = 0;

    CDocument* GetDocument() const { return m_pDocument; }
    // Attaches the view to pDocument (detaching it from any earlier one); null detaches.
    void SetDocument(CDocument* pDocument);

    // The first showing of the view on its document; the default repaints the widget.
    virtual void OnInitialUpdate();

    // The child frame holding this view, or null while it has none. The frame tells the
    // view when it takes it in.
    CMDIChildWnd* GetParentFrame() const { return m_pParentFrame; }
    void SetParentFrame(CMDIChildWnd* pFrame) { m_pParentFrame = pFrame; }

protected:
    // The view was just attached to GetDocument() (null: detached) after pPrevious (or
    // null): a view that follows its document's changes subscribes to them here. Not
    // called when the view is destroyed.
    virtual void OnDocumentAttached(CDocument* pPrevious);

private:
    CDocument* m_pDocument = nullptr;
    CMDIChildWnd* m_pParentFrame = nullptr;
};
