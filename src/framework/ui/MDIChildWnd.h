#pragma once

#include "framework/ui/FrameWnd.h"

#include <QIcon>
#include <QMdiSubWindow>
#include <QString>

#include <functional>

class CDocTemplate;
class CDocumentHost;

// A child window of the main window: one view of one document, with the caption, icon and
// menu of the template that made it. Closing the last child window of a document closes
// the document (after the save question when it is modified; Cancel keeps it open): the
// question and Save / Save As go to its document host, and the frame signals when its view
// has gone and left the document without views.
class CMDIChildWnd : public QMdiSubWindow, public CFrameWnd
{
    Q_OBJECT

public:
    // Creation parameters a derived frame may change before the window is made.
    struct CCreateStruct
    {
        unsigned style = 0;
    };
    // The caption shows the document's title (otherwise only the template's window title).
    static constexpr unsigned FWS_ADDTOTITLE = 0x00008000;

    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // What the template that makes a frame gives it: the making of its view, the window title
    // (the template string's first field) and the icon.
    struct CFrameLook
    {
        std::function<CView*()> createView;
        QString strWindowTitle;
        QIcon icon;
    };

    // Makes the view of look.createView on pDocument inside this frame (hidden). False when
    // the view cannot be made. pTemplate is kept for GetDocTemplate.
    bool LoadFrame(CDocTemplate* pTemplate, const CFrameLook& look, CDocument* pDocument);
    // Who answers the save question and runs Save / Save As for this frame's document.
    void SetDocumentHost(CDocumentHost* pHost) { m_pHost = pHost; }

    CView* GetActiveView() const override { return m_pView; }
    CDocTemplate* GetDocTemplate() const { return m_pTemplate; }
    void ActivateFrame(int nCmdShow = -1) override;
    // The view's first update, then (when bMakeVisible) showing and activating the frame.
    void InitialUpdateFrame(CDocument* pDocument, bool bMakeVisible);
    // The caption: the template's window title, with the document's title when asked for.
    void OnUpdateFrameTitle();

    // Routing inside the frame: the view, its document, then the frame itself.
    bool RouteCmdMsg(unsigned nID, CCmdUI* pCmdUI);

signals:
    // The frame is about to be shown for the first time: the moment to size and place it.
    void placementWanted(CMDIChildWnd* pFrame);
    // The frame's view has gone and left pDocument without any view.
    void lastViewClosed(CDocument* pDocument);

protected:
    virtual bool PreCreateWindow(CCreateStruct& cs);
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void OnFileSave();
    void OnFileSaveAs();

    CDocTemplate* m_pTemplate = nullptr;
    QString m_strWindowTitle;
    CView* m_pView = nullptr;
    CDocumentHost* m_pHost = nullptr;
    unsigned m_nStyle = 0;
};
