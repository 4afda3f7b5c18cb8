#pragma once

#include "app/DetailedStatementCommands.h"
#include "app/PrintDialogs.h"
#include "app/ReportPrintCommands.h"
#include "app/StatementController.h"

class CWinApp;
class QWidget;

// The main window's printing commands, put into its command routing: the report's "&Tisk
// výkazu" (Ctrl+P) and "Ná&hled" where no report window takes them (the report window's view
// comes first in the routing and prints itself), the detailed statement's "Náhled" and
// "Tisk…", and "Údaje o ordinaci…" that heads it. Both printings go through one CPrintDialogs.
class CPrintController : public CStatementController
{
public:
    // window: the main window the dialogs are shown over.
    CPrintController(CWinApp& app, QWidget& window, ActiveStatement activeStatement);

    CPrintDialogs& PrintDialogs() { return m_printDialogs; }
    CDetailedStatementCommands& DetailedStatement() { return m_detailed; }
    CReportPrintCommands& ReportPrinting() { return m_report; }

    void OnPracticeDetails();
    void OnDetailedPreview();
    void OnDetailedPrint();
    void OnReportPrint();
    void OnReportPreview();

private:
    CPrintDialogs m_printDialogs;
    CDetailedStatementCommands m_detailed;
    CReportPrintCommands m_report;
};
