#pragma once

#include "framework/document/CmdTarget.h"

class CDocument;
class CView;

// What the main window and the child windows have in common: an active view (and through
// it an active document), activation, and a place in command routing.
class CFrameWnd : public CCmdTarget
{
public:
    // The view that has the frame's attention, or null (the main window holds none).
    virtual CView* GetActiveView() const = 0;
    // The document of the active view, or null.
    CDocument* GetActiveDocument() const;
    // Shows the frame, brings it to the top and activates it (-1: the default show mode).
    virtual void ActivateFrame(int nCmdShow = -1) = 0;
};
