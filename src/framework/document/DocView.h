#pragma once

// What a document knows of a view: something to tell about changes. The widget side of
// a view lives in the GUI library; the document only keeps these links, in the order the
// views were added.
class CDocView
{
public:
    virtual ~CDocView();
    // pSender is the view that made the change (or null), lHint what changed (0: everything).
    virtual void OnUpdate(CDocView* pSender, long lHint) = 0;
};
