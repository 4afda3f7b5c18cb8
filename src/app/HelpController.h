#pragma once

#include "framework/document/CmdTarget.h"

#include <QString>

class CHelpWindow;
class QWidget;

// The main window's help: "Nápověda Mekaro" (F1 in the main window, see CHelpKey) opens the
// help window at its contents, or brings it back to the front. Made by the main window and
// put into its command routing.
class CHelpController : public CCmdTarget
{
public:
    // window: the main window, the help window's parent.
    explicit CHelpController(QWidget& window);

    void OnHelpContents();
    // The help window at a page (see CHelpWindow), opened if need be.
    void ShowHelp(const QString& strPage);
    // The help window, or null before it was first opened.
    CHelpWindow* GetHelpWindow() const { return m_pHelpWindow; }

private:
    QWidget& m_window;
    CHelpWindow* m_pHelpWindow = nullptr;
};
