/*
 * Opens the help on request and keeps one help window for the main window's lifetime.
 */
#include "app/HelpController.h"

#include "app/HelpWindow.h"
#include "res/ResourceIds.h"

CHelpController::CHelpController(QWidget& window)
    : m_window(window)
{
    MapCommand(ID_HELP_CONTENTS, &CHelpController::OnHelpContents);
}

void CHelpController::OnHelpContents()
{
    ShowHelp({});
}

void CHelpController::ShowHelp(const QString& strPage)
{
    // Made on first use; closing only hides it, so later calls reuse it.
    if (m_pHelpWindow == nullptr)
        m_pHelpWindow = new CHelpWindow(&m_window);
    m_pHelpWindow->ShowPage(strPage);
    m_pHelpWindow->show();
    m_pHelpWindow->raise();
    m_pHelpWindow->activateWindow();
}
