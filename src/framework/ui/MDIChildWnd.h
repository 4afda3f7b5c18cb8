#pragma once

#include "framework/ui/FrameWnd.h"

#include <QMdiSubWindow>
#include <QString>

class CDocumentHost;
struct CWindowKind;

// A child window of the main window: one view of one document, with the caption, icon and
// menu of its kind (a row of the application's CWindowKind table). The caption is the kind's
// title alone and never changes: the document's title shows in the main window's. Closing
// the last child window of a document closes the document (after the save question when it
// is modified; Cancel keeps it open): the question and Save / Save As go to its document
// host, and the frame signals when its view has gone and left the document without views.
class CMDIChildWnd : public QMdiSubWindow, public CFrameWnd
{
    Q_OBJECT

public:
    // A window of kind holding view (which it takes, with its widget) on pDocument, hidden.
    CMDIChildWnd(const CWindowKind& kind, CView& view, CDocument* pDocument);
    ~CMDIChildWnd() override;

    // Who answers the save question, runs Save / Save As for this frame's document and
    // lends its view the printer.
    void SetDocumentHost(CDocumentHost* pHost) { m_pHost = pHost; }
    CDocumentHost* GetDocumentHost() const { return m_pHost; }

    CView* GetActiveView() const override { return m_pView; }
    // The number of the window's kind: its row of the table, and its menu.
    unsigned GetKindID() const { return m_nKindID; }
    void ActivateFrame(int nCmdShow = -1) override;
    // The view's first update, then (when bMakeVisible) showing and activating the frame.
    void InitialUpdateFrame(bool bMakeVisible);
    // The caption, and the document's modified flag as the window's own.
    void OnUpdateFrameTitle();

    // Routing inside the frame: the view, its document, then the frame itself.
    bool RouteCmdMsg(unsigned nID, CCmdUI* pCmdUI);

signals:
    // The frame is about to be shown for the first time: the moment to size and place it.
    void placementWanted(CMDIChildWnd* pFrame);
    // The frame's view has gone and left pDocument without any view.
    void lastViewClosed(CDocument* pDocument);

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void OnFileSave();
    void OnFileSaveAs();

    unsigned m_nKindID;
    QString m_strWindowTitle;
    CView* m_pView;
    CDocumentHost* m_pHost = nullptr;
};
