#pragma once

#include <QString>

class QWidget;

// Tells assistive technology a short notice about the widget that has the focus (the
// result of what the user just did there): the notice becomes the widget's accessible
// description and a description change is sent, which screen readers speak for the focused
// object. The same notice appears in the window's notification (CNoticeWidget), for screen
// readers that speak that instead. The text on screen stays as it is.
class CSpokenNotice
{
public:
    static void Tell(QWidget* pFocused, const QString& strNotice);
};
