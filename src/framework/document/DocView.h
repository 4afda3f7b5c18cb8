#pragma once

// What a document knows of a view: one of the views it shows in. The widget side of a view
// lives in the GUI library; the document only keeps these links, in the order the views
// were added. How a view learns of changes is the derived document's own typed signal.
class CDocView
{
public:
    virtual ~CDocView();
};
