#pragma once

#include "app/StatementController.h"
#include "app/WindowExport.h"

#include <functional>

class CDetailedStatementCommands;
class CWinApp;
class QWidget;

// The main window's exports, put into its command routing: "Exportovat do PDF…",
// "Exportovat do CSV…" and the detailed statement's PDF (headed with the practice kept by
// CDetailedStatementCommands), each enabled while a statement is active.
class CExportController : public CStatementController
{
public:
    // window: the main window the dialogs are shown over; notice shows what was written.
    CExportController(CWinApp& app, QWidget& window, ActiveStatement activeStatement,
                      const CDetailedStatementCommands& detailed, CWindowExport::Notice notice);

private:
    void Export(CStatementExport::Format format);

    const CDetailedStatementCommands& m_detailed;
    CWindowExport m_export;
};
