#pragma once

#include <QString>

#include <functional>

class CView;

// One row of the application's table of child windows: a kind of window onto a document.
// Its number is the menu shown while such a window is active (and, in the application's
// resources, the number of its caption and icon); the command that brings the active
// document's window of this kind to the front; the caption every window of the kind keeps;
// the file of its icon (read when a window is made, not before: start-up reads only the
// first window's); and the making of its view. Several kinds may make views of one class, each
// configured for its kind: a view is found by the kind of the window that holds it.
struct CWindowKind
{
    unsigned nID = 0;
    // 0: no command shows windows of this kind.
    unsigned nShowCommand = 0;
    QString strTitle;
    QString strIconFile;
    // A new view, not yet in a window (the caller owns it until a window takes it).
    std::function<CView*()> createView;
};
